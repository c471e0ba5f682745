/*
 * Shows the pending exchange entries held in the service's cache as a filtered and sorted grid,
 * and turns taps and bulk selection into accept, reject, withdraw and delete calls. InitAsync
 * fills the grid once the collection count has been checked. After that ReInitData redraws it from
 * the cache whenever the filter, the sort, the view or the entries change. Popups and service
 * calls answer later through callbacks, so these hold a handle to the page and a shared pointer to
 * the entry and look the page up again before using it. Accepting ends in a jump to another scene,
 * while the discarding paths return to this list.
 */
#include "exchange/OnlineExchangeRequestListScene.h"

#include "api/services/CollectionService.h"
#include "api/services/OnlineExchangeCardService.h"
#include "app/TutorialManager.h"
#include "collection/MyNameCardScene.h"
#include "collection/SortSettingsPopup.h"
#include "content/UserDataManager.h"
#include "core/AsyncOperationHelper.h"
#include "core/Filter.h"
#include "core/QuorPreferencesTable.h"
#include "core/Sorter.h"
#include "core/StringFormat.h"
#include "core/TextDefines.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "exchange/OnlineExchangeCardDetailPopup.h"
#include "exchange/OnlineExchangeResiveScene.h"
#include "exchange/OnlineExchangeTextInputPopup.h"
#include "exchange/OnlineRequestExchangeFilterSettingsPopup.h"
#include "ui/CommonButton.h"
#include "ui/CommonMenuWindow.h"
#include "ui/MessagePopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/ShieldManager.h"

using Quor::NameCardFilterType;
using Quor::NameCardSortType;
using Quor::ShieldManager;
using Quor::TutorialManager;
using Quor::Core::StringFormat;
using Quor::Model::Data::UserDataManager;
using Quor::Services::OnlineExchangeCardService;
using Element = Quor::PoolableRequestExchangeNameCardThumbnailElementController;
using Online = Quor::OnlineExchangeTutorial::Progress;
using Status = Quor::Model::Data::OnlineExchangeCardInfoData::ExchangeStatusType;

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. Init checks the saved filter against this list and the filter popup offers the same one,
// so a new choice is added here once for both.
const std::vector<NameCardFilterType>& OnlineExchangeRequestListScene::UsageFilterTypes() {
    static const std::vector<NameCardFilterType> types{NameCardFilterType::OnlineReqestAll,
                                                       NameCardFilterType::OnlineReqestRequest,
                                                       NameCardFilterType::OnlineReqestExchange};
    return types;
}

// The saved sort is restored against this one-entry list and the sort popup receives it too. With
// a single type on offer, only the order can differ between two choices.
const std::vector<NameCardSortType>& OnlineExchangeRequestListScene::UsageSortTypes() {
    static const std::vector<NameCardSortType> types{NameCardSortType::RequestData};
    return types;
}

// Works on a local vector, so filtering and sorting leave the cache's own order alone, while the
// entries themselves stay shared with it. Filtering comes first, so only the entries that remain
// get sorted.
OnlineExchangeRequestListScene::Cards OnlineExchangeRequestListScene::GetDisplayDataList() const {
    Cards cards = OnlineExchangeCardService::cardInfoDataDict().Values();
    cards = Quor::Core::FilterExtensions::FilterWith(cards, _filterType);
    return Quor::Core::SorterExtensions::SortWith(cards, _sortParam).items();
}

SceneBase::SceneParamPtr OnlineExchangeRequestListScene::GetCommonMenuWindowParam() {
    return std::make_shared<CommonMenuWindow::SceneParam>(CommonMenuWindow::ShowType::BackAndTitleAndHome,
                                                          TextDefines::Exchange::olrExcahngeRequestListSceneTitle());
}

// The base runs first, then the filter and sort are restored from the preferences.
// UpdateSortTypeAndFilterType takes no arguments, so both fields need their values before it is
// called.
void OnlineExchangeRequestListScene::Init() {
    EditableNameCardAlbumSceneBase::Init();
    _filterType = Quor::Core::FilterExtensions::SafeGetValue(
        Quor::QuorPreferences::onlineRequestExchangeNameCardFilter(), UsageFilterTypes());
    _sortParam = Quor::Core::SorterExtensions::SafeGetValue(Quor::QuorPreferences::onlineRequestExchangeNameCardSort(),
                                                            UsageSortTypes());
    UpdateSortTypeAndFilterType();
    if (auto* alert = _cardNotFoundAlertTxt.get()) alert->text(TextDefines::Exchange::cardNotFoundAlert());
    UpdateItemCount();
}

// Every path that still finds the page ends in PageScene::InitAsync, which receives onComplete; if
// the page is gone, onComplete is not called. The loading shield raised here stays up across two
// requests in a row, so each early return has to lower it itself.
void OnlineExchangeRequestListScene::InitAsync(std::function<void()> onComplete) {
    ShieldManager::ShowLoading();
    Engine::Handle<OnlineExchangeRequestListScene> self(this);
    Quor::AsyncOperationHelper::Select(Quor::Services::CollectionService::myService()->GetCollectionsCount(),
                                       [self, onComplete](const auto& count) {
                                           auto* page = self.get();
                                           if (!page) {
                                               ShieldManager::HideLoading();
                                               return Quor::AsyncOperation<>::Success();
                                           }
                                           // Without a count the page still opens, but the cards
                                           // are not requested and the grid is not set up.
                                           if (!count->success() || !count->result()) {
                                               ShieldManager::HideLoading();
                                               page->PageScene::InitAsync(onComplete);
                                               return Quor::AsyncOperation<>::Success();
                                           }
                                           // At the collection limit the scene's loading is
                                           // cancelled and its initialisation finished before the
                                           // popup opens. The cards are not requested on this path
                                           // either.
                                           if (count->result()->reachLimit) {
                                               ShieldManager::HideLoading();
                                               sceneManager().CancelLoading();
                                               page->PageScene::InitAsync(onComplete);
                                               MessagePopup::OpenCollectionLimitPopup();
                                               return Quor::AsyncOperation<>::Success();
                                           }
                                           // The second request starts only after the count has
                                           // passed. Its callback looks the page up anew, because
                                           // the page may have closed since the first answer.
                                           OnlineExchangeCardService::GetMyCollection([self, onComplete] {
                                               ShieldManager::HideLoading();
                                               auto* list = self.get();
                                               if (!list) return;
                                               if (auto* grid = list->_listViewSetting.get()) {
                                                   Engine::Handle<OnlineExchangeRequestListScene> handle = self;
                                                   grid->SetUp<Element>(
                                                       list->GetDisplayDataList(),
                                                       [handle](Controller& element) {
                                                           if (auto* p = handle.get()) p->OnClickThumb(element);
                                                       },
                                                       [handle](Quor::PoolableScrollListView&) {
                                                           if (auto* p = handle.get()) p->UpdateItemCount();
                                                       });
                                               }
                                               list->UpdateItemCount();
                                               // The grid is already filled at this point; only the
                                               // end of the initialisation can wait for the user's
                                               // exchange card. The flag that GetExchangeCard
                                               // reports is ignored, so the page finishes opening
                                               // whether it is true or false.
                                               if (!UserDataManager::needUpdateExchangeCard()) {
                                                   list->PageScene::InitAsync(onComplete);
                                                   return;
                                               }
                                               UserDataManager::GetExchangeCard([self, onComplete](bool) {
                                                   if (auto* again = self.get())
                                                       again->PageScene::InitAsync(onComplete);
                                               });
                                           });
                                           // This result does not stand for the cards having
                                           // arrived. Completion travels through onComplete in the
                                           // callback above.
                                           return Quor::AsyncOperation<>::Success();
                                       });
}

// The step for reaching this list is completed before ProgressTutorial runs, so the check for
// ApplyStatusConfirm in there sees the progress after that change. Outside the tutorial neither
// happens.
void OnlineExchangeRequestListScene::SceneStart() {
    NameCardAlbumSceneBase::SceneStart();
    if (!TutorialManager::IsOnlineExchangeTutorial()) return;
    if (TutorialManager::IsPlaying(Online::ChangeReceivedListScene))
        TutorialManager::Instance().CompleteOnlineExchangeStep();
    ProgressTutorial();
}

// Once the tutorial image step calls back, the first visible thumbnail awaiting approval is
// highlighted. Inactive views are passed over: with a sent entry, an inactive pending one and an
// active pending one in that order, the third is chosen. If none fits, nothing is highlighted.
void OnlineExchangeRequestListScene::ProgressTutorial() {
    Engine::Handle<OnlineExchangeRequestListScene> self(this);
    TutorialManager::OpenTutorialImageIfHas(std::string(ClassName), [self] {
        auto* page = self.get();
        if (!page || !TutorialManager::IsPlaying(Online::ApplyStatusConfirm)) return;
        for (auto* view : page->GetAllElementViews()) {
            if (!view || !view->node().activeInHierarchy()) continue;
            auto* element = dynamic_cast<const Element*>(view->controller().get());
            if (!element || element->data().exchangeStatusType() != Status::ApprovalPending) continue;
            // The whole thumbnail: its first child is the card image alone, which lifted leaves the
            // thumbnail's button under the shield, so the highlighted card could not be tapped.
            TutorialManager::SelectTarget(&view->node());
            return;
        }
    });
}

// Recomputes the list from the cache with the current filter and sort, so those fields must be up
// to date before the call. The count follows the grid because it describes the new contents.
void OnlineExchangeRequestListScene::ReInitData() {
    if (auto* grid = _listViewSetting.get()) grid->ReInitData<Element>(GetDisplayDataList());
    UpdateItemCount();
}

// In selection mode a tap belongs to the base class and opens no detail. Otherwise ApprovalPending
// leads to the popup with accept and reject, and every other status leads to the one that
// withdraws.
void OnlineExchangeRequestListScene::OnClickThumb(Controller& element) {
    if (IsSelecting()) {
        EditableNameCardAlbumSceneBase::OnClickThumb(element);
        return;
    }
    auto* typed = dynamic_cast<Element*>(&element);
    if (!typed) return;
    auto entry = typed->record();
    if (entry->exchangeStatusType() == Status::ApprovalPending)
        OpenRequestPopup(entry);
    else
        OpenCanselPopUp(entry);
}

namespace {

// The detail of a request entry, as both the received and the sent side open it.
std::shared_ptr<OnlineExchangeCardDetailPopup::SceneParam> DetailParam(
    std::shared_ptr<const OnlineExchangeRequestListScene::Card> entry) {
    // Fills only what both popups share; the caller adds its own actions before opening. The entry
    // is taken by value and moved in, so the caller's pointer stays usable for the callbacks it
    // builds next.
    auto param = std::make_shared<OnlineExchangeCardDetailPopup::SceneParam>();
    param->onlExchangeCardData = std::move(entry);
    param->title = TextDefines::Exchange::olExchangeCardDetailTitle();
    param->isOnlineExchange = true;
    return param;
}

} // namespace

// Both actions keep the entry itself rather than its grid element, so they still refer to the
// tapped card after the list has been rebuilt. This is also the way back here from a cancelled
// rejection and, during the tutorial, from a failed accept.
void OnlineExchangeRequestListScene::OpenRequestPopup(std::shared_ptr<const Card> entry) {
    Engine::Handle<OnlineExchangeRequestListScene> self(this);
    auto param = DetailParam(entry);
    param->onOkAction = [self, entry] {
        if (auto* page = self.get()) page->OnCheckAccept(entry);
    };
    param->onRejectAction = [self, entry] {
        if (auto* page = self.get()) page->OnReject(entry);
    };
    OnlineExchangeCardDetailPopup::Open(param);
}

// The OK action of this popup means withdraw, not accept, and no reject action is set.
void OnlineExchangeRequestListScene::OpenCanselPopUp(std::shared_ptr<const Card> entry) {
    Engine::Handle<OnlineExchangeRequestListScene> self(this);
    auto param = DetailParam(entry);
    param->onOkAction = [self, entry] {
        if (auto* page = self.get()) page->OnWithdraw(entry);
    };
    OnlineExchangeRequestCardDetailPopup::Open(param);
}

// Accepting takes three steps: AcceptCheck asks the service first, the text popup then collects a
// reply, and only Accept sends it. If the check fails the flow ends, except in the tutorial, where
// the detail is reopened so the player can try again.
void OnlineExchangeRequestListScene::OnCheckAccept(std::shared_ptr<const Card> entry) {
    Engine::Handle<OnlineExchangeRequestListScene> self(this);
    OnlineExchangeCardService::AcceptCheck(entry->userId, entry->id.value_or(""), [self, entry](bool ok) {
        auto* page = self.get();
        if (!page) return;
        if (!ok) {
            if (TutorialManager::IsOnlineExchangeTutorial()) page->OpenRequestPopup(entry);
            return;
        }
        // The lambdas below capture the sample by value, so they do not depend on this reference
        // after the function returns. The first popup callback sends the typed text, or the sample
        // if it is empty: "Hi" goes out as "Hi", "" as the sample. The second ignores its text and
        // sends the sample, so it accepts as well.
        const auto& sample = TextDefines::Exchange::olrExchangeRequestAcceptSample();
        auto accept = [self, entry](const std::string& message) {
            if (auto* list = self.get()) list->Accept(entry, message);
        };
        OnlineExchangeTextInputPopup::Open(
            "", TextDefines::Exchange::olrExchangeRequestAcceptMsg(), sample,
            [accept, sample](const std::string& text) { accept(text.empty() ? sample : text); },
            [accept, sample](const std::string&) { accept(sample); }, 30);
    });
}

// A null answer counts as failure; it leaves the list as it is, or reopens the detail during the
// tutorial. Success does not need the page, because the next scene is built from the captured
// entry, the message and the answer alone.
void OnlineExchangeRequestListScene::Accept(std::shared_ptr<const Card> entry, const std::string& message) {
    Engine::Handle<OnlineExchangeRequestListScene> self(this);
    OnlineExchangeCardService::Accept(
        entry->userId, entry->exchangeId.value_or(""), entry->id.value_or(""), message,
        [self, entry, message](std::shared_ptr<Quor::Model::Data::OnlineExchangeInfoData> answer) {
            auto* page = self.get();
            if (!answer) {
                if (page && TutorialManager::IsOnlineExchangeTutorial()) page->OpenRequestPopup(entry);
                return;
            }
            // Two messages go to the next scene: sendMessage is the reply just sent,
            // resivedMessage the one that came with the answer. Optional fields missing from the
            // entry or the answer arrive as empty strings.
            auto param = std::make_shared<OnlineExchangeResiveScene::SceneParam>();
            param->isCameHome = false;
            param->sendMessage = message;
            param->userId = entry->userId;
            param->cardId = entry->id.value_or("");
            param->frontSideIsA = entry->frontSide == Quor::Model::Data::FrontSide::A;
            param->exchangeId = entry->exchangeId.value_or("");
            param->picon = answer->iconId;
            param->resivedMessage = answer->message.value_or("");
            param->name = answer->producerName.value_or("");
            sceneManager().JumpToScene<OnlineExchangeResiveScene>(param, true);
        });
}

// Both rejecting and withdrawing end here, with a list of one entry for Trashbox. The texts are
// taken by value because they are shown only when the service calls back. The list is rebuilt from
// the callback of the done popup, not as soon as the service answers.
void OnlineExchangeRequestListScene::Discard(std::shared_ptr<const Card> entry, std::string doneTitle,
                                             std::string doneMessage) {
    Engine::Handle<OnlineExchangeRequestListScene> self(this);
    OnlineExchangeCardService::Trashbox(
        {{entry->userId, entry->exchangeId.value_or(""), entry->id.value_or("")}}, [self, doneTitle, doneMessage] {
            MessagePopup::OpenOK(doneTitle, doneMessage, nullptr, false, true, true, [self] {
                if (auto* page = self.get()) page->ReInitData();
            });
        });
}

// The flag picks the wording and the popup that Cancel returns to; the discard itself is the same
// for both. With true the texts are those of a rejection and Cancel reopens the request detail,
// with false they are those of a withdrawal and Cancel reopens the user's own entry.
void OnlineExchangeRequestListScene::ConfirmDiscard(std::shared_ptr<const Card> entry, bool reject) {
    using Exchange = TextDefines::Exchange;
    Engine::Handle<OnlineExchangeRequestListScene> self(this);
    MessagePopup::OpenOKCancel(
        reject ? Exchange::olrExchangeRequestRejectMsg() : Exchange::olrExchangeRequestCanselMsg(),
        [self, entry, reject] {
            if (auto* page = self.get())
                page->Discard(entry,
                              reject ? Exchange::olrExchangeRequestRejectDoneTitle()
                                     : Exchange::olrExchangeRequestCanselOkTitle(),
                              reject ? Exchange::olrExchangeRequestRejectDoneMsg()
                                     : Exchange::olrExchangeRequestCanselOkMsg());
        },
        [self, entry, reject] {
            // Cancel brings the detail back.
            auto* page = self.get();
            if (page && reject) page->OpenRequestPopup(entry);
            if (page && !reject) page->OpenCanselPopUp(entry);
        },
        false, true, reject ? Exchange::olrExchangeRequestRejectTitle() : Exchange::olrExchangeRequestCanselTitle());
}

void OnlineExchangeRequestListScene::OnReject(std::shared_ptr<const Card> entry) {
    ConfirmDiscard(std::move(entry), true);
}

void OnlineExchangeRequestListScene::OnWithdraw(std::shared_ptr<const Card> entry) {
    ConfirmDiscard(std::move(entry), false);
}

// The number passed in is ignored; the count comes from the selected elements. Selection and count
// are captured before the question opens, so with three cards selected the question, the deletion
// and the closing message all refer to the same three.
void OnlineExchangeRequestListScene::OnDecideDelete(int) {
    Controllers list = SelectedElements();
    const auto count = static_cast<std::int64_t>(list.size());
    Engine::Handle<OnlineExchangeRequestListScene> self(this);
    MessagePopup::Open(
        TextDefines::Album::myNameCardDeleteChkTitle(),
        StringFormat::Format(TextDefines::Exchange::olrExcgangeCardDeleteChkMsg(), count),
        [self, list, count] {
            auto* page = self.get();
            if (!page) return;
            page->DeleteElements(list, [self, count] {
                // Handed to the closing popup in two callback places, so both lead out of
                // selection mode and refresh the list.
                auto back = [self] {
                    if (auto* done = self.get()) done->ReturnNormalMode();
                };
                MessagePopup::OpenOK(
                    TextDefines::Album::myNameCardDeleteOkTitle(),
                    StringFormat::Format(TextDefines::Exchange::olrExcgangeCardDeleteOkChkMsg(), count), back, false,
                    true, true, back);
            });
        },
        nullptr, false, true);
}

// Copies the three identifiers out of each element before the call, so the request does not depend
// on the elements afterwards. Elements of another type are skipped, and an identifier that is not
// set is sent as an empty string. onComplete may be null.
void OnlineExchangeRequestListScene::DeleteElements(Controllers deleteElements, std::function<void()> onComplete) {
    std::vector<Quor::Services::DeleteData> entries;
    for (const auto& element : deleteElements)
        if (auto* typed = dynamic_cast<const Element*>(element.get()))
            entries.push_back(
                {typed->data().userId, typed->data().exchangeId.value_or(""), typed->data().id.value_or("")});
    OnlineExchangeCardService::Trashbox(entries, [onComplete] {
        if (onComplete) onComplete();
    });
}

// The base class leaves selection mode first, then the grid is rebuilt from the cache. Bulk
// deletion relies on this for its refresh, since DeleteElements does not redraw anything.
void OnlineExchangeRequestListScene::ReturnNormalMode() {
    EditableNameCardAlbumSceneBase::ReturnNormalMode();
    ReInitData();
}

void OnlineExchangeRequestListScene::OnClickSortButton() {
    Engine::Handle<OnlineExchangeRequestListScene> self(this);
    SortSettingsPopup::Open(
        std::make_shared<SortSettingsPopup::SceneParam>(_sortParam, UsageSortTypes(), [self](Quor::SortParam decided) {
            if (auto* page = self.get()) page->OnSortSettings(decided);
        }));
}

// The popup starts from the current filter and reports the choice through OnFilterSettings, which
// applies and saves it. The field itself is not touched here.
void OnlineExchangeRequestListScene::OnClickFilterButton() {
    Engine::Handle<OnlineExchangeRequestListScene> self(this);
    auto param = std::make_shared<OnlineRequestExchangeFilterSettingsPopup::SceneParam>();
    param->filterType = _filterType;
    param->usageFilterTypes = UsageFilterTypes();
    param->onDecided = [self](NameCardFilterType decided) {
        if (auto* page = self.get()) page->OnFilterSettings(decided);
    };
    OnlineRequestExchangeFilterSettingsPopup::Open(param);
}

// The view is stored in the preference for the user's own name cards and steps through the types
// of MyNameCardScene, so a change made here is shared with that setting. The grid is refilled
// after UpdateViewType so the elements are set up for the new view.
void OnlineExchangeRequestListScene::OnClickChangeViewButton() {
    const auto& views = MyNameCardScene::UsageViewTypes();
    _viewType =
        Quor::ViewExtensions::StepValue(Quor::QuorPreferences::myNameCardView(), std::span(views.data(), views.size()));
    UpdateViewType();
    ReInitData();
}

// Type and order must both match for the choice to count as unchanged, in which case nothing is
// saved or redrawn. The same type with the order reversed goes through. Nothing here assigns
// _sortParam, so the base call has to come before ReInitData, which sorts by it.
void OnlineExchangeRequestListScene::OnSortSettings(Quor::SortParam decided) {
    if (decided.sortType() == _sortParam.sortType() && decided.order() == _sortParam.order()) return;
    NameCardAlbumSceneBase::OnSortSettings(decided);
    Quor::QuorPreferences::onlineRequestExchangeNameCardSort().SetValue(decided).Save();
    ReInitData();
}

// Keeps the same order as the sort: base class, preference, redraw. There is no comparison with
// the current filter, so deciding on the same one again also saves and rebuilds.
void OnlineExchangeRequestListScene::OnFilterSettings(NameCardFilterType decided) {
    NameCardAlbumSceneBase::OnFilterSettings(decided);
    Quor::QuorPreferences::onlineRequestExchangeNameCardFilter().SetValue(decided).Save();
    ReInitData();
}

// The label handle belongs to this class, so the base call cannot reach it and it is visited here.
void OnlineExchangeRequestListScene::VisitReferences(Engine::ReferenceVisitor& v) {
    EditableNameCardAlbumSceneBase::VisitReferences(v);
    v(_cardNotFoundAlertTxt);
}

// BuildAlbumLayout has to run before the label is looked up, because the grid that holds the
// no-card alert is read from the page afterwards. If the grid or its alert is absent the handle
// stays empty, and Init then skips the text.
void OnlineExchangeRequestListScene::BuildTemplate(Engine::Node& root) {
    auto& page = root.AddComponent<OnlineExchangeRequestListScene>();
    TemplateParts parts;
    parts.remove = true;
    parts.buildElement = [](Engine::Node& node) -> Quor::PoolableNameCardThumbnailElementView& {
        return Quor::PoolableRequestExchangeNameCardThumbnailElementView::BuildTemplate(node, {300, 230}, {280, 170});
    };
    BuildAlbumLayout(root, page, parts);
    if (auto* grid = page._listViewSetting.get())
        if (auto* alert = grid->_noCardAlert.get())
            page._cardNotFoundAlertTxt.Reset(alert->GetComponentInChildren<Engine::TextLabel>(true));
}
