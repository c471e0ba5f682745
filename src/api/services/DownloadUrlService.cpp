/*
 * Asks the server for download addresses; it does not fetch the files behind them. The answers are
 * records, and the bytes are a separate step, for which BinaryDownloadService is the fitting
 * helper. Two calls list many addresses and can be narrowed by "newer-than", the others name one
 * item in the path.
 */
#include "api/services/DownloadUrlService.h"

namespace Quor::Services {

using namespace Model::Data;

RecordOperation<CardDownloadUrlData> DownloadUrlService::GetDownloadUrlsCardsCardId(const std::string& cardId,
                                                                                    const std::string& side,
                                                                                    const std::string& require) {
    // Both placeholders must be filled by their exact names: card "c1" with side "side_a" gives
    // "/api/v1/download-urls/cards/c1/side_a".
    return EndpointCall::Typed<CardDownloadUrlData>(*this, [&] {
        auto request = EndpointCall::Standard(
            *this, FormatPath("/api/v1/download-urls/cards/{card_id}/{side}", {{"card_id", cardId}, {"side", side}}),
            "GET");
        AddQuery(*request, "require", require);
        return request;
    });
}

RecordOperation<DownloadUrlData> DownloadUrlService::GetDownloadUrlsDesignDesignIdDataType(
    const std::string& designId, const std::string& dataType) {
    // Unlike the card call, the last path part is a data type, because a design also has a canvas
    // besides its two sides.
    return EndpointCall::Typed<DownloadUrlData>(*this, [&] {
        return EndpointCall::Standard(*this,
                                      FormatPath("/api/v1/download-urls/design/{design_id}/{data_type}",
                                                 {{"design_id", designId}, {"data_type", dataType}}),
                                      "GET");
    });
}

RecordOperation<ResourceUrlsData> DownloadUrlService::GetDownloadUrlsContents(std::optional<std::int32_t> newerThan) {
    return EndpointCall::Typed<ResourceUrlsData>(*this, [&] {
        auto request = EndpointCall::Standard(*this, "/api/v1/download-urls/contents", "GET");
        // The key is spelled with a hyphen, unlike the underscores of other queries. A value of 12
        // gives "newer-than=12", and 0 is sent as 0, which differs from a missing value.
        AddQuery(*request, "newer-than", std::optional<std::int64_t>(newerThan));
        return request;
    });
}

RecordOperation<ResourceUrlData> DownloadUrlService::GetDownloadUrlsContentsKindFilename(const std::string& kind,
                                                                                         const std::string& filename) {
    // Kind and file name fill separate path segments, and the answer is a single address record,
    // not the list that the call above returns.
    return EndpointCall::Typed<ResourceUrlData>(*this, [&] {
        return EndpointCall::Standard(
            *this,
            FormatPath("/api/v1/download-urls/contents/{kind}/{filename}", {{"kind", kind}, {"filename", filename}}),
            "GET");
    });
}

RecordOperation<ResourceUrlsData> DownloadUrlService::GetDownloadUrlsMasterData(std::optional<std::int32_t> newerThan) {
    return EndpointCall::Typed<ResourceUrlsData>(*this, [&] {
        auto request = EndpointCall::Standard(*this, "/api/v1/download-urls/master-data", "GET");
        // Widened as an optional for the same reason as in the contents call: no value must stay
        // empty and not become 0.
        AddQuery(*request, "newer-than", std::optional<std::int64_t>(newerThan));
        return request;
    });
}

} // namespace Quor::Services
