#pragma once
// Material master-data tables of the kinds that belong to no idol: shapes, frames, backgrounds,
// icons, and the producer and idol icons.

#include "api/records/Record.h"

namespace Quor::Model::Data {

// A shape ("sozai_shape").
struct SozaiShapeData : Record<SozaiShapeData> {
    QUOR_RECORD(SozaiShapeData);
    std::int32_t id = 0;
    Text fileName;
    std::int32_t fileSize = 0;
    std::int32_t fileSizeThumb = 0;
    Text hash;
    std::int32_t fileVersion = 0;
    std::int32_t order = 0;
    std::int32_t scale = 0;
    DateTime startDatetime;
    DateTime endDatetime;
    DateTime createdDatetime;
    DateTime updatedDatetime;
    static constexpr auto Fields() {
        return std::tuple_cat(
            std::tuple{QUOR_FIELD(id, "id"), QUOR_FIELD(fileName, "file_name"), QUOR_FIELD(fileSize, "file_size"),
                       QUOR_FIELD(fileSizeThumb, "file_size_thumb"), QUOR_FIELD(hash, "hash"),
                       QUOR_FIELD(fileVersion, "file_version"), QUOR_FIELD(order, "order"), QUOR_FIELD(scale, "scale")},
            RowDatetimeFields<Self>());
    }
};

// A frame ("sozai_frame").
struct SozaiFrameData : Record<SozaiFrameData> {
    QUOR_RECORD(SozaiFrameData);
    std::int32_t id = 0;
    Text fileName;
    std::int32_t fileSize = 0;
    std::int32_t fileSizeThumb = 0;
    Text hash;
    std::int32_t fileVersion = 0;
    std::int32_t order = 0;
    std::int32_t scale = 0;
    DateTime startDatetime;
    DateTime endDatetime;
    DateTime createdDatetime;
    DateTime updatedDatetime;
    static constexpr auto Fields() {
        return std::tuple_cat(
            std::tuple{QUOR_FIELD(id, "id"), QUOR_FIELD(fileName, "file_name"), QUOR_FIELD(fileSize, "file_size"),
                       QUOR_FIELD(fileSizeThumb, "file_size_thumb"), QUOR_FIELD(hash, "hash"),
                       QUOR_FIELD(fileVersion, "file_version"), QUOR_FIELD(order, "order"), QUOR_FIELD(scale, "scale")},
            RowDatetimeFields<Self>());
    }
};

// A background ("sozai_bg").
struct SozaiBgData : Record<SozaiBgData> {
    QUOR_RECORD(SozaiBgData);
    std::int32_t id = 0;
    Text fileName;
    std::int32_t fileSize = 0;
    std::int32_t fileSizeThumb = 0;
    Text hash;
    std::int32_t fileVersion = 0;
    std::int32_t order = 0;
    std::int32_t scale = 0;
    DateTime startDatetime;
    DateTime endDatetime;
    DateTime createdDatetime;
    DateTime updatedDatetime;
    static constexpr auto Fields() {
        return std::tuple_cat(
            std::tuple{QUOR_FIELD(id, "id"), QUOR_FIELD(fileName, "file_name"), QUOR_FIELD(fileSize, "file_size"),
                       QUOR_FIELD(fileSizeThumb, "file_size_thumb"), QUOR_FIELD(hash, "hash"),
                       QUOR_FIELD(fileVersion, "file_version"), QUOR_FIELD(order, "order"), QUOR_FIELD(scale, "scale")},
            RowDatetimeFields<Self>());
    }
};

// An icon, such as the mark of a profile account shown next to an account entry ("sozai_icon").
struct SozaiIconData : Record<SozaiIconData> {
    QUOR_RECORD(SozaiIconData);
    std::int32_t id = 0;
    Text fileName;
    std::int32_t fileSize = 0;
    Text hash;
    std::int32_t fileVersion = 0;
    std::int32_t accountType = 0;   // a DetailProfileType value
    std::int32_t frameworkType = 0; // design style; 0 belongs to no style
    std::int32_t order = 0;
    std::int32_t scale = 0;
    bool editable = false;
    DateTime startDatetime;
    DateTime endDatetime;
    DateTime createdDatetime;
    DateTime updatedDatetime;
    static constexpr auto Fields() {
        return std::tuple_cat(
            std::tuple{QUOR_FIELD(id, "id"), QUOR_FIELD(fileName, "file_name"), QUOR_FIELD(fileSize, "file_size"),
                       QUOR_FIELD(hash, "hash"), QUOR_FIELD(fileVersion, "file_version"),
                       QUOR_FIELD(accountType, "account_type"), QUOR_FIELD(frameworkType, "framework_type"),
                       QUOR_FIELD(order, "order"), QUOR_FIELD(scale, "scale"), QUOR_FIELD(editable, "editable")},
            RowDatetimeFields<Self>());
    }
};

// A producer icon ("user_icon"), found by the icon ids of user records.
struct UserIconData : Record<UserIconData> {
    QUOR_RECORD(UserIconData);
    std::int32_t id = 0;
    Text fileName;
    std::int32_t fileSize = 0;
    Text hash;
    std::int32_t fileVersion = 0;
    std::int32_t idolId = 0;
    std::int32_t order = 0;
    DateTime startDatetime;
    DateTime endDatetime;
    DateTime createdDatetime;
    DateTime updatedDatetime;
    static constexpr auto Fields() {
        return std::tuple_cat(std::tuple{QUOR_FIELD(id, "id"), QUOR_FIELD(fileName, "file_name"),
                                         QUOR_FIELD(fileSize, "file_size"), QUOR_FIELD(hash, "hash"),
                                         QUOR_FIELD(fileVersion, "file_version"), QUOR_FIELD(idolId, "idol_id"),
                                         QUOR_FIELD(order, "order")},
                              RowDatetimeFields<Self>());
    }
};

// A small picture of an idol ("idol_icon").
struct IdolIconData : Record<IdolIconData> {
    QUOR_RECORD(IdolIconData);
    std::int32_t id = 0;
    Text fileName;
    std::int32_t fileSize = 0;
    Text hash;
    std::int32_t fileVersion = 0;
    std::int32_t idolId = 0;
    std::int32_t order = 0;
    DateTime startDatetime;
    DateTime endDatetime;
    DateTime createdDatetime;
    DateTime updatedDatetime;
    static constexpr auto Fields() {
        return std::tuple_cat(std::tuple{QUOR_FIELD(id, "id"), QUOR_FIELD(fileName, "file_name"),
                                         QUOR_FIELD(fileSize, "file_size"), QUOR_FIELD(hash, "hash"),
                                         QUOR_FIELD(fileVersion, "file_version"), QUOR_FIELD(idolId, "idol_id"),
                                         QUOR_FIELD(order, "order")},
                              RowDatetimeFields<Self>());
    }
};

QUOR_CONTENT_RECORD(SozaiShapeContentData, SozaiShapeData);
QUOR_CONTENT_RECORD(SozaiFrameContentData, SozaiFrameData);
QUOR_CONTENT_RECORD(SozaiBgContentData, SozaiBgData);
QUOR_CONTENT_RECORD(SozaiIconContentData, SozaiIconData);
QUOR_CONTENT_RECORD(UserIconContentData, UserIconData);
QUOR_CONTENT_RECORD(IdolIconContentData, IdolIconData);

} // namespace Quor::Model::Data
