#pragma once
// One line per answered request, "METHOD path?query STATUS", for tests that check which requests
// the app sent. No header and no body is ever written, and the values of query members that carry
// credentials (storage signatures, authorisation codes, OAuth tokens and verifiers) are replaced by
// "***".

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

namespace Quor::Server {

class RequestLog {
public:
    // `target` is the request line's target, as sent.
    static std::string Line(std::string_view method, std::string_view target, int status);

    // Appends to `file` (created 0600, an existing one narrowed to 0600); throws when it cannot.
    explicit RequestLog(const std::filesystem::path& file);
    ~RequestLog();
    RequestLog(const RequestLog&) = delete;
    RequestLog& operator=(const RequestLog&) = delete;

    // Thread-safe; each line reaches the file before the call returns.
    void Write(const std::string& line);

private:
    std::mutex _mutex;
    int _fd = -1;
};

} // namespace Quor::Server
