/*
 * Compares settings and converts them to and from a JSON object, with the same key names in both
 * directions.
 */
#include "ui/SettingParam.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quor {

bool SettingParam::Equals(const SettingParam* other) const {
    if (!other) return false;
    if (other == this) return true;
    constexpr float eps = std::numeric_limits<float>::denorm_min();
    // The tolerance scales with the larger volume, about 5e-7 at 0.5. The small floor keeps two
    // zero volumes equal, since the test below is a strict less-than.
    const float seTolerance =
        std::max(0.000001f * std::max(std::fabs(_seVolume), std::fabs(other->_seVolume)), eps * 8);
    // No nonzero difference is below the smallest float, so the music volumes must match exactly.
    return _isBgmMute == other->_isBgmMute && _isSeMute == other->_isSeMute &&
           std::fabs(_bgmVolume - other->_bgmVolume) < eps && std::fabs(_seVolume - other->_seVolume) < seTolerance &&
           _remoteNotifiEnable == other->_remoteNotifiEnable;
}

nlohmann::ordered_json SettingParam::ToJson() const {
    nlohmann::ordered_json j;
    j["_isBgmMute"] = _isBgmMute;
    j["_isSeMute"] = _isSeMute;
    j["_bgmVolume"] = _bgmVolume;
    j["_seVolume"] = _seVolume;
    j["_remoteNotifiEnable"] = _remoteNotifiEnable;
    return j;
}

SettingParam SettingParam::FromJson(const nlohmann::json& j) {
    SettingParam p;
    if (!j.is_object()) return p;
    // A missing key keeps its default, but a present key of an incompatible type makes value()
    // throw.
    p._isBgmMute = j.value("_isBgmMute", p._isBgmMute);
    p._isSeMute = j.value("_isSeMute", p._isSeMute);
    p._bgmVolume = j.value("_bgmVolume", p._bgmVolume);
    p._seVolume = j.value("_seVolume", p._seVolume);
    p._remoteNotifiEnable = j.value("_remoteNotifiEnable", p._remoteNotifiEnable);
    return p;
}

} // namespace Quor
