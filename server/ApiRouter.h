#pragma once
// The REST plumbing every endpoint shares: the maintenance switch, bearer authorisation, the
// operation-id replay log, one transaction per request, the error body and the date header.

#include <httplib.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "server/ApiError.h"
#include "server/Database.h"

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
    ApiRequest(const httplib::Request& http, Database& db, std::int64_t nowMs) : http(http), db(db), nowMs(nowMs) {}

    const httplib::Request& http;
    Database& db;
    std::int64_t nowMs;
    std::int64_t userId = 0; // the bearer's user; 0 on unauthenticated routes
    std::string deviceId;    // the bearer's device
    std::string operationId; // "" when the request carries none

    // The n-th capture of the route pattern.
    std::string PathPart(std::size_t index) const;
    // "" when absent.
    std::string Query(const std::string& key) const;
    // Absent or empty gives nullopt; anything but a decimal number in [min, max] is a 400.
    std::optional<std::int64_t> OptionalInt(const std::string& key, std::int64_t min, std::int64_t max) const;
    // A decimal path or query text in [min, max], else a 400 naming `what`.
    static std::int64_t ParseInt(const std::string& text, std::int64_t min, std::int64_t max, const std::string& what);

    // The body read as record R; an empty or null body, bad JSON or a wrong member type is a 400.
    template <class R>
    std::shared_ptr<R> Body() const {
        std::shared_ptr<R> record;
        try {
            record = R::FromJson(http.body);
        } catch (const std::exception& e) {
            throw ApiError::BadRequest(std::string("malformed body: ") + e.what());
        }
        if (!record) throw ApiError::BadRequest("a JSON object body is required");
        return record;
    }
};

class ApiRouter {
public:
    enum class Auth { None, Bearer };
    using Handler = std::function<ApiResponse(ApiRequest&)>;
    using Clock = std::function<std::int64_t()>; // unix milliseconds

    ApiRouter(httplib::Server& server, Database& db, AuthStore& auth, Clock clock);

    void Get(const std::string& pattern, Auth auth, Handler handler) { Add("GET", pattern, auth, std::move(handler)); }
    void Post(const std::string& pattern, Auth auth, Handler handler) {
        Add("POST", pattern, auth, std::move(handler));
    }
    void Put(const std::string& pattern, Auth auth, Handler handler) { Add("PUT", pattern, auth, std::move(handler)); }
    void Delete(const std::string& pattern, Auth auth, Handler handler) {
        Add("DELETE", pattern, auth, std::move(handler));
    }

    // Maintenance answers every "/api/" request with 503 and type "Maintenance".
    void SetMaintenance(bool on, std::string message);
    bool maintenance() const { return _maintenance.load(); }

    // Writes an error body onto `res`.
    static void WriteError(httplib::Response& res, const ApiError& error);
    // RFC 1123 text of a unix time in milliseconds.
    static std::string HttpDate(std::int64_t unixMs);

    // Runs `handler` as one request would (transaction, auth, replay log) and writes the answer.
    void Dispatch(const std::string& method, Auth auth, const Handler& handler, const httplib::Request& req,
                  httplib::Response& res);

private:
    void Add(const std::string& method, const std::string& pattern, Auth auth, Handler handler);

    httplib::Server& _server;
    Database& _db;
    AuthStore& _auth;
    Clock _clock;
    std::atomic<bool> _maintenance{false};
    std::mutex _messageMutex;
    std::string _maintenanceMessage;
};

} // namespace Quor::Server
