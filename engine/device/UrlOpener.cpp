/*
 * Checks web links and hands the accepted ones to the installed opener. Open runs IsOpenable
 * first, then calls Launch on a copy of the installed pointer; the mutex covers only that copy,
 * not the launch. The desktop opener starts a separate program and leaves a background thread to
 * collect its exit.
 */
#include "engine/device/UrlOpener.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

// POSIX leaves the declaration of this variable to the program that uses it.
extern char** environ;

namespace Engine::Device {

namespace {

std::mutex g_mutex;
std::shared_ptr<UrlOpener>& Installed() {
    static std::shared_ptr<UrlOpener> opener = std::make_shared<RecordingUrlOpener>();
    return opener;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The scheme as written before ':' (lower case), or "" when there is none.
std::string SchemeOf(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return "";
    std::string scheme;
    for (char c : url.substr(0, colon)) {
        const char l = Lower(c);
        if (!((l >= 'a' && l <= 'z') || (l >= '0' && l <= '9') || l == '+' || l == '-' || l == '.')) return "";
        scheme += l;
    }
    return scheme;
}

} // namespace

bool UrlOpener::IsOpenable(std::string_view url) {
    const std::string scheme = SchemeOf(url);
    if (scheme != "http" && scheme != "https") return false;
    const std::string_view rest = url.substr(scheme.size() + 1);
    if (rest.size() < 3 || rest.substr(0, 2) != "//" || rest[2] == '/') return false;
    for (char c : url) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and count as control
        // characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) return false;
    }
    return true;
}

bool UrlOpener::Open(const std::string& url) {
    if (!IsOpenable(url)) {
        const std::string scheme = SchemeOf(url);
        std::fprintf(stderr, "open-url: refused a link %s%s%s (only http and https links open)\n",
                     scheme.empty() ? "without a scheme" : "of scheme \"", scheme.c_str(), scheme.empty() ? "" : "\"");
        return false;
    }
    return Current()->Launch(url);
}

std::shared_ptr<UrlOpener> UrlOpener::Current() {
    std::lock_guard lock(g_mutex);
    return Installed();
}

void UrlOpener::Install(std::shared_ptr<UrlOpener> opener) {
    std::lock_guard lock(g_mutex);
    Installed() = opener ? std::move(opener) : std::make_shared<RecordingUrlOpener>();
}

bool XdgUrlOpener::Launch(const std::string& url) {
    std::string program = _program;
    // argv takes pointers to writable characters, so both strings are copied.
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // The error number is returned, not left in errno. The program is searched for in PATH and
    // gets the link as a single argument.
    const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        std::fprintf(stderr, "open-url: could not start %s: %s\n", program.c_str(), std::strerror(error));
        return false;
    }
    // xdg-open hands the link to the browser and ends; only its exit is waited for.
    std::thread([pid] {
        int status = 0;
        // Without this wait the ended child would stay a zombie; a signal that interrupts it only
        // starts it again.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    }).detach();
    // True means that the program was started, not that the link was shown.
    return true;
}

} // namespace Engine::Device
