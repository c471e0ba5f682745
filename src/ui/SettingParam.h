/*
 * Holds the settings as a value with no setters, and connects it to the preferences code through a
 * codec specialization that turns it into text and back.
 */
#pragma once
// SettingParam: the stored sound and notification settings ("MyOptionSettingParam"), one JSON
// object whose keys keep the record's field order.

#include "core/PrefsBase.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace Quor {

class SettingParam {
public:
    SettingParam() = default;
    // Stores the volumes as given, with no clamping to a range.
    SettingParam(bool bgmMute, float bgmVolume, bool seMute, float seVolume, bool remoteNotifiEnable)
        : _isBgmMute(bgmMute), _isSeMute(seMute), _bgmVolume(bgmVolume), _seVolume(seVolume),
          _remoteNotifiEnable(remoteNotifiEnable) {}

    bool BgmMute() const { return _isBgmMute; }
    bool SeMute() const { return _isSeMute; }
    float BgmVolume() const { return _bgmVolume; }
    float SeVolume() const { return _seVolume; }
    bool RemoteNotifiEnable() const { return _remoteNotifiEnable; }

    // A null argument compares unequal.
    bool Equals(const SettingParam* other) const;

    nlohmann::ordered_json ToJson() const;
    static SettingParam FromJson(const nlohmann::json& j);

private:
    bool _isBgmMute = false;
    bool _isSeMute = false;
    // These defaults also stand in for keys that FromJson does not find.
    float _bgmVolume = 1.0f;
    float _seVolume = 1.0f;
    bool _remoteNotifiEnable = true;
};

} // namespace Quor

template <>
struct Quor::Core::JsonPrefsCodec<Quor::SettingParam> {
    static std::string Write(const Quor::SettingParam& value) { return value.ToJson().dump(); }
    static Quor::SettingParam Read(std::string_view text) {
        // Malformed text makes parse throw, while valid JSON that is not an object, such as a
        // number, yields default settings.
        return Quor::SettingParam::FromJson(nlohmann::json::parse(text));
    }
};
