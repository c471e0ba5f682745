#include "core/TweenExtension.h"

#include "engine/scene/Canvas.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/SceneTweens.h"
#include "engine/tween/TweenManager.h"

using Engine::SceneTweens;
using Engine::TweenManager;

void TweenExtension::SetActiveWithAppearAnimation(Engine::Node& self, bool isActive) {
    auto& group = self.GetOrAddComponent<Engine::CanvasGroup>();
    Engine::RectTransform& rt = self.rectTransform();
    TweenManager::Instance().Complete(&self);
    Engine::Handle<Engine::Node> handle(self);
    const auto target = SceneTweens::TargetOf(self);
    if (isActive) {
        self.SetActive(true);
        if (!self.activeInHierarchy()) return;
        group.alpha(0);
        rt.localScale({0.8f, 0.8f, 1});
        SceneTweens::LocalScale(rt, 1.0f, AnimationTime)->SetTarget(target);
        SceneTweens::Fade(group, 1, AnimationTime)->SetTarget(target);
        return;
    }
    if (!self.activeInHierarchy()) {
        self.SetActive(false);
        return;
    }
    SceneTweens::LocalScale(rt, 0.8f, AnimationTime)->SetTarget(target);
    SceneTweens::Fade(group, 0, AnimationTime)->SetTarget(target).OnComplete([handle] {
        if (Engine::Node* n = handle.get()) n->SetActive(false);
    });
}

void TweenExtension::SetSizeDeltaWithAnimation(Engine::Component& val, Engine::Vector2 to, double time,
                                               std::function<void()> onComplete) {
    Engine::RectTransform& rt = val.rectTransform();
    TweenManager::Instance().Complete(&rt);
    if (!rt.node().activeInHierarchy()) return;
    SceneTweens::SizeDelta(rt, to, time)->SetTarget(SceneTweens::TargetOf(rt)).OnComplete([onComplete] {
        if (onComplete) onComplete();
    });
}

void TweenExtension::ScaleToWithAnimation(Engine::Component& val, float to) {
    Engine::Node& node = val.node();
    TweenManager::Instance().Complete(&node);
    if (!node.activeInHierarchy()) return;
    SceneTweens::LocalScale(node.rectTransform(), to, AnimationTime)->SetTarget(SceneTweens::TargetOf(node));
}
