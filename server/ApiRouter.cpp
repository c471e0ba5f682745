#include "server/ApiRouter.h"

#include <charconv>
#include <ctime>

#include "api/records/AccountRecords.h"
#include "engine/io/Ulid.h"
#include "server/AuthStore.h"

namespace Quor::Server {

std::string ApiRequest::PathPart(std::size_t index) const {
    return index < http.matches.size() ? http.matches[index].str() : std::string();
}

std::string ApiRequest::Query(const std::string& key) const {
    return http.has_param(key) ? http.get_param_value(key) : std::string();
}

std::int64_t ApiRequest::ParseInt(const std::string& text, std::int64_t min, std::int64_t max,
                                  const std::string& what) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < min || value > max)
        throw ApiError::BadRequest(what + " must be a number from " + std::to_string(min) + " to " +
                                   std::to_string(max));
    return value;
}

std::optional<std::int64_t> ApiRequest::OptionalInt(const std::string& key, std::int64_t min, std::int64_t max) const {
    const std::string text = Query(key);
    if (text.empty()) return std::nullopt;
    return ParseInt(text, min, max, key);
}

ApiRouter::ApiRouter(httplib::Server& server, Database& db, AuthStore& auth, Clock clock)
    : _server(server), _db(db), _auth(auth), _clock(std::move(clock)) {
    _server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (!_maintenance.load() || req.path.rfind("/api/", 0) != 0) return httplib::Server::HandlerResponse::Unhandled;
        std::string message;
        {
            std::lock_guard lock(_messageMutex);
            message = _maintenanceMessage;
        }
        WriteError(res, ApiError(503, ErrorCodes::Maintenance, message, "Maintenance"));
        return httplib::Server::HandlerResponse::Handled;
    });
    _server.set_post_routing_handler([this](const httplib::Request&, httplib::Response& res) {
        res.set_header("x-application-date", HttpDate(_clock()));
    });
    _server.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        if (res.status == 404)
            WriteError(res, ApiError::NotFound("no such resource"));
        else if (res.status == 413)
            WriteError(res, ApiError(413, ErrorCodes::PayloadTooLarge, "body too large", "BadRequest"));
        else if (res.status >= 500)
            WriteError(res, ApiError(res.status, ErrorCodes::Internal, "server error", "Internal"));
        else
            WriteError(res, ApiError(res.status, ErrorCodes::BadRequest, "bad request", "BadRequest"));
        return httplib::Server::HandlerResponse::Handled;
    }));
    _server.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        WriteError(res, ApiError(500, ErrorCodes::Internal, "server error", "Internal"));
    });
}

void ApiRouter::SetMaintenance(bool on, std::string message) {
    std::lock_guard lock(_messageMutex);
    _maintenanceMessage = std::move(message);
    _maintenance.store(on);
}

void ApiRouter::WriteError(httplib::Response& res, const ApiError& error) {
    Model::Data::ErrorData body;
    body.code = error.code();
    body.message = std::string(error.what());
    body.type = error.type();
    res.status = error.status();
    res.set_content(body.ToJson(), "application/json");
}

std::string ApiRouter::HttpDate(std::int64_t unixMs) {
    std::time_t seconds = static_cast<std::time_t>(unixMs / 1000);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    // Names spelled out so the locale never changes them.
    static constexpr const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s, %02d %s %04d %02d:%02d:%02d GMT", days[tm.tm_wday], tm.tm_mday,
                  months[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buffer;
}

void ApiRouter::Add(const std::string& method, const std::string& pattern, Auth auth, Handler handler) {
    auto wrapped = [this, method, auth, handler = std::move(handler)](const httplib::Request& req,
                                                                      httplib::Response& res) {
        Dispatch(method, auth, handler, req, res);
    };
    if (method == "GET")
        _server.Get(pattern, wrapped);
    else if (method == "POST")
        _server.Post(pattern, wrapped);
    else if (method == "PUT")
        _server.Put(pattern, wrapped);
    else
        _server.Delete(pattern, wrapped);
}

void ApiRouter::Dispatch(const std::string& method, Auth auth, const Handler& handler, const httplib::Request& req,
                         httplib::Response& res) {
    try {
        Database::Transaction transaction(_db);
        ApiRequest request(req, _db, _clock());
        if (auth == Auth::Bearer) {
            auto bearer = _auth.Authenticate(req.get_header_value("Authorization"), request.nowMs);
            request.userId = bearer.userId;
            request.deviceId = bearer.deviceId;
        }

        const std::string operationId = req.get_header_value("X-Operation-Id");
        const bool replayable = !operationId.empty() && method != "GET" && request.userId != 0;
        if (!operationId.empty()) {
            if (!Engine::Io::Ulid::Parse(operationId)) throw ApiError::BadRequest("X-Operation-Id must be a ULID");
            request.operationId = Engine::Io::Ulid::Parse(operationId)->ToString();
        }
        if (replayable) {
            auto stored =
                _db.Prepare("SELECT method, path, status, body FROM idempotency WHERE user_id=?1 AND op_id=?2");
            stored.Bind(1, request.userId).Bind(2, request.operationId);
            if (stored.Step()) {
                if (stored.Text(0) != method || stored.Text(1) != req.path)
                    throw ApiError::Conflict("X-Operation-Id was already used for another request");
                res.status = static_cast<int>(stored.Int(2));
                res.set_content(stored.Text(3), "application/json");
                return;
            }
        }

        ApiResponse response = handler(request);
        if (replayable && response.status >= 200 && response.status < 300) {
            _db.Prepare(
                   "INSERT INTO idempotency (user_id, op_id, method, path, status, body) VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
                .Bind(1, request.userId)
                .Bind(2, request.operationId)
                .Bind(3, method)
                .Bind(4, req.path)
                .Bind(5, response.status)
                .Bind(6, response.body)
                .Run();
        }
        transaction.Commit();
        res.status = response.status;
        res.set_content(response.body, response.contentType);
    } catch (const ApiError& error) {
        WriteError(res, error);
    } catch (const DatabaseError&) {
        WriteError(res, ApiError(500, ErrorCodes::Internal, "storage error", "Internal"));
    } catch (const std::exception&) {
        WriteError(res, ApiError(500, ErrorCodes::Internal, "server error", "Internal"));
    }
}

} // namespace Quor::Server
