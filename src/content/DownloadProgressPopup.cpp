#include "content/DownloadProgressPopup.h"

#include "engine/scene/Slider.h"
#include "engine/scene/Text.h"
#include "engine/tween/TweenManager.h"

namespace {

constexpr double BarTweenTime = 0.2;

} // namespace

void DownloadProgressPopup::VisitReferences(Engine::ReferenceVisitor& v) {
    PopupScene::VisitReferences(v);
    v(_parcent);
    v(_statusBar);
}

void DownloadProgressPopup::TweenBar(float progress, std::function<void()> onComplete) {
    Engine::Slider* bar = _statusBar.get();
    if (!bar) return;
    Engine::Handle<Engine::Slider> handle(bar);
    Engine::TweenManager::Instance().Kill(bar);
    // Keyed by the bar but not bound to its life: a popup closed meanwhile still ends the update.
    Engine::Tweens::To<float>([handle] { return handle ? handle->value() : 0.0f; },
                              [handle](float v) {
                                  if (auto* b = handle.get()) b->value(v);
                              },
                              progress, BarTweenTime)
        ->SetTarget(bar)
        .OnComplete(std::move(onComplete));
}
