#include "server/FaultSwitch.h"

#include "server/ApiError.h"

namespace Quor::Server {

namespace {

std::int64_t Integer(const nlohmann::json& body, const char* name, std::int64_t fallback, std::int64_t min,
                     std::int64_t max) {
    auto it = body.find(name);
    if (it == body.end() || it->is_null()) return fallback;
    if (!it->is_number_integer() || it->get<std::int64_t>() < min || it->get<std::int64_t>() > max)
        throw ApiError::BadRequest(std::string(name) + " must be a number from " + std::to_string(min) + " to " +
                                   std::to_string(max));
    return it->get<std::int64_t>();
}

} // namespace

void FaultSwitch::Add(const nlohmann::json& body) {
    if (body.size() == 1 && body.contains("count") && body["count"] == 0) {
        std::lock_guard lock(_mutex);
        _faults.clear();
        return;
    }
    Fault fault;
    if (auto method = body.find("method"); method != body.end() && !method->is_null()) {
        if (!method->is_string()) throw ApiError::BadRequest("method must be a text");
        fault.method = method->get<std::string>();
    }
    auto path = body.find("path");
    if (path == body.end() || !path->is_string() || path->get<std::string>().rfind('/', 0) != 0)
        throw ApiError::BadRequest("path must be a path prefix starting with /");
    fault.path = path->get<std::string>();
    if (fault.path.rfind("/admin", 0) == 0) throw ApiError::BadRequest("the admin endpoints never fail");
    fault.status = static_cast<int>(Integer(body, "status", 0, 0, 599));
    if (fault.status != 0 && fault.status < 400) throw ApiError::BadRequest("status must be 0 or from 400 to 599");
    fault.delay = std::chrono::milliseconds(Integer(body, "delay_ms", 0, 0, 120'000));
    fault.count = static_cast<int>(Integer(body, "count", 1, 1, 1'000'000));
    if (fault.status == 0 && fault.delay.count() == 0) throw ApiError::BadRequest("a fault needs a status or a delay");
    Add(std::move(fault));
}

void FaultSwitch::Add(Fault fault) {
    std::lock_guard lock(_mutex);
    _faults.push_back(std::move(fault));
}

std::optional<FaultSwitch::Fault> FaultSwitch::Take(const std::string& method, const std::string& path) {
    if (path.rfind("/admin/", 0) == 0) return std::nullopt;
    std::lock_guard lock(_mutex);
    for (auto it = _faults.begin(); it != _faults.end(); ++it) {
        if ((!it->method.empty() && it->method != method) || path.rfind(it->path, 0) != 0) continue;
        Fault taken = *it;
        if (--it->count <= 0) _faults.erase(it);
        return taken;
    }
    return std::nullopt;
}

} // namespace Quor::Server
