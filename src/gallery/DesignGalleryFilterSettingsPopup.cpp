/*
 * Translates between a filter map, keyed by filter type with an id as value, and rows that show
 * those ids as readable text. BuildTemplate creates and wires the rows, then InitWithParameter
 * fills them from the caller's map and attaches the listeners. From then on the rows are the
 * source: a toggle change or finished edit leads to OnTypeToggleValueChanged, which turns the
 * visible texts back into ids in _filterType. OnClickOk passes that map to the caller's callback.
 * _settingUp holds back rebuilds while the rows are still being filled.
 */
#include "gallery/DesignGalleryFilterSettingsPopup.h"

#include <algorithm>
#include <charconv>

#include "content/MasterDataManager.h"
#include "core/QuorSortTypeExtensions.h"
#include "core/TextDefines.h"
#include "editor/tools/IdolIconPopup.h"
#include "engine/scene/Text.h"
#include "engine/scene/Toggle.h"
#include "engine/scene/UiBuilder.h"
#include "exchange/TextInputObject_IdolName.h"
#include "gallery/TextInputObject_ForCategory.h"
#include "ui/CommonButton.h"
#include "ui/CommonPopup.h"
#include "ui/CommonToggleButton.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

using Quor::Model::Data::MasterDataManager;
using Type = GalleryFilterToggleType;
using Quor::ScreenTemplates;

namespace {

// Shared by the template and InitWithParameter, so both lay rows out alike: positions 0 to 3 give
// y = 200, 80, -40 and -160.
constexpr float RowTop = 200, RowStep = 120;

// Reverse of TitleOf. When titles repeat, the first row in master data order wins, so the id found
// can differ from the one whose title was shown. Null rows are skipped, and a missing list gives
// nullopt.
template <class Rows>
std::optional<std::int32_t> FirstIdTitled(const Rows& rows, const std::string& title) {
    if (rows)
        for (const auto& row : *rows)
            if (row && row->title.value_or("") == title) return row->id;
    return std::nullopt;
}

// Takes a 64-bit id because category, brand, user and idol values share one map. An unknown id
// gives an empty string, which a later rebuild treats as no value.
template <class Rows>
std::string TitleOf(const Rows& rows, std::int64_t id) {
    if (rows)
        for (const auto& row : *rows)
            if (row && row->id == id) return row->title.value_or("");
    return "";
}

// The whole text must be one number that fits 64 bits. "123" gives 123, while "", "12a", " 12" and
// an overflowing number give nullopt.
std::optional<std::int64_t> ParseUserId(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it can't use without reporting an error, so the end
    // check is what rejects "12a".
    if (error != std::errc() || at != end) return std::nullopt;
    return value;
}

} // namespace

void DesignGalleryFilterSettingsPopup::TypeToggle::SetupLabel() {
    if (Quor::ToggleButtonCompo* t = toggle.get()) t->label(GalleryFilterToggleTypeextensions::ToDisplayString(type));
}

void DesignGalleryFilterSettingsPopup::Open(std::shared_ptr<SceneParam> param) {
    sceneManager().OpenPopup<DesignGalleryFilterSettingsPopup>(std::move(param), false, true);
}

void DesignGalleryFilterSettingsPopup::Init() {
    PopupScene::Init();
    if (CommonPopup* panel = popupPanel()) {
        if (CommonButton* ok = panel->ok()) ok->SetText(TextDefines::Common::ok());
        if (CommonButton* cancel = panel->cancel()) cancel->SetText(TextDefines::Common::cancel());
    }
    if (Engine::TextLabel* message = _messageTxt.get()) message->text("");
}

DesignGalleryFilterSettingsPopup::TypeToggle* DesignGalleryFilterSettingsPopup::Row(Type type) {
    for (TypeToggle& row : _typeToggles)
        if (row.type == type) return &row;
    return nullptr;
}

void DesignGalleryFilterSettingsPopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    PopupScene::InitWithParameter(sceneParam);
    auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    // With a parameter of another type the callback stays unset, and OK then only closes the
    // popup.
    if (!param) return;
    _onDecided = param->onDecided;
    _filterType = param->filterType;
    // A rebuild during this loop would clear _filterType while later rows still have to read their
    // entries from it. The loop must therefore not return before the flag is reset.
    _settingUp = true;
    Engine::Handle<DesignGalleryFilterSettingsPopup> self(this);
    for (std::size_t i = 0; i < _typeToggles.size(); ++i) {
        TypeToggle& row = _typeToggles[i];
        Quor::ToggleButtonCompo* toggle = row.toggle.get();
        Quor::TextInputObject* field = row.toggleTextInput.get();
        if (!toggle) continue;
        const auto key = static_cast<std::int32_t>(row.type);
        const auto entry = _filterType.find(key);
        const bool has = entry != _filterType.end();
        // Set before the check for offered types, so a hidden row can be switched on. The rebuild
        // skips hidden rows for this reason.
        toggle->isOn(has);
        const auto offered = std::find(param->usageFilterTypes.begin(), param->usageFilterTypes.end(), row.type);
        // The toggle's parent stands for the whole row, with the toggle's own node as fallback
        // when it has no parent.
        Engine::Node& rowNode = toggle->node().parent() ? *toggle->node().parent() : toggle->node();
        rowNode.SetActive(offered != param->usageFilterTypes.end());
        if (offered == param->usageFilterTypes.end()) continue;
        // The caller's order decides the layout and hidden rows leave no gap. With {Brand, Idol}
        // offered, Brand lands at y = 200 and Idol at 80, wherever the template had put them.
        const auto position = static_cast<float>(offered - param->usageFilterTypes.begin());
        rowNode.GetComponent<Engine::RectTransform>()->anchoredPosition({0, RowTop - RowStep * position});
        if (!field) continue;
        switch (row.type) {
        case Type::Category:
        case Type::Brand: {
            // Category and brand rows use the same field class, so the field has to be told which
            // of the two it serves.
            if (auto* category = dynamic_cast<Quor::TextInputObject_ForCategory*>(field))
                category->SetElementData(row.type);
            const bool isCategory = row.type == Type::Category;
            field->text(!has         ? std::string()
                        : isCategory ? TitleOf(MasterDataManager::categories(), entry->second)
                                     : TitleOf(MasterDataManager::brands(), entry->second));
            break;
        }
        case Type::UserID:
            field->contentType = Engine::InputField::ContentType::IntegerNumber;
            if (has) field->text(std::to_string(entry->second));
            break;
        case Type::Idol:
            if (has) field->text(MasterDataManager::GetIdolNameById(static_cast<std::int32_t>(entry->second)));
            break;
        default: break;
        }
        // Captures the row's index and a handle instead of pointers, and looks both up again on
        // each call. The callback thus does nothing once the popup is gone or the index is out of
        // range.
        field->SetFinishedEditCallback([self, i] {
            auto* popup = self.get();
            if (!popup || i >= popup->_typeToggles.size()) return;
            TypeToggle& edited = popup->_typeToggles[i];
            Quor::TextInputObject* input = edited.toggleTextInput.get();
            popup->OnTextInputFinish(edited, input ? input->text() : std::string());
        });
        // Attached after the toggle received its initial state, so that first assignment doesn't
        // reach this listener.
        toggle->AddValueChangedListener([self](bool) {
            if (auto* popup = self.get()) popup->OnTypeToggleValueChanged();
        });
    }
    _settingUp = false;
}

// Entering a value also switches its row on, so the user needn't tap the toggle as well.
void DesignGalleryFilterSettingsPopup::OnTextInputFinish(TypeToggle& row, const std::string& text) {
    if (text.empty()) return;
    if (Quor::ToggleButtonCompo* toggle = row.toggle.get()) {
        if (!toggle->isOn()) {
            toggle->isOn(true); // the listener rebuilds
            // Rebuilding twice is harmless because each rebuild starts from an empty map and reads
            // the same rows.
            if (toggle->isOn()) OnTypeToggleValueChanged();
            return;
        }
    }
    OnTypeToggleValueChanged();
}

// Starts from nothing, so a row that was switched off loses its entry without any removal code. A
// row counts only if it is on, visible and has text. Category, brand and user id texts that can't
// be resolved add no entry: a user id row reading "12a" is left out even though its toggle is on.
void DesignGalleryFilterSettingsPopup::OnTypeToggleValueChanged() {
    if (_settingUp) return;
    _filterType.clear();
    for (const TypeToggle& row : _typeToggles) {
        const Quor::ToggleButtonCompo* toggle = row.toggle.get();
        const Quor::TextInputObject* field = row.toggleTextInput.get();
        // Rows not offered are hidden; the popup itself may be inactive under a chooser.
        const Engine::Node* rowNode = toggle ? toggle->node().parent() : nullptr;
        if (!toggle || !toggle->isOn() || !field || (rowNode && !rowNode->activeSelf())) continue;
        const std::string text = field->text();
        if (text.empty()) continue;
        const auto key = static_cast<std::int32_t>(row.type);
        switch (row.type) {
        case Type::Category:
            if (auto id = FirstIdTitled(MasterDataManager::categories(), text)) _filterType.insert_or_assign(key, *id);
            break;
        case Type::Brand:
            if (auto id = FirstIdTitled(MasterDataManager::brands(), text)) _filterType.insert_or_assign(key, *id);
            break;
        case Type::UserID:
            if (auto id = ParseUserId(text)) _filterType.insert_or_assign(key, *id);
            break;
        case Type::Idol: _filterType.insert_or_assign(key, MasterDataManager::GetIdolIdByName(text)); break;
        default: break;
        }
    }
}

void DesignGalleryFilterSettingsPopup::OnClickOk() {
    // The placeholder entry goes into a local copy, so _filterType itself stays empty when no row
    // holds. The callback runs before Close, while the popup is still open.
    FilterTypes decided = _filterType;
    if (decided.empty()) decided.insert_or_assign(static_cast<std::int32_t>(Type::None), 0);
    if (_onDecided) _onDecided(decided);
    Close();
}

// Covers the handles this class declares, including both in each row. A handle added to TypeToggle
// or to the class belongs here too.
void DesignGalleryFilterSettingsPopup::VisitReferences(Engine::ReferenceVisitor& v) {
    PopupScene::VisitReferences(v);
    for (TypeToggle& row : _typeToggles) {
        v(row.toggle);
        v(row.toggleTextInput);
    }
    v(_messageTxt);
}

void DesignGalleryFilterSettingsPopup::BuildTemplate(Engine::Node& root) {
    using Engine::UiBuilder;
    using ST = ScreenTemplates;
    Engine::Node& body = ST::Frame(root, false);
    auto& panel = ST::Panel(body, 1300, 860, true, true);
    panel.labelText("絞り込み");
    auto& popup = root.AddComponent<DesignGalleryFilterSettingsPopup>();
    popup._popupPanel.Reset(&panel);
    UiBuilder message = UiBuilder(panel.node()).Child("Message");
    message.Pos(0, -230).Size(1100, 60);
    popup._messageTxt.Reset(&ST::Label(message.node(), "Label", "", 30, ST::Negative));

    // Fixes the order of _typeToggles. The positions set below are only initial, since
    // InitWithParameter moves the rows that are offered.
    const Type types[] = {Type::Category, Type::Brand, Type::UserID, Type::Idol};
    int index = 0;
    for (Type type : types) {
        UiBuilder row = UiBuilder(panel.node()).Child("Row" + std::to_string(static_cast<int>(type)));
        row.Pos(0, RowTop - RowStep * static_cast<float>(index++)).Size(1100, 100);
        // The toggle with its label on the left.
        UiBuilder toggleArea = row.Child("Toggle");
        toggleArea.Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).Pos(0, 0).Size(380, 90);
        ST::Fill(toggleArea.node(), {1, 1, 1, 0});
        auto& compo = ST::ToggleRow(toggleArea.node(), 50, 90, 36, 40, 0);
        compo._lable->text(GalleryFilterToggleTypeextensions::ToDisplayString(type));
        // The value field on the right.
        UiBuilder field = row.Child("Field");
        // Anchored to the row's left edge like the toggle: the toggle takes 0 to 380, then a gap
        // of 20, and the field runs from 400 to 1100, the full row width.
        field.Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).Pos(400, 0).Size(700, 90);
        ST::Fill(field.node(), ST::PanelTitle);
        Quor::TextInputObject* input = nullptr;
        // The type picks the input class, and the handle stored in the row is of the base type.
        // InitWithParameter therefore casts back for category and brand.
        if (type == Type::Category || type == Type::Brand)
            input = &field.Add<Quor::TextInputObject_ForCategory>();
        else if (type == Type::Idol) {
            auto& idol = field.Add<Quor::TextInputObject_IdolName>();
            idol._historyType = IdolIconPopup::HistoryType::DesignGallery;
            input = &idol;
        } else
            input = &field.Add<Quor::TextInputObject>();
        UiBuilder value = field.Child("Value");
        value.Stretch(20, 0, 20, 0);
        input->_text.Reset(&ST::Label(value.node(), "Label", "", 34, ST::Ink, Engine::TextAlignment::Left));
        // A fully transparent button of the field's own size, so a tap anywhere on the field
        // starts editing.
        CommonButton& edit = ST::Button(field.node(), "EditButton", "", {0, 0, 0, 0}, 0, 0, 700, 90);
        input->_button.Reset(&edit);
        Engine::Handle<Quor::TextInputObject> handle(input);
        // Built after the field bound its buttons.
        edit.SetOnClick([handle] {
            if (auto* f = handle.get()) f->OnClickEditButton();
        });
        popup._typeToggles.push_back({type, Engine::Handle<Quor::ToggleButtonCompo>(&compo), handle});
    }
}
