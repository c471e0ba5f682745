/*
 * Runs a home button whose click handler is swapped between two stages. SetOnTap installs the
 * stage; arming raises the canvas, asks ShieldManager for a dimmer and installs the second stage,
 * and LeaveHomeBtnActive undoes each of these. _raised tells which stage is current, and the order
 * read at creation is what the canvas returns to. BuildTemplate assembles the node, its caption
 * and both animations.
 */
#include "ui/HomeButton.h"

#include "core/QuorDefines.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/ObjectAnimation.h"
#include "ui/ScreenTemplates.h"
#include "ui/ShieldManager.h"

using Quor::ScreenTemplates;

namespace {
constexpr float ShieldFade = 0.2f;
}

void HomeButton::OnCreate() {
    BaseScript::OnCreate();
    if (!_canvas) _canvas.Reset(&GetOrAddComponent<Engine::Canvas>());
    // The order must be read before the first raise, since LeaveHomeBtnActive writes this value
    // back.
    _defaultOrder = _canvas->sortingOrder();
    SetOnTap(&HomeButton::OnClickHomeButton_SetActive);
    if (auto* caption = _textBase.get()) caption->SetActive(false);
}

void HomeButton::OnDisabled() {
    BaseScript::OnDisabled();
    // Leaving also hides the popup shield, so a button that was not raised skips it and does not
    // take down a shield shown for something else.
    if (_raised) LeaveHomeBtnActive();
}

void HomeButton::SetOnTap(void (HomeButton::*stage)()) {
    // The click closure holds a handle instead of this, so a tap arriving after the component is
    // gone does nothing.
    Engine::Handle<HomeButton> self(this);
    if (auto* button = _button.get())
        button->SetOnClick([self, stage] {
            if (auto* home = self.get()) (home->*stage)();
        });
}

void HomeButton::OnClickHomeButton_SetActive() {
    if (auto* animation = _objectAnimation.get()) animation->Play("goActive");
    Engine::Handle<HomeButton> self(this);
    // The closure passed to the shield leads back to LeaveHomeBtnActive, again through a handle
    // because the shield can outlive this button.
    Quor::ShieldManager::ShowPopupShield([self] {
        if (auto* home = self.get()) home->LeaveHomeBtnActive();
    });
    if (auto* canvas = _canvas.get()) {
        // Override and order are set as a pair; LeaveHomeBtnActive resets both.
        canvas->overrideSorting(true);
        canvas->sortingOrder(static_cast<int>(QuorDefines::SceneSortingOrder::ActiveHomeBtn));
    }
    _raised = true;
    SetOnTap(&HomeButton::OnClickHomeButton_OnActive);
    if (auto* caption = _textBase.get()) caption->SetActive(true);
}

void HomeButton::LeaveHomeBtnActive() {
    if (auto* animation = _objectAnimation.get()) animation->Play("leaveActive");
    Quor::ShieldManager::HidePopupShield(ShieldFade);
    if (auto* canvas = _canvas.get()) {
        canvas->overrideSorting(false);
        canvas->sortingOrder(_defaultOrder);
    }
    _raised = false;
    SetOnTap(&HomeButton::OnClickHomeButton_SetActive);
    if (auto* caption = _textBase.get()) caption->SetActive(false);
}

void HomeButton::OnClickHomeButton_OnActive() {
    // The function is copied before the call, so it stays alive if the jump destroys this button
    // or assigns junpToHome anew. An empty one is skipped. Nothing is disarmed here; that happens
    // in OnDisabled once the button goes out of view.
    if (auto jump = junpToHome) jump();
}

void HomeButton::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_button);
    v(_objectAnimation);
    v(_canvas);
    v(_textBase);
}

HomeButton& HomeButton::BuildTemplate(Engine::Node& holder, Engine::Color face) {
    auto& homeFace = ScreenTemplates::Button(holder, "HomeFace", "ホーム", face, -100, 0, 200, 100);
    Engine::UiBuilder hint = Engine::UiBuilder(holder).Child("Hint");
    hint.Anchors({0.5f, 0}, {0.5f, 0}).Pivot({0.5f, 1}).Pos(-100, -10).Size(420, 70);
    ScreenTemplates::Fill(hint.node(), ScreenTemplates::Positive);
    ScreenTemplates::Label(hint.node(), "Label", "もう一度タップでホームへ", 30, Engine::Color::white());
    // Armed, the button swells a little; disarmed it settles back.
    auto& animation = holder.AddComponent<Quor::ObjectAnimation>();
    // Each key gets one scale step of 0.1 s, to 1.15 and back to 1. The keys must match the
    // strings that arming and leaving play.
    for (auto [key, scale] : {std::pair{"goActive", 1.15f}, std::pair{"leaveActive", 1.0f}}) {
        Quor::ObjectAnimation::ObjectAnimationData step;
        step.doScale = true;
        step.scale = {scale, scale, 1};
        step.scaleTime = 0.1f;
        animation.aniData.push_back({key, {step}, false});
    }
    auto& home = holder.AddComponent<HomeButton>();
    home._objectAnimation.Reset(&animation);
    home._button.Reset(&homeFace);
    home._textBase.Reset(&hint.node());
    return home;
}
