/*
 * Builds the profile popup and runs it in one of two modes chosen by the scene parameter. For a
 * received card it fills the form read-only, with rows made from the exchanged-card template, and
 * hides the save button. For an own card it ties the save button to the form; a tap on a valid
 * form reaches OnSave, which compares the result with _initProfile and calls the server only for a
 * difference. After an update the saved profile becomes the new _initProfile and the form is
 * filled again from it.
 */
#include "collection/ProfileDetailPopup.h"

#include "api/services/MyNameCardService.h"
#include "collection/ProfileElementForExchangedNameCard.h"
#include "core/TextDefines.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/LayoutGroup.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Selectable.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonPopup.h"
#include "ui/MessagePopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

namespace Quor {

using Model::Data::ProfileInfoData;

void ProfileDetailPopup::BuildTemplate(Engine::Node& root) {
    using ST = ScreenTemplates;
    Engine::Node& body = ST::Frame(root, false);
    auto& panel = ST::Panel(body, 1300, 980, false, true);
    auto& popup = root.AddComponent<ProfileDetailPopup>();
    popup._popupPanel.Reset(&panel);
    Engine::UiBuilder form = Engine::UiBuilder(panel.node()).Child("ProfileView");
    // Between the title bar and the buttons: the list's last row never lies under them.
    form.Stretch(0, 170, 0, 130);
    auto& view = ProfileViewForOption::BuildTemplate(form);
    popup._profileView.Reset(&view);
    if (auto* content = view._scrollViewContent.get())
        popup._profileVerticalLG.Reset(content->node().GetComponent<Engine::VerticalLayoutGroup>());
    // This row is only a pattern for the form to build from, so it is switched off below and does
    // not show as a row itself.
    Engine::Node& exchanged = Engine::Node::Create("ExchangedOptionTemplate", &form.node());
    popup._optionalElementTemplate.Reset(&ProfileElementForExchangedNameCard::BuildTemplate(exchanged));
    exchanged.SetActive(false);
    Engine::UiBuilder save = Engine::UiBuilder(panel.node()).Child("SaveButton");
    save.Anchors({0.5f, 0}, {0.5f, 0}).Pos(260, 80).Size(360, 100);
    ST::Fill(save.node(), ST::Positive);
    ST::Label(save.node(), "Label", "", 40, Engine::Color::white());
    save.node().AddComponent<Engine::Button>();
    popup._profileSaveBtn.Reset(&save.Add<ProfileSaveButton>());
}

void ProfileDetailPopup::Open(std::shared_ptr<SceneParam> param) {
    sceneManager().OpenPopup<ProfileDetailPopup>(std::move(param), false, true);
}

void ProfileDetailPopup::Init() {
    PopupScene::Init();
    if (auto* save = _profileSaveBtn.get()) save->SetText(TextDefines::Common::save());
}

void ProfileDetailPopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    PopupScene::InitWithParameter(sceneParam);
    auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    if (!param) return;
    // A missing profile becomes an empty one, since _initProfile is used without a null check from
    // here on.
    _initProfile = param->profile ? param->profile : ProfileInfoData::GetEmptyData();
    _onUpdateProfile = param->onUpdateProfile;
    auto* layout = _profileVerticalLG.get();
    auto* panel = popupPanel();
    if (param->isExchanged) {
        if (layout) layout->padding.left = ExchangedInset;
        if (panel) panel->labelText(TextDefines::NameCard::exchangedNameCardProfileDetailPopTitle());
        if (auto* save = _profileSaveBtn.get()) save->node().SetActive(false);
        if (auto* form = _profileView.get())
            form->Setup(_initProfile->GetFullSNSData(), false, true, OpenCanvasType::None,
                        _optionalElementTemplate.get());
        // Leaves before the save button gets its form and callback: nothing in this mode leads to
        // OnSave.
        return;
    }
    _cardId = param->cardId;
    if (layout) layout->padding.left = OwnInset;
    if (panel) panel->labelText(TextDefines::NameCard::myNameCardProfileDetailPopTitle());
    if (auto* save = _profileSaveBtn.get()) {
        // Undoes the hiding done for a received card, in case the same popup is set up again.
        save->node().SetActive(true);
        Engine::Handle<ProfileDetailPopup> self(this);
        // The popup is held through a handle, because the button keeps this callback and may
        // outlast the popup.
        save->SetProfileView(_profileView.get(), [self](std::shared_ptr<ProfileInfoData> profile) {
            if (auto* popup = self.get()) popup->OnSave(std::move(profile));
        });
    }
    SetUpOwnForm();
}

void ProfileDetailPopup::SetUpOwnForm() {
    if (auto* form = _profileView.get()) form->Setup(_initProfile->GetFullSNSData(), true, true, OpenCanvasType::None);
    // Must follow Setup. SetProfileView already checked once, but at that time the form did not
    // yet hold this profile, so the button's colour could be wrong.
    if (auto* save = _profileSaveBtn.get()) save->CheckAbleSave();
}

void ProfileDetailPopup::OnSave(std::shared_ptr<ProfileInfoData> saveProfile) {
    if (!saveProfile) return;
    // Compared in the form's full shape: a kind the card has no entry for shows as an empty row.
    if (saveProfile->GetFullSNSData()->Equals(_initProfile->GetFullSNSData())) {
        // Nothing changed, so the player gets the same message as after a real save, without a
        // request to the server.
        ShowSaved();
        return;
    }
    Engine::Handle<ProfileDetailPopup> self(this);
    // The callback owns saveProfile through the shared pointer and reaches the popup through a
    // handle, so an answer that comes after the popup is gone does nothing.
    Services::MyNameCardService::UpdateCardProfile(_cardId, *saveProfile, [self, saveProfile] {
        auto* popup = self.get();
        if (!popup) return;
        // Replaced before SetUpOwnForm, which fills the form from it. It is also what the next
        // save is compared with, so a second tap without an edit sends no request.
        popup->_initProfile = saveProfile->Clone();
        if (popup->_onUpdateProfile) popup->_onUpdateProfile();
        popup->SetUpOwnForm();
        ShowSaved();
    });
}

void ProfileDetailPopup::ShowSaved() {
    MessagePopup::OpenOK(TextDefines::NameCard::successSavingTitle(), TextDefines::NameCard::successSavingMessage());
}

void ProfileDetailPopup::VisitReferences(Engine::ReferenceVisitor& v) {
    PopupScene::VisitReferences(v);
    v(_profileView);
    v(_profileSaveBtn);
    v(_profileVerticalLG);
    v(_optionalElementTemplate);
}

} // namespace Quor
