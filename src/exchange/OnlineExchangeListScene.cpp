/*
 * Runs the search page for online card exchange, from the stored filter to the chosen card. A
 * search goes from the saved preference through QueryOf into RequestCards, whose reply refills or
 * extends _cardDataList and replaces the cursor in _nextDataPage; the grid is then rebuilt or
 * extended from those cards. A new filter has to be saved before cards are requested, because the
 * request reads the preference and not _filterTypes. A tapped card goes through the detail popup,
 * OnApply and the select request to ExchangeScene. Callbacks hold a handle to the page and look it
 * up again when they run, as the page may be gone by then.
 */
#include "exchange/OnlineExchangeListScene.h"

#include "api/records/OnlineExchangeRecords.h"
#include "api/services/CardService.h"
#include "api/services/OnlineExchangeService.h"
#include "app/TutorialManager.h"
#include "card/model/NameCardCache.h"
#include "collection/PoolableNameCardListSetting.h"
#include "collection/PoolableNameCardThumbnailElementController.h"
#include "collection/PoolableNameCardThumbnailElementView.h"
#include "content/DownloadManager.h"
#include "content/MasterDataManager.h"
#include "content/UserDataManager.h"
#include "core/AsyncOperationHelper.h"
#include "core/Filter.h"
#include "core/QuorPreferencesTable.h"
#include "core/QuorSortTypeExtensions.h"
#include "core/TextDefines.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "exchange/ExchangeCardDetailPopup.h"
#include "exchange/ExchangeScene.h"
#include "exchange/OnlineExchangeApplyCautionPopup.h"
#include "exchange/OnlineExchangeApplySettingPopup.h"
#include "exchange/OnlineExchangeFilterSettingsPopup.h"
#include "ui/CommonButton.h"
#include "ui/CommonMenuWindow.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"
#include "ui/ShieldManager.h"

#include <charconv>

using Quor::ScreenTemplates;
using Quor::ShieldManager;
using Quor::TutorialManager;
using Quor::Model::Data::UserDataManager;
using Online = Quor::OnlineExchangeTutorial::Progress;
using Element = Quor::PoolableOnlineExchangeCardThumbnailElementController;

namespace {

// Accepts the text only when the whole of it is one number that fits T. "120" gives 120, while
// "12a" stops before the end, "" has no digits and " 12" starts with a space, which from_chars
// does not skip; all three give nullopt.
template <class T>
std::optional<T> ParseDecimal(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

// One request; onEnded sees it whatever its outcome.
template <class Operation, class OnEnded>
void Await(std::shared_ptr<Operation> request, OnEnded onEnded) {
    // The chain reports success even when the request failed, so a failure is known only from what
    // onEnded reads off done.
    Quor::AsyncOperationHelper::Select(request, [onEnded = std::move(onEnded)](std::shared_ptr<Operation> done) {
        onEnded(*done);
        return Quor::AsyncOperation<>::Success();
    });
}

constexpr std::int32_t Kind(OnlineExchangeListScene::DetailProfileType type) { return static_cast<std::int32_t>(type); }

} // namespace

// The order matters: the filter popup receives this list as its offered kinds, and
// ReadStoredFilter passes the same list when it reads the preference.
const std::vector<OnlineExchangeListScene::DetailProfileType>& OnlineExchangeListScene::UsageFilterTypes() {
    using T = DetailProfileType;
    static const std::vector<T> types{T::Twitter, T::Tarvo, T::Orrin,      T::Brasko, T::Kelvan, T::Haldor,
                                      T::Gimlo,   T::Nuvik, T::HandleIdol, T::UserId, T::None};
    return types;
}

// Decides whether a stored text can belong to its kind. Empty text fits every kind. A user id must
// parse as a 64-bit number, an idol's text must not be a plain 32-bit number ("42" is refused, a
// name passes), and any other kind may carry no text at all.
bool OnlineExchangeListScene::IsValidEntry(std::int32_t kind, const std::string& text) {
    if (text.empty()) return true;
    if (kind == Kind(DetailProfileType::UserId)) return ParseDecimal<std::int64_t>(text).has_value();
    // A number where a name belongs.
    if (kind == Kind(DetailProfileType::HandleIdol)) return !ParseDecimal<std::int32_t>(text).has_value();
    return false;
}

OnlineExchangeListScene::FilterTypes OnlineExchangeListScene::ReadStoredFilter() {
    auto& prefs = Quor::QuorPreferences::onlineExchangeNameCardFilter();
    FilterTypes filter = Quor::Core::FilterExtensions::SafeGetValue(prefs, UsageFilterTypes());
    // One bad entry discards the whole stored filter, not just that entry. The loop has to break
    // after the reassignment, since its iterators belong to the old contents of filter.
    for (const auto& [kind, text] : filter) {
        if (IsValidEntry(kind, text)) continue;
        prefs.Reset();
        prefs.Save();
        filter = Quor::Core::FilterExtensions::SafeGetValue(prefs, UsageFilterTypes());
        break;
    }
    // An empty filter becomes the single None entry, so the page has an entry to label and to hand
    // to the popup. QueryOf skips None, so it narrows nothing.
    if (filter.empty()) filter.insert_or_assign(Kind(DetailProfileType::None), "");
    return filter;
}

// Turns the filter into request fields. None adds nothing, the user id and the idol fill their own
// optional fields, and the remaining kinds are joined by number in filter order: if two account
// kinds were numbered 2 and 5, snsTypeId would be "2-5". A filter of {None: ""} leaves all three
// unset.
OnlineExchangeListScene::SearchQuery OnlineExchangeListScene::QueryOf(const FilterTypes& filter,
                                                                      bool tutorialFinished) {
    SearchQuery query;
    if (!tutorialFinished) query.mode = "tutorial";
    for (const auto& [kind, text] : filter) {
        if (kind == Kind(DetailProfileType::None)) continue;
        if (kind == Kind(DetailProfileType::UserId)) {
            // Text that does not parse, such as an empty one, leaves userId unset, so the search
            // is not narrowed by user.
            query.userId = ParseDecimal<std::int64_t>(text);
        } else if (kind == Kind(DetailProfileType::HandleIdol)) {
            query.idolId = Quor::Model::Data::MasterDataManager::GetIdolIdByName(text);
        } else {
            // The separator goes in only once something is there, so a single kind yields its bare
            // number with no dash.
            if (!query.snsTypeId.empty()) query.snsTypeId += "-";
            query.snsTypeId += std::to_string(kind);
        }
    }
    return query;
}

// Two or more entries share one general text, whichever kinds they are; a single entry shows its
// own kind's name. An empty filter is labelled as kind 0.
std::string OnlineExchangeListScene::FilterLabel(const FilterTypes& filter) {
    if (filter.size() >= 2) return TextDefines::Exchange::olExFilterMultiSelection();
    const std::int32_t kind = filter.empty() ? 0 : filter.begin()->first;
    return Quor::QuorFilterTypeExtensions::ToDisplayString(static_cast<DetailProfileType>(kind));
}

void OnlineExchangeListScene::Init() {
    PageScene::Init();
    // The filter is read before the label is refreshed, because the label is made from
    // _filterTypes.
    _filterTypes = ReadStoredFilter();
    RefreshFilterLabel();
    Engine::Handle<OnlineExchangeListScene> self(this);
    if (auto* button = _filterButton.get())
        button->SetOnClick([self] {
            if (auto* page = self.get()) page->OpenFilterPopup();
        });
    if (auto* button = _applySettingButton.get()) button->SetOnClick([] { OnlineExchangeApplySettingPopup::Open(); });
    if (auto* alert = _cardNotFoundAlertTxt.get()) alert->text(TextDefines::Exchange::cardNotFoundAlert());
    // With an empty cursor OnContinuousLoadItems returns at once, so no further page is asked for
    // until a first reply has supplied one.
    _nextDataPage.clear();
    if (auto* grid = _listViewSetting.get())
        grid->SetUp<Element>(_cardDataList, [self](Quor::PoolableNameCardThumbnailElementController& element) {
            auto* page = self.get();
            // The grid reports taps through the base controller type; the cast reaches the
            // online-exchange element, whose data() is the tapped card.
            auto* typed = dynamic_cast<Element*>(&element);
            if (page && typed) page->OnClickThumb(typed->data());
        });
}

void OnlineExchangeListScene::InitWithParameter(const SceneParamPtr& sceneParam) {
    PageScene::InitWithParameter(sceneParam);
    auto param = std::dynamic_pointer_cast<Param>(sceneParam);
    // A missing parameter, or one of another type, means no popup and no user id. The value -1
    // stands for "none"; SetFilterPopup uses only ids above zero.
    _isShowFilterPopup = param ? param->isShowFilterPopup : false;
    _searchUserId = param ? param->searchUserId : -1;
    // The history keeps this object: a return to the page neither shows the popups again nor
    // fills the user id in.
    if (param) {
        param->isShowFilterPopup = false;
        param->searchUserId = -1;
    }
}

// Loads the first page of cards before the base class's InitAsync runs, so the grid has its data
// when the page's loading completes. RequestCards also calls back after a failed request, so the
// page still opens then, with whatever cards it holds.
void OnlineExchangeListScene::InitAsync(std::function<void()> onComplete) {
    ShieldManager::ShowLoading();
    Engine::Handle<OnlineExchangeListScene> self(this);
    RequestCards(
        [self, onComplete = std::move(onComplete)](const Cards&) {
            // The shield comes down before the page is checked; otherwise a page that went away
            // during the request would leave the loading shield up.
            ShieldManager::HideLoading();
            auto* page = self.get();
            if (!page) return;
            page->ReInitGrid();
            page->PageScene::InitAsync(onComplete);
        },
        "");
}

void OnlineExchangeListScene::SceneStart() {
    PageScene::SceneStart();
    Engine::Handle<OnlineExchangeListScene> self(this);
    if (auto* grid = _listViewSetting.get()) {
        grid->SetSelectableMode(false, true, false);
        grid->SetContinuousLoadItemsEvent([self](Quor::PoolableScrollListView&) {
            if (auto* page = self.get()) page->OnContinuousLoadItems();
        });
        grid->ReTileImmediate();
    }
    // The tutorial takes precedence: while it runs, the filter popup asked for by the scene
    // parameter is not opened here, and ProgressTutorial decides what to show.
    if (TutorialManager::IsOnlineExchangeTutorial()) {
        ProgressTutorial();
        return;
    }
    if (!_isShowFilterPopup) return;
    // If the player has turned the caution off, the filter popup opens directly. Otherwise the
    // caution comes first and SetFilterPopup is handed to it as its callback.
    if (Quor::QuorPreferences::onlineExchangeApplyCautionNotDisplay().GetValue()) {
        SetFilterPopup();
        return;
    }
    OnlineExchangeApplyCautionPopup::Open(TextDefines::Tutorial::olExchangeTips4Title(), "tutorial_online_4", true,
                                          [self] {
                                              if (auto* page = self.get()) page->SetFilterPopup();
                                          });
}

SceneBase::SceneParamPtr OnlineExchangeListScene::GetCommonMenuWindowParam() {
    return std::make_shared<CommonMenuWindow::SceneParam>(CommonMenuWindow::ShowType::BackAndTitleAndHome,
                                                          TextDefines::Exchange::onlineExchangeListSceneTitle());
}

// Opens the filter popup, prefilled when the scene was given a user id. With _searchUserId at 1234
// the popup starts from the single entry {UserId: "1234"} in place of the page's filter. The id is
// cleared on use, so a later opening starts from the page's filter again.
void OnlineExchangeListScene::SetFilterPopup() {
    if (_searchUserId > 0) {
        FilterTypes filter;
        filter.insert_or_assign(Kind(DetailProfileType::UserId), std::to_string(_searchUserId));
        _searchUserId = -1;
        OpenFilterPopup(filter);
        return;
    }
    OpenFilterPopup();
}

void OnlineExchangeListScene::OpenFilterPopup(std::optional<FilterTypes> initFilter) {
    Engine::Handle<OnlineExchangeListScene> self(this);
    auto param = std::make_shared<OnlineExchangeFilterSettingsPopup::SceneParam>();
    // The popup works on a copy. The page's own filter changes only when onDecided brings a value
    // back to OnFilterSettings.
    param->filterType = initFilter ? *initFilter : _filterTypes;
    param->usageFilterTypes = UsageFilterTypes();
    param->onDecided = [self](const std::optional<FilterTypes>& decided) {
        if (auto* page = self.get()) page->OnFilterSettings(decided);
    };
    OnlineExchangeFilterSettingsPopup::Open(param);
}

void OnlineExchangeListScene::RefreshFilterLabel() {
    if (auto* label = _filterText.get()) label->text(FilterLabel(_filterTypes));
}

// Fetches one page of cards for the stored filter. An empty next asks for the first page and
// replaces the list; any other cursor appends to it. onComplete receives only the cards of this
// reply: with 30 held and 20 arriving, the list grows to 50 and the callback gets 20. If the
// request fails or the page is gone it gets an empty list, and the held cards and cursor stay as
// they were.
void OnlineExchangeListScene::RequestCards(std::function<void(const Cards&)> onComplete, const std::string& next) {
    const FilterTypes stored = Quor::QuorPreferences::onlineExchangeNameCardFilter().GetValue();
    auto user = UserDataManager::userInfo();
    // Without user info the tutorial counts as unfinished, so the query goes out in "tutorial"
    // mode.
    const SearchQuery query = QueryOf(stored, user && user->onlineTutorialFinished);
    Engine::Handle<OnlineExchangeListScene> self(this);
    Await(Quor::Services::CardService::myService()->GetCardsOnlineExchanges(query.snsTypeId, query.idolId, query.userId,
                                                                            next, query.mode),
          [self, next, onComplete = std::move(onComplete)](auto& done) {
              auto* page = self.get();
              auto result = done.success() ? done.result() : nullptr;
              if (!page || !result) {
                  if (onComplete) onComplete({});
                  return;
              }
              if (next.empty()) page->_cardDataList.clear();
              // A reply without a cursor stores an empty string, which marks the last page.
              page->_nextDataPage = result->next.value_or("");
              Cards list;
              if (result->list)
                  for (const auto& card : *result->list)
                      if (card) list.push_back(card);
              page->_cardDataList.insert(page->_cardDataList.end(), list.begin(), list.end());
              if (onComplete) onComplete(list);
          });
}

void OnlineExchangeListScene::ReInitGrid() {
    if (auto* grid = _listViewSetting.get()) grid->ReInitData<Element>(_cardDataList);
}

// Adds the next page when the grid asks for more, and does nothing once the cursor is empty. After
// a failed request the cursor is unchanged, so the next call asks for the same page again.
void OnlineExchangeListScene::OnContinuousLoadItems() {
    if (_nextDataPage.empty()) return;
    ShieldManager::ShowLoading();
    Engine::Handle<OnlineExchangeListScene> self(this);
    RequestCards(
        [self](const Cards& page) {
            if (auto* list = self.get())
                if (auto* grid = list->_listViewSetting.get()) grid->AddRange<Element>(page);
            ShieldManager::HideLoading();
        },
        _nextDataPage);
}

// Applies the popup's decision. No value means nothing was decided, and both filter and cards
// stay. An empty but present filter is a decision and starts a new search.
void OnlineExchangeListScene::OnFilterSettings(const std::optional<FilterTypes>& filter) {
    if (!filter) return;
    _filterTypes = *filter;
    RefreshFilterLabel();
    // Must come before RequestCards, which builds its query from this preference; in the other
    // order the search would still use the previous filter.
    Quor::QuorPreferences::onlineExchangeNameCardFilter().SetValue(_filterTypes).Save();
    ShieldManager::ShowLoading();
    Engine::Handle<OnlineExchangeListScene> self(this);
    RequestCards(
        [self](const Cards&) {
            // Pending image loads and downloads are stopped before the grid is rebuilt. Done
            // afterwards, this would also cancel what the rebuilt grid had just asked for.
            Quor::NameCardCache::ForceStopAllLoadingFile();
            Quor::DownloadManager::Clear();
            auto* page = self.get();
            if (page) page->ReInitGrid();
            ShieldManager::HideLoading();
            if (page && TutorialManager::IsOnlineExchangeTutorial()) {
                TutorialManager::Instance().CompleteOnlineExchangeStep();
                page->ProgressTutorial();
            }
        },
        "");
}

// Shows the tutorial image for this page, if there is one, then acts on the current step.
// ListFilter opens the filter popup; its decision reaches OnFilterSettings, which completes the
// step and calls back here. ApplyTargetSelect then points the player at the first card, or at
// nothing when the grid is empty.
void OnlineExchangeListScene::ProgressTutorial() {
    Engine::Handle<OnlineExchangeListScene> self(this);
    TutorialManager::OpenTutorialImageIfHas(std::string(ClassName), [self] {
        auto* page = self.get();
        if (!page) return;
        if (TutorialManager::IsPlaying(Online::ListFilter)) {
            page->OpenFilterPopup();
        } else if (TutorialManager::IsPlaying(Online::ApplyTargetSelect)) {
            auto* grid = page->_listViewSetting.get();
            if (auto* first = grid ? grid->FirstOrDefaultElement() : nullptr)
                TutorialManager::SelectTarget(&first->node());
        }
    });
}

void OnlineExchangeListScene::OnClickThumb(const Card& card) {
    // The popup and its OK action share a copy of the card, so they do not depend on the grid
    // element or on _cardDataList, which a new search clears.
    auto shared = std::make_shared<Card>(card);
    Engine::Handle<OnlineExchangeListScene> self(this);
    auto param = std::make_shared<ExchangeCardDetailPopup::SceneParam>();
    param->onlExchangeCardData = shared;
    param->title = TextDefines::Exchange::olExchangeCardDetailTitle();
    param->isOnlineExchange = true;
    param->onOkAction = [self, shared] {
        if (auto* page = self.get()) page->OnApply(shared);
    };
    ExchangeCardDetailPopup::Open(std::move(param));
}

// Makes sure the player's own exchange card is up to date before applying, because
// OnChangeToExchangeScene puts it in the next scene's parameter. If the fetch fails, the player
// stays on this page and no application is sent.
void OnlineExchangeListScene::OnApply(std::shared_ptr<const Card> card) {
    if (!card) return;
    if (!UserDataManager::needUpdateExchangeCard()) {
        OnChangeToExchangeScene(card);
        return;
    }
    ShieldManager::ShowLoading();
    Engine::Handle<OnlineExchangeListScene> self(this);
    UserDataManager::GetExchangeCard([self, card](bool ok) {
        ShieldManager::HideLoading();
        auto* page = self.get();
        if (page && ok) page->OnChangeToExchangeScene(card);
    });
}

// Sends the selection to the server and, when a result comes back, builds the parameter for
// ExchangeScene. The partner's user id, icon and name come from the reply, while the card id comes
// from the tapped card.
void OnlineExchangeListScene::OnChangeToExchangeScene(std::shared_ptr<const Card> card) {
    ShieldManager::ShowLoading();
    auto request = std::make_shared<Quor::Model::Data::OnlineExchangeSelectRequestData>();
    request->selectUserId = card->userId;
    request->selectCardId = card->id;
    Engine::Handle<OnlineExchangeListScene> self(this);
    Await(Quor::Services::OnlineExchangeService::myService()->PostOnlineExchangeSelect(request), [self,
                                                                                                  card](auto& done) {
        ShieldManager::HideLoading();
        auto* page = self.get();
        auto result = done.success() ? done.result() : nullptr;
        const bool tutorial = TutorialManager::IsOnlineExchangeTutorial();
        if (!result) {
            // In the tutorial a failed selection opens the same card's detail again, so the player
            // can retry the step; outside it the page just stays as it is.
            if (page && tutorial) page->OnClickThumb(*card);
            return;
        }
        auto param = std::make_shared<ExchangeScene::SceneParam>();
        param->targetUserId = result->selectUserId;
        param->targetIconId = result->selectIconId;
        param->targetProducerName = result->selectProducerName.value_or("");
        param->targetCardId = card->id.value_or("");
        param->targetUrlCards.clear();
        if (auto mine = UserDataManager::exchangeCard()) param->myCardData = ExchangeCardData(mine);
        param->exchangeMethod = ExchangeScene::ExchangeMethodMode::Online;
        if (tutorial) {
            // The scene parameter is stored before the step is completed, so a tutorial that has
            // moved on already has it in the preferences.
            Quor::QuorPreferences::olExchangeTutorialSceneParam<ExchangeScene::SceneParam>().SetValue(*param).Save();
            TutorialManager::Instance().CompleteOnlineExchangeStep();
        }
        sceneManager().ChangeScene<ExchangeScene>(param);
    });
}

// Covers the five handles that BuildTemplate fills; a template field added there belongs here as
// well.
void OnlineExchangeListScene::VisitReferences(Engine::ReferenceVisitor& v) {
    PageScene::VisitReferences(v);
    v(_listViewSetting);
    v(_filterText);
    v(_filterButton);
    v(_applySettingButton);
    v(_cardNotFoundAlertTxt);
}

void OnlineExchangeListScene::BuildTemplate(Engine::Node& root) {
    using ST = ScreenTemplates;
    auto& page = root.AddComponent<OnlineExchangeListScene>();
    Engine::Node& area = ST::PageLayout(root);
    // The tools row under the header, the grid below it: a grid over the row would take the
    // presses meant for its buttons. The scroll area's pivot is its top-left corner.
    Engine::UiBuilder gridHolder = Engine::UiBuilder(area).Child("Grid");
    gridHolder.Anchors({0.5f, 1}, {0.5f, 1});
    const Engine::Vector2 gridSize{1700, 760};
    auto& grid = Quor::PoolableNameCardListSetting::BuildTemplate(
        gridHolder.node(), gridSize, [](Engine::Node& node) -> Quor::PoolableNameCardThumbnailElementView& {
            return Quor::PoolableOnlineExchangeCardThumbnailElementView::BuildTemplate(node, {300, 230}, {280, 170});
        });
    // Anchored to the top centre with a top-left pivot, the grid needs half its width as a left
    // shift: 1700 / 2 puts it at -850. Starting 120 down, it clears the 110-high tools row by 10.
    gridHolder.Pos(-gridSize.x / 2, -120);
    page._listViewSetting.Reset(&grid);
    if (auto* alert = grid._noCardAlert.get())
        page._cardNotFoundAlertTxt.Reset(alert->GetComponentInChildren<Engine::TextLabel>(true));
    Engine::UiBuilder tools = Engine::UiBuilder(area).Child("Tools");
    tools.Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Pos(0, 0).Size(0, 110);
    // Both buttons end inside the page, on its right edge as the albums' buttons do.
    CommonButton& filter = ST::Button(tools.node(), "FilterButton", "", ST::Negative, 0, 0, 460, 90);
    // The apply button takes the rightmost 400 units, so an offset of -412 leaves a gap of 12
    // between the two. A change to that width has to be matched here.
    Engine::UiBuilder(filter.node()).Anchors({1, 0.5f}, {1, 0.5f}).Pivot({1, 0.5f}).Pos(-412, 0);
    page._filterButton.Reset(&filter);
    page._filterText.Reset(filter.node().GetComponentInChildren<Engine::TextLabel>(true));
    CommonButton& apply = ST::Button(tools.node(), "ApplySettingButton", TextDefines::Exchange::olExchangeApplyTitle(),
                                     ST::HeaderBar, 0, 0, 400, 90);
    Engine::UiBuilder(apply.node()).Anchors({1, 0.5f}, {1, 0.5f}).Pivot({1, 0.5f}).Pos(0, 0);
    page._applySettingButton.Reset(&apply);
}
