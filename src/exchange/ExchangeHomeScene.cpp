/*
 * Loads the user's own card, then runs a cycle of position fix, publishing and neighbour request
 * that fills a pooled list, and hands a chosen partner on to the exchange page. InitAsync leads to
 * OnOwnData, which starts the cycle through LoadingExchangeUserList, OnFix and
 * SetupExchangeUserList; a routine fills the gauge and starts it again. Callbacks that touch the
 * page hold a handle and check it, since the page may be gone when an answer comes. The loading
 * node doubles as the busy flag, and _leaving with _listRequests holds back the withdrawal of the
 * position until the last list answer.
 */
#include "exchange/ExchangeHomeScene.h"

#include "api/records/AccountRecords.h"
#include "api/services/ExchangeService.h"
#include "api/services/GpsService.h"
#include "api/services/Services.h"
#include "app/TutorialImagePopup.h"
#include "app/TutorialManager.h"
#include "collection/ProducerIcon.h"
#include "content/UserDataManager.h"
#include "core/AsyncOperationHelper.h"
#include "core/TextDefines.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "exchange/DeviceLocationManager.h"
#include "exchange/ExchangeQRCodeScene.h"
#include "exchange/ExchangeScene.h"
#include "exchange/GroupIcon.h"
#include "exchange/GroupItem.h"
#include "ui/CommonButton.h"
#include "ui/CommonMenuWindow.h"
#include "ui/MessagePopup.h"
#include "ui/PoolableScrollListView.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"
#include "ui/ShieldManager.h"

using Quor::AsyncOperation;
using Quor::AsyncOperationHelper;
using Quor::ScreenTemplates;
using Quor::ShieldManager;
using Quor::TutorialManager;
using Quor::Model::Data::ExchangeSelectRequestData;
using Quor::Model::Data::GpsDetailData;
using Quor::Model::Data::UserDataManager;

namespace {

constexpr float ShieldFade = 0.2f;

// An unset or dead handle is skipped, so callers need no check of their own.
void Show(const Engine::Handle<Engine::Node>& node, bool active) {
    if (auto* n = node.get()) n->SetActive(active);
}

// Builds the one tab that Init clones for each group. The highlight starts inactive and is
// switched later through UpdateGroupListItem; the button is transparent and covers the whole 150
// by 110 tab, so the icon added after it supplies the visible part.
GroupItem& BuildGroupTab(Engine::Node& parent) {
    using ST = ScreenTemplates;
    Engine::UiBuilder tab = Engine::UiBuilder(parent).Child("GroupItem");
    tab.Size(150, 110);
    auto& item = tab.Add<GroupItem>();
    Engine::UiBuilder selected = tab.Child("Selected");
    selected.Stretch();
    ST::Fill(selected.node(), {1, 1, 1, 0.9f});
    selected.Active(false);
    item._selectedImage.Reset(&selected.node());
    CommonButton& button = ST::Button(tab.node(), "Button", "", {0, 0, 0, 0}, 0, 0, 150, 110);
    item._button.Reset(&button);
    Engine::UiBuilder mark = tab.Child("GroupIcon");
    mark.Stretch();
    auto& icon = mark.Add<GroupIcon>();
    Engine::UiBuilder image = mark.Child("Icon");
    image.Size(70, 70);
    icon._iconImage.Reset(&ST::Fill(image.node(), GroupIcon::DefaultColor));
    icon._groupText.Reset(&ST::Label(mark.node(), "Label", "", 40, Engine::Color::white()));
    item._groupIcon.Reset(&icon);
    return item;
}

} // namespace

// Each pair is a title and the name of its tutorial image, in the order CoTutorial shows them from
// index 0.
std::vector<std::pair<std::string, std::string>> ExchangeHomeScene::tutorialPopups() {
    using T = TextDefines::Tutorial;
    return {{T::newtips6Title(), "tutorial_2.0.0_6"},
            {T::newtips7Title(), "tutorial_2.0.0_7"},
            {T::newtips8Title(), "tutorial_2.0.0_8"}};
}

void ExchangeHomeScene::BuildTemplate(Engine::Node& root) {
    using ST = ScreenTemplates;
    Engine::Node& content = ST::PageLayout(root);
    auto& page = root.AddComponent<ExchangeHomeScene>();

    Engine::UiBuilder me = Engine::UiBuilder(content).Child("Me");
    me.Pos(-560, 330).Size(700, 120);
    Engine::UiBuilder icon = me.Child("MyUserIcon");
    icon.Pos(-290, 0).Size(100, 100);
    auto& producer = icon.Add<Quor::ProducerIcon>();
    producer._icon.Reset(&icon.Add<Engine::Image>());
    page._myUserIcon.Reset(&producer);
    Engine::UiBuilder name = me.Child("MyUserName");
    // A producer name as long as a profile takes fits on one line between the icon and the group.
    name.Pos(170, 0).Size(760, 100);
    page._myUserNameText.Reset(&ST::Label(name.node(), "Label", "", 40, ST::Ink, Engine::TextAlignment::Left));
    page._myUserNameText->richText(false);
    page._myUserNameText->wordWrapping(false);
    page._myUserNameText->enableAutoSizing(true);
    page._myUserNameText->fontSizeMin(24);
    page._myUserNameText->fontSizeMax(40);
    Engine::UiBuilder group = me.Child("MyGroupIcon");
    group.Pos(620, 0).Size(100, 100);
    auto& myGroup = group.Add<GroupIcon>();
    Engine::UiBuilder groupImage = group.Child("Icon");
    groupImage.Size(80, 80);
    myGroup._iconImage.Reset(&ST::Fill(groupImage.node(), GroupIcon::DefaultColor));
    myGroup._groupText.Reset(&ST::Label(group.node(), "Label", "", 36, Engine::Color::white()));
    page._myGroupIcon.Reset(&myGroup);

    page._searchQrCodeButton.Reset(&ST::Button(content, "SearchQrCodeButton", "", ST::HeaderBar, 600, 330, 480, 110));

    Engine::UiBuilder tabs = Engine::UiBuilder(content).Child("GroupParent");
    tabs.Pos(-360, 180).Size(960, 110);
    page._groupParent.Reset(&tabs.node());
    Engine::UiBuilder holder = Engine::UiBuilder(content).Child("Templates");
    // The holder stays inactive, so the template tab under it is not shown; the clones made in
    // Init go under GroupParent instead.
    holder.Active(false);
    page._groupTemplate.Reset(&BuildGroupTab(holder.node()));

    CommonButton& update = ST::Button(content, "UpdateButton", "更新", ST::Positive, 600, 180, 240, 100);
    page._updateButton.Reset(&update);
    Engine::UiBuilder gauge = Engine::UiBuilder(update.node()).Child("Gauge");
    // Anchored to both lower corners with no extra width, the bar is as wide as the button and 10
    // high along its bottom edge.
    gauge.Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size(0, 10);
    page._updateOverrideImage.Reset(&ST::Fill(gauge.node(), ST::HeaderBar));
    page._updateOverrideImage->fillAmount(0);

    Engine::UiBuilder list = Engine::UiBuilder(content).Child("UserList");
    // Between the tabs and the page's bottom edge.
    list.Pos(-100, -160).Size(ExchangeUserItemView::Width + 40, 520);
    ST::Fill(list.node(), {1, 1, 1, 0.6f});
    Engine::UiBuilder listContent = list.Child("Content");
    listContent.Anchors({0, 1}, {0, 1}).Pivot({0, 1}).Size(0, 0);
    auto& scroll = list.Add<Engine::ScrollRect>();
    scroll.content(&listContent.rect());
    scroll.horizontal(false);
    scroll.movementType(Engine::MovementType::Clamped);
    auto& view = list.Add<Quor::PoolableScrollListView>();
    view._scrollRect = &scroll;
    view._contentPadding = Quor::ScrollableListViewBase::Padding(20, 20, 0, 0);
    // The listener keeps a handle instead of a reference to the view, and does nothing once the
    // view is gone.
    Engine::Handle<Quor::PoolableScrollListView> handle(view);
    scroll.onValueChanged.AddListener([handle](Engine::Vector2 value) {
        if (auto* shown = handle.get()) shown->OnScrollRectValueChanged(value);
    });
    page._userScrollView.Reset(&view);
    page._exchangeUserTemplate.Reset(&ExchangeUserItemView::BuildTemplate(content));

    Engine::UiBuilder loading = Engine::UiBuilder(content).Child("Loading");
    loading.Pos(-100, -160).Size(300, 80);
    ST::Label(loading.node(), "Label", "検索中…", 40, ST::Ink);
    page._loadingObject.Reset(&loading.node());
    Engine::UiBuilder error = Engine::UiBuilder(content).Child("LocationErrorText");
    error.Pos(-100, -160).Size(1000, 160);
    ST::Label(error.node(), "Label", "位置情報を取得できませんでした。\n位置情報の設定を確認して更新してください。", 36,
              ST::Ink);
    page._locationErrorText.Reset(&error.node());
}

// Wires the buttons and builds the tabs from the template. Nothing is requested here: the texts
// are blank and the icon is hidden until OnOwnData has the user's card.
void ExchangeHomeScene::Init() {
    PageScene::Init();
    Engine::Handle<ExchangeHomeScene> self(this);
    if (auto* button = _searchQrCodeButton.get())
        button->SetText(TextDefines::Exchange::exchangeHomeSearchQrCode()).SetOnClick([self] {
            if (auto* page = self.get()) page->OnClickSearchQrCodeButton();
        });
    if (auto* name = _myUserNameText.get()) name->text("");
    if (auto* icon = _myUserIcon.get()) icon->node().SetActive(false);
    if (Engine::Node* parent = _groupParent.get(); parent && _groupTemplate) {
        // The child list is copied first, because destroying a child while walking the live list
        // would change it under the loop.
        const auto old = parent->children();
        for (const auto& child : old) Engine::Node::DestroyImmediate(*child);
        for (int i = 0; i < GroupIcon::GroupCount; ++i) {
            Engine::Node& tab = parent->scene().Instantiate(_groupTemplate->node(), parent, false);
            tab.SetActive(true);
            // The six tabs centred on their holder.
            const float x = 160.0f * (static_cast<float>(i) - (GroupIcon::GroupCount - 1) / 2.0f);
            // With six tabs the first is at 160 * (0 - 2.5) = -400 and the last at 400. At 150
            // wide they reach from -475 to 475, inside the holder's 960.
            tab.rectTransform().localPosition({x, 0, 0});
            if (auto* item = tab.GetComponent<GroupItem>())
                item->SetupGroupListItem(i, [self, i] {
                    if (auto* page = self.get()) page->OnClickGroupButton(i);
                });
        }
    }
    if (auto* button = _updateButton.get())
        button->SetOnClick([self] {
            if (auto* page = self.get()) page->OnClickUpdateButton();
        });
    Show(_locationErrorText, false);
    Show(_loadingObject, false);
    // The view is bound to _elementList once; later changes go through the list's Clear and Reset.
    if (auto* view = _userScrollView.get(); view && _exchangeUserTemplate)
        view->Init(_elementList, *_exchangeUserTemplate);
    // This must be settled before InitAsync, whose neighbour request and tab highlight both read
    // the index.
    _activateGroupIndex = TutorialManager::IsTutorial() ? TutorialGroupIndex : 0;
}

// Finds the user's exchange card in one of three ways: no card id set gives null at once, a cached
// card that needs no update is used directly, and otherwise it is fetched. The three ways meet in
// OnOwnData, which takes over onComplete and takes down the loading shield raised here.
void ExchangeHomeScene::InitAsync(std::function<void()> onComplete) {
    ShieldManager::ShowLoading({}, ShieldFade);
    auto user = UserDataManager::userInfo();
    if (!user || !user->exchangeCardId || user->exchangeCardId->empty()) {
        OnOwnData(nullptr, std::move(onComplete));
        return;
    }
    if (!UserDataManager::needUpdateExchangeCard()) {
        OnOwnData(UserDataManager::exchangeCard(), std::move(onComplete));
        return;
    }
    Engine::Handle<ExchangeHomeScene> self(this);
    // The lambda is mutable so that onComplete can be moved out of it. A failed fetch is passed on
    // as null and treated like having no card.
    UserDataManager::GetExchangeCard([self, onComplete = std::move(onComplete)](bool ok) mutable {
        if (auto* page = self.get())
            page->OnOwnData(ok ? UserDataManager::exchangeCard() : nullptr, std::move(onComplete));
    });
}

// Fills in the user's own data and starts the first list load. A null card cancels the scene
// loading and shows a message, yet still completes the base InitAsync, so whoever waits for
// onComplete is answered on this path too.
void ExchangeHomeScene::OnOwnData(std::shared_ptr<Quor::Model::Data::MycardInfoData> card,
                                  std::function<void()> onComplete) {
    ShieldManager::HideLoading(ShieldFade);
    if (!card) {
        sceneManager().CancelLoading();
        MessagePopup::OpenOK("", TextDefines::Exchange::exchangeHomeNoCard());
        PageScene::InitAsync(std::move(onComplete));
        return;
    }
    auto user = UserDataManager::userInfo();
    _myUserId = user ? user->id : 0;
    // This copy is what later goes to the exchange and QR pages as the user's own card.
    _myCardData = ExchangeCardData(card);
    if (auto* name = _myUserNameText.get()) name->text(_myCardData.ProducerName());
    if (auto* icon = _myUserIcon.get()) {
        icon->node().SetActive(true);
        icon->SetUpUserIconByIconId(user ? user->iconId : 0);
    }
    // Group ids count from 1 and icon indices from 0: group 1 becomes index 0, while group 0 or a
    // missing user becomes -1.
    if (auto* group = _myGroupIcon.get()) group->SetupGroupIcon((user ? user->groupId : 0) - 1);
    // The tutorial skips the permission check and leaves _canUseLocation false, so
    // OnClickGroupButton ignores the tabs and the chosen group stays at TutorialGroupIndex. It
    // also never starts the gauge routine, so the list is not refreshed under the tutorial's
    // target.
    if (TutorialManager::IsTutorial()) {
        Show(_loadingObject, true);
        if (auto* button = _updateButton.get()) button->node().SetActive(false);
        Engine::Handle<ExchangeHomeScene> self(this);
        // The tutorial's partner is the operators': no permission, no real position.
        DeviceLocationManager::Instance().PutLocationData(0, 0, 0, [self] {
            auto* page = self.get();
            if (!page) return;
            page->UpdateGroupList();
            page->SetupExchangeUserList([self] {
                if (auto* shown = self.get()) shown->ShowLoaded();
            });
        });
    } else {
        Engine::Handle<ExchangeHomeScene> self(this);
        DeviceLocationManager::Instance().CheckLocationPermission([self](bool granted) {
            auto* page = self.get();
            if (!page) return;
            page->_canUseLocation = granted;
            page->LoadingExchangeUserList();
        });
    }
    // Completion does not wait for the permission, the position or the list; those arrive while
    // the page is already open, under the loading label.
    PageScene::InitAsync(std::move(onComplete));
}

void ExchangeHomeScene::SceneStart() {
    PageScene::SceneStart();
    if (TutorialManager::IsTutorial()) StartTask(CoTutorial());
}

Engine::Routine ExchangeHomeScene::CoTutorial() {
    ShieldManager::ShowTutorial({}, ShieldFade);
    // The request was started in OnOwnData and answers at its own time. The tutorial shield blocks
    // until a row exists, because the last step needs that row as its target.
    co_yield Engine::WaitUntil{[this] { return _elementList.Count() > 0; }};
    ShieldManager::HideTutorial(ShieldFade);
    Engine::Handle<ExchangeHomeScene> self(this);
    TutorialImagePopup::OpenAt(tutorialPopups(), 0, [self] {
        auto* page = self.get();
        if (!page || !page->_userScrollView) return;
        // Views are pooled, so their order says nothing about which element they show. The row is
        // found by comparing its controller with the first element.
        for (auto* view : page->_userScrollView->GetAllView())
            if (auto* row = dynamic_cast<ExchangeUserItemView*>(view);
                row && page->_elementList.Count() > 0 && row->controller() == page->_elementList[0]) {
                TutorialManager::SelectTarget(&row->node());
                return;
            }
    });
}

SceneBase::SceneParamPtr ExchangeHomeScene::GetCommonMenuWindowParam() {
    auto header = std::make_shared<CommonMenuWindow::SceneParam>();
    header->titleText = TextDefines::Exchange::exchangeHomeTitle();
    return header;
}

// The state is the loading node's own active flag, so showing or hiding that node also closes or
// opens the group tabs.
bool ExchangeHomeScene::isLoading() const { return _loadingObject && _loadingObject->activeSelf(); }

// The items come in child order, which is the order Init created them in. UpdateGroupList relies
// on this when it takes the position in the vector as the group index.
std::vector<GroupItem*> ExchangeHomeScene::groupItems() const {
    std::vector<GroupItem*> items;
    if (Engine::Node* parent = _groupParent.get())
        for (const auto& child : parent->children())
            if (auto* item = child->GetComponent<GroupItem>()) items.push_back(item);
    return items;
}

void ExchangeHomeScene::StopAutoRefresh() {
    if (_coUpdateExchangeUserList) _coUpdateExchangeUserList.Stop();
    _coUpdateExchangeUserList = {};
}

// Starts a whole cycle from a fresh position. The gauge routine is stopped first, so that a manual
// update cannot leave an older countdown running that would start a second cycle. The update
// button stays hidden until the cycle ends in ShowLoaded or in the error branch of OnFix.
void ExchangeHomeScene::LoadingExchangeUserList() {
    StopAutoRefresh();
    Show(_loadingObject, true);
    if (auto* button = _updateButton.get()) button->node().SetActive(false);
    _elementList.Clear();
    // A refused permission takes the same path as a failed fix, so both end with the error text
    // and the update button.
    if (!_canUseLocation) {
        OnFix(std::nullopt);
        return;
    }
    Engine::Handle<ExchangeHomeScene> self(this);
    DeviceLocationManager::Instance().GetLocation([self](std::optional<Engine::Device::LocationData> fix) {
        auto* page = self.get();
        if (!page) return;
        if (!fix)
            page->OnFix(std::nullopt);
        else
            page->OnFix(std::pair{fix->latitude, std::pair{fix->longitude, fix->horizontalAccuracy}});
    });
}

// Takes latitude, then longitude and accuracy as the inner pair, in that order. Without a fix it
// clears _canUseLocation, which disables the tabs until OnClickUpdateButton asks for the
// permission again, and no automatic refresh is started.
void ExchangeHomeScene::OnFix(std::optional<std::pair<double, std::pair<double, double>>> fix) {
    if (!fix) {
        _canUseLocation = false;
        Show(_loadingObject, false);
        Show(_locationErrorText, true);
        if (auto* button = _updateButton.get()) button->node().SetActive(true);
        return;
    }
    _latitude = fix->first;
    _longitude = fix->second.first;
    _accuracy = fix->second.second;
    Engine::Handle<ExchangeHomeScene> self(this);
    // The position has to be published before the neighbours are requested, since the request
    // itself carries no coordinates, just the group and a count.
    DeviceLocationManager::Instance().PutLocationData(_latitude, _longitude, _accuracy, [self] {
        auto* page = self.get();
        if (!page) return;
        page->UpdateGroupList();
        page->SetupExchangeUserList([self] {
            auto* shown = self.get();
            if (!shown) return;
            // ShowLoaded must come before the routine starts: it sets the gauge back to 0, and
            // with the old full gauge the routine's loop would end at once and reload immediately.
            shown->ShowLoaded();
            shown->_coUpdateExchangeUserList = shown->StartTask(shown->CoUpdateExchangeUserList());
        });
    });
}

void ExchangeHomeScene::ShowLoaded() {
    Show(_loadingObject, false);
    if (auto* button = _updateButton.get()) button->node().SetActive(true);
    _gauge = 0;
    if (auto* image = _updateOverrideImage.get()) image->fillAmount(0);
}

// Requests the neighbours of the active group and replaces the rows with the answer. onComplete
// may be null, as it is for a tab change, and runs only after a successful answer with a result
// has been put into the list. Once _leaving is set, no request is started.
void ExchangeHomeScene::SetupExchangeUserList(std::function<void()> onComplete) {
    if (_leaving) return;
    const int count = TutorialManager::IsTutorial() ? 1 : 0;
    Engine::Handle<ExchangeHomeScene> self(this);
    auto gps = Quor::Services::Services::Get<Quor::Services::GpsService>();
    // Counted before the request goes out and counted down in its answer, whether that succeeded
    // or not, so WithdrawWhenIdle can tell when nothing is under way.
    ++_listRequests;
    // Tab indices count from 0 and the requested groups from 1, so the tutorial's index 5 asks for
    // group 6.
    AsyncOperationHelper::Select(gps->GetGpsNeighbors(_activateGroupIndex + 1, count),
                                 [self, onComplete = std::move(onComplete)](const auto& neighbours) {
                                     auto* page = self.get();
                                     // The count goes down for each answer while the page lives.
                                     // With two requests under way when the user leaves, the first
                                     // answer lowers it to 1 and goes on as usual; the second
                                     // reaches 0 and triggers the withdrawal.
                                     if (page && --page->_listRequests == 0 && page->_leaving) {
                                         page->WithdrawWhenIdle();
                                         return AsyncOperation<>::Success();
                                     }
                                     if (!page || !neighbours->success() || !neighbours->result())
                                         return AsyncOperation<>::Success();
                                     std::vector<std::shared_ptr<ExchangeUserItemController>> rows;
                                     const auto& list = neighbours->result()->list;
                                     // A missing list counts as empty, so the rows are cleared
                                     // instead of keeping the previous group's.
                                     for (const auto& entry :
                                          list ? *list : std::vector<std::shared_ptr<GpsDetailData>>{}) {
                                         if (!entry) continue;
                                         auto row = std::make_shared<ExchangeUserItemController>();
                                         row->data = entry;
                                         // The click handler captures the entry and not the row. A
                                         // row holding a handler that holds the same row would be
                                         // a shared_ptr cycle and would never be freed.
                                         auto data = row->data;
                                         row->onClickItem = [self, data] {
                                             if (auto* shown = self.get()) shown->OnClickExchangeUserButton(data);
                                         };
                                         rows.push_back(std::move(row));
                                     }
                                     page->_elementList.Reset(rows);
                                     if (onComplete) onComplete();
                                     return AsyncOperation<>::Success();
                                 });
}

// Adds one step per second until the gauge is full, then starts a new cycle. A tab change does not
// reset the gauge, so the refresh still comes about a minute after the last full load.
Engine::Routine ExchangeHomeScene::CoUpdateExchangeUserList() {
    while (_gauge < 1.0f) {
        co_yield Engine::WaitForSeconds{GaugeInterval};
        _gauge += GaugeStep;
        if (auto* image = _updateOverrideImage.get()) image->fillAmount(_gauge);
    }
    // The handle is cleared before reloading, because LoadingExchangeUserList calls
    // StopAutoRefresh, which would otherwise stop this routine while it is still running.
    _coUpdateExchangeUserList = {};
    LoadingExchangeUserList();
}

void ExchangeHomeScene::UpdateGroupList() {
    const auto items = groupItems();
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i]->UpdateGroupListItem(static_cast<int>(i) == _activateGroupIndex);
}

// Switches the group using the position already published: no new fix is taken and the loading
// label is not shown. Taps are ignored without a usable location or while a full load is running,
// since that load will request the active group itself.
void ExchangeHomeScene::OnClickGroupButton(int index) {
    if (!_canUseLocation || isLoading()) return;
    _activateGroupIndex = index;
    UpdateGroupList();
    SetupExchangeUserList(nullptr);
}

void ExchangeHomeScene::OnClickExchangeUserButton(std::shared_ptr<GpsDetailData> entry) {
    if (!entry) return;
    auto select = std::make_shared<ExchangeSelectRequestData>();
    select->selectUserId = entry->userId;
    select->exchangeType = ExchangeSelectRequestData::ExchangeTypeEnum::GPS;
    // The answer handler works on copies of the card and the entry, so it needs no access to the
    // page.
    auto myCard = _myCardData;
    AsyncOperationHelper::Select(
        Quor::Services::Services::Get<Quor::Services::ExchangeService>()->PostExchangeSelect(select),
        [entry, myCard](const auto& selected) {
            if (!selected->success() || !selected->result()) return AsyncOperation<>::Success();
            const auto& answer = *selected->result();
            auto param = std::make_shared<ExchangeScene::SceneParam>();
            // Who the partner is comes from the tapped list entry; the card id and the image URLs
            // come from the server's answer. Absent texts become empty strings.
            param->targetUserId = entry->userId;
            param->targetIconId = entry->iconId;
            param->targetProducerName = entry->producerName.value_or("");
            param->targetCardId = answer.exchangeCardId.value_or("");
            param->targetUrlCards = ExchangeQRCodeScene::UrlsOf(answer);
            param->myCardData = myCard;
            param->exchangeMethod = ExchangeScene::ExchangeMethodMode::GPS;
            sceneManager().ChangeScene<ExchangeScene>(param);
            return AsyncOperation<>::Success();
        });
}

void ExchangeHomeScene::OnClickSearchQrCodeButton() {
    auto param = std::make_shared<ExchangeQRCodeScene::SceneParam>();
    param->myUserId = _myUserId;
    param->myCardData = _myCardData;
    sceneManager().ChangeScene<ExchangeQRCodeScene>(param);
}

void ExchangeHomeScene::OnClickUpdateButton() {
    Show(_locationErrorText, false);
    Engine::Handle<ExchangeHomeScene> self(this);
    // The permission is asked for again on each tap, as it may have changed since the last try,
    // and this is what brings the page back after OnFix has cleared _canUseLocation.
    DeviceLocationManager::Instance().CheckLocationPermission([self](bool granted) {
        auto* page = self.get();
        if (!page) return;
        page->_canUseLocation = granted;
        page->LoadingExchangeUserList();
    });
}

// Leaving is delayed until the position is withdrawn. The flag is set first so that no new list
// request can start, then the countdown is stopped so that it cannot begin another cycle, and only
// then is the withdrawal tried.
void ExchangeHomeScene::BackScene() {
    _leaving = true;
    StopAutoRefresh();
    WithdrawWhenIdle();
}

// Called from BackScene and again from the answer that brings the count to 0. The base BackScene
// runs in the completion callback, so the page stays open until the withdrawal has finished.
void ExchangeHomeScene::WithdrawWhenIdle() {
    if (_listRequests > 0) return; // the last answer calls again
    Engine::Handle<ExchangeHomeScene> self(this);
    DeviceLocationManager::Instance().DeleteLocationData([self] {
        if (auto* page = self.get()) page->PageScene::BackScene();
    });
}

void ExchangeHomeScene::PrepareChangeScene(std::function<void()> onComplete) {
    // Hiding the label also makes isLoading return false from here on.
    Show(_loadingObject, false);
    PageScene::PrepareChangeScene(std::move(onComplete));
}

// Passes on the template handles that BuildTemplate sets, after those of the base class. A handle
// added to the class has to be added here as well.
void ExchangeHomeScene::VisitReferences(Engine::ReferenceVisitor& v) {
    PageScene::VisitReferences(v);
    v(_searchQrCodeButton);
    v(_myUserNameText);
    v(_myUserIcon);
    v(_myGroupIcon);
    v(_updateButton);
    v(_updateOverrideImage);
    v(_loadingObject);
    v(_groupParent);
    v(_groupTemplate);
    v(_userScrollView);
    v(_exchangeUserTemplate);
    v(_locationErrorText);
}
