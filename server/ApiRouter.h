#pragma once
// The REST plumbing every endpoint shares: the body policy, test faults, the maintenance switch,
// bearer authorisation, the operation-id replay log, one transaction per request, the error body
// and the date header.

#include <httplib.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "server/ApiError.h"
#include "server/Database.h"
#include "server/FaultSwitch.h"
#include "server/Validation.h"

namespace Quor::Server {

class AuthStore;

struct ApiResponse {
    int status = 200;
    std::string body = "{}";
    std::string contentType = "application/json";

    static ApiResponse Json(std::string body) { return ApiResponse{200, std::move(body), "application/json"}; }
    static ApiResponse Empty() { return ApiResponse{}; }
};

class ApiRequest {
public:
    ApiRequest(const httplib::Request& request, Database& store, std::int64_t now)
        : http(request), db(store), nowMs(now) {}

    const httplib::Request& http;
    Database& db;
    std::int64_t nowMs;
    std::int64_t userId = 0;          // the bearer's user; 0 on unauthenticated routes
    std::string deviceId;             // the bearer's device
    std::string operationId;          // "" when the request carries none
    std::shared_ptr<const void> body; // the record a route with a body type read before the transaction

    // The n-th capture of the route pattern, unescaped.
    std::string PathPart(std::size_t index) const;
    // Unescaped; "" when absent.
    std::string Query(const std::string& key) const;
    // Absent or empty gives nullopt; anything but a decimal number in [min, max] is a 400.
    std::optional<std::int64_t> OptionalInt(const std::string& key, std::int64_t min, std::int64_t max) const;
    // A decimal path or query text in [min, max], else a 400 naming `what`.
    static std::int64_t ParseInt(const std::string& text, std::int64_t min, std::int64_t max, const std::string& what);

    // The app escapes a path id or query value once itself ("a b/c" is a+b%2fc) and its platform
    // escapes the whole address again (a+b%252fc); the HTTP layer undoes the second, this the
    // first: "%xx" is the byte xx and "+" a space.
    static std::string Unescape(std::string_view text);
};

class ApiRouter {
public:
    enum class Auth { None, Bearer };
    using Handler = std::function<ApiResponse(ApiRequest&)>;
    // A route whose body is record R gets it read and checked (Validation::Check) before the
    // request's transaction starts, so that no other request waits while a large body is parsed.
    template <class R>
    using BodyHandler = std::function<ApiResponse(ApiRequest&, const R&)>;
    using Clock = std::function<std::int64_t()>; // unix milliseconds

    // No request body larger than `maxBodyBytes` is read.
    ApiRouter(httplib::Server& server, Database& db, AuthStore& auth, Clock clock, std::size_t maxBodyBytes);

    void Get(const std::string& pattern, Auth auth, Handler handler) { Add("GET", pattern, auth, std::move(handler)); }
    void Post(const std::string& pattern, Auth auth, Handler handler) {
        Add("POST", pattern, auth, std::move(handler));
    }
    template <class R>
    void Post(const std::string& pattern, Auth auth, BodyHandler<R> handler) {
        AddWithBody<R>("POST", pattern, auth, std::move(handler));
    }
    void Put(const std::string& pattern, Auth auth, Handler handler) { Add("PUT", pattern, auth, std::move(handler)); }
    template <class R>
    void Put(const std::string& pattern, Auth auth, BodyHandler<R> handler) {
        AddWithBody<R>("PUT", pattern, auth, std::move(handler));
    }
    void Delete(const std::string& pattern, Auth auth, Handler handler) {
        Add("DELETE", pattern, auth, std::move(handler));
    }

    // The body as record R; an empty or null body, bad JSON, a wrong member type or a failed
    // check is a 400.
    template <class R>
    static std::shared_ptr<const R> ReadBody(const std::string& text) {
        std::shared_ptr<R> record;
        try {
            record = R::FromJson(text);
        } catch (const std::exception& e) {
            throw ApiError::BadRequest(std::string("malformed body: ") + e.what());
        }
        if (!record) throw ApiError::BadRequest("a JSON object body is required");
        Validation::Check(*record);
        return record;
    }

    // Maintenance answers every "/api/" request with 503 and type "Maintenance".
    void SetMaintenance(bool on, std::string message);
    bool maintenance() const { return _maintenance.load(); }
    // Faults apply to every request the server answers, not only the API's.
    FaultSwitch& faults() { return _faults; }

    // Writes an error body onto `res`.
    static void WriteError(httplib::Response& res, const ApiError& error);
    // The same answer for a handler that must fail without rolling its transaction back.
    static ApiResponse ErrorResponse(const ApiError& error);
    // RFC 1123 text of a unix time in milliseconds.
    static std::string HttpDate(std::int64_t unixMs);

private:
    using BodyReader = std::function<std::shared_ptr<const void>(const std::string& text)>;

    void Add(const std::string& method, const std::string& pattern, Auth auth, Handler handler,
             BodyReader readBody = nullptr);
    template <class R>
    void AddWithBody(const std::string& method, const std::string& pattern, Auth auth, BodyHandler<R> handler) {
        Add(
            method, pattern, auth,
            [handler = std::move(handler)](ApiRequest& req) {
                return handler(req, *std::static_pointer_cast<const R>(req.body));
            },
            [](const std::string& text) -> std::shared_ptr<const void> { return ReadBody<R>(text); });
    }
    // Runs `handler` as one request would (body, transaction, auth, replay log) and writes the answer.
    void Dispatch(const std::string& method, Auth auth, const Handler& handler, const BodyReader& readBody,
                  const httplib::Request& req, httplib::Response& res);
    // Why a request's body may not be read at all: a coding, no length, or too long a length.
    std::optional<ApiError> RefusedBody(const httplib::Request& req) const;

    httplib::Server& _server;
    Database& _db;
    AuthStore& _auth;
    Clock _clock;
    std::size_t _maxBodyBytes;
    FaultSwitch _faults;
    std::atomic<bool> _maintenance{false};
    std::mutex _messageMutex;
    std::string _maintenanceMessage;
};

} // namespace Quor::Server
