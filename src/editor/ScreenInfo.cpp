/*
 * Shows a short message as a toast by setting its label and playing a show or hide animation.
 * BuildTemplate creates the parts and links them to the component that Show and Hide drive.
 */
#include "editor/ScreenInfo.h"

#include "editor/tools/ToastAnimation.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/ScreenTemplates.h"

using Quor::ScreenTemplates;

void ScreenInfo::Show(const std::string& msg) {
    if (auto* label = _text.get()) label->text(msg);
    // Counts every call, even when the label or animation is missing.
    ++_shownCount;
    if (auto* animation = _animation.get()) animation->Play(Quor::EditorTools::ShowMessageKey);
}

// The label keeps its words, so text() still returns the last message after hiding.
void ScreenInfo::Hide() {
    if (auto* animation = _animation.get()) animation->Play(Quor::EditorTools::HideMessageKey);
}

std::string ScreenInfo::text() const { return _text ? _text->text() : ""; }

void ScreenInfo::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_text);
    v(_animation);
}

ScreenInfo& ScreenInfo::BuildTemplate(Engine::Node& parent, const std::string& name, float x, float y) {
    Engine::UiBuilder toast = Engine::UiBuilder(parent).Child(name);
    toast.Pos(x, y).Size(1300, 110);
    ScreenTemplates::Fill(toast.node(), {0, 0, 0, 0.7f}).raycastTarget(false);
    auto& group = toast.Add<Engine::CanvasGroup>();
    // Starts transparent, so nothing is seen before the first Show; with raycasts off, the toast
    // does not take touches meant for what lies beneath.
    group.alpha(0);
    group.blocksRaycasts(false);
    auto& info = toast.Add<ScreenInfo>();
    info._text = &ScreenTemplates::Label(toast.node(), "Label", "", 42, {1, 1, 1, 1});
    info._animation = &Quor::EditorTools::BuildToastAnimation(toast.node());
    return info;
}
