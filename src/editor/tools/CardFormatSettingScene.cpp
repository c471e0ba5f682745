/*
 * Lets the user pick a card's orientation and writes the result to the set-up state. A button
 * press in FormatSettingOption recolours the row and reports an index; the page translates it into
 * a direction, changes the shared card data and sets up the preview again. The decide button later
 * reads the orientation from that same card data, not from the option row. Indexes 0 and 1 must
 * therefore mean the same in the button order and in the Direction enum.
 */
#include "editor/tools/CardFormatSettingScene.h"

#include "card/canvas/EditableCanvasTwoSidesView.h"
#include "core/TextDefines.h"
#include "editor/tools/CreateCardSettingState.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/CommonMenuWindow.h"
#include "ui/ScreenTemplates.h"

using CreateMode = TextDefines::CreateMode;
using Quor::ScreenTemplates;

// ---- FormatSettingOption

void FormatSettingOption::Setup(const std::string& labelText, const std::string& btn1Text, const std::string& btn2Text,
                                int selectIndex, OnChangedSelect onChangedSelect) {
    // Setup can be called again: it replaces the callback, the texts and the handlers. The button
    // handlers hold a handle, so a press after the row is gone does nothing.
    _onChangedSelect = std::move(onChangedSelect);
    Engine::Handle<FormatSettingOption> self(this);
    if (auto* b = _btn1.get())
        b->SetText(btn1Text).SetOnClick([self] {
            if (auto* option = self.get()) option->OnClickButton(0);
        });
    if (auto* b = _btn2.get())
        b->SetText(btn2Text).SetOnClick([self] {
            if (auto* option = self.get()) option->OnClickButton(1);
        });
    // Colours the buttons directly instead of going through OnClickButton, so the initial choice
    // is not reported to the callback as a change.
    SetColorOverlay(selectIndex);
    if (auto* label = _label.get()) label->text(labelText);
}

void FormatSettingOption::SetColorOverlay(int enableIndex) {
    // An index other than 0 or 1 greys both buttons.
    SetColorOverlay(_btn1.get(), enableIndex == 0);
    SetColorOverlay(_btn2.get(), enableIndex == 1);
}

void FormatSettingOption::SetColorOverlay(CommonButton* button, bool enable) {
    if (!button) return;
    if (enable)
        button->SetButtonColor_Nomal();
    else
        button->SetButtonGrayout();
}

// The row is recoloured before the callback runs, so it already shows the new choice while the
// preview is rebuilt. Pressing the selected button again is not filtered out and reports its index
// once more.
void FormatSettingOption::OnClickButton(int index) {
    SetColorOverlay(index);
    if (_onChangedSelect) _onChangedSelect(index);
}

void FormatSettingOption::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_label);
    v(_btn1);
    v(_btn2);
}

// ---- CardFormatSettingScene

SceneBase::SceneParamPtr CardFormatSettingScene::GetCommonMenuWindowParam() {
    return std::make_shared<CommonMenuWindow::SceneParam>(CommonMenuWindow::ShowType::BackAndTitleAndHome,
                                                          CreateMode::cardFormatSettingTitle());
}

// Sets only the texts that do not depend on the card; the direction row gets its texts in
// InitWithParameter, and only when there is a card.
void CardFormatSettingScene::Init() {
    PageScene::Init();
    if (auto* b = _decideButton.get()) {
        b->SetText(TextDefines::Common::ok());
        b->SetOnClick([this] { OnClickDecideButton(); });
    }
    if (auto* l = _title.get()) l->text(CreateMode::pleaseSelectCardFormat());
    if (auto* l = _note.get()) l->text(CreateMode::canChangeWhenEditing());
}

void CardFormatSettingScene::InitWithParameter(const SceneParamPtr& sceneParam) {
    PageScene::InitWithParameter(sceneParam);
    // Keeps the caller's object, not a copy, so a change of direction here is seen by whoever else
    // holds the card.
    if (auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam)) _nameCardData = param->nameCardData;
    if (!_nameCardData) return;
    if (auto* preview = _cardTwoSidesPreview.get()) preview->Setup(*_nameCardData);
    // A card of 91 x 55 starts as Landscape, index 0, and one of 55 x 91 as Portant, index 1. A
    // square card counts as Portant, because the comparison is strict.
    const auto selected = _nameCardData->width() > _nameCardData->height() ? Direction::Landscape : Direction::Portant;
    Engine::Handle<CardFormatSettingScene> self(this);
    // The landscape text goes to the first button because its index, 0, is the value of
    // Direction::Landscape. Swapping the two texts alone would turn the card the wrong way.
    if (auto* option = _directionOption.get())
        option->Setup(CreateMode::direction(), CreateMode::landscapeCard(), CreateMode::portantCard(),
                      static_cast<int>(selected), [self](int index) {
                          if (auto* page = self.get()) page->OnDirecitonSettingChanged(index);
                      });
}

void CardFormatSettingScene::OnDirecitonSettingChanged(int index) {
    if (!_nameCardData || !_nameCardData->nameCardSerializeData) return;
    // Index 0 passes true for landscape, any other index false. The preview is set up again
    // afterwards, so that it is built from the changed data.
    _nameCardData->nameCardSerializeData->ApplyDirectionSetting(index == static_cast<int>(Direction::Landscape));
    if (auto* preview = _cardTwoSidesPreview.get()) preview->Setup(*_nameCardData);
}

void CardFormatSettingScene::OnClickDecideButton() {
    if (_nameCardData && _nameCardData->nameCardSerializeData) {
        auto& state = Quor::CreateCardSettingState::Instance();
        const auto& layout = *_nameCardData->nameCardSerializeData;
        // The same strict comparison as for the initial selection, so a square card is stored as
        // not landscape. The sides are copied from the card, as this page has no control for them.
        state.landscape = layout.width > layout.height;
        state.bothSides = layout.hasBothSides;
    }
    // Runs without a card too: the state then stays untouched and the page just closes.
    sceneManager().Back();
}

// Passes on the handles that BuildTemplate fills. The card data is held by a shared pointer and is
// not among them.
void CardFormatSettingScene::VisitReferences(Engine::ReferenceVisitor& v) {
    PageScene::VisitReferences(v);
    v(_cardTwoSidesPreview);
    v(_title);
    v(_note);
    v(_directionOption);
    v(_decideButton);
}

// The labels and buttons are built with empty texts, which Init and FormatSettingOption::Setup
// fill in later.
void CardFormatSettingScene::BuildTemplate(Engine::Node& root) {
    Engine::Node& content = ScreenTemplates::PageLayout(root);
    auto& page = root.AddComponent<CardFormatSettingScene>();
    Engine::UiBuilder preview = Engine::UiBuilder(content).Child("Preview");
    preview.Pos(-420, -20).Size(900, 760);
    page._cardTwoSidesPreview.Reset(&EditableCanvasTwoSidesView::BuildTemplate(preview.node()));
    Engine::UiBuilder title = Engine::UiBuilder(content).Child("Title");
    title.Pos(480, 300).Size(760, 80);
    page._title.Reset(&ScreenTemplates::Label(title.node(), "Label", "", 40, ScreenTemplates::Ink));
    Engine::UiBuilder option = Engine::UiBuilder(content).Child("DirectionOption");
    option.Pos(480, 100).Size(760, 200);
    auto& direction = option.Add<FormatSettingOption>();
    Engine::UiBuilder labelArea = option.Child("LabelArea");
    labelArea.Pos(0, 70).Size(760, 60);
    direction._label.Reset(&ScreenTemplates::Label(labelArea.node(), "Label", "", 36, ScreenTemplates::Ink));
    // Button1 stands on the left and reports 0, Button2 on the right and reports 1.
    direction._btn1.Reset(
        &ScreenTemplates::Button(option.node(), "Button1", "", ScreenTemplates::HeaderBar, -190, -30));
    direction._btn2.Reset(&ScreenTemplates::Button(option.node(), "Button2", "", ScreenTemplates::HeaderBar, 190, -30));
    page._directionOption.Reset(&direction);
    Engine::UiBuilder note = Engine::UiBuilder(content).Child("Note");
    note.Pos(480, -120).Size(760, 60);
    page._note.Reset(&ScreenTemplates::Label(note.node(), "Label", "", 30, ScreenTemplates::Ink));
    page._decideButton.Reset(&ScreenTemplates::Button(content, "Decide", "", ScreenTemplates::Positive, 480, -330));
}
