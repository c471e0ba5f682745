#pragma once
// The design gallery: lists, details, likes and the user's published designs.

#include <cstdint>
#include <optional>
#include <string>

#include "api/records/AccountRecords.h"
#include "api/records/DesignRecords.h"
#include "api/services/EndpointCall.h"

namespace Quor::Services {

class DesignGalleryService : public ServiceBase<DesignGalleryService> {
public:
    // "/api/v1/design-gallery/designs/{design_id}/like": unlike and like.
    PlainOperation DeleteDesignGalleryDesignsDesignIdLike(const std::string& designId);
    PlainOperation PutDesignGalleryDesignsDesignIdLike(const std::string& designId);
    // GET "/api/v1/design-gallery/designs"; the ids always (empty when no filter), next and order
    // ("newest", "oldest", "like30", "like_all") when not empty.
    RecordOperation<Model::Data::DesignListData> GetDesignGalleryDesigns(
        std::optional<std::int32_t> categoryId, std::optional<std::int32_t> brandId, std::optional<std::int32_t> idolId,
        std::optional<std::int64_t> userId, const std::string& next, const std::string& order);
    // GET "/api/v1/design-gallery/designs/{design_id}".
    RecordOperation<Model::Data::DesignInfoData> GetDesignGalleryDesignsDesignId(const std::string& designId);
    // "/api/v1/design-gallery/my-designs": the user's published designs, and publishing one.
    RecordOperation<Model::Data::DesignListData> GetDesignGalleryMyDesigns();
    RecordOperation<Model::Data::DesignRegisterResponseData> PostDesignGalleryMyDesigns(
        std::shared_ptr<Model::Data::DesignRegisterInfoData> designRegisterInfoData);
    // GET "/api/v1/design-gallery/todays-pickup".
    RecordOperation<Model::Data::DesignListData> GetDesignGalleryTodaysPickup();
    // GET "/api/v1/design-gallery/users/{user_id}/exists".
    RecordOperation<Model::Data::ExistsData> GetDesignGalleryUsersUserIdExists(std::int64_t userId);
};

} // namespace Quor::Services
