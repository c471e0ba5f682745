#pragma once
// Master-data tables of the franchise's people and labels: idols, game titles, groups, and the
// brands and categories of the design gallery.

#include "api/records/Record.h"

namespace Quor::Model::Data {

// One idol. The eight sub-brand flags stand in the same order as in GameTitlesData.
struct IdolsData : Record<IdolsData> {
    QUOR_RECORD(IdolsData);
    std::int32_t id = 0;
    Text idolNameFull;
    Text idolNameKana;
    Text idolNameEnglish;
    std::int32_t order = 0;
    std::int32_t gameTitlesType = 0;
    bool tarvo = false;
    bool kelvan = false;
    bool orrin = false;
    bool brasko = false;
    bool vintra = false;
    bool haldor = false;
    bool gimlo = false;
    bool nuvik = false;
    DateTime startDatetime;
    DateTime endDatetime;
    DateTime createdDatetime;
    DateTime updatedDatetime;

    // Sub-brand flags 1 to 8.
    std::array<bool, 8> subBrandFlags() const { return {tarvo, kelvan, orrin, brasko, vintra, haldor, gimlo, nuvik}; }

    static constexpr auto Fields() {
        return std::tuple_cat(
            std::tuple{QUOR_FIELD(id, "id"), QUOR_FIELD(idolNameFull, "idol_name_full"),
                       QUOR_FIELD(idolNameKana, "idol_name_kana"), QUOR_FIELD(idolNameEnglish, "idol_name_english"),
                       QUOR_FIELD(order, "order"), QUOR_FIELD(gameTitlesType, "game_titles_type"),
                       QUOR_FIELD(tarvo, "tarvo"), QUOR_FIELD(kelvan, "kelvan"), QUOR_FIELD(orrin, "orrin"),
                       QUOR_FIELD(brasko, "brasko"), QUOR_FIELD(vintra, "vintra"), QUOR_FIELD(haldor, "haldor"),
                       QUOR_FIELD(gimlo, "gimlo"), QUOR_FIELD(nuvik, "nuvik")},
            RowDatetimeFields<Self>());
    }
};

// One game title of the franchise.
struct GameTitlesData : Record<GameTitlesData> {
    QUOR_RECORD(GameTitlesData);
    std::int32_t id = 0;
    Text titleName;
    std::int32_t type = 0;
    std::int32_t order = 0;
    bool tarvo = false;
    bool kelvan = false;
    bool orrin = false;
    bool brasko = false;
    bool vintra = false;
    bool haldor = false;
    bool gimlo = false;
    bool nuvik = false;
    DateTime startDatetime;
    DateTime endDatetime;
    DateTime createdDatetime;
    DateTime updatedDatetime;

    std::array<bool, 8> subBrandFlags() const { return {tarvo, kelvan, orrin, brasko, vintra, haldor, gimlo, nuvik}; }

    static constexpr auto Fields() {
        return std::tuple_cat(
            std::tuple{QUOR_FIELD(id, "id"), QUOR_FIELD(titleName, "title_name"), QUOR_FIELD(type, "type"),
                       QUOR_FIELD(order, "order"), QUOR_FIELD(tarvo, "tarvo"), QUOR_FIELD(kelvan, "kelvan"),
                       QUOR_FIELD(orrin, "orrin"), QUOR_FIELD(brasko, "brasko"), QUOR_FIELD(vintra, "vintra"),
                       QUOR_FIELD(haldor, "haldor"), QUOR_FIELD(gimlo, "gimlo"), QUOR_FIELD(nuvik, "nuvik")},
            RowDatetimeFields<Self>());
    }
};

struct GroupData : Record<GroupData> {
    QUOR_RECORD(GroupData);
    std::int32_t id = 0;
    Text groupName;
    std::int32_t sozaiGroupId = 0;
    std::int32_t order = 0;
    DateTime startDatetime;
    DateTime endDatetime;
    DateTime createdDatetime;
    DateTime updatedDatetime;
    static constexpr auto Fields() {
        return std::tuple_cat(std::tuple{QUOR_FIELD(id, "id"), QUOR_FIELD(groupName, "group_name"),
                                         QUOR_FIELD(sozaiGroupId, "sozai_group_id"), QUOR_FIELD(order, "order")},
                              RowDatetimeFields<Self>());
    }
};

// One brand of the design gallery.
struct BrandData : Record<BrandData> {
    QUOR_RECORD(BrandData);
    std::int32_t id = 0;
    Text title;
    std::int32_t order = 0;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(id, "id"), QUOR_FIELD(title, "title"), QUOR_FIELD(order, "order")};
    }
};

// One category of the design gallery.
struct CategoryData : Record<CategoryData> {
    QUOR_RECORD(CategoryData);
    std::int32_t id = 0;
    Text title;
    std::int32_t type = 0;
    std::int32_t order = 0;
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(id, "id"), QUOR_FIELD(title, "title"), QUOR_FIELD(type, "type"),
                          QUOR_FIELD(order, "order")};
    }
};

QUOR_CONTENT_RECORD(IdolsContentData, IdolsData);
QUOR_CONTENT_RECORD(GameTitlesContentData, GameTitlesData);
QUOR_CONTENT_RECORD(GroupContentData, GroupData);
QUOR_CONTENT_RECORD(BrandContentData, BrandData);
QUOR_CONTENT_RECORD(CategoryContentData, CategoryData);

} // namespace Quor::Model::Data
