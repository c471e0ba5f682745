#pragma once
// A failed request as the app reads it: the HTTP status plus the error body {code, message, data,
// type}. Handlers throw it; the router writes it.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace Quor::Server {

struct ErrorCodes {
    static constexpr std::int32_t BadRequest = 4000001;
    static constexpr std::int32_t MycardLimit = 4001101;
    static constexpr std::int32_t CollectionLimit = 4001102;
    static constexpr std::int32_t DesignLimit = 4001103;
    static constexpr std::int32_t WordCheck = 4001201;
    static constexpr std::int32_t ExchangeApplyLimit = 4001305;
    static constexpr std::int32_t Unauthorized = 4010001;
    static constexpr std::int32_t Banned = 4030001;
    static constexpr std::int32_t Forbidden = 4030002;
    static constexpr std::int32_t NotFound = 4040001;
    static constexpr std::int32_t Conflict = 4090001;
    static constexpr std::int32_t PayloadTooLarge = 4130001;
    static constexpr std::int32_t Internal = 5000001;
    static constexpr std::int32_t Maintenance = 5030001;
};

class ApiError : public std::runtime_error {
public:
    ApiError(int status, std::int32_t code, std::string message, std::string type)
        : std::runtime_error(message), _status(status), _code(code), _type(std::move(type)) {}

    static ApiError BadRequest(const std::string& message) {
        return ApiError(400, ErrorCodes::BadRequest, message, "BadRequest");
    }
    static ApiError Limit(std::int32_t code, const std::string& message) {
        return ApiError(400, code, message, "BadRequest");
    }
    static ApiError Unauthorized(const std::string& message) {
        return ApiError(401, ErrorCodes::Unauthorized, message, "Unauthorized");
    }
    static ApiError Forbidden(const std::string& message) {
        return ApiError(403, ErrorCodes::Forbidden, message, "Forbidden");
    }
    static ApiError NotFound(const std::string& message) {
        return ApiError(404, ErrorCodes::NotFound, message, "NotFound");
    }
    static ApiError Conflict(const std::string& message) {
        return ApiError(409, ErrorCodes::Conflict, message, "Conflict");
    }

    int status() const { return _status; }
    std::int32_t code() const { return _code; }
    const std::string& type() const { return _type; }

private:
    int _status;
    std::int32_t _code;
    std::string _type;
};

} // namespace Quor::Server
