/*
 * Shows both sides of a card with its owner's profile and passes the user's decision to callbacks.
 * Two popups share the code: they differ in their OK text and in the reject button, which
 * BuildLayout creates for the base popup alone. The caller fills a SceneParam, InitWithParameter
 * puts it on screen, and each click handler closes the popup and then runs its callback from the
 * same SceneParam.
 */
#include "exchange/OnlineExchangeCardDetailPopup.h"

#include "app/TutorialManager.h"
#include "card/canvas/NameCardView.h"
#include "collection/ProfileViewForOption.h"
#include "core/TextDefines.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/QuorColor.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

using Quor::ScreenTemplates;
using Quor::Model::Data::FrontSide;

void OnlineExchangeCardDetailPopup::Open(std::shared_ptr<SceneParam> param) {
    sceneManager().OpenPopup<OnlineExchangeCardDetailPopup>(std::move(param), false, true);
}

void OnlineExchangeRequestCardDetailPopup::Open(std::shared_ptr<SceneParam> param) {
    sceneManager().OpenPopup<OnlineExchangeRequestCardDetailPopup>(std::move(param), false, true);
}

// InitWithParameter calls this virtually, so the shared setup shows the derived popup's own text.
std::string OnlineExchangeCardDetailPopup::_okButtonText() const {
    return TextDefines::Exchange::olrExchangeCardDetailAcceptButton();
}

std::string OnlineExchangeRequestCardDetailPopup::_okButtonText() const {
    return TextDefines::Exchange::olrExchangeCardDetailOkButton();
}

void OnlineExchangeCardDetailPopup::Init() {
    PopupScene::Init();
    Engine::Handle<OnlineExchangeCardDetailPopup> self(this);
    // The request popup has no reject button, so the handle is empty there and no handler is set.
    if (auto* reject = _reject.get())
        reject->SetOnClick([self] {
            if (auto* popup = self.get()) popup->OnClickReject();
        });
}

void OnlineExchangeCardDetailPopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    PopupScene::InitWithParameter(sceneParam);
    // With no parameter, or one of another type, the title, cards and button texts stay as the
    // template left them.
    _param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    if (!_param) return;
    auto* panel = popupPanel();
    if (panel) panel->labelText(_param->title);
    // Card data may be null; the title and the buttons are still set.
    if (const auto& card = _param->onlExchangeCardData) {
        // The first view shows the side the card names as its front and the second view the other
        // one. With frontSide B, frontA is false, so view 0 gets false and view 1 gets true.
        const bool frontA = card->frontSide == FrontSide::A;
        const std::string id = card->id.value_or("");
        for (std::size_t i = 0; i < _targetExchangeCards.size(); ++i)
            if (auto* view = _targetExchangeCards[i].get()) {
                view->Setup(id, Quor::NameCardManager::SavePathType::TempCard, card->hasBothSides,
                            i == 0 ? frontA : !frontA, true);
                // A one-sided card's back is greyed.
                if (i == 1)
                    if (auto* face = view->node().GetComponentInChildren<Engine::Image>(true))
                        face->color(card->hasBothSides ? Engine::Color::white()
                                                       : Quor::QuorColor::common().uninteractive);
            }
        // The profile view is filled when the card carries a profile; otherwise it is left alone.
        auto profile = card->profile.shared();
        if (auto* view = _cardProfileView.get(); view && profile)
            view->Setup(profile->GetFullSNSData(), false, true, std::to_string(card->userId), id, OpenCanvasType::None);
    }
    if (!panel) return;
    if (auto* ok = panel->ok()) {
        // When isOnlineExchange is false the OK button is hidden, and cancel gets its other
        // closing text below.
        ok->node().SetActive(_param->isOnlineExchange);
        ok->SetText(_okButtonText());
    }
    if (auto* cancel = panel->cancel())
        cancel->SetText(_param->isOnlineExchange ? TextDefines::Common::close()
                                                 : TextDefines::Exchange::exchangeCommonClose());
}

void OnlineExchangeCardDetailPopup::SceneStart() {
    PopupScene::SceneStart();
    if (!Quor::TutorialManager::IsOnlineExchangeTutorial()) return;
    // During the tutorial the popup is marked as not closeable and the OK button becomes the
    // tutorial's target, which steers the user to OK.
    _closeable = false;
    if (auto* ok = popupPanel() ? popupPanel()->ok() : nullptr) Quor::TutorialManager::SelectTarget(&ok->node());
}

void OnlineExchangeCardDetailPopup::OnClickOk() {
    // The callback is copied out before Close, so running it does not depend on the popup or
    // _param still being there. A null _param gives an empty function, which the check below
    // skips.
    auto action = _param ? _param->onOkAction : nullptr;
    Close();
    if (action) action();
}

void OnlineExchangeCardDetailPopup::OnClickCancel() {
    // Same order as OnClickOk: copy, close, then call, so the callback runs once Close has
    // returned.
    auto action = _param ? _param->onCloseAction : nullptr;
    Close();
    if (action) action();
}

void OnlineExchangeCardDetailPopup::OnClickReject() {
    auto action = _param ? _param->onRejectAction : nullptr;
    Close();
    if (action) action();
}

void OnlineExchangeCardDetailPopup::VisitReferences(Engine::ReferenceVisitor& v) {
    PopupScene::VisitReferences(v);
    for (auto& view : _targetExchangeCards) v(view);
    v(_cardProfileView);
    v(_reject);
}

// T is the component type to add. It must be OnlineExchangeCardDetailPopup or derive from it,
// since the code below fills that class's handles.
template <class T>
void OnlineExchangeCardDetailPopup::BuildLayout(Engine::Node& root) {
    using ST = ScreenTemplates;
    Engine::Node& body = ST::Frame(root, false);
    constexpr float Width = 1600, Height = 1040;
    auto& panel = ST::Panel(body, Width, Height, true, true);
    auto& popup = root.AddComponent<T>();
    popup._popupPanel.Reset(&panel);
    // Both sides in the left column between the title bar and the buttons, the profile beside them.
    for (int i = 0; i < 2; ++i) {
        Engine::UiBuilder slot = Engine::UiBuilder(panel.node()).Child(i == 0 ? "Front" : "Back");
        // The slots are 190 + 122 = 312 apart and 292 high, which leaves 20 between front and
        // back.
        slot.Pos(-480, i == 0 ? 190.0f : -122.0f).Size(480, 292);
        popup._targetExchangeCards[static_cast<std::size_t>(i)].Reset(
            &Quor::NameCardView::BuildTemplate(slot.node(), {480, 292}));
    }
    Engine::UiBuilder profile = Engine::UiBuilder(panel.node()).Child("Profile");
    profile.Pos(300, 12).Size(800, 730);
    popup._cardProfileView.Reset(&Quor::ProfileViewForOption::BuildTemplate(profile));
    // The test is for the exact type, so the derived popup keeps the two buttons where Panel put
    // them.
    if constexpr (std::is_same_v<T, OnlineExchangeCardDetailPopup>) {
        // Three buttons in one row: close, reject, accept.
        const float y = -Height / 2 + 100;
        // With Height 1040, y is -520 + 100 = -420. Reject takes the middle, and the panel's own
        // buttons move 420 to either side; they are looked up again because each may be missing.
        popup._reject.Reset(&ST::Button(panel.node(), "Reject", "拒否", ST::Negative, 0, y, 360, 110));
        if (auto* cancel = panel.cancel()) Engine::UiBuilder(cancel->node()).Pos(-420, y);
        if (auto* ok = panel.ok()) Engine::UiBuilder(ok->node()).Pos(420, y);
    }
}

void OnlineExchangeCardDetailPopup::BuildTemplate(Engine::Node& root) {
    BuildLayout<OnlineExchangeCardDetailPopup>(root);
}

void OnlineExchangeRequestCardDetailPopup::BuildTemplate(Engine::Node& root) {
    BuildLayout<OnlineExchangeRequestCardDetailPopup>(root);
}
