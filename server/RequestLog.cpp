#include "server/RequestLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace Quor::Server {

namespace {

bool IsCredential(std::string_view name) {
    static constexpr std::array<std::string_view, 8> names{
        "sig", "code", "oauth_token", "oauth_verifier", "oauth_signature", "access_token", "token", "denied"};
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

std::string RequestLog::Line(std::string_view method, std::string_view target, int status) {
    std::string line(method);
    line += ' ';
    const auto question = target.find('?');
    line += target.substr(0, question);
    if (question != std::string_view::npos) {
        std::string_view query = target.substr(question + 1);
        char separator = '?';
        while (true) {
            const auto amp = query.find('&');
            const std::string_view part = query.substr(0, amp);
            const auto eq = part.find('=');
            line += separator;
            separator = '&';
            if (eq != std::string_view::npos && IsCredential(part.substr(0, eq))) {
                line += part.substr(0, eq + 1);
                line += "***";
            } else {
                line += part;
            }
            if (amp == std::string_view::npos) break;
            query.remove_prefix(amp + 1);
        }
    }
    line += ' ';
    line += std::to_string(status);
    // One request, one line, whatever a client put in its target.
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return line;
}

RequestLog::RequestLog(const std::filesystem::path& file) {
    _fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (_fd < 0) throw std::runtime_error("cannot open the request log " + file.string() + ": " + std::strerror(errno));
    ::fchmod(_fd, 0600);
}

RequestLog::~RequestLog() {
    if (_fd >= 0) ::close(_fd);
}

void RequestLog::Write(const std::string& line) {
    const std::string text = line + "\n";
    std::lock_guard lock(_mutex);
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(_fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return; // a full disk loses log lines, never requests
        done += static_cast<std::size_t>(n);
    }
}

} // namespace Quor::Server
