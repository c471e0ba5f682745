#pragma once
// CollectionHooks: what the albums and detail pages ask of the subsystems above them (the exchange,
// the design gallery and export, Twitter). The composition root fills every entry.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "api/records/MycardRecords.h"
#include "core/Hook.h"

namespace Quor {

struct CollectionHooks {
    using Card = std::shared_ptr<Model::Data::MycardInfoData>;
    using Bytes = std::vector<std::uint8_t>;

    // ExchangeChangePopup: confirms the new exchange card, stores it, then closes and calls
    // onChangedCard.
    Core::Hook<void(Card before, Card after, std::function<void()> onChangedCard)> openExchangeChangePopup{
        "CollectionHooks.openExchangeChangePopup"};
    // PrintDataOutputScene with the card.
    Core::Hook<void(Card cardData)> openPrintDataOutput{"CollectionHooks.openPrintDataOutput"};
    // DesignGalleryScene.OpenWithUserId.
    Core::Hook<void(std::int64_t userId)> openDesignGalleryWithUserId{"CollectionHooks.openDesignGalleryWithUserId"};
    // TwitterPostPopup.Open; back is empty for a one-sided card.
    Core::Hook<void(std::string cardId, std::string textTwitterID, Bytes frontCard, Bytes backCard)> openTwitterPost{
        "CollectionHooks.openTwitterPost"};
    // The linked account's screen name ("" when none is linked).
    Core::Hook<std::string()> twitterScreenName{"CollectionHooks.twitterScreenName"};
    // TwitterAuth.GetTwitterUserId; onCompleted runs whether or not it succeeded.
    Core::Hook<void(std::function<void()> onCompleted)> getTwitterUserId{"CollectionHooks.getTwitterUserId"};
    // TwitterAuth.GetTwitterUserId with its answer: the linked account's user id and screen name, or
    // (none, none) when it failed or was abandoned.
    using TwitterAccountCallback =
        std::function<void(const std::optional<std::string>& userId, const std::optional<std::string>& screenName)>;
    Core::Hook<void(TwitterAccountCallback onCompleted)> getTwitterAccount{"CollectionHooks.getTwitterAccount"};
    // IdolIconPopup for a purpose (its history list) with a panel title; a pick hands the idol id over.
    enum class IdolHistory { Profile, Description };
    Core::Hook<void(std::string panelTitle, IdolHistory history, std::function<void(std::int32_t idolId)> onComplete)>
        openIdolIconPopup{"CollectionHooks.openIdolIconPopup"};
    // Whether text is a Twitter screen name that TwitterUtility.OpenTwitter opens.
    Core::Hook<bool(const std::string& text)> isTwitterScreenName{"CollectionHooks.isTwitterScreenName"};
    // TwitterUtility.OpenTwitter.
    Core::Hook<void(const std::string& screenName)> openTwitter{"CollectionHooks.openTwitter"};

    static CollectionHooks& hooks();
};

} // namespace Quor
