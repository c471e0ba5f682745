#include "apps/quor/ProgramOptions.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace Quor::Program {

namespace {

std::optional<std::string> Environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

// "https://host[:port]" with an optional trailing slash, which is dropped.
std::string ServerUrl(std::string url) {
    if (!url.empty() && url.back() == '/') url.pop_back();
    const std::string_view scheme = "https://";
    const bool https = url.size() > scheme.size() && url.compare(0, scheme.size(), scheme) == 0;
    const bool plain = url.find_first_of(" \t\r\n/?#@", scheme.size()) == std::string::npos;
    if (!https || !plain)
        throw UsageError("--server needs an https URL with a host and an optional port (https://HOST:PORT), not " +
                         url);
    return url;
}

// Anyone on the machine can reach the loopback port: a short token could be guessed, and one
// with spaces, line breaks or other bytes than printable ASCII would not make one header.
std::string AdminToken(std::string token) {
    constexpr std::size_t kShortest = 16;
    if (token.size() < kShortest)
        throw UsageError("--server-admin-token needs at least " + std::to_string(kShortest) + " characters");
    for (const char c : token) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte >= 0x7f)
            throw UsageError("--server-admin-token takes printable ASCII characters only, no spaces");
    }
    return token;
}

} // namespace

const char* ProgramOptions::Usage() {
    return "usage: quor [--headless] [--script FILE | --frames N] [--screenshot FILE.png]\n"
           "            [--data-dir DIR] [--server URL [--server-ca FILE]] [--deep-link URL]\n"
           "            [--photos DIR] [--share-dir DIR] [--script-out DIR] [--server-admin-token TOKEN]\n"
           "  --headless         run without a window, on a stepped clock\n"
           "  --script FILE      run the steps of FILE (see the README's \"Scripted runs\"), then quit\n"
           "  --frames N         run N frames, then quit\n"
           "  --screenshot FILE  write the last frame as PNG at the end\n"
           "  --data-dir DIR     keep every file of this instance under DIR\n"
           "                     (default: $XDG_DATA_HOME/quor, caches in $XDG_CACHE_HOME/quor)\n"
           "  --server URL       use the server at URL instead of starting quor-server (or QUOR_SERVER_URL)\n"
           "  --server-ca FILE   trust this CA certificate (PEM) for that server only (or QUOR_SERVER_CA)\n"
           "  --deep-link URL    the device opens the app with this link once it has started\n"
           "  --photos DIR       the photo library's folder (default: the XDG pictures folder)\n"
           "  --share-dir DIR    where shared files are copied (default: Quor in the XDG pictures folder)\n"
           "  --script-out DIR   where a script's screenshots, dumps and FILE.failed.png go (default: the\n"
           "                     working folder)\n"
           "  --server-admin-token TOKEN\n"
           "                     the server's admin token, for the script step admin and calls by hand\n"
           "                     (or QUOR_SERVER_ADMIN_TOKEN; default: a random one per run)\n";
}

ProgramOptions ProgramOptions::Parse(int argc, const char* const* argv) {
    ProgramOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw UsageError(std::string(arg) + " needs a value");
            return argv[++i];
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--frames") {
            const std::string text = value();
            int frames = 0;
            const auto [next, error] = std::from_chars(text.data(), text.data() + text.size(), frames);
            if (error != std::errc() || next != text.data() + text.size() || frames < 0)
                throw UsageError("--frames needs a whole number of frames, not " + text);
            options.frames = frames;
        } else if (arg == "--script") {
            options.script = value();
        } else if (arg == "--screenshot") {
            options.screenshot = value();
        } else if (arg == "--data-dir") {
            const std::string dir = value();
            if (dir.empty()) throw UsageError("--data-dir needs a folder");
            options.dataDir = std::filesystem::absolute(dir);
        } else if (arg == "--server") {
            options.serverUrl = value();
        } else if (arg == "--server-ca") {
            options.serverCa = value();
        } else if (arg == "--deep-link") {
            const std::string link = value();
            if (link.empty()) throw UsageError("--deep-link needs a link");
            options.deepLink = link;
        } else if (arg == "--photos") {
            const std::string dir = value();
            if (dir.empty()) throw UsageError("--photos needs a folder");
            options.photos = std::filesystem::absolute(dir);
        } else if (arg == "--share-dir") {
            const std::string dir = value();
            if (dir.empty()) throw UsageError("--share-dir needs a folder");
            options.shareDir = std::filesystem::absolute(dir);
        } else if (arg == "--script-out") {
            const std::string dir = value();
            if (dir.empty()) throw UsageError("--script-out needs a folder");
            options.scriptOut = std::filesystem::absolute(dir);
        } else if (arg == "--server-admin-token") {
            options.serverAdminToken = AdminToken(value());
        } else {
            throw UsageError("unknown argument " + std::string(arg));
        }
    }
    if (!options.serverUrl) options.serverUrl = Environment("QUOR_SERVER_URL");
    if (!options.serverCa) {
        if (auto ca = Environment("QUOR_SERVER_CA")) options.serverCa = *ca;
    }
    if (!options.serverAdminToken) {
        if (auto token = Environment("QUOR_SERVER_ADMIN_TOKEN")) options.serverAdminToken = AdminToken(*token);
    }
    if (options.serverUrl) options.serverUrl = ServerUrl(*options.serverUrl);
    if (options.serverCa && !options.serverUrl) throw UsageError("--server-ca goes with --server");
    if (options.script && options.frames) throw UsageError("--script and --frames do not go together");
    if (options.scriptOut && !options.script) throw UsageError("--script-out goes with --script");
    return options;
}

} // namespace Quor::Program
