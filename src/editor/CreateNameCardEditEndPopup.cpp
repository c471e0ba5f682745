/*
 * Offers the ways out of the card editor and carries the editor's data to the one chosen. Open
 * hands over a copy of the caller's parameter, Init sets the texts and clicks, and
 * InitWithParameter takes the card, the export data and the limit flag that the button handlers
 * read later. Saving to a slot answers through a callback: SaveToCanvas raises a flag and starts
 * the save, and OnSavedToCanvas lowers the flag and shows the outcome. Going home uses none of
 * that data.
 */
#include "editor/CreateNameCardEditEndPopup.h"

#include "api/services/LoggingService.h"
#include "app/HomeScene.h"
#include "app/TutorialManager.h"
#include "card/canvas/FreeTransformUI.h"
#include "card/canvas/NameCardObject.h"
#include "core/TextDefines.h"
#include "editor/CreateModeSelectScene.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/CommonPopup.h"
#include "ui/MessagePopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"
#include "ui/ShieldManager.h"

#include <utility>

using Engine::UiBuilder;
using CreateNameCard = TextDefines::CreateNameCard;
using Quor::ScreenTemplates;

void CreateNameCardEditEndPopup::Open(const SceneParam& param) {
    // The caller's parameter is a plain reference that may end with its scope, so the popup gets a
    // shared copy. The export data inside is shared with the caller, not duplicated.
    auto copy = std::make_shared<SceneParam>();
    copy->nameCardObject = param.nameCardObject;
    copy->exportParam = param.exportParam;
    copy->isCardReachLimit = param.isCardReachLimit;
    sceneManager().OpenPopup<CreateNameCardEditEndPopup>(copy, false, true);
}

void CreateNameCardEditEndPopup::Init() {
    PopupScene::Init();
    if (auto* panel = popupPanel()) {
        panel->labelText(CreateNameCard::editEndPopupHeader());
        if (auto* cancel = panel->cancel()) cancel->SetText(TextDefines::Exchange::exchangeCommonClose());
    }
    // The buttons' own labels are made with the buttons.
    const std::pair<Engine::Handle<CommonButton>*, Engine::Handle<Engine::TextLabel>*> labels[] = {
        {&_editEndBtn, &_editEndBtnText}, {&_saveCanvasBtn, &_saveCanvasBtnText}, {&_notSaveBtn, &_notSaveBtnText}};
    // A label handle is filled from its button only while it is empty, so one set by a template is
    // kept. This has to come before the texts are set, as an empty handle is skipped there without
    // a word.
    for (auto [button, label] : labels)
        if (auto* b = button->get(); b && !label->get()) *label = b->_textTMPro.get();
    auto text = [](const Engine::Handle<Engine::TextLabel>& label, const std::string& value) {
        if (auto* l = label.get()) l->text(value);
    };
    text(_topInfoText, CreateNameCard::editEndPopupAsk());
    text(_editEndBtnText, CreateNameCard::editEndPopupFinishedSaving());
    text(_editEndInfoText, CreateNameCard::editEndPopupFinishedSavingInfo());
    text(_saveCanvasBtnText, CreateNameCard::editEndPopupTemporarilySaving());
    text(_saveCanvesInfoText, CreateNameCard::editEndPopupTemporarilySavingInfo());
    text(_notSaveBtnText, CreateNameCard::editEndPopupNotSaving());
    text(_notSaveInfoText, CreateNameCard::editEndPopupNotSavingInfo());
    if (auto* b = _editEndBtn.get()) b->SetOnClick([this] { EditEndToMyNameCard(); });
    if (auto* b = _saveCanvasBtn.get()) b->SetOnClick([this] { SaveToCanvas(); });
    if (auto* b = _notSaveBtn.get()) b->SetOnClick([this] { NotSaveGotToHome(); });
}

void CreateNameCardEditEndPopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    PopupScene::InitWithParameter(sceneParam);
    if (auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam)) {
        _exportData = param->exportParam;
        _nameCardObject = param->nameCardObject;
        _isCardReachLimit = param->isCardReachLimit;
    }
    if (auto* finish = _editEndBtn.get()) {
        // Both looks are set explicitly, so the button does not keep the state of an earlier
        // opening. The refusal itself is made in EditEndToMyNameCard.
        if (_isCardReachLimit)
            finish->SetButtonGrayout();
        else
            finish->SetButtonColor_Nomal();
    }
}

void CreateNameCardEditEndPopup::SceneStart() {
    PopupScene::SceneStart();
    if (Quor::TutorialManager::IsTutorial())
        if (auto* finish = _editEndBtn.get()) Quor::TutorialManager::SelectTarget(&finish->node());
}

void CreateNameCardEditEndPopup::EditEndToMyNameCard() {
    // The limit is answered before the tutorial point is logged, so a refused tap neither logs nor
    // changes the page.
    if (_isCardReachLimit) {
        MessagePopup::OpenMyCardLimitPopup();
        return;
    }
    // The shared pointer is copied into the callback, which therefore needs nothing from this
    // popup when it runs.
    auto exportData = _exportData;
    Quor::Services::LoggingService::LoggingTutorialPointIfNeed(
        Quor::Services::LoggingService::TutorialPoint::TapGotoExportCard,
        [exportData] { sceneManager().ChangeScene<ExportNameCardScene>(exportData); });
}

void CreateNameCardEditEndPopup::SaveToCanvas() {
    Quor::NameCardObject* card = _nameCardObject.get();
    // A second tap while a save is running is ignored; OnSavedToCanvas opens the way again.
    if (!card || _saving) return;
    _saving = true;
    // The save may answer after the popup has closed, so the callback holds a handle and drops the
    // answer when the popup is gone.
    Engine::Handle<CreateNameCardEditEndPopup> self(this);
    const Quor::Model::Data::ProfileInfoData* profile = _exportData ? _exportData->profile.get() : nullptr;
    card->SaveCurrentToMyLocalCanvas(profile, [self](std::string fileName) {
        if (auto* popup = self.get()) popup->OnSavedToCanvas(fileName);
    });
}

void CreateNameCardEditEndPopup::OnSavedToCanvas(const std::string& fileName) {
    // Lowered before the outcome is looked at, so that a failed save can be tried again from the
    // same popup.
    _saving = false;
    if (fileName.empty()) {
        // A failed write has its storage message from the file layer already; a failed capture
        // has none.
        if (!dynamic_cast<MessagePopup*>(sceneManager().currentPopup()))
            MessagePopup::OpenOK(TextDefines::Error::UnknownError());
        return;
    }
    // While the loading shield is up, a successful save ends here: no message appears and the page
    // is not left.
    if (Quor::ShieldManager::isLoading()) return;
    // The jump back to the menu page hangs on the message's own callback, so the user reads the
    // confirmation before the editor goes away.
    MessagePopup::OpenOK(
        CreateNameCard::temporarilySavingFinishTitle(), CreateNameCard::temporarilySavingFinishMessage(),
        [] { sceneManager().JumpToScene<CreateModeSelectScene>(nullptr, false); }, false, true);
}

void CreateNameCardEditEndPopup::NotSaveGotToHome() { sceneManager().JumpToScene<HomeScene>(nullptr, false); }

// The export data is held by a shared pointer and not by a handle, so it is not passed to the
// visitor.
void CreateNameCardEditEndPopup::VisitReferences(Engine::ReferenceVisitor& v) {
    PopupScene::VisitReferences(v);
    v(_editEndBtn);
    v(_saveCanvasBtn);
    v(_notSaveBtn);
    v(_topInfoText);
    v(_editEndBtnText);
    v(_saveCanvasBtnText);
    v(_notSaveBtnText);
    v(_editEndInfoText);
    v(_saveCanvesInfoText);
    v(_notSaveInfoText);
    v(_nameCardObject);
}

void CreateNameCardEditEndPopup::BuildTemplate(Engine::Node& root) {
    Engine::Node& body = ScreenTemplates::Frame(root, false);
    // Tall enough that the last note clears 閉じる and the question clears the title bar.
    auto& panel = ScreenTemplates::Panel(body, 1400, 1000, false, true);
    auto& popup = root.AddComponent<CreateNameCardEditEndPopup>();
    popup._popupPanel.Reset(&panel);
    UiBuilder ask = UiBuilder(panel.node()).Child("Ask");
    ask.Pos(0, 320).Size(1200, 90);
    popup._topInfoText = &ScreenTemplates::Label(ask.node(), "Label", "", 46, ScreenTemplates::Ink);
    // Member pointers let one loop build the three rows and still store each button and its note
    // in the popup's own handles.
    struct Row {
        const char* name;
        Engine::Handle<CommonButton> CreateNameCardEditEndPopup::*button;
        Engine::Handle<Engine::TextLabel> CreateNameCardEditEndPopup::*info;
        Engine::Color face;
    };
    const Row rows[] = {{"EditEnd", &CreateNameCardEditEndPopup::_editEndBtn,
                         &CreateNameCardEditEndPopup::_editEndInfoText, ScreenTemplates::Positive},
                        {"SaveCanvas", &CreateNameCardEditEndPopup::_saveCanvasBtn,
                         &CreateNameCardEditEndPopup::_saveCanvesInfoText, ScreenTemplates::HeaderBar},
                        {"NotSave", &CreateNameCardEditEndPopup::_notSaveBtn,
                         &CreateNameCardEditEndPopup::_notSaveInfoText, ScreenTemplates::Negative}};
    // The buttons come out at y 210, 20 and -170, and each note sits 80 lower, at 130, -60 and
    // -250.
    float y = 210;
    for (const Row& row : rows) {
        auto& button = ScreenTemplates::Button(panel.node(), row.name, "", row.face, 0, y, 620, 100);
        popup.*row.button = &button;
        UiBuilder info = UiBuilder(panel.node()).Child(std::string(row.name) + "Info");
        info.Pos(0, y - 80).Size(1300, 50);
        popup.*row.info = &ScreenTemplates::Label(info.node(), "Label", "", 30, ScreenTemplates::Ink);
        y -= 190;
    }
}
