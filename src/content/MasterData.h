/*
 * Describes the loaded tables as data: one nested member per table, plus a compile-time list
 * pairing each member with its JSON key. MasterDataManager walks that list to derive the table
 * names, the file names and the type to parse for each table, so it needs no table list of its own
 * for loading.
 */
#pragma once
// The container of the nineteen master-data tables, one record of the generated family.

#include "api/records/CommonMaterialRecords.h"
#include "api/records/FrameworkRecords.h"
#include "api/records/IdolMasterRecords.h"
#include "api/records/IdolMaterialRecords.h"
#include "api/records/MessageMasterRecords.h"
#include "api/records/Record.h"

namespace Quor::Model::Data {

// A member stays unset when its table could not be loaded, so readers must test it before
// following it.
struct MasterData : Record<MasterData> {
    QUOR_RECORD(MasterData);
    Nested<ErrorMessagesContentData> errorMessagesContent;
    Nested<FrameworkContentData> frameworkContent;
    Nested<GameTitlesContentData> gameTitlesContent;
    Nested<GroupContentData> groupContent;
    Nested<IdolsContentData> idolsContent;
    Nested<IdolIconContentData> idolIconContent;
    Nested<SozaiBgContentData> sozaiBgContent;
    Nested<SozaiFrameContentData> sozaiFrameContent;
    Nested<SozaiIconContentData> sozaiIconContent;
    Nested<SozaiIdolBgOffContentData> sozaiIdolBgOffContent;
    Nested<SozaiIdolBgOnContentData> sozaiIdolBgOnContent;
    Nested<SozaiLogoContentData> sozaiLogoContent;
    Nested<SozaiShapeContentData> sozaiShapeContent;
    Nested<SozaiSignContentData> sozaiSignContent;
    Nested<UserIconContentData> userIconContent;
    Nested<BrandContentData> brandContent;
    Nested<CategoryContentData> categoryContent;
    Nested<MissionRewardContentData> missionRewardContent;
    Nested<TweetContentData> tweetContent;

    // A new table needs both a member above and an entry here; without the entry it is neither
    // accepted from a zip nor loaded. The key must end in "_content" to follow the naming used for
    // files: "idols_content" becomes the table "idols", read from "idols.data". Each key must be
    // distinct, because tables with the same name would share one file.
    static constexpr auto Fields() {
        return std::tuple{QUOR_FIELD(errorMessagesContent, "error_messages_content"),
                          QUOR_FIELD(frameworkContent, "framework_content"),
                          QUOR_FIELD(gameTitlesContent, "game_titles_content"),
                          QUOR_FIELD(groupContent, "group_content"),
                          QUOR_FIELD(idolsContent, "idols_content"),
                          QUOR_FIELD(idolIconContent, "idol_icon_content"),
                          QUOR_FIELD(sozaiBgContent, "sozai_bg_content"),
                          QUOR_FIELD(sozaiFrameContent, "sozai_frame_content"),
                          QUOR_FIELD(sozaiIconContent, "sozai_icon_content"),
                          QUOR_FIELD(sozaiIdolBgOffContent, "sozai_idol_bg_off_content"),
                          QUOR_FIELD(sozaiIdolBgOnContent, "sozai_idol_bg_on_content"),
                          QUOR_FIELD(sozaiLogoContent, "sozai_logo_content"),
                          QUOR_FIELD(sozaiShapeContent, "sozai_shape_content"),
                          QUOR_FIELD(sozaiSignContent, "sozai_sign_content"),
                          QUOR_FIELD(userIconContent, "user_icon_content"),
                          QUOR_FIELD(brandContent, "brand_content"),
                          QUOR_FIELD(categoryContent, "category_content"),
                          QUOR_FIELD(missionRewardContent, "mission_reward_content"),
                          QUOR_FIELD(tweetContent, "tweet_content")};
    }
};

} // namespace Quor::Model::Data
