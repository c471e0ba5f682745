#pragma once
// Material master-data tables of the idol kinds: illustrations with and without background,
// signs and title logos.

#include "api/records/Record.h"

namespace Quor::Model::Data {

// An illustration of an idol with its background ("sozai_idol_bg_on").
struct SozaiIdolBgOnData : Record<SozaiIdolBgOnData> {
    QUOR_RECORD(SozaiIdolBgOnData);
    std::int32_t id = 0;
    Text fileName;
    std::int32_t fileSize = 0;
    std::int32_t fileSizeThumb = 0;
    Text hash;
    std::int32_t fileVersion = 0;
    std::int32_t order = 0;
    std::int32_t idolId = 0;
    std::int32_t scale = 0;
    std::int32_t frameworkScale = 0;
    std::int32_t centerX = 0;
    std::int32_t centerY = 0;
    DateTime startDatetime;
    DateTime endDatetime;
    DateTime createdDatetime;
    DateTime updatedDatetime;
    static constexpr auto Fields() {
        return std::tuple_cat(std::tuple{QUOR_FIELD(id, "id"), QUOR_FIELD(fileName, "file_name"),
                                         QUOR_FIELD(fileSize, "file_size"),
                                         QUOR_FIELD(fileSizeThumb, "file_size_thumb"), QUOR_FIELD(hash, "hash"),
                                         QUOR_FIELD(fileVersion, "file_version"), QUOR_FIELD(order, "order"),
                                         QUOR_FIELD(idolId, "idol_id"), QUOR_FIELD(scale, "scale"),
                                         QUOR_FIELD(frameworkScale, "framework_scale"), QUOR_FIELD(centerX, "center_x"),
                                         QUOR_FIELD(centerY, "center_y")},
                              RowDatetimeFields<Self>());
    }
};

// An illustration of an idol without background ("sozai_idol_bg_off").
struct SozaiIdolBgOffData : Record<SozaiIdolBgOffData> {
    QUOR_RECORD(SozaiIdolBgOffData);
    enum class Type : std::int32_t { NoBackgroundIllustration = 1, StandingChara = 2, SDChara = 3 };

    std::int32_t id = 0;
    Text fileName;
    std::int32_t fileSize = 0;
    std::int32_t fileSizeThumb = 0;
    Text hash;
    std::int32_t fileVersion = 0;
    std::int32_t order = 0;
    std::int32_t type = 0;
    std::int32_t idolId = 0;
    std::int32_t scale = 0;
    std::int32_t centerX = 0;
    std::int32_t centerY = 0;
    DateTime startDatetime;
    DateTime endDatetime;
    DateTime createdDatetime;
    DateTime updatedDatetime;

    Type materialType() const { return static_cast<Type>(type); }

    static constexpr auto Fields() {
        return std::tuple_cat(
            std::tuple{QUOR_FIELD(id, "id"), QUOR_FIELD(fileName, "file_name"), QUOR_FIELD(fileSize, "file_size"),
                       QUOR_FIELD(fileSizeThumb, "file_size_thumb"), QUOR_FIELD(hash, "hash"),
                       QUOR_FIELD(fileVersion, "file_version"), QUOR_FIELD(order, "order"), QUOR_FIELD(type, "type"),
                       QUOR_FIELD(idolId, "idol_id"), QUOR_FIELD(scale, "scale"), QUOR_FIELD(centerX, "center_x"),
                       QUOR_FIELD(centerY, "center_y")},
            RowDatetimeFields<Self>(), std::tuple{Readable("materialType", &Self::materialType)});
    }
};

// An idol's sign ("sozai_sign").
struct SozaiSignData : Record<SozaiSignData> {
    QUOR_RECORD(SozaiSignData);
    std::int32_t id = 0;
    Text fileName;
    std::int32_t fileSize = 0;
    std::int32_t fileSizeThumb = 0;
    Text hash;
    std::int32_t fileVersion = 0;
    std::int32_t type = 0;
    std::int32_t order = 0;
    std::int32_t idolId = 0;
    std::int32_t scale = 0;
    DateTime startDatetime;
    DateTime endDatetime;
    DateTime createdDatetime;
    DateTime updatedDatetime;
    static constexpr auto Fields() {
        return std::tuple_cat(
            std::tuple{QUOR_FIELD(id, "id"), QUOR_FIELD(fileName, "file_name"), QUOR_FIELD(fileSize, "file_size"),
                       QUOR_FIELD(fileSizeThumb, "file_size_thumb"), QUOR_FIELD(hash, "hash"),
                       QUOR_FIELD(fileVersion, "file_version"), QUOR_FIELD(type, "type"), QUOR_FIELD(order, "order"),
                       QUOR_FIELD(idolId, "idol_id"), QUOR_FIELD(scale, "scale")},
            RowDatetimeFields<Self>());
    }
};

// A title logo ("sozai_logo").
struct SozaiLogoData : Record<SozaiLogoData> {
    QUOR_RECORD(SozaiLogoData);
    std::int32_t id = 0;
    Text fileName;
    std::int32_t fileSize = 0;
    std::int32_t fileSizeThumb = 0;
    Text hash;
    std::int32_t fileVersion = 0;
    std::int32_t type = 0;
    std::int32_t order = 0;
    std::int32_t titleId = 0;
    std::int32_t scale = 0;
    DateTime startDatetime;
    DateTime endDatetime;
    DateTime createdDatetime;
    DateTime updatedDatetime;
    static constexpr auto Fields() {
        return std::tuple_cat(
            std::tuple{QUOR_FIELD(id, "id"), QUOR_FIELD(fileName, "file_name"), QUOR_FIELD(fileSize, "file_size"),
                       QUOR_FIELD(fileSizeThumb, "file_size_thumb"), QUOR_FIELD(hash, "hash"),
                       QUOR_FIELD(fileVersion, "file_version"), QUOR_FIELD(type, "type"), QUOR_FIELD(order, "order"),
                       QUOR_FIELD(titleId, "title_id"), QUOR_FIELD(scale, "scale")},
            RowDatetimeFields<Self>());
    }
};

QUOR_CONTENT_RECORD(SozaiIdolBgOnContentData, SozaiIdolBgOnData);
QUOR_CONTENT_RECORD(SozaiIdolBgOffContentData, SozaiIdolBgOffData);
QUOR_CONTENT_RECORD(SozaiSignContentData, SozaiSignData);
QUOR_CONTENT_RECORD(SozaiLogoContentData, SozaiLogoData);

} // namespace Quor::Model::Data
