#pragma once
// BuildInfo: the build's time stamp, empty in every build.

namespace Quor {

struct BuildInfo {
    BuildInfo() = delete;
    static constexpr const char* BUILD_TIME = "";
};

} // namespace Quor
