/*
 * Picks a camera resolution by sorting the offered ones by closeness to the screen's shape, then
 * by area, and taking the first whose two sides both reach the minimum.
 */
#include "engine/device/ICameraService.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine::Device {

CameraResolution ChooseCameraResolution(const CameraDevice& device, int screenWidth, int screenHeight,
                                        int minimumSide) {
    if (device.availableResolutions.empty())
        throw std::invalid_argument("camera \"" + device.name + "\" offers no resolution");
    const double ratio = static_cast<double>(screenWidth) / screenHeight;
    const auto aspectDistance = [ratio](const CameraResolution& r) {
        return std::abs(static_cast<double>(r.width) / r.height - ratio);
    };
    std::vector<CameraResolution> ordered = device.availableResolutions;
    // For a 1920x1080 screen and a minimum of 720, 1280x720 and 1920x1080 match the shape equally;
    // the smaller area comes first, so 1280x720 is taken.
    std::ranges::stable_sort(ordered, [&](const CameraResolution& a, const CameraResolution& b) {
        const double da = aspectDistance(a), db = aspectDistance(b);
        if (da != db) return da < db;
        // Multiplied as long long so that large sizes cannot overflow an int.
        return static_cast<long long>(a.width) * a.height < static_cast<long long>(b.width) * b.height;
    });
    const auto large = std::ranges::find_if(ordered, [minimumSide](const CameraResolution& r) {
        return r.width >= minimumSide && r.height >= minimumSide;
    });
    return large != ordered.end() ? *large : ordered.back();
}

} // namespace Engine::Device
