/*
 * Lets the user pick one filter type from a group of toggles. BuildTemplate makes a row for each
 * of three types; InitWithParameter then shows, orders and preselects them from the parameter.
 * Toggle listeners keep the choice in _filterType, and OnClickOk hands it to the opener's
 * callback.
 */
#include "exchange/OnlineRequestExchangeFilterSettingsPopup.h"

#include "app/PrivacyAndTermsPopup.h"
#include "core/QuorSortTypeExtensions.h"
#include "core/TextDefines.h"
#include "engine/scene/LayoutGroup.h"
#include "engine/scene/Text.h"
#include "engine/scene/Toggle.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/CommonToggleButton.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

#include <algorithm>

using Quor::NameCardFilterType;
using Quor::ScreenTemplates;

void OnlineRequestExchangeFilterSettingsPopup::Open(std::shared_ptr<SceneParam> param) {
    sceneManager().OpenPopup<OnlineRequestExchangeFilterSettingsPopup>(std::move(param), false, true);
}

void OnlineRequestExchangeFilterSettingsPopup::Init() {
    PopupScene::Init();
    if (auto* panel = popupPanel()) {
        if (auto* ok = panel->ok()) ok->SetText(TextDefines::Common::ok());
        if (auto* cancel = panel->cancel()) cancel->SetText(TextDefines::Common::cancel());
    }
}

// Returns a pointer into _typeToggles, which is valid until that vector grows, or null if no row
// has the type.
OnlineRequestExchangeFilterSettingsPopup::TypeToggle* OnlineRequestExchangeFilterSettingsPopup::FindToggle(
    NameCardFilterType type) {
    auto it =
        std::find_if(_typeToggles.begin(), _typeToggles.end(), [&](const TypeToggle& t) { return t.type == type; });
    return it == _typeToggles.end() ? nullptr : &*it;
}

void OnlineRequestExchangeFilterSettingsPopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    PopupScene::InitWithParameter(sceneParam);
    auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    if (!param) return;
    _onDecided = param->onDecided;
    _filterType = param->filterType;
    const auto& usage = param->usageFilterTypes;
    Engine::Handle<OnlineRequestExchangeFilterSettingsPopup> self(this);
    for (TypeToggle& row : _typeToggles) {
        auto* toggle = row.toggle.get();
        if (!toggle) continue;
        // The row node holds both tick and label, so the tick's parent is switched on or off; a
        // toggle without a parent stands in for its own row.
        Engine::Node& holder = toggle->node().parent() ? *toggle->node().parent() : toggle->node();
        const bool shown = std::find(usage.begin(), usage.end(), row.type) != usage.end();
        holder.SetActive(shown);
        // Set outside the group: a group keeps its last toggle on.
        toggle->group({});
        toggle->isOn(row.type == _filterType);
        toggle->group(_toggleGroup);
        const NameCardFilterType type = row.type;
        // Added after the initial isOn, so that preselecting does not go through it. Going from
        // All to Request turns one toggle off and another on; the off event is ignored and the on
        // event stores Request.
        toggle->AddValueChangedListener([self, type](bool on) {
            if (auto* popup = self.get(); popup && on) popup->_filterType = type;
        });
    }
    // Moving each listed row to the end in turn leaves the rows in the order of usage. For usage
    // {Exchange, All}, Exchange goes last, then All goes behind it, and the hidden Request row
    // ends up in front of both.
    for (NameCardFilterType type : usage)
        if (auto* row = FindToggle(type); row && row->toggle && row->toggle->node().parent())
            row->toggle->node().parent()->SetAsLastSibling();
}

void OnlineRequestExchangeFilterSettingsPopup::OnClickOk() {
    // The opener hears of the choice here and nowhere else in this class, so toggling alone
    // changes nothing outside the popup.
    if (_onDecided) _onDecided(_filterType);
    Close();
}

void OnlineRequestExchangeFilterSettingsPopup::VisitReferences(Engine::ReferenceVisitor& v) {
    PopupScene::VisitReferences(v);
    for (TypeToggle& row : _typeToggles) v(row.toggle);
    v(_toggleGroup);
}

void OnlineRequestExchangeFilterSettingsPopup::BuildTemplate(Engine::Node& root) {
    using ST = ScreenTemplates;
    Engine::Node& body = ST::Frame(root, false);
    auto& panel = ST::Panel(body, 900, 640, true, true);
    panel.labelText("絞り込み");
    auto& popup = root.AddComponent<OnlineRequestExchangeFilterSettingsPopup>();
    // Init reaches the OK and cancel buttons through this handle.
    popup._popupPanel.Reset(&panel);
    Engine::UiBuilder rows = Engine::UiBuilder(panel.node()).Child("Rows");
    rows.Stretch(80, 150, 80, 150);
    auto& layout = rows.Add<Engine::VerticalLayoutGroup>();
    layout.spacing = 8;
    // Rows keep their preferred height instead of sharing out the free space: three rows of 80
    // with two gaps of 8 take 256.
    layout.childForceExpandHeight = false;
    auto& group = rows.Add<Engine::ToggleGroup>();
    popup._toggleGroup.Reset(&group);
    for (NameCardFilterType type : {NameCardFilterType::OnlineReqestAll, NameCardFilterType::OnlineReqestRequest,
                                    NameCardFilterType::OnlineReqestExchange}) {
        Engine::UiBuilder row = rows.Child("Toggle" + std::to_string(static_cast<int>(type)));
        row.Size(700, 80);
        row.Add<Engine::LayoutElement>().preferredHeight = 80;
        Quor::ToggleButtonCompo& tick = PrivacyAndTermsPopup::BuildTick(row.node(), "Tick", -300, 0, 60);
        Engine::UiBuilder text = row.Child("Text");
        // Anchor and pivot are both at the left edge, so the label runs from 110 to 670 in the 700
        // wide row, leaving room for the tick.
        text.Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).Pos(110, 0).Size(560, 70);
        tick._lable.Reset(&static_cast<Engine::RichText&>(
            ST::Label(text.node(), "Label", Quor::QuorFilterTypeExtensions::ToDisplayString(type), 34, ST::Ink,
                      Engine::TextAlignment::Left)));
        popup._typeToggles.push_back({type, Engine::Handle<Quor::ToggleButtonCompo>(&tick)});
    }
}
