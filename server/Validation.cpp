/*
 * Tests request input against fixed limits and throws a 400 through Fail at the first limit
 * broken, so a normal return means the value passed. Small checks for text, numbers, lists and ids
 * are combined by the Check overloads for the request bodies. Apart from Ulid, which returns a
 * canonical copy, the checks hand nothing back and leave the body as it came. Optional members
 * that are null pass unless an overload demands them. Nothing here keeps state or reads stored
 * data.
 */
#include "server/Validation.h"

#include <cmath>

#include "api/records/AccountRecords.h"
#include "api/records/CollectionRecords.h"
#include "api/records/DesignRecords.h"
#include "api/records/ExchangeRecords.h"
#include "api/records/MissionRecords.h"
#include "api/records/MycardRecords.h"
#include "api/records/OnlineExchangeRecords.h"
#include "engine/io/Ulid.h"
#include "server/ApiError.h"
#include "server/CardStore.h"

namespace Quor::Server {

void Validation::Fail(const std::string& message) { throw ApiError::BadRequest(message); }

std::string Validation::Ulid(std::string_view text, const std::string& what) {
    auto id = Engine::Io::Ulid::Parse(text);
    // Fail does not return, so the dereference below is reached only with a parsed id.
    if (!id) Fail(what + " must be a ULID");
    return id->ToString();
}

// A text that is present but too short gets the same message as a null one: a 5-byte secret_key
// with a minimum of 8 "is required". A minimum of 1 therefore refuses the empty string.
void Validation::RequireText(const Model::Data::Text& text, std::size_t minBytes, std::size_t maxBytes,
                             const std::string& what) {
    if (!text || text->size() < minBytes) Fail(what + " is required");
    OptionalText(text, maxBytes, what);
}

// Null and empty texts both pass. The limit counts bytes, not characters: at 3 UTF-8 bytes per
// kana, a 256-byte name holds 85 of them.
void Validation::OptionalText(const Model::Data::Text& text, std::size_t maxBytes, const std::string& what) {
    if (!text) return;
    if (text->size() > maxBytes) Fail(what + " is longer than " + std::to_string(maxBytes) + " bytes");
    // A std::string can carry a NUL in its middle, where code reading it as a C string would stop
    // early.
    if (text->find('\0') != std::string::npos) Fail(what + " holds a NUL character");
}

// Space (0x20) is refused too. Bytes of 0x80 and up fail whether char is signed (negative, below
// 0x21) or unsigned (above 0x7e). An empty text passes, so a caller that needs one must check the
// length itself.
void Validation::PrintableAscii(std::string_view text, const std::string& what) {
    for (char c : text)
        if (c < 0x21 || c > 0x7e) Fail(what + " must be printable ASCII");
}

// Both ends are allowed. The 64-bit parameters take narrower members without cutting them.
void Validation::Range(std::int64_t value, std::int64_t min, std::int64_t max, const std::string& what) {
    if (value < min || value > max) Fail(what + " must be from " + std::to_string(min) + " to " + std::to_string(max));
}

namespace {
// A template because the full profile and its update are separate record types that share these
// member names.
template <class P>
void CheckProfile(const P& profile) {
    Validation::OptionalText(profile.producerName, Validation::MaxNameBytes, "producer_name");
    Validation::OptionalText(profile.officeName, Validation::MaxNameBytes, "office_name");
    Validation::OptionalText(profile.comment, Validation::MaxCommentBytes, "comment");
    // The list lengths are tested before the loops below, which bounds the work spent on entries.
    Validation::ListLength(profile.idolIds, Validation::MaxListLength, "idol_ids");
    Validation::ListLength(profile.sns, Validation::MaxListLength, "sns");
    if (profile.idolIds)
        for (auto id : *profile.idolIds) Validation::Range(id, 0, INT32_MAX, "idol_ids");
    if (profile.sns)
        for (const auto& entry : *profile.sns) {
            // Must come first: the next two checks dereference the entry.
            if (!entry) Validation::Fail("sns holds a null entry");
            Validation::Range(entry->typeId, 0, 100000, "sns.type_id");
            Validation::OptionalText(entry->account, Validation::MaxNameBytes, "sns.account");
        }
}
} // namespace

void Validation::Profile(const Model::Data::ProfileInfoData& profile) { CheckProfile(profile); }
void Validation::Profile(const Model::Data::ProfileUpdateInfoData& profile) { CheckProfile(profile); }

void Validation::FrontSide(std::int32_t side, bool hasBothSides) {
    if (side != 1 && side != 2) Fail("front_side must be \"side_a\" or \"side_b\"");
    if (side == 2 && !hasBothSides) Fail("front_side \"side_b\" needs a card with both sides");
}

// Upper-case letters, "_" and non-ASCII bytes fail; "log-2" passes.
void Validation::Slug(std::string_view text, const std::string& what) {
    if (text.empty() || text.size() > 64) Fail(what + " must be 1 to 64 characters");
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'))
            Fail(what + " has a character outside a-z, 0-9, -");
}

// ---- request bodies ---------------------------------------------------------------------------

using namespace Model::Data;

namespace {
// Null entries are allowed in this list, since OptionalText lets them through, unlike the entries
// of CardIds.
void CardTexts(const TextList& texts) {
    Validation::ListLength(texts, Validation::MaxListLength, "card_texts");
    if (texts)
        for (const auto& text : *texts) Validation::OptionalText(text, Validation::MaxCommentBytes, "card_texts");
}
} // namespace

// A null list passes, so a body that must have one tests for it first. The canonical form that
// Ulid returns is dropped here: the list keeps the spelling it was sent with.
void Validation::CardIds(const TextList& ids, std::size_t max, const std::string& what) {
    if (!ids) return;
    ListLength(ids, max, what);
    for (const auto& id : *ids) {
        if (!id) Fail(what + " holds a null entry");
        Ulid(*id, what);
    }
}

// Each list has the full limit to itself, and a failure in any of the three is reported as
// "card_ids".
void Validation::Check(const CardFavoritesRequestData& body) {
    for (const auto* ids : {&body.addCardIds, &body.removeCardIds, &body.cardIds})
        CardIds(*ids, CardStore::CollectionLimit, "card_ids");
}

void Validation::Check(const CardIdsData& body) {
    // An empty list still passes; only a missing one is refused.
    if (!body.cardIds) Fail("card_ids is required");
    CardIds(body.cardIds, CardStore::CollectionLimit, "card_ids");
}

void Validation::Check(const CollectionUpdateInfoData& body) { OptionalText(body.memo, MaxCommentBytes, "memo"); }

void Validation::Check(const DesignRegisterInfoData& body) {
    OptionalText(body.name, MaxNameBytes, "name");
    Range(body.categoryId, 0, INT32_MAX, "category_id");
    ListLength(body.brandIds, MaxListLength, "brand_ids");
    if (body.brandIds)
        for (auto id : *body.brandIds) Range(id, 0, INT32_MAX, "brand_ids");
    if (body.profile) Profile(*body.profile);
    CardTexts(body.cardTexts);
}

void Validation::Check(const DeviceRegisterInfoData& body) {
    // Only a first registration must carry it (AuthStore); an update may leave it null.
    if (body.secretKey) {
        // A secret_key that is present but empty fails here; leaving it out means sending null.
        RequireText(body.secretKey, 8, 128, "secret_key");
        PrintableAscii(*body.secretKey, "secret_key");
    }
    OptionalText(body.deviceToken, 4096, "device_token");
    OptionalText(body.model, 256, "model");
    OptionalText(body.os, 256, "os");
}

void Validation::Check(const ExchangeCompoleteRequestData& body) { OptionalText(body.memo, MaxCommentBytes, "memo"); }

void Validation::Check(const ExchangeSelectRequestData& body) {
    // The enum is compared by its number, so a value such as 0 or 3 is refused even though the
    // type can hold it.
    Range(static_cast<std::int32_t>(body.exchangeType), 1, 2, "exchange_type");
}

void Validation::Check(const GpsInfoData& body) {
    // NaN compares false with both bounds and would slip past the range tests alone, hence
    // isfinite first here and for the two members below.
    if (!std::isfinite(body.latitude) || body.latitude < -90 || body.latitude > 90)
        Fail("latitude must be from -90 to 90");
    if (!std::isfinite(body.longitude) || body.longitude < -180 || body.longitude > 180)
        Fail("longitude must be from -180 to 180");
    if (!std::isfinite(body.accuracy) || body.accuracy < 0 || body.accuracy > 1e7) Fail("accuracy is out of range");
}

void Validation::Check(const MissionFulfillRequestData& body) {
    RequireText(body.missionType, 1, 64, "mission_type");
    // An explicit JSON null counts as absent, while arrays, strings and numbers are refused.
    if (body.additionalInfo && !body.additionalInfo->is_object() && !body.additionalInfo->is_null())
        Fail("additional_info must be an object");
    // The size is that of the compact serialised form, so whitespace in the sent body does not
    // count.
    if (body.additionalInfo && body.additionalInfo->dump().size() > 4096) Fail("additional_info is too large");
}

void Validation::Check(const MycardRegisterInfoData& body) {
    OptionalText(body.name, MaxNameBytes, "name");
    if (body.profile) Profile(*body.profile);
    CardTexts(body.cardTexts);
    if (body.creationInfo) {
        // Only the lengths of these two lists are bounded; their entries are not looked at.
        ListLength(body.creationInfo->useCorvContents, 1000, "use_corv_contents");
        ListLength(body.creationInfo->useGeneralContents, 1000, "use_general_contents");
    }
}

void Validation::Check(const MycardUpdateInfoData& body) {
    OptionalText(body.name, MaxNameBytes, "name");
    if (body.profile) Profile(*body.profile);
}

void Validation::Check(const OnlineExchangeAcceptRequestData& body) {
    OptionalText(body.message, MaxCommentBytes, "message");
}

void Validation::Check(const OnlineExchangeCompleteRequestData& body) {
    if (body.exchangeId && !body.exchangeId->empty()) OptionalText(body.memo, MaxCommentBytes, "memo");
}

void Validation::Check(const OnlineExchangeDeleteListData& body) {
    // Needed before the loop, which dereferences the list; ListLength would let null through.
    if (!body.list) Fail("list is required");
    ListLength(body.list, 1000, "list");
    for (const auto& entry : *body.list)
        if (!entry) Fail("list holds a null entry");
}

void Validation::Check(const OnlineExchangeSendRequestData& body) {
    OptionalText(body.message, MaxCommentBytes, "message");
}

// Details may be empty or name one consent type twice; both pass here.
void Validation::Check(const PellumConsentInfosData& body) {
    if (!body.details) Fail("details is required");
    ListLength(body.details, 10, "details");
    for (const auto& entry : *body.details) {
        if (!entry) Fail("details holds a null entry");
        Range(entry->consentType, 1, 2, "consent_type");
        Range(entry->consentFlg, 0, 1, "consent_flg");
    }
    if (body.button) Range(*body.button, 0, 100, "button");
}

void Validation::Check(const RukanLinkageData& body) { RequireText(body.authCode, 1, 256, "auth_code"); }

void Validation::Check(const UserRegisterInfoData& body) {
    if (body.iconId) Range(*body.iconId, 0, INT32_MAX, "icon_id");
    // An empty id is accepted like a null one; any other text must parse as a ULID.
    if (body.exchangeCardId && !body.exchangeCardId->empty()) Ulid(*body.exchangeCardId, "exchange_card_id");
    ListLength(body.twitterIds, 16, "twitter_ids");
    // The list may be null, but its entries may not be null or empty, because RequireText asks for
    // at least 1 byte.
    if (body.twitterIds)
        for (const auto& id : *body.twitterIds) RequireText(id, 1, 64, "twitter_ids");
}

} // namespace Quor::Server
