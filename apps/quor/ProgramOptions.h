#pragma once
// The command line of `quor`. A window unless --headless; the embedded quor-server unless
// --server (or QUOR_SERVER_URL) names another; the user's XDG folders unless --data-dir.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace Quor::Program {

// A command line that cannot run; the message says what is wrong with it.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ProgramOptions {
    bool headless = false;
    bool help = false;
    // Frames to run before quitting; none: until the window closes (headless: 60).
    std::optional<int> frames;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> screenshot;
    std::optional<std::filesystem::path> dataDir;
    // Another server than the embedded one, and the CA to trust for it alone.
    std::optional<std::string> serverUrl;
    std::optional<std::filesystem::path> serverCa;
    // A link the device opens the app with, once it has started.
    std::optional<std::string> deepLink;
    // The photo library's folder; none: the user's pictures folder.
    std::optional<std::filesystem::path> photos;
    // Where the share sheet's stand-in copies shared files; none: "Quor" in the pictures folder.
    std::optional<std::filesystem::path> shareDir;
    // Where a script's relative screenshots and dumps and its failure's screenshot go; none: the working folder.
    std::optional<std::filesystem::path> scriptOut;
    // The admin token of the server (the embedded one takes it; none: a random one per run), for
    // the script step `admin` and for calls by hand. Also QUOR_SERVER_ADMIN_TOKEN.
    std::optional<std::string> serverAdminToken;

    // Reads argv and the QUOR_SERVER_URL / QUOR_SERVER_CA / QUOR_SERVER_ADMIN_TOKEN environment; raises UsageError.
    static ProgramOptions Parse(int argc, const char* const* argv);
    static const char* Usage();
};

} // namespace Quor::Program
