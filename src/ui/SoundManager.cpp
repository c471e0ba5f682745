/*
 * Plays sound effects and background music through AudioSource players that OnCreate adds to its
 * own node. Each effect owns two players: PlaySe takes an idle one or reuses the one started
 * longest ago, one task waits for the sound's end to run its callback, and another switches idle
 * players off. Music uses a pair of players, with _lastBgmSource naming the current one. Its fades
 * are tweens targeted at the manager, so CompleteFades can finish them before a track starts or
 * stops. Volumes and mutes are static, so they can be set before a manager exists.
 */
#include "ui/SoundManager.h"

#include "core/ProcessState.h"
#include "core/QuorPreferencesTable.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/tween/TweenManager.h"
#include "ui/SettingParam.h"

#include <algorithm>
#include <cmath>
#include <limits>

using Quor::ToString;

// These names also form asset paths: Initalize loads se_001 from sound/se_resources/se_001.
// SeNamed searches them too, so a new effect has to be added here, in SeNamed and in kAllSe.
std::string_view Quor::ToString(Se se) {
    switch (se) {
    case Se::se_001: return "se_001";
    case Se::se_002: return "se_002";
    }
    return "";
}

std::optional<Se> SoundManagerEx::SeNamed(std::string_view name) {
    for (Se se : {Se::se_001, Se::se_002})
        if (ToString(se) == name) return se;
    return std::nullopt;
}

std::optional<Bgm> SoundManagerEx::BgmNamed(std::string_view name) {
    for (Bgm bgm : {Bgm::bgm_001, Bgm::bgm_002, Bgm::bgm_003})
        if (ToString(bgm) == name) return bgm;
    return std::nullopt;
}

std::string_view Quor::ToString(Bgm bgm) {
    switch (bgm) {
    case Bgm::bgm_001: return "bgm_001";
    case Bgm::bgm_002: return "bgm_002";
    case Bgm::bgm_003: return "bgm_003";
    }
    return "";
}

namespace {
// Initalize makes players only for the effects listed here. For one left out, _audioDict would
// supply slots with empty handles and PlaySe would return null.
constexpr Se kAllSe[] = {Se::se_001, Se::se_002};
// NaN compares false with both bounds and would pass through std::clamp, so it is turned into
// silence first. A stored 1.7 becomes 1.
float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
} // namespace

double SoundManager::Now() { return Engine::Runtime::Current().time().realtimeSinceStartup(); }

void SoundManager::RegisterSettingsReset() {
    // The initializer of a function-local static runs once, so the setters can call this every
    // time and still register a single reset.
    [[maybe_unused]] static const bool reset = Quor::Core::ProcessState::AddReset([] {
        _bgmVol = _seVol = 1.0f;
        _isBgmMuteEnable = _isSeMuteEnable = false;
        _isReady = false;
    });
}

void SoundManager::bgmVolume(float v) {
    RegisterSettingsReset();
    _bgmVol = v;
    // Without an instance only the static changes, and PlayBgm reads it when music starts. Effects
    // have no such push: PlaySe applies their volume and mute at each start.
    if (hasInstance())
        if (Player* p = Instance()._lastBgmSource.get()) p->volume(v);
}

void SoundManager::isBgmMute(bool m) {
    RegisterSettingsReset();
    _isBgmMuteEnable = m;
    if (hasInstance())
        if (Player* p = Instance()._lastBgmSource.get()) p->mute(m);
}

void SoundManager::OnCreate() {
    SceneSingleton::OnCreate();
    RegisterSettingsReset();
    Initalize();
    std::string group;
    if (Engine::TemplateRegistry::Has(BgmTemplatePath)) group = BgmTemplatePath;
    for (auto& handle : _bgmAudioSource) {
        Player& p = node().AddComponent<Player>();
        p.outputGroup(group);
        p.enabled(false);
        handle.Reset(&p);
    }
}

void SoundManager::Initalize() {
    for (Se se : kAllSe) {
        auto& slots = _audioDict[se];
        // Both slots of an effect share one loaded clip, so the same sound can overlap itself
        // without a second load.
        auto clip =
            Engine::Audio::AudioClip::Load(std::string(SoundAssetFolder) + SeResourcePath + std::string(ToString(se)));
        for (auto& slot : slots) {
            Player& p = node().AddComponent<Player>();
            p.clip(clip);
            p.enabled(false);
            slot.audioSource.Reset(&p);
        }
    }
    LoadSetting();
    _isReady = true;
}

// If the stored record cannot be read, s keeps its default values and the code below applies those
// through the same setters.
void SoundManager::LoadSetting() {
    Quor::SettingParam s;
    try {
        s = Quor::QuorPreferences::mySetting<Quor::SettingParam>().GetValue();
    } catch (const Quor::Core::PrefsReadError&) {
        // A record that does not decode plays with the default settings and stays stored.
    }
    // Stored values come from outside: keep them in range.
    isBgmMute(s.BgmMute());
    isSeMute(s.SeMute());
    bgmVolume(Clamp01(s.BgmVolume()));
    seVolume(Clamp01(s.SeVolume()));
}

// Takes the first idle player. If both are busy, the slot with the smaller lastPlay is reused:
// with start times 3.0 and 5.0 the first one is cut short. On equal times the earlier slot wins,
// because the comparison is strict.
SoundManager::AudioSourceData& SoundManager::GetEmptySlot(Se se) {
    auto& slots = _audioDict[se];
    for (auto& slot : slots)
        if (Player* p = slot.audioSource.get(); p && !p->isPlaying()) return slot;
    AudioSourceData* oldest = &slots[0];
    for (auto& slot : slots)
        if (slot.lastPlay < oldest->lastPlay) oldest = &slot;
    return *oldest;
}

SoundManager::Player* SoundManager::PlaySe(Se se, std::uint64_t delay, Action onComplete) {
    AudioSourceData& slot = GetEmptySlot(se);
    // The reused slot may still owe a callback for the sound being replaced. Its waiting task is
    // stopped and the callback runs now, so it is neither lost nor run twice. Both fields are
    // cleared before the call, because the callback may itself play a sound and reach this slot.
    if (slot.callBackCo && slot.onComplete) {
        slot.callBackCo.Stop();
        slot.callBackCo = {};
        Action previous = std::move(slot.onComplete);
        slot.onComplete = nullptr;
        previous();
    }
    slot.lastPlay = Now();
    Player* p = slot.audioSource.get();
    if (!p) return nullptr;
    p->enabled(true);
    p->mute(_isSeMuteEnable);
    p->volume(_seVol);
    p->Play(delay);
    if (onComplete) {
        slot.onComplete = std::move(onComplete);
        // The task gets the effect and the slot's position, 0 or 1, and looks the slot up again
        // after each wait instead of holding a reference.
        const int index = static_cast<int>(&slot - _audioDict[se].data());
        slot.callBackCo = StartTask(CoWaitEnd(se, index));
    }
    // Every play moves the shared deadline, and one running task serves them all: a sound at 10.0
    // sets it to 12.0, another at 11.5 moves it to 13.5.
    _disableAtTime = Now() + AutoDisableDelay;
    if (!_coAutoDisable.isRunning()) _coAutoDisable = StartTask(AutoDisableUnuseSe());
    return p;
}

Engine::Routine SoundManager::CoWaitEnd(Se se, int index) {
    co_yield nullptr;
    for (;;) {
        AudioSourceData& slot = _audioDict[se][static_cast<std::size_t>(index)];
        Player* p = slot.audioSource.get();
        if (!p || !p->isPlaying()) break;
        co_yield nullptr;
    }
    AudioSourceData& slot = _audioDict[se][static_cast<std::size_t>(index)];
    // The slot is emptied before the callback runs, so a callback that plays the same effect finds
    // no stale task or action in it.
    slot.callBackCo = {};
    Action done = std::move(slot.onComplete);
    slot.onComplete = nullptr;
    if (done) done();
}

Engine::Routine SoundManager::AutoDisableUnuseSe() {
    while (Now() <= _disableAtTime) co_yield nullptr;
    // A player that is still sounding stays enabled. Clearing the handle below lets the next
    // PlaySe start a new sweep.
    for (auto& [se, slots] : _audioDict)
        for (auto& slot : slots)
            if (Player* p = slot.audioSource.get(); p && p->enabled() && !p->isPlaying()) p->enabled(false);
    _coAutoDisable = {};
}

void SoundManager::CompleteFades() { Engine::TweenManager::Instance().Complete(this); }

SoundManager::Player* SoundManager::PlayBgm(Bgm bgm, bool doCrossFadeCurrentBgm, bool playReset) {
    const std::string name(ToString(bgm));
    Player* current = _lastBgmSource.get();
    // A player that a stop fade is ending does not count as the music already playing.
    if (!playReset && current && current != _stoppingBgmSource.get() && current->clip() &&
        current->clip()->name == name)
        return current;
    // Completing a fade-out runs its finish action, which stops that player and, after
    // StopCurrentBgm, empties _lastBgmSource. The current player is therefore read again
    // afterwards.
    CompleteFades();
    current = _lastBgmSource.get();
    Player* next = nullptr;
    for (auto& h : _bgmAudioSource)
        if (Player* p = h.get(); p && !p->isPlaying()) {
            next = p;
            break;
        }
    // With both players busy, the one that is not current is taken over.
    if (!next) next = _bgmAudioSource[0].get() == current ? _bgmAudioSource[1].get() : _bgmAudioSource[0].get();
    if (!next) return nullptr;
    next->enabled(true);
    auto clip = Engine::Audio::AudioClip::Load(std::string(SoundAssetFolder) + BgmResourcePath + name);
    if (clip) clip->name = name;
    if (doCrossFadeCurrentBgm) {
        next->volume(0);
        next->mute(_isBgmMuteEnable);
        next->clip(clip);
        next->loop(true);
        // This has to come before the fade-in tween is created, since StopCurrentBgmInternal
        // completes every tween targeted at the manager and would end the new fade at once. It
        // also relies on _lastBgmSource still naming the old player, which is why that is changed
        // last.
        if (current && current != next) StopCurrentBgmInternal(fadeOutTime);
        Engine::Handle<Player> h(next);
        Engine::Tweens::To<float>([h] { return h ? h->volume() : 0.0f; },
                                  [h](const float& v) {
                                      if (Player* p = h.get()) p->volume(v);
                                  },
                                  _bgmVol, fadeInTime)
            ->From(0.0f)
            .SetUpdate(true)
            .SetTarget(this);
    } else {
        next->mute(_isBgmMuteEnable);
        next->volume(_bgmVol);
        next->clip(clip);
        next->loop(true);
        if (current && current != next) StopCurrentBgmInternal(0);
    }
    next->Play();
    _lastBgmSource.Reset(next);
    return next;
}

// Stops the current player at once or after a fade, but leaves _lastBgmSource as it is: PlayBgm
// overwrites it and StopCurrentBgm clears it. With no current player it returns null and onStopped
// does not run.
SoundManager::Player* SoundManager::StopCurrentBgmInternal(float time, Action onStopped) {
    Player* player = _lastBgmSource.get();
    if (!player) return nullptr;
    CompleteFades();
    Engine::Handle<Player> h(player);
    auto finish = [this, h, onStopped] {
        if (Player* p = h.get()) {
            p->Stop();
            p->enabled(false);
        }
        if (_stoppingBgmSource == h) _stoppingBgmSource.Reset();
        if (onStopped) onStopped();
    };
    // The limit is the smallest positive normal float, so zero and negative times stop the music
    // without a tween.
    if (time < std::numeric_limits<float>::min()) {
        finish();
        return player;
    }
    // Set only after CompleteFades, whose finish actions may reset this same field.
    _stoppingBgmSource = h;
    Engine::Tweens::To<float>([h] { return h ? h->volume() : 0.0f; },
                              [h](const float& v) {
                                  if (Player* p = h.get()) p->volume(v);
                              },
                              0.0f, time)
        ->SetUpdate(true)
        .SetTarget(this)
        .OnComplete(finish);
    return player;
}

SoundManager::Player* SoundManager::StopCurrentBgm(float time, Action onStopped) {
    Engine::Handle<Player> stopping = _lastBgmSource;
    return StopCurrentBgmInternal(time, [this, stopping, onStopped] {
        // The handle is cleared only if it still names the player this call stopped, so another
        // current player is not forgotten.
        if (_lastBgmSource == stopping) _lastBgmSource.Reset();
        if (onStopped) onStopped();
    });
}
