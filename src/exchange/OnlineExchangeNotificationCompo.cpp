#include "exchange/OnlineExchangeNotificationCompo.h"

#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/ScreenTemplates.h"

void OnlineExchangeNotificationCompo::ShowWithMessage(const std::string& text) {
    if (auto* label = _text.get()) label->text(text);
    if (auto* banner = _banner.get()) banner->SetActive(true);
}

std::string OnlineExchangeNotificationCompo::message() const {
    auto* banner = _banner.get();
    auto* label = _text.get();
    return banner && banner->activeSelf() && label ? label->text() : std::string();
}

void OnlineExchangeNotificationCompo::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_banner);
    v(_text);
}

OnlineExchangeNotificationCompo& OnlineExchangeNotificationCompo::BuildTemplate(Engine::Node& parent) {
    auto& compo = parent.AddComponent<OnlineExchangeNotificationCompo>();
    Engine::UiBuilder bar = Engine::UiBuilder(parent).Child("Banner");
    bar.Stretch();
    ScreenTemplates::Fill(bar.node(), ScreenTemplates::HeaderBar).raycastTarget(false);
    compo._text.Reset(&ScreenTemplates::Label(bar.node(), "Label", "", 36, Engine::Color::white()));
    compo._banner.Reset(&bar.node());
    bar.Active(false);
    return compo;
}
