/*
 * Showing and hiding follow one pattern: a Pre hook, the panel's animation, the Post hook, then
 * the caller's callback. Without a panel the same steps run at once in the same order. Opening
 * starts the base InitAsync only after the in-animation.
 */
#include "ui/WindowScene.h"

#include "core/DisplayAdjuster.h"
#include "engine/scene/Canvas.h"
#include "ui/CommonButton.h"
#include "ui/CommonPopup.h"

using Quor::ScreenType;

void WindowScene::Close() {
    if (auto type = ScreenType::OfObject(*this)) sceneManager().CloseWindow(*type);
}

void WindowScene::Init() {
    SceneBase::Init();
    if (auto* panel = _popupPanel.get()) {
        if (auto* ok = panel->ok()) ok->SetOnClick([this] { OnClickOk(); });
        if (auto* cancel = panel->cancel()) cancel->SetOnClick([this] { OnClickCancel(); });
        // Transparent from the start, so the panel is not seen before its in-animation.
        panel->GetOrAddComponent<Engine::CanvasGroup>().alpha(0);
    }
}

void WindowScene::InitAsync(std::function<void()> onComplete) {
    if (auto* adjuster = displayAdjuster()) adjuster->ExcecuteAdjust();
    // The window may be destroyed while the animation runs, so the callback holds a handle. If the
    // window is gone, the base step is skipped and onComplete with it.
    Engine::Handle<WindowScene> self(this);
    OnShowPopupInAnimation([self, onComplete = std::move(onComplete)]() mutable {
        if (auto* w = self.get()) w->SceneBase::InitAsync(std::move(onComplete));
    });
}

void WindowScene::OnShowPopupInAnimation(std::function<void()> onComplete) {
    OnPrePopupInAnimation();
    if (auto* panel = _popupPanel.get()) {
        Engine::Handle<WindowScene> self(this);
        panel->Show([self, onComplete = std::move(onComplete)] {
            // The hook needs the window; the caller's callback runs even when it is gone.
            if (auto* w = self.get()) w->OnPostPopupInAnimation();
            if (onComplete) onComplete();
        });
        return;
    }
    OnPostPopupInAnimation();
    if (onComplete) onComplete();
}

void WindowScene::OnShowPopupOutAnimation(std::function<void()> onComplete) {
    OnPrePopupOutAnimation();
    if (auto* panel = _popupPanel.get()) {
        Engine::Handle<WindowScene> self(this);
        panel->Hide([self, onComplete = std::move(onComplete)] {
            if (auto* w = self.get()) w->OnPostPopupOutAnimation();
            if (onComplete) onComplete();
        });
        return;
    }
    OnPostPopupOutAnimation();
    if (onComplete) onComplete();
}

void WindowScene::VisitReferences(Engine::ReferenceVisitor& v) {
    SceneBase::VisitReferences(v);
    v(_popupPanel);
}
