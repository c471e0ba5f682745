/*
 * Lets the user pick which profile kinds to filter by and, for two of them, type a text.
 * BuildTemplate makes one row per kind; InitWithParameter ticks the rows in the current filter,
 * shows the offered ones and puts them in order. While the popup is open, _filterType tracks which
 * kinds are ticked, and its texts are collected when OK is pressed. The result goes to the caller
 * through _onDecided.
 */
#include "exchange/OnlineExchangeFilterSettingsPopup.h"

#include "app/PrivacyAndTermsPopup.h"
#include "app/TutorialManager.h"
#include "core/QuorSortTypeExtensions.h"
#include "core/TextDefines.h"
#include "engine/scene/LayoutGroup.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "exchange/TextInputObject_IdolName.h"
#include "ui/CommonButton.h"
#include "ui/CommonToggleButton.h"
#include "ui/MessagePopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"
#include "ui/TextInputObject.h"

#include <algorithm>

using Type = Quor::Model::Data::DetailProfileType;
using Quor::ScreenTemplates;

namespace {

// These two kinds have a text input in their row and need a text to filter by; for the others the
// text in the filter stays empty.
bool HasField(Type type) { return type == Type::UserId || type == Type::HandleIdol; }

// The tick sits in its row; the row is what is shown and ordered.
Engine::Node& RowOf(Quor::ToggleButtonCompo& toggle) {
    // A toggle without a parent stands in for its own row.
    Engine::Node* row = toggle.node().parent();
    return row ? *row : toggle.node();
}

} // namespace

void OnlineExchangeFilterSettingsPopup::Open(std::shared_ptr<SceneParam> param) {
    sceneManager().OpenPopup<OnlineExchangeFilterSettingsPopup>(std::move(param), false, true);
}

void OnlineExchangeFilterSettingsPopup::Init() {
    PopupScene::Init();
    if (auto* panel = popupPanel()) {
        if (auto* ok = panel->ok()) ok->SetText(TextDefines::Common::ok());
        if (auto* cancel = panel->cancel()) cancel->SetText(TextDefines::Common::cancel());
    }
    if (auto* message = _messageTxt.get()) message->text(TextDefines::Exchange::olExFilterPopupMessage());
}

void OnlineExchangeFilterSettingsPopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    PopupScene::InitWithParameter(sceneParam);
    auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    if (!param) return;
    _onDecided = param->onDecided;
    // Ticks and edits change this member, and the caller hears of them through _onDecided when OK
    // succeeds.
    _filterType = param->filterType;
    const auto& usage = param->usageFilterTypes;
    Engine::Handle<OnlineExchangeFilterSettingsPopup> self(this);
    for (TypeToggle& row : _typeToggles) {
        auto* toggle = row.toggle.get();
        if (!toggle) continue;
        // Ticks are set before any listener is added further down. A listener firing here would
        // rebuild _filterType with empty texts and lose the saved ones before they reach the
        // inputs.
        toggle->isOn(_filterType.contains(static_cast<std::int32_t>(row.type)));
        const bool shown = std::find(usage.begin(), usage.end(), row.type) != usage.end();
        RowOf(*toggle).SetActive(shown);
    }
    // Shown rows in the offered order.
    for (Type type : usage)
        if (auto* row = FindToggle(type); row && row->toggle) RowOf(*row->toggle).SetAsLastSibling();
    // A separate pass, after visibility is settled: hidden rows are skipped and get neither a text
    // nor a listener.
    for (TypeToggle& row : _typeToggles) {
        auto* toggle = row.toggle.get();
        if (!toggle || !RowOf(*toggle).activeSelf()) continue;
        const Type type = row.type;
        if (auto* input = row.input.get(); input && HasField(type)) {
            // A filter that already holds this kind brings back its earlier text.
            if (auto it = _filterType.find(static_cast<std::int32_t>(type)); it != _filterType.end())
                input->text(it->second);
            // The callback keeps the kind and a handle rather than a pointer to the row, and looks
            // the row up again when editing ends.
            input->SetFinishedEditCallback([self, type] {
                auto* popup = self.get();
                auto* found = popup ? popup->FindToggle(type) : nullptr;
                if (found && found->input) popup->OnTextInputFinish(*found, found->input->text());
            });
            if (type == Type::UserId) input->contentType = Engine::InputField::ContentType::IntegerNumber;
            // The kind's name goes into the placeholder, not the label as in the plain rows,
            // because OnClickOk takes a field row's label as the entered text.
            input->placeholder(Quor::QuorFilterTypeExtensions::ToDisplayString(type));
        } else {
            toggle->label(Quor::QuorFilterTypeExtensions::ToDisplayString(type));
        }
        // Whichever tick changes, the whole selection is read again, so the new value itself is
        // ignored.
        toggle->AddValueChangedListener([self](bool) {
            if (auto* popup = self.get()) popup->OnTypeToggleValueChanged();
        });
    }
}

void OnlineExchangeFilterSettingsPopup::SceneStart() {
    PopupScene::SceneStart();
    if (!Quor::TutorialManager::IsOnlineExchangeTutorial()) return;
    // In the tutorial the popup is marked as not closeable and OK becomes the target.
    _closeable = false;
    if (auto* ok = popupPanel() ? popupPanel()->ok() : nullptr) Quor::TutorialManager::SelectTarget(&ok->node());
}

// Returns null for a kind without a row. BuildTemplate lists each kind once, so the first match is
// the only one.
OnlineExchangeFilterSettingsPopup::TypeToggle* OnlineExchangeFilterSettingsPopup::FindToggle(DetailProfileType type) {
    auto it =
        std::find_if(_typeToggles.begin(), _typeToggles.end(), [&](const TypeToggle& t) { return t.type == type; });
    return it == _typeToggles.end() ? nullptr : &*it;
}

void OnlineExchangeFilterSettingsPopup::OnTypeToggleValueChanged() {
    // The map is rebuilt from the ticks with empty texts. With Twitter and UserId ticked it holds
    // two keys, both with "", and OnClickOk fills in the UserId text later.
    _filterType.clear();
    for (const TypeToggle& row : _typeToggles)
        if (auto* toggle = row.toggle.get(); toggle && toggle->isOn())
            _filterType.insert_or_assign(static_cast<std::int32_t>(row.type), "");
}

void OnlineExchangeFilterSettingsPopup::OnTextInputFinish(TypeToggle& toggle, const std::string& text) {
    // Finishing with an empty field leaves the tick as it was.
    if (text.empty()) return;
    // Entering a text selects its row, so the user need not tick it as well.
    if (auto* t = toggle.toggle.get()) t->isOn(true);
    // Called directly so that the map is rebuilt even if the tick was already on and did not
    // change. A second run gives the same result.
    OnTypeToggleValueChanged();
}

void OnlineExchangeFilterSettingsPopup::OnClickOk() {
    // With nothing ticked, the caller receives a single None entry instead of an empty map, the
    // same result as ticking the None row alone.
    if (_filterType.empty()) {
        _filterType.insert_or_assign(static_cast<std::int32_t>(Type::None), "");
    } else {
        // The loop changes the texts in place and leaves the keys alone.
        for (auto& [kind, text] : _filterType) {
            const auto type = static_cast<Type>(kind);
            if (!HasField(type)) {
                text.clear();
                continue;
            }
            auto* row = FindToggle(type);
            // In a field row the toggle and the input share one label, so this reads what the user
            // typed. A missing row or toggle counts as empty.
            const std::string label = row && row->toggle ? row->toggle->label() : std::string();
            // The first ticked field without a text shows its message and ends here: the popup
            // stays open and _onDecided is not called. Texts already collected do no harm, as the
            // next OK reads them again.
            if (label.empty()) {
                MessagePopup::OpenOK(type == Type::UserId ? TextDefines::Error::OlExchangeFilterNoEmptyUserID()
                                                          : TextDefines::Error::OlExchangeFilterNoEmptyIdolName());
                return;
            }
            text = label;
        }
    }
    // The callback runs before Close, while the popup and its map still exist.
    if (_onDecided) _onDecided(_filterType);
    Close();
}

void OnlineExchangeFilterSettingsPopup::VisitReferences(Engine::ReferenceVisitor& v) {
    PopupScene::VisitReferences(v);
    for (TypeToggle& row : _typeToggles) {
        v(row.toggle);
        v(row.input);
    }
    v(_messageTxt);
}

void OnlineExchangeFilterSettingsPopup::BuildTemplate(Engine::Node& root) {
    using ST = ScreenTemplates;
    Engine::Node& body = ST::Frame(root, false);
    auto& panel = ST::Panel(body, 1300, 1040, true, true);
    panel.labelText("絞り込み");
    auto& popup = root.AddComponent<OnlineExchangeFilterSettingsPopup>();
    popup._popupPanel.Reset(&panel);
    // The notice under the title bar, the rows under the notice, the buttons under the rows.
    Engine::UiBuilder message = Engine::UiBuilder(panel.node()).Child("Message");
    message.Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Pos(0, -126).Size(-120, 60);
    popup._messageTxt.Reset(&ST::Label(message.node(), "Label", "", 28, ST::Ink));
    Engine::UiBuilder rows = Engine::UiBuilder(panel.node()).Child("Rows");
    rows.Stretch(80, 172, 80, 196);
    auto& layout = rows.Add<Engine::VerticalLayoutGroup>();
    // All eleven rows fit when shown together: 11 * 56 + 10 * 4 = 656, within 1040 - 172 - 196 =
    // 672.
    layout.spacing = 4;
    // Rows keep their preferred height instead of stretching to fill the column when few are
    // shown.
    layout.childForceExpandHeight = false;
    // A kind missing from this list has no row, so offering it in usageFilterTypes shows nothing.
    // The order here is the starting one; InitWithParameter rearranges the offered rows.
    for (Type type : {Type::None, Type::Twitter, Type::Tarvo, Type::Kelvan, Type::Orrin, Type::Brasko, Type::Haldor,
                      Type::Gimlo, Type::Nuvik, Type::HandleIdol, Type::UserId}) {
        const std::string name = "Toggle" + std::to_string(static_cast<int>(type));
        Engine::UiBuilder row = rows.Child(name);
        row.Size(1100, 56);
        auto& element = row.Add<Engine::LayoutElement>();
        element.preferredHeight = 56;
        Quor::ToggleButtonCompo& tick = PrivacyAndTermsPopup::BuildTick(row.node(), "Tick", -510, 0, 48);
        Engine::UiBuilder text = row.Child("Text");
        text.Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).Pos(70, 0).Size(980, 54);
        // The cast is unchecked, so Label has to return a RichText.
        auto& label = static_cast<Engine::RichText&>(
            ST::Label(text.node(), "Label", "", 32, ST::Ink, Engine::TextAlignment::Left));
        tick._lable.Reset(&label);
        // The input handle starts empty and stays so for rows without a field, which is how the
        // other methods tell them apart.
        TypeToggle entry{type, Engine::Handle<Quor::ToggleButtonCompo>(&tick), {}};
        if (HasField(type)) {
            // A field: its box shows where to tap, its placeholder what the row is while it is empty.
            text.Size(620, 54);
            ST::Fill(text.node(), {0.95f, 0.95f, 0.97f, 1});
            Engine::UiBuilder(label.node()).Stretch(16, 0, 16, 0);
            Engine::TextLabel& placeholder =
                ST::Label(text.node(), "Placeholder", "", 32, ST::Negative, Engine::TextAlignment::Left);
            Engine::UiBuilder(placeholder.node()).Stretch(16, 0, 16, 0);
            Quor::TextInputObject* input = nullptr;
            if (type == Type::HandleIdol)
                input = &text.Add<Quor::TextInputObject_IdolName>();
            else
                input = &text.Add<Quor::TextInputObject>();
            // The input writes to the same label the toggle holds; OnClickOk depends on this to
            // get the text through the toggle.
            input->_text.Reset(&label);
            input->_placeholderTxt.Reset(&placeholder);
            // A fully transparent button of the field's size, 620 by 54, takes the tap that starts
            // editing.
            input->_button.Reset(&ST::Button(text.node(), "EditButton", "", {0, 0, 0, 0}, 0, 0, 620, 54));
            entry.input.Reset(input);
        }
        // The entry is added after its input handle is set, since push_back stores a copy.
        popup._typeToggles.push_back(entry);
    }
}
