#pragma once
// The group animation a screen plays under a key ("show_scene", "hide_popup", "showMenu", ...)
// and the small player the built-in templates use: keys starting with "hide" fade the node's
// canvas group out, "init" keys jump to visible, every other key fades in. The callback runs
// once the fade has ended; a player whose node is deactivated or destroyed never calls back.

#include "core/BaseScript.h"

#include <functional>
#include <string>

namespace Engine {
class CanvasGroup;
}

namespace Quor {

class IScreenAnimationPlayer {
public:
    virtual ~IScreenAnimationPlayer() = default;
    virtual void Play(const std::string& key, std::function<void()> onComplete) = 0;
    virtual bool IsProcessing() const = 0;
    virtual void StopAll() = 0;
};

class FadeAnimationPlayer : public BaseScript, public IScreenAnimationPlayer {
public:
    explicit FadeAnimationPlayer(float duration = 0.2f) : _duration(duration) {}

    void Play(const std::string& key, std::function<void()> onComplete) override;
    bool IsProcessing() const override { return _playing; }
    void StopAll() override;

    float duration() const { return _duration; }
    void duration(float seconds) { _duration = seconds; }
    const std::string& lastKey() const { return _lastKey; }

protected:
    void OnUpdate() override;

private:
    Engine::CanvasGroup& Group();
    void Finish();

    float _duration = 0.2f;
    float _target = 1;
    bool _playing = false;
    std::string _lastKey;
    std::function<void()> _onComplete;
};

} // namespace Quor
