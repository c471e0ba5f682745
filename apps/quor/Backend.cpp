/*
 * Settles which server the app talks to and points the app's settings at it. The constructor takes
 * the URL from the options or starts a LocalServer, and either way fills the same URL, CA and
 * token fields, so Install and adminAccess need not tell the two apart. The destructor stops a
 * server started here.
 */
#include "apps/quor/Backend.h"

#include "apps/quor/DataFolders.h"
#include "apps/quor/LocalServer.h"
#include "apps/quor/ProgramOptions.h"
#include "apps/quor/StartupError.h"
#include "core/Settings.h"
#include "root/AppAssembly.h"

#include <unistd.h>

namespace fs = std::filesystem;

namespace Quor::Program {

Backend::Backend(const ProgramOptions& options, const DataFolders& folders) {
    _adminToken = options.serverAdminToken.value_or("");
    if (options.serverUrl) {
        _url = *options.serverUrl;
        if (options.serverCa) {
            // Made absolute so that a later change of working directory does not matter.
            _ca = fs::absolute(*options.serverCa);
            std::error_code ec;
            if (!fs::is_regular_file(_ca, ec) || ::access(_ca.c_str(), R_OK) != 0)
                throw StartupError("the server CA file " + _ca.string() + " cannot be read");
        }
        // _local stays null on this path, which makes Stop do nothing.
        return;
    }
    const auto executable = LocalServer::FindExecutable();
    if (!executable)
        throw StartupError("quor-server was not found beside quor, in the build tree or on PATH; build it or give "
                           "--server URL");
    _local = std::make_unique<LocalServer>(
        LocalServer::Options{.executable = *executable, .dataDir = folders.server(), .adminToken = _adminToken});
    _url = _local->baseUrl();
    _adminToken = _local->adminToken();
    _ca = _local->caFile();
}

Backend::~Backend() { Stop(); }

void Backend::Install() const {
    Core::Settings::Set("server_uri_production", _url);
    Core::Settings::Set("server_uri_staging", _url);
    // The server stands in for Twitter too, under "/twitter/".
    std::string twitter = _url;
    while (!twitter.empty() && twitter.back() == '/') twitter.pop_back();
    Core::Settings::Set("twitter_api_url", twitter + "/twitter/");
    Core::Settings::Set("twitter_upload_url", twitter + "/twitter/");
    AppAssembly::TrustServer(_ca.string(), _ca.empty() ? "" : _url);
}

AdminAccess Backend::adminAccess() const { return {_url, _ca, _adminToken}; }

void Backend::Stop() {
    if (_local) _local->Stop();
}

} // namespace Quor::Program
