#pragma once
// SoundManager: background music on two players that cross-fade, and two players per sound
// effect; volumes and mutes come from the user's stored settings. SoundManagerEx is the static
// entry the rest of the app uses.

#include "core/SceneSingleton.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Scheduler.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

enum class Se { se_001 = 0, se_002 = 1 };
enum class Bgm { bgm_001 = 0, bgm_002 = 1, bgm_003 = 2 };

namespace Quor {
std::string_view ToString(Se se);
std::string_view ToString(Bgm bgm);
} // namespace Quor

class SoundManager : public Quor::Core::SceneSingleton<SoundManager> {
public:
    static constexpr std::string_view FullName = "SoundManager";
    static constexpr int maxSeConcurrentSlot = 2;
    static constexpr float fadeOutTime = 2.0f;
    static constexpr float fadeInTime = 3.0f;
    static constexpr double AutoDisableDelay = 2.0;
    // Built-in clips live in this folder of the assets root.
    static constexpr const char* SoundAssetFolder = "sound/";
    static constexpr const char* SeResourcePath = "se_resources/";
    static constexpr const char* BgmResourcePath = "bgm_resources/";
    static constexpr const char* BgmTemplatePath = "bgmAudioData/AudioSource";

    using Player = Engine::Audio::AudioSource;
    using Action = std::function<void()>;

    struct AudioSourceData {
        Engine::Handle<Player> audioSource;
        double lastPlay = 0;
        Engine::RoutineHandle callBackCo;
        Action onComplete;
    };

    Player* PlaySe(Se se, std::uint64_t delay = 0, Action onComplete = {});
    Player* PlayBgm(Bgm bgm, bool doCrossFadeCurrentBgm = false, bool playReset = true);
    Player* StopCurrentBgm(float time = 0, Action onStopped = {});
    Player* StopCurrentBgmInternal(float time = 0, Action onStopped = {});
    void LoadSetting();

    static float bgmVolume() { return _bgmVol; }
    static void bgmVolume(float v);
    static float seVolume() { return _seVol; }
    static void seVolume(float v) {
        RegisterSettingsReset();
        _seVol = v;
    }
    static bool isBgmMute() { return _isBgmMuteEnable; }
    static void isBgmMute(bool m);
    static bool isSeMute() { return _isSeMuteEnable; }
    static void isSeMute(bool m) {
        RegisterSettingsReset();
        _isSeMuteEnable = m;
    }
    static bool isReady() { return _isReady; }

    Player* currentBgmPlayer() const { return _lastBgmSource.get(); }
    const std::array<Engine::Handle<Player>, 2>& bgmPlayers() const { return _bgmAudioSource; }
    const std::array<AudioSourceData, maxSeConcurrentSlot>& seSlots(Se se) { return _audioDict[se]; }

protected:
    void OnCreate() override;

private:
    void Initalize();
    AudioSourceData& GetEmptySlot(Se se);
    void CompleteFades();
    Engine::Routine CoWaitEnd(Se se, int slot);
    Engine::Routine AutoDisableUnuseSe();
    static double Now();
    // The settings are static: the process reset restores them once any manager was made or
    // any setting changed.
    static void RegisterSettingsReset();

    std::map<Se, std::array<AudioSourceData, maxSeConcurrentSlot>> _audioDict;
    std::array<Engine::Handle<Player>, 2> _bgmAudioSource;
    Engine::Handle<Player> _lastBgmSource;
    // The player a fade-out is stopping; it no longer counts as the music that plays.
    Engine::Handle<Player> _stoppingBgmSource;
    Engine::RoutineHandle _coAutoDisable;
    double _disableAtTime = 0;

    static inline float _bgmVol = 1.0f;
    static inline float _seVol = 1.0f;
    static inline bool _isBgmMuteEnable = false;
    static inline bool _isSeMuteEnable = false;
    static inline bool _isReady = false;
};

struct SoundManagerEx {
    SoundManagerEx() = delete;
    // The clip named like a template setting ("se_001", "bgm_002"); none for another name.
    static std::optional<Se> SeNamed(std::string_view name);
    static std::optional<Bgm> BgmNamed(std::string_view name);
    static SoundManager::Player* Play(Se se, SoundManager::Action onComplete = {}, std::uint64_t delay = 0) {
        return SoundManager::Instance().PlaySe(se, delay, std::move(onComplete));
    }
    static SoundManager::Player* Play(Bgm bgm, bool doCrossFadeCurrentBgm = false, bool playReset = true) {
        return SoundManager::Instance().PlayBgm(bgm, doCrossFadeCurrentBgm, playReset);
    }
};
