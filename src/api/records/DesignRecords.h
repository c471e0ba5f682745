#pragma once
// Published card designs of the design gallery: the design, its pages, and publishing.

#include "api/records/ProfileRecords.h"
#include "api/records/Record.h"
#include "core/Filter.h"

namespace Quor::Model::Data {

// One published design.
struct DesignInfoData : Record<DesignInfoData>, Core::IFilterable<DesignInfoData, GalleryFilterToggleType> {
    QUOR_RECORD(DesignInfoData);
    Text id;
    std::int64_t userId = 0;
    Text name;
    std::int32_t categoryId = 0;
    IntList brandIds;
    Nested<ProfileInfoData> profile;
    DateTime createdAt;
    bool hasBothSides = false;
    bool isPortrait = false;
    std::int32_t likeCount = 0;
    std::optional<bool> liked;
    bool uploaded = false;

    // Decimal digits; from 100000000 on "99999999+".
    std::string likeCountString() const;

    // A new behaviour per call. `param` carries the filter value as std::int64_t; for the four
    // kinds that need it, anything else matches no design. Other kinds match every design.
    std::shared_ptr<const Core::FilterBehavior<DesignInfoData>> GetFilterBehavior(GalleryFilterToggleType kind,
                                                                                  const std::any& param) const override;

    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(id, "id"),
                          QUOR_FIELD(userId, "user_id"),
                          QUOR_FIELD(name, "name"),
                          QUOR_FIELD(categoryId, "category_id"),
                          QUOR_FIELD(brandIds, "brand_ids"),
                          QUOR_FIELD(profile, "profile"),
                          QUOR_FIELD(createdAt, "created_at"),
                          QUOR_FIELD(hasBothSides, "has_both_sides"),
                          QUOR_FIELD(isPortrait, "is_portrait"),
                          QUOR_FIELD(likeCount, "like_count"),
                          QUOR_FIELD(liked, "liked"),
                          QUOR_FIELD(uploaded, "uploaded"),
                          Readable("likeCountString", &Self::likeCountString)};
    }
};

// One page of the gallery lists.
struct DesignListData : Record<DesignListData> {
    QUOR_RECORD(DesignListData);
    std::int32_t count = 0;
    RecordList<DesignInfoData> list;
    Text next;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(count, "count"), QUOR_FIELD(list, "list"), QUOR_FIELD(next, "next")};
    }
};

// Body of POST "/api/v1/design-gallery/my-designs".
struct DesignRegisterInfoData : Record<DesignRegisterInfoData> {
    QUOR_RECORD(DesignRegisterInfoData);
    Text name;
    std::int32_t categoryId = 0;
    IntList brandIds;
    Nested<ProfileInfoData> profile;
    bool hasBothSides = false;
    bool isPortrait = false;
    TextList cardTexts;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(name, "name"),
                          QUOR_FIELD(categoryId, "category_id"),
                          QUOR_FIELD(brandIds, "brand_ids"),
                          QUOR_FIELD(profile, "profile"),
                          QUOR_FIELD(hasBothSides, "has_both_sides"),
                          QUOR_FIELD(isPortrait, "is_portrait"),
                          QUOR_FIELD(cardTexts, "card_texts")};
    }
};

// Response of POST "/api/v1/design-gallery/my-designs": the design and its upload addresses.
struct DesignRegisterResponseData : Record<DesignRegisterResponseData> {
    QUOR_RECORD(DesignRegisterResponseData);
    Nested<DesignInfoData> designInfo;
    Text canvasUploadUrl;
    Text sideAImageUploadUrl;
    Text sideBImageUploadUrl;
    Text removeDesignId;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(designInfo, "design_info"), QUOR_FIELD(canvasUploadUrl, "canvas_upload_url"),
                          QUOR_FIELD(sideAImageUploadUrl, "side_a_image_upload_url"),
                          QUOR_FIELD(sideBImageUploadUrl, "side_b_image_upload_url"),
                          QUOR_FIELD(removeDesignId, "remove_design_id")};
    }
};

} // namespace Quor::Model::Data
