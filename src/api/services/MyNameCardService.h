#pragma once
// The in-memory caches of cards kept in step with the server, and the own-card cache itself.
//
// All three caches (own cards here, received cards in ExchangeCardService.h, online-exchange
// requests in OnlineExchangeCardService.h) share one sync: a cheap recent-operation-ids check,
// then, only when the ids changed or an earlier sync left a page pending, cursor paging. Only the
// first page of a full reload clears the cache, so a failed reload keeps what was shown.
//
// Cards are kept in insertion order (a replaced card keeps its place): the screens sort them
// with stable sorts, so the server's order decides ties.
//
// The caches sit below the card store, the user data store and the tutorial; the composition
// root links those through CardCacheHooks. The loading shield is called directly.

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "api/records/MycardRecords.h"
#include "api/records/ProfileRecords.h"
#include "api/services/MycardService.h"
#include "api/services/ServiceBase.h"
#include "core/AsyncOperation.h"
#include "core/AsyncOperationHelper.h"
#include "core/CardStorageKinds.h"
#include "core/Hook.h"
#include "engine/runtime/Routine.h"

namespace Quor::Services {

// Cached cards by id, iterated in insertion order.
template <class V>
class CardDictionary {
public:
    using Value = std::shared_ptr<V>;
    using Entry = std::pair<std::string, Value>;

    CardDictionary() = default;
    CardDictionary(const CardDictionary&) = delete;
    CardDictionary& operator=(const CardDictionary&) = delete;

    auto begin() const { return _entries.cbegin(); }
    auto end() const { return _entries.cend(); }
    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    bool contains(const std::string& id) const { return _index.count(id) != 0; }

    // The card under id, or null.
    Value Find(const std::string& id) const {
        auto it = _index.find(id);
        return it == _index.end() ? nullptr : it->second->second;
    }
    // Replaces the card under id in its place, or adds it at the end.
    void Set(const std::string& id, Value value) {
        auto it = _index.find(id);
        if (it != _index.end()) {
            it->second->second = std::move(value);
            return;
        }
        _entries.emplace_back(id, std::move(value));
        _index.emplace(id, std::prev(_entries.end()));
    }
    bool Remove(const std::string& id) {
        auto it = _index.find(id);
        if (it == _index.end()) return false;
        _entries.erase(it->second);
        _index.erase(it);
        return true;
    }
    void Clear() {
        _entries.clear();
        _index.clear();
    }
    std::vector<Value> Values() const {
        std::vector<Value> values;
        values.reserve(_entries.size());
        for (const auto& entry : _entries) values.push_back(entry.second);
        return values;
    }

private:
    std::list<Entry> _entries;
    std::unordered_map<std::string, typename std::list<Entry>::iterator> _index;
};

// What the caches ask of the layers above them: the tutorial state, the card store's files and
// the user data store. The composition root fills the table.
struct CardCacheHooks {
    // Whether the online-exchange tutorial is running.
    Core::Hook<bool()> isOnlineExchangeTutorial{"CardCacheHooks.isOnlineExchangeTutorial"};
    // The card store: makes sure a card's image files exist; calls back with the id, or "" when
    // saving failed.
    Core::Hook<void(const std::string& cardId, bool hasBothSides, CardSavePathType savePathType,
                    CardRequestType requireType, std::function<void(std::string)> onComplete)>
        downloadCardData{"CardCacheHooks.downloadCardData"};
    // The card store: deletes a card's image files.
    Core::Hook<void(const std::string& cardId, CardSavePathType savePathType)> deleteCard{"CardCacheHooks.deleteCard"};
    // The user data store: the chosen exchange card's id ("" for none), whether its record must
    // be fetched, the fetch, and the cached record.
    Core::Hook<std::string()> exchangeCardId{"CardCacheHooks.exchangeCardId"};
    Core::Hook<bool()> needUpdateExchangeCard{"CardCacheHooks.needUpdateExchangeCard"};
    Core::Hook<void(std::function<void(bool)> onComplete)> getExchangeCard{"CardCacheHooks.getExchangeCard"};
    Core::Hook<std::shared_ptr<Model::Data::MycardInfoData>()> exchangeCard{"CardCacheHooks.exchangeCard"};

    static CardCacheHooks& hooks();
};

// The sync state of one cache.
template <class Info>
struct CardCacheState {
    CardDictionary<Info> cards;
    // The ids of the last successful check; null makes the next check count as a change.
    std::shared_ptr<Model::Data::OperationIdsData> operationIdsData;
    // The "next" of the last page stored; empty: no page pending.
    std::string lastRequestDataPage;
    // Failures in a row of the pending page.
    int pageFailures = 0;

    void Reset() {
        cards.Clear();
        operationIdsData = nullptr;
        lastRequestDataPage.clear();
        pageFailures = 0;
    }
};

class CardCacheSync {
public:
    // A pending page that keeps failing is given up after this many tries: the cursor is dropped
    // and the ids forgotten, so the next sync reloads in full instead of retrying it forever.
    static constexpr int MaxPageFailures = 3;

    // The sync as a routine: a failed request raises its exception (faulting the operation that
    // runs the routine) after the state was updated. `checkIds` may be empty: the check is then
    // skipped and the sync reloads in full. Records without an id are skipped.
    using CheckIds = std::function<RecordOperation<Model::Data::OperationIdsData>()>;
    template <class Info, class FetchPage>
    static Engine::Routine CoSync(CardCacheState<Info>* state, CheckIds checkIds, FetchPage fetchPage) {
        bool changed = true;
        if (checkIds) {
            auto check = checkIds();
            co_yield check;
            if (!check->success()) ServiceBase<>::RethrowOutcome(*check);
            const auto& ids = check->result();
            changed = !(state->operationIdsData && ids && state->operationIdsData->Equals(ids));
            state->operationIdsData = ids;
        }
        if (!changed && state->lastRequestDataPage.empty()) co_return;
        if (changed) {
            state->lastRequestDataPage.clear();
            state->pageFailures = 0;
        }
        while (true) {
            auto page = fetchPage(state->lastRequestDataPage);
            co_yield page;
            if (!page->success()) {
                if (state->lastRequestDataPage.empty()) {
                    state->operationIdsData = nullptr;
                } else if (++state->pageFailures >= MaxPageFailures) {
                    state->lastRequestDataPage.clear();
                    state->operationIdsData = nullptr;
                    state->pageFailures = 0;
                }
                ServiceBase<>::RethrowOutcome(*page);
            }
            state->pageFailures = 0;
            const auto& result = page->result();
            if (state->lastRequestDataPage.empty()) state->cards.Clear();
            state->lastRequestDataPage = result && result->next ? *result->next : std::string();
            if (result && result->list) {
                for (const auto& record : *result->list)
                    if (record && record->id && !record->id->empty()) state->cards.Set(*record->id, record);
            }
            if (state->lastRequestDataPage.empty()) break;
        }
    }

    // Runs a sync routine as an operation and calls onComplete when it succeeded, onFailed when
    // it did not.
    static std::shared_ptr<AsyncOperation<>> Run(Engine::Routine sync, std::function<void()> onComplete,
                                                 std::function<void()> onFailed);

    // The shared steps of a change: a new operation id, the shield around the request, then
    // onSuccess with the request's operation only when it succeeded.
    template <class Send, class OnSuccess>
    static void Mutate(Send send, OnSuccess onSuccess) {
        ShowLoading();
        auto request = send(NewOperationId());
        using Operation = typename decltype(request)::element_type;
        AsyncOperationHelper::Select(request, [onSuccess = std::move(onSuccess)](std::shared_ptr<Operation> done) {
            HideLoading();
            if (done->success()) onSuccess(done);
            return std::shared_ptr<AsyncOperation<>>(AsyncOperation<>::Success());
        });
    }

    static std::string NewOperationId();
    static void ShowLoading();
    static void HideLoading();
};

// The user's own registered cards.
class MyNameCardService {
public:
    using Action = std::function<void()>;
    using Card = Model::Data::MycardInfoData;

    MyNameCardService() = delete;

    // The cached cards, in the order they arrived.
    static CardDictionary<Card>& myCardInfoDataDict() { return State().cards; }

    // Runs the sync; onComplete when it succeeded, onFailed when a request failed (the error
    // dialog has been shown). The operation tells the same.
    static std::shared_ptr<AsyncOperation<>> GetMyCollection(Action onComplete, Action onFailed = {});
    static Engine::Routine CoGetMyCollection();

    // Changes; onSuccess and the cache change only when the server confirmed.
    static void UpdateMyCard(const std::string& cardId, std::shared_ptr<Model::Data::MycardUpdateInfoData> updateData,
                             Action onSuccess);
    static void UpdateCardFavorite(const std::string& cardId, bool isFavorite, Action onSuccess);
    static void UpdateCardName(const std::string& cardId, const std::string& name, Action onSuccess);
    static void UpdateCardReverse(const std::string& cardId, Model::Data::FrontSide frontSide, Action onSuccess);
    static void UpdateCardProfile(const std::string& cardId, const Model::Data::ProfileInfoData& profile,
                                  Action onSuccess);
    static void DeleteMyCard(const std::string& cardId, Action onSuccess);
    static void MycardsFavorites(const std::vector<std::string>& cardIds, Action onSuccess);
    static void SetFavoriteCard(const Model::Data::MycardCompactInfoData& compact);
    static void RemoveMyCards(const std::vector<std::string>& cardIds, Action onSuccess);
    static void UpdateCardById(const std::shared_ptr<Card>& card);

    // Makes sure the chosen exchange card's images are on the device; reports whether they are.
    static void DownloadUseExchangeCardIfNeed(std::function<void(bool)> onComplete);
    static Engine::Routine CoDownloadUseExchangeCardIfNeed();

    // Tests: back to the empty state of a new process.
    static const CardCacheState<Card>& state() { return State(); }

private:
    static CardCacheState<Card>& State();
};

} // namespace Quor::Services
