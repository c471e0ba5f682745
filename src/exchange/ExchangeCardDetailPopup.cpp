/*
 * Shows one card, either the user's own or another user's, as two side views with a profile beside
 * them. BuildTemplate creates the views and stores them in handles, Init wires the thumbnail
 * clicks, and InitWithParameter chooses the card, fills the views and adapts the buttons to
 * isOnlineExchange. The footer buttons close the popup first and then run the matching action of
 * the parameter.
 */
#include "exchange/ExchangeCardDetailPopup.h"

#include "api/records/AccountRecords.h"
#include "app/TutorialManager.h"
#include "card/canvas/NameCardView.h"
#include "collection/ProfileViewForOption.h"
#include "content/UserDataManager.h"
#include "core/TextDefines.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/CommonPopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

using Quor::CardSavePathType;
using Quor::ScreenTemplates;
using Quor::Model::Data::FrontSide;

void ExchangeCardDetailPopup::BuildTemplate(Engine::Node& root) {
    using ST = ScreenTemplates;
    Engine::Node& body = ST::Frame(root, false);
    // Both sides in the left column between the title bar and the buttons, the profile beside them.
    auto& panel = ST::Panel(body, 1600, 960, true, true);
    auto& popup = root.AddComponent<ExchangeCardDetailPopup>();
    popup._popupPanel.Reset(&panel);
    for (int i = 0; i < 2; ++i) {
        // Both thumbnails are 292 high and their positions lie 312 apart (194 and -118), which
        // leaves a gap of 20. A change of the height has to move them as well.
        CommonButton& button = ST::Button(panel.node(), i == 0 ? "FrontCard" : "BackCard", "", {0, 0, 0, 0}, -480,
                                          i == 0 ? 194 : -118, 480, 292);
        popup._targetExchangeCardButtons[i].Reset(&button);
        Engine::UiBuilder view = Engine::UiBuilder(button.node()).Child("View");
        // Centred: the view sizes itself (a stretched node would grow by that size).
        popup._targetExchangeCards[i].Reset(&Quor::NameCardView::BuildTemplate(view.node(), {480, 292}));
    }
    Engine::UiBuilder profile = Engine::UiBuilder(panel.node()).Child("Profile");
    profile.Pos(300, 100).Size(800, 500);
    popup._cardProfileView.Reset(&Quor::ProfileViewForOption::BuildTemplate(profile));
}

void ExchangeCardDetailPopup::Open(std::shared_ptr<SceneParam> param) {
    Quor::Core::Scene::QuorSceneManager::Instance().OpenPopup<ExchangeCardDetailPopup>(std::move(param), false, true);
}

void ExchangeCardDetailPopup::Init() {
    PopupScene::Init();
    for (int i = 0; i < 2; ++i) {
        // The click captures a handle to the view, so a press after the view is gone does nothing.
        Engine::Handle<Quor::NameCardView> view = _targetExchangeCards[i];
        if (CommonButton* button = _targetExchangeCardButtons[i].get())
            button->SetOnClick([view] {
                if (auto* v = view.get()) v->ShowPreview();
            });
    }
}

void ExchangeCardDetailPopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    PopupScene::InitWithParameter(sceneParam);
    _param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    if (!_param) return;
    CommonPopup* panel = popupPanel();
    if (panel) panel->labelText(_param->title);
    std::shared_ptr<Quor::Model::Data::ProfileInfoData> profile;
    std::string userId, cardId;
    // Fills both views from one record, the second with the opposite side. For a card whose front
    // is B, frontIsA is false: view 0 gets false and view 1 gets true.
    auto show = [&](const std::string& id, CardSavePathType kind, bool hasBothSides, bool frontIsA) {
        if (auto* v = _targetExchangeCards[0].get()) v->Setup(id, kind, hasBothSides, frontIsA, true);
        if (auto* v = _targetExchangeCards[1].get()) v->Setup(id, kind, hasBothSides, !frontIsA, true);
    };
    // The own card takes precedence if both records are set; with neither, the views and the
    // profile stay as they were.
    if (const auto& own = _param->myExchangeCardData) {
        show(own->id.value_or(""), CardSavePathType::MyCard, own->hasBothSides, own->frontSide == FrontSide::A);
        // A card with one side has nothing to preview on its back, so that button is switched off.
        if (auto* b = _targetExchangeCardButtons[1].get()) b->SetButtonEnable(own->hasBothSides);
        profile = own->profile.shared();
        // The owner of an own card is taken from the logged-in user; without user data userId
        // stays empty.
        if (auto user = Quor::Model::Data::UserDataManager::userInfo()) userId = std::to_string(user->id);
        cardId = own->id.value_or("");
    } else if (const auto& other = _param->onlExchangeCardData) {
        show(other->id.value_or(""), CardSavePathType::TempCard, other->hasBothSides, other->frontSide == FrontSide::A);
        if (auto* b = _targetExchangeCardButtons[0].get()) b->SetButtonEnable(false, false);
        if (auto* b = _targetExchangeCardButtons[1].get()) b->SetButtonEnable(false, !other->hasBothSides);
        profile = other->profile.shared();
        userId = std::to_string(other->userId);
        cardId = other->id.value_or("");
    }
    // A card without a profile leaves the profile view untouched.
    if (auto* view = _cardProfileView.get(); view && profile)
        view->Setup(profile->GetFullSNSData(), false, true, userId, cardId, OpenCanvasType::None);
    // Checked only here because the cards and the profile do not need the panel.
    if (!panel) return;
    if (CommonButton* ok = panel->ok()) {
        // Outside the online exchange there is nothing to confirm: OK is hidden and the cancel
        // button reads as a close button.
        ok->node().SetActive(_param->isOnlineExchange);
        if (_param->isOnlineExchange) ok->SetText(TextDefines::Exchange::olExchangeCardDetailOkButton());
    }
    if (CommonButton* cancel = panel->cancel())
        cancel->SetText(_param->isOnlineExchange ? TextDefines::Common::cancel()
                                                 : TextDefines::Exchange::exchangeCommonClose());
}

void ExchangeCardDetailPopup::SceneStart() {
    PopupScene::SceneStart();
    if (!Quor::TutorialManager::IsOnlineExchangeTutorial()) return;
    // The target is the OK button, which InitWithParameter shows only with isOnlineExchange set,
    // so the tutorial has to open the popup with that flag.
    if (CommonPopup* panel = popupPanel())
        if (CommonButton* ok = panel->ok()) Quor::TutorialManager::SelectTarget(&ok->node());
    _closeable = false;
}

void ExchangeCardDetailPopup::OnClickCancel() {
    // Copied before Close(), so that the action can still be run without reading the popup again;
    // OnClickOk does the same. A missing parameter or action just closes the popup.
    auto param = _param;
    Close();
    if (param && param->onCloseAction) param->onCloseAction();
}

void ExchangeCardDetailPopup::OnClickOk() {
    auto param = _param;
    Close();
    if (param && param->onOkAction) param->onOkAction();
}

// Hands on the handles this class adds to those of the base. A handle added to the template
// settings belongs here too.
void ExchangeCardDetailPopup::VisitReferences(Engine::ReferenceVisitor& v) {
    PopupScene::VisitReferences(v);
    for (auto& view : _targetExchangeCards) v(view);
    for (auto& button : _targetExchangeCardButtons) v(button);
    v(_cardProfileView);
}
