#include "server/ApiRouter.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <ctime>
#include <thread>

#include "api/records/AccountRecords.h"
#include "engine/io/Ulid.h"
#include "server/AuthStore.h"
#include "server/TlsServer.h"

namespace Quor::Server {

namespace {
// The answer of a test fault: the error body the app would get from a real failure of that status.
ApiError FaultError(int status) {
    const char* type = status >= 500 ? "Internal" : "BadRequest";
    switch (status) {
    case 401: type = "Unauthorized"; break;
    case 403: type = "Forbidden"; break;
    case 404: type = "NotFound"; break;
    case 409: type = "Conflict"; break;
    default: break;
    }
    // A code of its own ("...999"), so that a faked 403 is never read as the ban's 4030001.
    return ApiError(status, status * 10000 + 999, "fault injected for a test", type);
}

bool IsIdentity(const std::string& coding) {
    constexpr std::string_view identity = "identity";
    return std::equal(coding.begin(), coding.end(), identity.begin(), identity.end(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}
} // namespace

std::string ApiRequest::PathPart(std::size_t index) const {
    return index < http.matches.size() ? Unescape(http.matches[index].str()) : std::string();
}

std::string ApiRequest::Query(const std::string& key) const {
    return http.has_param(key) ? Unescape(http.get_param_value(key)) : std::string();
}

std::string ApiRequest::Unescape(std::string_view text) {
    auto hex = [](char c) {
        return c >= '0' && c <= '9'   ? c - '0'
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                      : -1;
    };
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
            out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
            i += 2;
        } else {
            out += text[i]; // a "%" not followed by two hex digits stands for itself
        }
    }
    return out;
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

ApiRouter::ApiRouter(httplib::Server& server, Database& db, AuthStore& auth, Clock clock, std::size_t maxBodyBytes)
    : _server(server), _db(db), _auth(auth), _clock(std::move(clock)), _maxBodyBytes(maxBodyBytes) {
    // Runs for every request once its head is read and before any of its body is.
    _server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (auto refusal = RefusedBody(req)) {
            WriteError(res, *refusal);
            // The unread body would be taken for the next request.
            res.set_header("Connection", "close");
            TlsServer::CloseAfterResponse();
            return httplib::Server::HandlerResponse::Handled;
        }
        if (auto fault = _faults.Take(req.method, req.path)) {
            if (fault->delay.count() > 0) std::this_thread::sleep_for(fault->delay);
            if (fault->status != 0) {
                WriteError(res, FaultError(fault->status));
                res.set_header("Connection", "close");
                TlsServer::CloseAfterResponse();
                return httplib::Server::HandlerResponse::Handled;
            }
        }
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
    const ApiResponse answer = ErrorResponse(error);
    res.status = answer.status;
    res.set_content(answer.body, answer.contentType);
}

ApiResponse ApiRouter::ErrorResponse(const ApiError& error) {
    Model::Data::ErrorData body;
    body.code = error.code();
    body.message = std::string(error.what());
    body.type = error.type();
    return ApiResponse{error.status(), body.ToJson(), "application/json"};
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

std::optional<ApiError> ApiRouter::RefusedBody(const httplib::Request& req) const {
    // The app sends every body with its length and no coding; a coded body would be inflated and a
    // chunked or unmeasured one read without any bound.
    auto refuse = [](int status, const std::string& message) {
        return ApiError(status, status == 413 ? ErrorCodes::PayloadTooLarge : ErrorCodes::BadRequest, message,
                        "BadRequest");
    };
    if (req.has_header("Transfer-Encoding")) return refuse(411, "a request body is sent with a Content-Length");
    if (req.has_header("Content-Encoding") && !IsIdentity(req.get_header_value("Content-Encoding")))
        return refuse(415, "a request body is sent without a content coding");
    const auto lengths = req.get_header_value_count("Content-Length");
    if (lengths > 1) return refuse(400, "a request carries one Content-Length");
    if (lengths == 0) {
        if (req.method == "POST" || req.method == "PUT" || req.method == "PATCH")
            return refuse(411, "a request body is sent with a Content-Length");
        return std::nullopt;
    }
    const std::string text = req.get_header_value("Content-Length");
    std::uint64_t length = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, length);
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return refuse(400, "Content-Length must be a number");
    if (ec == std::errc::result_out_of_range || ptr != end || length > _maxBodyBytes)
        return refuse(413, "the body is larger than " + std::to_string(_maxBodyBytes) + " bytes");
    return std::nullopt;
}

void ApiRouter::Add(const std::string& method, const std::string& pattern, Auth auth, Handler handler,
                    BodyReader readBody) {
    auto wrapped = [this, method, auth, handler = std::move(handler),
                    readBody = std::move(readBody)](const httplib::Request& req, httplib::Response& res) {
        Dispatch(method, auth, handler, readBody, req, res);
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

void ApiRouter::Dispatch(const std::string& method, Auth auth, const Handler& handler, const BodyReader& readBody,
                         const httplib::Request& req, httplib::Response& res) {
    try {
        ApiRequest request(req, _db, _clock());
        if (readBody) request.body = readBody(req.body);
        Database::Transaction transaction(_db);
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
