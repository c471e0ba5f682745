#pragma once
// AndroidAppInstalled: whether another app can be launched, asked of the device's package
// manager. A query the platform fails reads as not installed.

#include <string>

namespace Quor {

class AndroidAppInstalled {
public:
    AndroidAppInstalled() = delete;

    // True when the package manager has a launch intent for bundleID.
    static bool CheckApp(const std::string& bundleID);
};

} // namespace Quor
