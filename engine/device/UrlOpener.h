#pragma once
// Engine::Device::UrlOpener: opens web links (news, help pages, the store page) outside the app.
// Only http and https URLs leave the app; any other scheme (file:, javascript:, custom schemes)
// and anything with spaces or control characters is refused with one log line that names the
// scheme, never the URL (links may carry tokens). Until a platform installs its opener the
// stand-in keeps what it was asked to open, which is what tests read. Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Device {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Hands an already checked http or https URL to the platform; false when that failed.
    virtual bool Launch(const std::string& url) = 0;

    // Checks the URL and passes it to the installed opener. False when refused or not launched.
    static bool Open(const std::string& url);
    // True for an absolute http or https URL with a host and no whitespace or control characters.
    static bool IsOpenable(std::string_view url);

    static std::shared_ptr<UrlOpener> Current();
    // Null goes back to a fresh stand-in.
    static void Install(std::shared_ptr<UrlOpener> opener);
};

// The stand-in: remembers every URL it was given, in order.
class RecordingUrlOpener final : public UrlOpener {
public:
    bool Launch(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

// The desktop: the user's browser through xdg-open, started without a shell and reaped in the
// background.
class XdgUrlOpener final : public UrlOpener {
public:
    explicit XdgUrlOpener(std::string program = "xdg-open") : _program(std::move(program)) {}
    bool Launch(const std::string& url) override;

private:
    std::string _program;
};

} // namespace Engine::Device
