#pragma once
// Checks of outside input that every endpoint shares; each failure is a 400 naming the member.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "api/records/ProfileRecords.h"
#include "api/records/Record.h"

namespace Quor::Model::Data {
struct CardFavoritesRequestData;
struct CardIdsData;
struct CollectionUpdateInfoData;
struct DesignRegisterInfoData;
struct DeviceRegisterInfoData;
struct ExchangeCompoleteRequestData;
struct ExchangeSelectRequestData;
struct GpsInfoData;
struct MissionFulfillRequestData;
struct MycardRegisterInfoData;
struct MycardUpdateInfoData;
struct OnlineExchangeAcceptRequestData;
struct OnlineExchangeCompleteRequestData;
struct OnlineExchangeDeleteListData;
struct OnlineExchangeSendRequestData;
struct PellumConsentInfosData;
struct RukanLinkageData;
struct UserRegisterInfoData;
} // namespace Quor::Model::Data

namespace Quor::Server {

class Validation {
public:
    static constexpr std::size_t MaxNameBytes = 256;
    static constexpr std::size_t MaxCommentBytes = 1024;
    static constexpr std::size_t MaxListLength = 64;

    // A ULID in canonical (upper-case) form.
    static std::string Ulid(std::string_view text, const std::string& what);
    static void RequireText(const Model::Data::Text& text, std::size_t minBytes, std::size_t maxBytes,
                            const std::string& what);
    static void OptionalText(const Model::Data::Text& text, std::size_t maxBytes, const std::string& what);
    static void PrintableAscii(std::string_view text, const std::string& what);
    static void Range(std::int64_t value, std::int64_t min, std::int64_t max, const std::string& what);
    template <class L>
    static void ListLength(const L& list, std::size_t max, const std::string& what) {
        if (list && list->size() > max) Fail(what + " holds more than " + std::to_string(max) + " entries");
    }
    static void Profile(const Model::Data::ProfileInfoData& profile);
    static void Profile(const Model::Data::ProfileUpdateInfoData& profile);
    // A single-sided card can only show side A.
    static void FrontSide(std::int32_t side, bool hasBothSides);
    // A lower-case word of letters, digits and "-" (log names, formats).
    static void Slug(std::string_view text, const std::string& what);

    [[noreturn]] static void Fail(const std::string& message);

    // The checks of a request body that need nothing but the body, run before the request's
    // transaction (ApiRouter::ReadBody); the stores check only what needs stored data.
    template <class R>
    static void Check(const R&) {}
    static void Check(const Model::Data::CardFavoritesRequestData& body);
    static void Check(const Model::Data::CardIdsData& body);
    static void Check(const Model::Data::CollectionUpdateInfoData& body);
    static void Check(const Model::Data::DesignRegisterInfoData& body);
    static void Check(const Model::Data::DeviceRegisterInfoData& body);
    static void Check(const Model::Data::ExchangeCompoleteRequestData& body);
    static void Check(const Model::Data::ExchangeSelectRequestData& body);
    static void Check(const Model::Data::GpsInfoData& body);
    static void Check(const Model::Data::MissionFulfillRequestData& body);
    static void Check(const Model::Data::MycardRegisterInfoData& body);
    static void Check(const Model::Data::MycardUpdateInfoData& body);
    static void Check(const Model::Data::OnlineExchangeAcceptRequestData& body);
    static void Check(const Model::Data::OnlineExchangeCompleteRequestData& body);
    static void Check(const Model::Data::OnlineExchangeDeleteListData& body);
    static void Check(const Model::Data::OnlineExchangeSendRequestData& body);
    static void Check(const Model::Data::PellumConsentInfosData& body);
    static void Check(const Model::Data::ProfileInfoData& body) { Profile(body); }
    static void Check(const Model::Data::RukanLinkageData& body);
    static void Check(const Model::Data::UserRegisterInfoData& body);

    // A list of card ids: at most `max` entries, none null, each a ULID.
    static void CardIds(const Model::Data::TextList& ids, std::size_t max, const std::string& what);
};

} // namespace Quor::Server
