#pragma once
// A call to the admin endpoints of the server the app talks to, for the script step `admin`:
// over HTTPS with the server's CA, the admin token in the "X-Admin-Token" header. "$user" in the
// body stands for the id of the user the app runs as.

#include <filesystem>
#include <string>

namespace Quor::Program {

struct AdminAccess {
    std::string url;          // https://HOST:PORT
    std::filesystem::path ca; // empty: the system's CAs
    std::string token;
};

// "" when the server answered 200; otherwise why not (status and body, or the transport's error).
std::string CallAdmin(const AdminAccess& access, const std::string& method, const std::string& path,
                      const std::string& body, const std::string& userId);

} // namespace Quor::Program
