/*
 * Keeps the user's received cards in a process-wide cache and brings it in line with the server.
 * GetMyCollection synchronises the whole cache, while the updates send a change first and touch
 * the cache only once the server has accepted it. Success callbacks run after the cache has
 * changed, so they can read the new state. A second cache holds, per user id, whether that user
 * has published designs.
 */
#include "api/services/ExchangeCardService.h"

#include "api/services/CollectionService.h"
#include "api/services/DesignGalleryService.h"
#include "core/ProcessState.h"

namespace Quor::Services {

using namespace Model::Data;

// The state is built on the first call, and the static flag makes sure its reset is registered
// once. A reset empties the same object, so references and pointers to it stay valid.
CardCacheState<CollectionInfoData>& ExchangeCardService::State() {
    static CardCacheState<CollectionInfoData> state;
    [[maybe_unused]] static const bool reset = Core::ProcessState::AddReset([] { state.Reset(); });
    return state;
}

// Maps a user id to the last answer received; like the card state it is cleared in place on a
// process reset.
std::map<std::int64_t, bool>& ExchangeCardService::UseExistsUploadDesignDict() {
    static std::map<std::int64_t, bool> answers;
    [[maybe_unused]] static const bool reset = Core::ProcessState::AddReset([] { answers.clear(); });
    return answers;
}

std::shared_ptr<AsyncOperation<>> ExchangeCardService::GetMyCollection(Action onComplete, Action onFailed) {
    return CardCacheSync::Run(GetMyCollection(), std::move(onComplete), std::move(onFailed));
}

// Gives CoSync two ways to ask the server: the recent operation ids, and one page of cards for a
// given next value. The state is passed as a pointer, which is sound across yields because the
// object is static.
Engine::Routine ExchangeCardService::GetMyCollection() {
    return CardCacheSync::CoSync(
        &State(), [] { return Services::Get<CollectionService>()->GetCollectionsRecentOperationIds(); },
        [](const std::string& next) { return Services::Get<CollectionService>()->GetCollections({}, next); });
}

// The shared path of the favourite, memo and front side updates. The first lambda borrows the
// arguments and may run only during this call, whereas the second owns its callback and may run
// later.
void ExchangeCardService::UpdateMyCard(const std::string& cardId, std::shared_ptr<CollectionUpdateInfoData> updateData,
                                       Action onSuccess) {
    CardCacheSync::Mutate(
        [&](const std::string& operationId) {
            return Services::Get<CollectionService>()->PostCollectionsCardId(cardId, operationId, updateData);
        },
        [onSuccess = std::move(onSuccess)](const auto& done) {
            // Stores the card as the server returned it, not the values that were sent, and does
            // so before the callback.
            UpdateCardById(done->result());
            if (onSuccess) onSuccess();
        });
}

void ExchangeCardService::UpdateCardFavorite(const std::string& cardId, bool isFavorite, Action onSuccess) {
    auto data = std::make_shared<CollectionUpdateInfoData>();
    // Sets one field and leaves the others of the update unset, since the POST is a partial
    // update.
    data->isFavorite = isFavorite;
    UpdateMyCard(cardId, data, std::move(onSuccess));
}

void ExchangeCardService::UpdateCardMemo(const std::string& cardId, const std::string& memo, Action onSuccess) {
    auto data = std::make_shared<CollectionUpdateInfoData>();
    data->memo = memo;
    UpdateMyCard(cardId, data, std::move(onSuccess));
}

void ExchangeCardService::UpdateCardReverse(const std::string& cardId, FrontSide frontSide, Action onSuccess) {
    auto data = std::make_shared<CollectionUpdateInfoData>();
    data->frontSide = frontSide;
    UpdateMyCard(cardId, data, std::move(onSuccess));
}

void ExchangeCardService::DeleteCollection(const std::string& cardId, Action onSuccess) {
    // Makes its own operation id and chains with Select, where the other changes go through
    // Mutate.
    auto request = Services::Get<CollectionService>()->DeleteCollectionsCardId(cardId, CardCacheSync::NewOperationId());
    AsyncOperationHelper::Select(request,
                                 [cardId, onSuccess = std::move(onSuccess)](std::shared_ptr<AsyncOperation<>> done) {
                                     // On failure the card stays cached and the callback is not
                                     // called.
                                     if (done->success()) {
                                         State().cards.Remove(cardId);
                                         if (onSuccess) onSuccess();
                                     }
                                     // Select expects a follow-up operation; this one does not
                                     // carry the outcome of the deletion.
                                     return std::shared_ptr<AsyncOperation<>>(AsyncOperation<>::Success());
                                 });
}

void ExchangeCardService::CollectionsFavoites(const std::vector<std::string>& cardIds, Action onSuccess) {
    auto body = std::make_shared<CardFavoritesRequestData>();
    body->addCardIds = TextList::Empty();
    for (const auto& id : cardIds) body->addCardIds->push_back(id);
    CardCacheSync::Mutate(
        [&](const std::string& operationId) {
            return Services::Get<CollectionService>()->PostCollectionsFavorites(operationId, body);
        },
        [onSuccess = std::move(onSuccess)](const auto& done) {
            // An answer without a list changes no card, yet the callback still runs because the
            // request itself succeeded.
            if (done->result() && done->result()->list)
                for (const auto& entry : *done->result()->list)
                    if (entry) SetFavoriteCard(*entry);
            if (onSuccess) onSuccess();
        });
}

void ExchangeCardService::SetFavoriteCard(const CollectionCompactInfoData& compact) {
    if (!compact.id) return;
    auto card = State().cards.Find(*compact.id);
    // A card that is not cached is skipped, as a compact entry is not turned into a full card
    // here.
    if (!card) return;
    card->hash = compact.hash;
    card->exchangeAt = compact.exchangeAt;
    // Set without reading it from the entry, because the method is used for cards just added as
    // favourites. Fields not assigned here keep their cached values.
    card->isFavorite = true;
    State().cards.Set(*compact.id, card);
}

void ExchangeCardService::RemoveCollections(const std::vector<std::string>& cardIds, Action onSuccess) {
    auto body = std::make_shared<CardIdsData>();
    body->cardIds = TextList::Empty();
    for (const auto& id : cardIds) body->cardIds->push_back(id);
    CardCacheSync::Mutate(
        [&](const std::string& operationId) {
            return Services::Get<CollectionService>()->PostCollectionsTrashbox(operationId, body);
        },
        [cardIds, onSuccess = std::move(onSuccess)](const auto&) {
            // The answer carries no cards, so the requested ids are removed; they were copied into
            // the handler for this.
            for (const auto& id : cardIds) State().cards.Remove(id);
            if (onSuccess) onSuccess();
        });
}

// Fetches the cards one after another, each yield waiting for its answer. A failed card is skipped
// and the loop goes on, so the loading display is hidden once, after the last one. The ids are
// taken by value to survive the yields.
Engine::Routine ExchangeCardService::GetCollectionCardIdList(std::vector<std::string> cardIds) {
    CardCacheSync::ShowLoading();
    for (const auto& id : cardIds) {
        auto request = Services::Get<CollectionService>()->GetCollectionsCardId(id);
        co_yield request;
        if (request->success()) UpdateCardById(request->result());
    }
    CardCacheSync::HideLoading();
}

void ExchangeCardService::UpdateCardById(const std::shared_ptr<CollectionInfoData>& card) {
    // Ignores a null card and a missing or empty id, so callers can pass a result on unchecked.
    if (card && card->id && !card->id->empty()) State().cards.Set(*card->id, card);
}

void ExchangeCardService::RequestCheckExistsDesignUpload(std::int64_t userId, std::function<void(bool)> onComplete) {
    auto& answers = UseExistsUploadDesignDict();
    // Uses find, as operator[] would store false for an unknown user. A known answer calls back
    // inside this call, so callers must be ready for that.
    if (auto it = answers.find(userId); it != answers.end()) {
        if (onComplete) onComplete(it->second);
        return;
    }
    CardCacheSync::ShowLoading();
    auto request = Services::Get<DesignGalleryService>()->GetDesignGalleryUsersUserIdExists(userId);
    AsyncOperationHelper::Select(request, [userId, onComplete = std::move(onComplete)](auto done) {
        CardCacheSync::HideLoading();
        bool exists = false;
        if (done->success() && done->result()) {
            exists = done->result()->_exists;
            // Stores false as well as true, but only from a real answer. A failed request reports
            // false without storing it, so the next call asks again.
            UseExistsUploadDesignDict()[userId] = exists;
        }
        if (onComplete) onComplete(exists);
        return std::shared_ptr<AsyncOperation<>>(AsyncOperation<>::Success());
    });
}

} // namespace Quor::Services
