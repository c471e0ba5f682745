/*
 * Forwards the query to the engine and turns a std::exception into false; other thrown types pass
 * through.
 */
#include "app/AndroidAppInstalled.h"

#include "engine/device/InstalledPackages.h"

#include <exception>

namespace Quor {

bool AndroidAppInstalled::CheckApp(const std::string& bundleID) {
    try {
        return Engine::Device::InstalledPackages::CheckApp(bundleID);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace Quor
