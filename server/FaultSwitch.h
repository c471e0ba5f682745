#pragma once
// Test faults: the next `count` requests whose method matches and whose path starts with a given
// prefix wait `delay` and then, when a status is set, fail with it before their body is read.
// Every path but "/admin/" can fail: the API, the storage, the web pages and the Twitter stand-in.

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Quor::Server {

class FaultSwitch {
public:
    struct Fault {
        std::string method; // "" matches every method
        std::string path;   // a prefix of the request path
        int status = 0;     // 0: only the delay
        std::chrono::milliseconds delay{0};
        int count = 1;
    };

    // POST "/admin/faults" {"method", "path", "status", "delay_ms", "count"}: adds one rule, after
    // those already waiting; a 400 (ApiError) for a body that names no fault. {"count":0} alone
    // clears every rule still waiting.
    void Add(const nlohmann::json& body);
    void Add(Fault fault);
    // Uses up one turn of the first rule that matches; the rule as it was, or nullopt.
    std::optional<Fault> Take(const std::string& method, const std::string& path);

private:
    std::mutex _mutex;
    std::vector<Fault> _faults;
};

} // namespace Quor::Server
