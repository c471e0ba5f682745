/*
 * Maps the design gallery's operations to HTTP requests, each built in a lambda that EndpointCall
 * runs at once and sends. Likes return only success or failure, the other calls a record. No state
 * is kept between calls, so a caller that pages through designs must pass on the next value
 * itself.
 */
#include "api/services/DesignGalleryService.h"

namespace Quor::Services {

using namespace Model::Data;

namespace {
// Used by both like and unlike, so the two cannot drift apart; PUT sets the like and DELETE takes
// it away.
constexpr std::string_view LikePath = "/api/v1/design-gallery/designs/{design_id}/like";
}

PlainOperation DesignGalleryService::DeleteDesignGalleryDesignsDesignIdLike(const std::string& designId) {
    return EndpointCall::Plain(*this, [&] {
        return EndpointCall::Standard(*this, FormatPath(LikePath, {{"design_id", designId}}), "DELETE");
    });
}

PlainOperation DesignGalleryService::PutDesignGalleryDesignsDesignIdLike(const std::string& designId) {
    return EndpointCall::Plain(*this, [&] {
        return EndpointCall::Standard(*this, FormatPath(LikePath, {{"design_id", designId}}), "PUT");
    });
}

RecordOperation<DesignListData> DesignGalleryService::GetDesignGalleryDesigns(
    std::optional<std::int32_t> categoryId, std::optional<std::int32_t> brandId, std::optional<std::int32_t> idolId,
    std::optional<std::int64_t> userId, const std::string& next, const std::string& order) {
    return EndpointCall::Typed<DesignListData>(*this, [&] {
        auto request = EndpointCall::Standard(*this, "/api/v1/design-gallery/designs", "GET");
        // The 32-bit ids are widened as optionals, so a missing filter stays distinct from id 0.
        // Category 3 with no other filter gives "category_id=3&brand_id=&idol_id=&user_id=".
        AddQuery(*request, "category_id", std::optional<std::int64_t>(categoryId));
        AddQuery(*request, "brand_id", std::optional<std::int64_t>(brandId));
        AddQuery(*request, "idol_id", std::optional<std::int64_t>(idolId));
        AddQuery(*request, "user_id", userId);
        AddQuery(*request, "next", next);
        AddQuery(*request, "order", order);
        return request;
    });
}

RecordOperation<DesignInfoData> DesignGalleryService::GetDesignGalleryDesignsDesignId(const std::string& designId) {
    return EndpointCall::Typed<DesignInfoData>(*this, [&] {
        // The path is formatted inside the lambda, so an empty design id faults the operation
        // instead of throwing out of this method.
        return EndpointCall::Standard(
            *this, FormatPath("/api/v1/design-gallery/designs/{design_id}", {{"design_id", designId}}), "GET");
    });
}

RecordOperation<DesignListData> DesignGalleryService::GetDesignGalleryMyDesigns() {
    return EndpointCall::Typed<DesignListData>(
        *this, [&] { return EndpointCall::Standard(*this, "/api/v1/design-gallery/my-designs", "GET"); });
}

RecordOperation<DesignRegisterResponseData> DesignGalleryService::PostDesignGalleryMyDesigns(
    std::shared_ptr<DesignRegisterInfoData> designRegisterInfoData) {
    // Publishing answers with its own response type, not with the DesignInfoData that a lookup by
    // id returns.
    return EndpointCall::Typed<DesignRegisterResponseData>(*this, [&] {
        auto request = EndpointCall::Standard(*this, "/api/v1/design-gallery/my-designs", "POST");
        SetJsonContent(*request, designRegisterInfoData);
        return request;
    });
}

RecordOperation<DesignListData> DesignGalleryService::GetDesignGalleryTodaysPickup() {
    return EndpointCall::Typed<DesignListData>(
        *this, [&] { return EndpointCall::Standard(*this, "/api/v1/design-gallery/todays-pickup", "GET"); });
}

RecordOperation<ExistsData> DesignGalleryService::GetDesignGalleryUsersUserIdExists(std::int64_t userId) {
    // The id goes into the path as a number, so user 42 asks for
    // "/api/v1/design-gallery/users/42/exists". ExchangeCardService remembers the answer per user;
    // this method sends a request on every call.
    return EndpointCall::Typed<ExistsData>(*this, [&] {
        return EndpointCall::Standard(
            *this, FormatPath("/api/v1/design-gallery/users/{user_id}/exists", {{"user_id", userId}}), "GET");
    });
}

} // namespace Quor::Services
