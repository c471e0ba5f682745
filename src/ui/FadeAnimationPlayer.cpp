/*
 * Fades a node's canvas group towards 0 or 1, a step per update, and reports the end through a
 * callback. Play picks the target from the key's prefix and either finishes on the spot or leaves
 * the work to OnUpdate; both ways end in Finish.
 */
#include "ui/FadeAnimationPlayer.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/Canvas.h"

#include <algorithm>

namespace Quor {

Engine::CanvasGroup& FadeAnimationPlayer::Group() { return GetOrAddComponent<Engine::CanvasGroup>(); }

void FadeAnimationPlayer::Play(const std::string& key, std::function<void()> onComplete) {
    if (destroyed()) return;
    _lastKey = key;
    _target = key.starts_with("hide") ? 0.0f : 1.0f;
    // A Play during a running fade replaces the earlier callback, which then is not called; the
    // new fade starts from the current alpha.
    _onComplete = std::move(onComplete);
    _playing = true;
    if (key.starts_with("init") || _duration <= 0) {
        Group().alpha(_target);
        Finish();
    }
}

void FadeAnimationPlayer::StopAll() {
    _playing = false;
    _onComplete = nullptr;
}

void FadeAnimationPlayer::OnUpdate() {
    if (!_playing) return;
    auto& group = Group();
    const float step = static_cast<float>(Engine::Runtime::Current().time().deltaTime()) / _duration;
    const float now = group.alpha();
    // With a duration of 0.2 and a frame of 0.05 s the step is 0.25, so a full fade takes four
    // updates. min and max land on the target itself rather than past it, which the equality test
    // below needs.
    group.alpha(now < _target ? std::min(_target, now + step) : std::max(_target, now - step));
    if (group.alpha() == _target) Finish();
}

void FadeAnimationPlayer::Finish() {
    _playing = false;
    // The callback is taken out and _playing cleared before the call, so the callback may itself
    // start the next Play without having its new state wiped.
    if (auto done = std::exchange(_onComplete, nullptr)) done();
}

} // namespace Quor
