#include "api/services/MyNameCardService.h"

#include "core/AsyncOperationRunner.h"
#include "core/ProcessState.h"
#include "engine/io/Ulid.h"
#include "ui/ShieldManager.h"

namespace Quor::Services {

using namespace Model::Data;

namespace {
constexpr float ShieldFadeTime = 0.2f;
}

CardCacheHooks& CardCacheHooks::hooks() {
    static CardCacheHooks table;
    return table;
}

std::shared_ptr<AsyncOperation<>> CardCacheSync::Run(Engine::Routine sync, std::function<void()> onComplete,
                                                     std::function<void()> onFailed) {
    auto operation = AsyncOperationRunner::Run(std::move(sync));
    return AsyncOperationHelper::Select(operation, [onComplete = std::move(onComplete), onFailed = std::move(onFailed)](
                                                       std::shared_ptr<AsyncOperation<>> done) {
        if (!done->success() && onFailed) onFailed();
        if (onComplete) onComplete();
        return done;
    });
}

std::string CardCacheSync::NewOperationId() { return Engine::Io::Ulid::NewUlid().ToString(); }

void CardCacheSync::ShowLoading() { ShieldManager::ShowLoading({}, ShieldFadeTime); }

void CardCacheSync::HideLoading() { ShieldManager::HideLoading(ShieldFadeTime, 0); }

CardCacheState<MycardInfoData>& MyNameCardService::State() {
    static CardCacheState<MycardInfoData> state;
    [[maybe_unused]] static const bool reset = Core::ProcessState::AddReset([] { state.Reset(); });
    return state;
}

std::shared_ptr<AsyncOperation<>> MyNameCardService::GetMyCollection(Action onComplete, Action onFailed) {
    return CardCacheSync::Run(Sync(CardCacheSync::PageFailure::Raises), std::move(onComplete), std::move(onFailed));
}

Engine::Routine MyNameCardService::CoGetMyCollection() { return Sync(CardCacheSync::PageFailure::EndsSync); }

Engine::Routine MyNameCardService::Sync(CardCacheSync::PageFailure pageFailure) {
    return CardCacheSync::CoSync(
        &State(), [] { return Services::Get<MycardService>()->GetMycardsRecentOperationIds(); },
        [](const std::string& next) { return Services::Get<MycardService>()->GetMycards({}, next); }, pageFailure);
}

void MyNameCardService::UpdateMyCard(const std::string& cardId, std::shared_ptr<MycardUpdateInfoData> updateData,
                                     Action onSuccess) {
    CardCacheSync::Mutate(
        [&](const std::string& operationId) {
            return Services::Get<MycardService>()->PostMycardsCardId(cardId, operationId, updateData);
        },
        [onSuccess = std::move(onSuccess)](const auto& done) {
            UpdateCardById(done->result());
            if (onSuccess) onSuccess();
        });
}

void MyNameCardService::UpdateCardFavorite(const std::string& cardId, bool isFavorite, Action onSuccess) {
    auto data = std::make_shared<MycardUpdateInfoData>();
    data->isFavorite = isFavorite;
    UpdateMyCard(cardId, data, std::move(onSuccess));
}

void MyNameCardService::UpdateCardName(const std::string& cardId, const std::string& name, Action onSuccess) {
    auto data = std::make_shared<MycardUpdateInfoData>();
    data->name = name;
    UpdateMyCard(cardId, data, std::move(onSuccess));
}

void MyNameCardService::UpdateCardReverse(const std::string& cardId, FrontSide frontSide, Action onSuccess) {
    auto data = std::make_shared<MycardUpdateInfoData>();
    data->frontSide = frontSide;
    UpdateMyCard(cardId, data, std::move(onSuccess));
}

void MyNameCardService::UpdateCardProfile(const std::string& cardId, const ProfileInfoData& profile, Action onSuccess) {
    auto data = std::make_shared<MycardUpdateInfoData>();
    data->profile = profile.GetProfileUpdateInfoData();
    UpdateMyCard(cardId, data, std::move(onSuccess));
}

void MyNameCardService::DeleteMyCard(const std::string& cardId, Action onSuccess) {
    CardCacheSync::Mutate(
        [&](const std::string& operationId) {
            return Services::Get<MycardService>()->DeleteMycardsCardId(cardId, operationId);
        },
        [cardId, onSuccess = std::move(onSuccess)](const auto&) {
            State().cards.Remove(cardId);
            if (onSuccess) onSuccess();
        });
}

void MyNameCardService::MycardsFavorites(const std::vector<std::string>& cardIds, Action onSuccess) {
    auto body = std::make_shared<CardFavoritesRequestData>();
    body->addCardIds = TextList::Empty();
    for (const auto& id : cardIds) body->addCardIds->push_back(id);
    CardCacheSync::Mutate(
        [&](const std::string& operationId) {
            return Services::Get<MycardService>()->PostMycardsFavorites(operationId, body);
        },
        [onSuccess = std::move(onSuccess)](const auto& done) {
            if (done->result() && done->result()->list)
                for (const auto& entry : *done->result()->list)
                    if (entry) SetFavoriteCard(*entry);
            if (onSuccess) onSuccess();
        });
}

void MyNameCardService::SetFavoriteCard(const MycardCompactInfoData& compact) {
    if (!compact.id) return;
    auto card = State().cards.Find(*compact.id);
    if (!card) return;
    card->hash = compact.hash;
    card->createdAt = compact.createdAt;
    card->uploaded = compact.uploaded;
    card->isFavorite = true;
    State().cards.Set(*compact.id, card);
}

void MyNameCardService::RemoveMyCards(const std::vector<std::string>& cardIds, Action onSuccess) {
    auto body = std::make_shared<CardIdsData>();
    body->cardIds = TextList::Empty();
    for (const auto& id : cardIds) body->cardIds->push_back(id);
    CardCacheSync::Mutate(
        [&](const std::string& operationId) {
            return Services::Get<MycardService>()->PostMycardsTrashbox(operationId, body);
        },
        [cardIds, onSuccess = std::move(onSuccess)](const auto&) {
            for (const auto& id : cardIds) State().cards.Remove(id);
            if (onSuccess) onSuccess();
        });
}

void MyNameCardService::UpdateCardById(const std::shared_ptr<MycardInfoData>& card) {
    if (card && card->id && !card->id->empty()) State().cards.Set(*card->id, card);
}

void MyNameCardService::DownloadUseExchangeCardIfNeed(std::function<void(bool)> onComplete) {
    auto report = [onComplete](bool delivered) {
        if (onComplete) onComplete(delivered);
    };
    auto& hooks = CardCacheHooks::hooks();
    const std::string exchangeCardId = hooks.exchangeCardId();
    if (exchangeCardId.empty()) return report(false);

    auto download = [report, exchangeCardId] {
        auto& cache = CardCacheHooks::hooks();
        auto card = cache.exchangeCard();
        if (!card || !cache.downloadCardData) return report(false);
        // The report says the download has run, whatever it stored: callers look for the files.
        cache.downloadCardData(exchangeCardId, card->hasBothSides, CardSavePathType::MyCard, CardRequestType::BOTH,
                               [report](const std::string&) { report(true); });
    };
    if (hooks.needUpdateExchangeCard()) {
        if (!hooks.getExchangeCard) return report(false);
        hooks.getExchangeCard([report, download](bool ok) {
            if (!ok) return report(false);
            download();
        });
        return;
    }
    download();
}

Engine::Routine MyNameCardService::CoDownloadUseExchangeCardIfNeed() {
    auto& hooks = CardCacheHooks::hooks();
    if (hooks.exchangeCardId().empty()) co_return;
    auto done = std::make_shared<bool>(false);
    DownloadUseExchangeCardIfNeed([done](bool) { *done = true; });
    // A plain pointer: g++ 12 destroys captured shared_ptrs of a co_yield temporary twice.
    const bool* finished = done.get();
    co_yield Engine::WaitUntil{[finished] { return *finished; }};
}

} // namespace Quor::Services
