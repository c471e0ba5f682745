/*
 * Passes the static queries on to whichever backend is installed. The mutex is held only while the
 * slot's pointer is copied or replaced; the backend's own calls run outside it.
 */
#include "engine/device/InstalledPackages.h"

#include <mutex>

namespace Engine::Device {

namespace {

std::mutex g_mutex;
std::shared_ptr<InstalledPackages>& Installed() {
    static std::shared_ptr<InstalledPackages> packages = std::make_shared<DesktopInstalledPackages>();
    return packages;
}

} // namespace

bool InstalledPackages::CheckApp(const std::string& packageName) { return Current()->HasLaunchIntent(packageName); }

bool InstalledPackages::OpenAppLink(const std::string& url) { return Current()->LaunchAppLink(url); }

// The returned copy keeps a backend alive through a call even if Install replaces it meanwhile.
std::shared_ptr<InstalledPackages> InstalledPackages::Current() {
    std::lock_guard lock(g_mutex);
    return Installed();
}

void InstalledPackages::Install(std::shared_ptr<InstalledPackages> packages) {
    std::lock_guard lock(g_mutex);
    Installed() = packages ? std::move(packages) : std::make_shared<DesktopInstalledPackages>();
}

} // namespace Engine::Device
