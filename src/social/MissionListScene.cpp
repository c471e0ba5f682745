/*
 * Runs the page where mission rewards are claimed, one at a time or all together. Both ways go
 * through Receive, which raises the shield, waits for the server, opens a receipt dialog and
 * fetches the list again once that is confirmed. The rows held by the base drive the counter, the
 * empty message and the collective button through UpdateItemCount. The list's visibility callback
 * keeps these current and, at intervals, takes expired rows out.
 */
#include "social/MissionListScene.h"

#include "api/services/Services.h"
#include "content/UserDataManager.h"
#include "core/AsyncOperationHelper.h"
#include "core/QuorDefines.h"
#include "core/TextDefines.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "social/HistoryReceiptScene.h"
#include "ui/CommonMenuWindow.h"
#include "ui/MessagePopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"
#include "ui/ShieldManager.h"

#include <algorithm>
#include <string>

using Quor::ScreenTemplates;
using Quor::Model::Data::MissionInfoData;
using Quor::Model::Data::MissionRewardIdsData;
using Quor::Model::Data::UserDataManager;
using Quor::Services::MissionService;

namespace {

constexpr float ShieldFade = 0.2f;

std::shared_ptr<MissionService> Missions() { return Quor::Services::Services::Get<MissionService>(); }

// The receipt dialogs show the server's reward text exactly as it is.
void OpenReceipt(std::string title, std::string message, std::function<void()> onOk) {
    auto param =
        MessagePopup::SetParameter(std::move(title), std::move(message), MessagePopup::ButtonType::Ok, std::move(onOk));
    param->plainText = true;
    MessagePopup::Open(param);
}

} // namespace

SceneBase::SceneParamPtr MissionListScene::GetCommonMenuWindowParam() {
    return std::make_shared<CommonMenuWindow::SceneParam>(CommonMenuWindow::ShowType::BackAndTitleAndHome,
                                                          TextDefines::Mission::MissionSceneTitle());
}

void MissionListScene::Init() {
    MissionPageBase::Init();
    Engine::Handle<MissionListScene> self(this);
    if (auto* button = _historyBtn.get())
        button->SetOnClick([self] {
            if (auto* page = self.get()) page->OnClickHistory();
        });
    if (auto* button = _collectiveBtn.get())
        button->SetOnClick([self] {
            if (auto* page = self.get()) page->OnClickCollectiveReceive();
        });
    if (auto* label = _emptyMessageTxt.get()) label->text(TextDefines::Common::noMission());
    BindList([self] {
        if (auto* page = self.get()) page->OnUpdateRowsVisibility();
    });
    // Brings the counter, empty message and collective button in line with the rows held now,
    // without waiting for the list's first callback.
    UpdateItemCount();
}

std::shared_ptr<MissionElementController> MissionListScene::MakeController(
    std::shared_ptr<const MissionInfoData> mission) {
    Engine::Handle<MissionListScene> self(this);
    // The history flag is false, so the row offers its button and expiry. The callback reaches the
    // page through a handle, because a row is shared and may outlive it.
    return std::make_shared<MissionElementController>(std::move(mission), false,
                                                      [self](const MissionInfoData& received) {
                                                          if (auto* page = self.get()) page->OnReceiveAward(received);
                                                      });
}

void MissionListScene::UpdateItemCount() {
    // Everything below follows from the rows. Three rows with none cleared give a counter starting
    // with 3, a hidden empty message and a disabled collective button; one cleared row is enough
    // to enable it, and no rows disable it as well.
    const int count = _elements.Count();
    if (auto* label = _itemCountTxt.get())
        label->text(std::to_string(count) + " / " + std::to_string(QuorDefines::MISSION_LIST_MAX_ITEM_COUNT));
    if (auto* empty = _emptyMessageObj.get()) empty->SetActive(count == 0);
    const bool anyCleared = std::any_of(_elements.begin(), _elements.end(),
                                        [](const auto& row) { return row && row->data && row->data->cleared; });
    if (auto* button = _collectiveBtn.get()) button->SetButtonEnable(anyCleared);
}

void MissionListScene::OnUpdateRowsVisibility() {
    const double now = Engine::Runtime::Current().time().realtimeSinceStartup();
    // Each scan parses the end time of every row, so it runs only when more than the interval has
    // passed. The time is stored before rows are removed, so if the removal leads back into this
    // method, the scan is not started again.
    if (now - _lastCheckExpriteTime > ExpiryCheckInterval) {
        _lastCheckExpriteTime = now;
        // The expired rows are picked once and then removed by identity, so the removal does not
        // read the clock a second time and cannot disagree with the choice made here.
        _expiredElements = _elements.FindAll([](const auto& row) { return row && row->IsExpired(); });
        if (!_expiredElements.empty())
            _elements.RemoveAll([this](const auto& row) {
                return std::find(_expiredElements.begin(), _expiredElements.end(), row) != _expiredElements.end();
            });
        _expiredElements.clear();
    }
    // Stands outside the interval check: the rows may also have changed for other reasons, such as
    // a fresh list from the server.
    UpdateItemCount();
}

void MissionListScene::OnReceiveAward(const MissionInfoData& mission) {
    // The reward text is copied into the closure, because the mission is a reference that need not
    // live until the answer arrives. The receipt reads as that text followed by the fixed popup
    // text.
    Receive(Missions()->PostMissionsMissionIdReceiveRewards(mission.id), TextDefines::Mission::ReceivePopupTitle(),
            [rewardText = mission.rewardText.value_or("")](const MissionRewardIdsData&) {
                return rewardText + TextDefines::Mission::ReceivePopupText();
            });
}

// Common path of both claims; the message callback runs only on success, when there is a result to
// describe. Title and message are captured by value, as the references end when this method
// returns, before the answer may have come.
void MissionListScene::Receive(Quor::Services::RecordOperation<MissionRewardIdsData> receipt, const std::string& title,
                               std::function<std::string(const MissionRewardIdsData&)> message) {
    Quor::ShieldManager::ShowLoading({}, ShieldFade);
    Engine::Handle<MissionListScene> self(this);
    Quor::AsyncOperationHelper::Select(std::move(receipt), [self, title, message](const auto& answer) {
        // Done first, so that the shield is lifted on failure too, and also when the page is gone.
        Quor::ShieldManager::HideLoading(ShieldFade);
        // A failed receipt changes nothing; the error dialog has shown.
        if (!answer->success() || !answer->result()) return Quor::AsyncOperation<>::Success();
        // The claimed rows are not taken out here; the list fetched after OK replaces them with
        // what the server then reports. The receipt opens even if the page is gone, and only the
        // refetch is skipped.
        OpenReceipt(title, message(*answer->result()), [self] {
            if (auto* page = self.get()) page->RequestList();
        });
        // Set as soon as the claim succeeded, without waiting for the dialog, since the rewards
        // have changed whether or not OK is pressed.
        UserDataManager::Instance().SetMissionRewardHasUpdated();
        return Quor::AsyncOperation<>::Success();
    });
}

std::string MissionListScene::CollectMessage(int count) {
    // The threshold itself still takes the first wording; one more switches to the second. The
    // number always comes first, so both texts must read well after it.
    return std::to_string(count) + (count <= CollectMessageThreshold ? TextDefines::Mission::CollectPopupCountTypeA()
                                                                     : TextDefines::Mission::CollectPopupCountTypeB());
}

void MissionListScene::OnClickCollectiveReceive() {
    // The number shown is the count the server reports, not the number of cleared rows on the
    // page, which may be out of date.
    Receive(Missions()->PostMissionsReceiveRewards(), TextDefines::Mission::CollectPopupTitle(),
            [](const MissionRewardIdsData& received) { return CollectMessage(received.count); });
}

void MissionListScene::OnClickHistory() { sceneManager().JumpToScene<HistoryReceiptScene>(nullptr, true); }

void MissionListScene::VisitReferences(Engine::ReferenceVisitor& v) {
    // The scroll view, row template and empty message object belong to the base and are visited
    // there; the label inside that object belongs to this page.
    MissionPageBase::VisitReferences(v);
    v(_collectiveBtn);
    v(_historyBtn);
    v(_itemCountTxt);
    v(_emptyMessageTxt);
}

void MissionListScene::BuildTemplate(Engine::Node& root) {
    using Engine::UiBuilder;
    Engine::Node& content = ScreenTemplates::PageLayout(root);
    auto& page = root.AddComponent<MissionListScene>();
    UiBuilder counter = UiBuilder(content).Child("ItemCount");
    counter.Anchors({0, 1}, {0, 1}).Pivot({0, 1}).Size(400, 100);
    page._itemCountTxt = &ScreenTemplates::Label(counter.node(), "Label", "0 / 100", 48, ScreenTemplates::Ink,
                                                 Engine::TextAlignment::Left);
    // Right 320 and width 340 place the button from 320 to 660 units in from the right edge. The
    // collective button takes 0 to 300, which leaves a gap of 20; widening it means moving this
    // one.
    page._historyBtn = &TopBarButton(content, "HistoryButton", TextDefines::Mission::HistoryReceiptSceneTitle(),
                                     ScreenTemplates::HeaderBar, 320, 340);
    // Wide enough for its label on one line.
    page._collectiveBtn = &TopBarButton(content, "CollectiveButton", "一括受け取り", ScreenTemplates::Positive, 0, 300);
    BuildList(content, page);
    // Must follow BuildList, which creates the object dereferenced here. The label is its child,
    // so it appears and disappears with it.
    page._emptyMessageTxt = &ScreenTemplates::Label(*page._emptyMessageObj, "Label", "", 44, ScreenTemplates::Ink);
}
