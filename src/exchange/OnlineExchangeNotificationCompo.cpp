/*
 * Shows and hides a one-line news banner by fading it with keyed animations. BuildTemplate creates
 * the banner inactive and wires the handles; ShowWithMessage activates it and fades it in, and
 * Hide fades it out and then deactivates it. The _shown flag records what was last asked for, so
 * message() and the first frame need not wait for an animation.
 */
#include "exchange/OnlineExchangeNotificationCompo.h"

#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/ObjectAnimation.h"
#include "ui/ScreenTemplates.h"

using Quor::ScreenTemplates;

void OnlineExchangeNotificationCompo::OnFirstFrame() {
    BaseScript::OnFirstFrame();
    // A banner shown before its first frame keeps its state.
    if (auto* animation = _objAnim.get(); animation && !_shown && animation->node().activeInHierarchy())
        animation->Play(DefaultKey);
}

void OnlineExchangeNotificationCompo::ShowWithMessage(const std::string& text) {
    _shown = true;
    if (auto* label = _message.get()) label->text(text);
    // The animation sits on the banner's own node, so the node is activated before Play.
    if (auto* banner = _banner.get()) banner->SetActive(true);
    if (auto* animation = _objAnim.get()) animation->Play(ShowKey);
}

// Clears _shown at once, so message() is already empty during the 0.3 fade-out, while the banner
// is still active.
void OnlineExchangeNotificationCompo::Hide() {
    _shown = false;
    Engine::Handle<Engine::Node> banner = _banner;
    auto* animation = _objAnim.get();
    if (!animation) {
        if (auto* node = banner.get()) node->SetActive(false);
        return;
    }
    // The callback holds the banner's handle instead of this, so it does not need the component to
    // exist when the fade ends.
    animation->Play(HideKey, [banner] {
        if (auto* node = banner.get()) node->SetActive(false);
    });
}

std::string OnlineExchangeNotificationCompo::message() const {
    auto* banner = _banner.get();
    auto* label = _message.get();
    return _shown && banner && banner->activeSelf() && label ? label->text() : std::string();
}

void OnlineExchangeNotificationCompo::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_banner);
    v(_message);
    v(_objAnim);
}

OnlineExchangeNotificationCompo& OnlineExchangeNotificationCompo::BuildTemplate(Engine::Node& parent) {
    auto& compo = parent.AddComponent<OnlineExchangeNotificationCompo>();
    Engine::UiBuilder bar = Engine::UiBuilder(parent).Child("Banner");
    bar.Stretch();
    // The bar does not take raycasts, so presses reach what lies beneath it.
    ScreenTemplates::Fill(bar.node(), ScreenTemplates::HeaderBar).raycastTarget(false);
    compo._message.Reset(&ScreenTemplates::Label(bar.node(), "Label", "", 36, Engine::Color::white()));
    compo._banner.Reset(&bar.node());
    auto& animation = bar.node().AddComponent<Quor::ObjectAnimation>();
    auto fade = [](float alpha, float time) {
        Quor::ObjectAnimation::ObjectAnimationData step;
        step.doFade = true;
        step.fadeAlpha = alpha;
        step.fadeTime = time;
        return step;
    };
    // The default entry fades to 0 in no time, which hides the banner at once; show and hide each
    // take 0.3.
    animation.aniData = {
        {DefaultKey, {fade(0, 0)}, false}, {ShowKey, {fade(1, 0.3f)}, true}, {HideKey, {fade(0, 0.3f)}, false}};
    compo._objAnim.Reset(&animation);
    bar.Active(false);
    return compo;
}
