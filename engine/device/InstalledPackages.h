#pragma once
// Engine::Device::InstalledPackages: which other apps the device has (by package name, whether
// the package manager has a launch intent for it) and handing a link of an app's own scheme
// ("twitter://user?screen_name=...") to that app. The desktop has no such apps: nothing is
// installed and no app link opens. The stand-in for tests is told what is installed and keeps
// the links it was given. Main thread only.

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine::Device {

class InstalledPackages {
public:
    virtual ~InstalledPackages() = default;
    virtual bool HasLaunchIntent(const std::string& packageName) = 0;
    // False when no installed app takes the link.
    virtual bool LaunchAppLink(const std::string& url) = 0;

    // The installed backend's answers.
    static bool CheckApp(const std::string& packageName);
    static bool OpenAppLink(const std::string& url);

    static std::shared_ptr<InstalledPackages> Current();
    // Null goes back to the desktop's.
    static void Install(std::shared_ptr<InstalledPackages> packages);
};

// The desktop: no apps of a phone.
class DesktopInstalledPackages final : public InstalledPackages {
public:
    bool HasLaunchIntent(const std::string&) override { return false; }
    bool LaunchAppLink(const std::string&) override { return false; }
};

// The stand-in: the packages a test says are installed; an app link opens when any is. With
// failQueries every query raises, as the platform's call can.
class FakeInstalledPackages final : public InstalledPackages {
public:
    bool HasLaunchIntent(const std::string& packageName) override {
        if (failQueries) throw std::runtime_error("the package manager is not reachable");
        return installed.count(packageName) > 0;
    }
    bool LaunchAppLink(const std::string& url) override {
        if (installed.empty()) return false;
        opened.push_back(url);
        return true;
    }

    std::set<std::string> installed;
    std::vector<std::string> opened;
    bool failQueries = false;
};

} // namespace Engine::Device
