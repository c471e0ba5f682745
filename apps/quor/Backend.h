#pragma once
// The server the app talks to: by default the embedded quor-server, started here with its data
// in the app's data folder; with --server (or QUOR_SERVER_URL) another one. Either way its URI
// serves every server environment the app knows (and Twitter, under "/twitter/"), a CA that comes with it (the embedded
// server's own, or --server-ca) is trusted for that server's origin only, and the certificate pinning still applies:
// the start-up takes the fingerprints from the server's system data call.

#include "apps/quor/AdminCall.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Quor::Program {

class DataFolders;
class LocalServer;
struct ProgramOptions;

class Backend {
public:
    // Starts the embedded server unless the options name one. Raises StartupError.
    Backend(const ProgramOptions& options, const DataFolders& folders);
    ~Backend();
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    const std::string& url() const { return _url; }
    bool local() const { return static_cast<bool>(_local); }
    LocalServer* localServer() const { return _local.get(); }
    // The way to its admin calls (no token when none was given for another server).
    AdminAccess adminAccess() const;

    // Points the app's configuration and HTTP layer at the server.
    void Install() const;
    // Stops the embedded server (nothing for another server).
    void Stop();

private:
    std::unique_ptr<LocalServer> _local;
    std::string _url;
    std::filesystem::path _ca;
    std::string _adminToken;
};

} // namespace Quor::Program
