/*
 * Writes small JSON tables to disk, loads them through the master data manager and checks the
 * lists and lookups built from the rows. Each test first calls LoadAll, which writes a file for
 * every known table and then loads them all, because the lookups read the manager's shared loaded
 * state and not the files. A second LoadAll in the same test replaces that state, which shows
 * whether cached lists follow it. The last test also connects the profile records to the idol
 * table through the record hooks.
 */
#include "content/MasterDataManager.h"

#include "ContentTestFixture.h"
#include "api/records/ProfileIdolNames.h"
#include "api/records/RecordHooks.h"
#include "core/TextDefines.h"
#include "engine/io/Files.h"

namespace {

using Quor::Model::Data::MasterDataManager;
using Quor::Model::Data::ProfileIdolNames;
using Quor::Model::Data::ProfileInfoData;

// Small tables written as the update stores them, then loaded.
class MasterDataLookupsTest : public QuorTest::ContentFixture {
protected:
    // Takes the rows as raw JSON array text. The count stays 0 whatever the list holds, so the
    // tests that find rows also show that loading goes by the list.
    void Write(const std::string& table, const std::string& list) {
        auto path = dir.path() / "files" / "data" / (table + ".data");
        ASSERT_TRUE(Engine::Io::AtomicWriteFile(path, R"({"version":1,"count":0,"list":)" + list + "}"));
    }
    void LoadAll(const std::map<std::string, std::string>& tables) {
        // Walks the manager's table names, not the map, because a missing file would make the load
        // return false. Tables without test rows get an empty list; a misspelt key in the map is
        // silently left out.
        for (const auto& name : MasterDataManager::TableNames()) {
            auto it = tables.find(name);
            Write(name, it == tables.end() ? "[]" : it->second);
        }
        ASSERT_TRUE(MasterDataManager::Instance().InitMasterData());
    }
};

TEST_F(MasterDataLookupsTest, ListsAreSortedStablyAndRebuiltAfterALoad) {
    EXPECT_FALSE(MasterDataManager::sozaiBgs()) << "nothing loaded: null";
    LoadAll(
        {{"sozai_bg", R"([{"id":1,"order":1},{"id":2,"order":5},{"id":3,"order":1},{"id":4,"order":5}])"},
         {"idols",
          R"([{"id":5,"idol_name_full":"B","order":2},{"id":3,"idol_name_full":"A","order":1},{"id":9,"order":2}])"},
         {"framework", R"([{"id":1,"type":3},{"id":2,"type":1},{"id":3,"type":2}])"},
         {"mission_reward", R"([{"id":1,"reward_type":1,"item_id":3},{"id":2,"reward_type":2,"item_id":2}])"},
         {"error_messages", R"([{"id":1,"code":7,"title":"t","message":"m"}])"}});
    std::vector<int> ids;
    for (auto& row : *MasterDataManager::sozaiBgs()) ids.push_back(row->id);
    // Higher order first, and equal orders keep their file order: 2 and 4 (order 5), then 1 and 3
    // (order 1).
    EXPECT_EQ(ids, (std::vector<int>{2, 4, 1, 3}));
    // Idols run the other way, lowest order first, so id 3 with order 1 leads.
    EXPECT_EQ(MasterDataManager::idols()->front()->id, 3);
    ids.clear();
    for (auto& row : *MasterDataManager::normalFrameworks()) ids.push_back(row->id);
    // The reward row of type 1 names item 3 and removes framework 3, while the row of type 2
    // naming item 2 leaves framework 2 in. Framework 2 (type 1) then comes before framework 1
    // (type 3).
    EXPECT_EQ(ids, (std::vector<int>{2, 1})) << "framework 3 is a mission reward";
    EXPECT_EQ(MasterDataManager::errorMessages()->size(), 1u);

    LoadAll({{"framework", R"([{"id":8,"type":1}])"}, {"error_messages", "[]"}});
    EXPECT_EQ(MasterDataManager::normalFrameworks()->size(), 1u);
    EXPECT_EQ(MasterDataManager::normalFrameworks()->front()->id, 8);
    EXPECT_TRUE(MasterDataManager::errorMessages()->empty());
}

TEST_F(MasterDataLookupsTest, GeneralizedDescriptorsAndSmallLookups) {
    LoadAll(
        {{"sozai_logo", R"([{"id":4,"file_name":"l.png","file_size":10,"file_version":3,"type":2,"scale":80}])"},
         {"sozai_idol_bg_on", R"([{"id":6,"type":9,"scale":50,"center_x":12,"center_y":34}])"},
         {"user_icon", R"([{"id":2,"file_name":"u.png"}])"},
         {"sozai_icon",
          R"([{"id":11,"account_type":1,"framework_type":2,"order":1},{"id":12,"account_type":1,"framework_type":2,"order":9}])"},
         {"idols", R"([{"id":5,"idol_name_full":"天海 星","order":2}])"}});
    auto logo = MasterDataManager::Instance().GeneralizedMasterDataByKindAndId("sozai_logo", 4);
    EXPECT_EQ(logo.viewType, 2);
    EXPECT_EQ(logo.version, 3);
    EXPECT_FLOAT_EQ(logo.scale, 80.0f);
    auto bgOn = MasterDataManager::Instance().GeneralizedMasterDatasByKind("sozai_idol_bg_on").at(0);
    // The row has type 9, but this kind does not pass its type on as the view type, unlike
    // sozai_logo above.
    EXPECT_EQ(bgOn.viewType, 0);
    EXPECT_FLOAT_EQ(bgOn.centerX, 12.0f);
    auto icon = MasterDataManager::Instance().GeneralizedMasterDataByKindAndId("user_icon", 2);
    // The row gives neither scale nor centre, so the descriptor falls back to scale 1 and centre
    // 0.
    EXPECT_FLOAT_EQ(icon.scale, 1.0f);
    EXPECT_FLOAT_EQ(icon.centerY, 0.0f);
    EXPECT_THROW(MasterDataManager::Instance().GeneralizedMasterDatasByKind("framework"), std::invalid_argument);
    // Caught by hand because the message is compared too; FAIL covers the case where nothing is
    // thrown.
    try {
        MasterDataManager::Instance().GeneralizedMasterDataByKindAndId("sozai_logo", 99);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "sozai_logoにid:99のデータは存在しません");
    }
    // Both icon rows match account type 1 and framework type 2; row 12 wins with order 9 over row
    // 11 with order 1. Without a match the result is -1, whereas the idol lookups below use 0 and
    // an empty name.
    EXPECT_EQ(MasterDataManager::GetSozaiIconId(Quor::Model::Data::DetailProfileType::Twitter, 2), 12);
    EXPECT_EQ(MasterDataManager::GetSozaiIconId(Quor::Model::Data::DetailProfileType::Tarvo, 2), -1);
    EXPECT_EQ(MasterDataManager::GetIdolIdByName("天海 星"), 5);
    EXPECT_EQ(MasterDataManager::GetIdolIdByName("誰か"), 0);
    EXPECT_EQ(MasterDataManager::GetIdolNameById(999), "");
}

TEST_F(MasterDataLookupsTest, ProfileIdolNamesAndTheDefaultProfile) {
    ProfileInfoData profile;
    profile.idolIds = Quor::Model::Data::IntList{5, 999, 3};
    // The link the composition root makes from the profile records to the idol table.
    auto& records = Quor::Model::Data::RecordHooks::hooks();
    // The hooks ask the manager on each call, so the same profile gives no names now and the right
    // ones after the load below.
    records.idolRows = [] { return MasterDataManager::StoredIdolRows(); };
    records.defaultIdol = [] { return MasterDataManager::GetDefaultIdolData(); };
    EXPECT_TRUE(profile.IdolNames().empty()) << "no master data loaded";
    EXPECT_NE(profile.ToJson().find(R"("IdolNames":[])"), std::string::npos);

    LoadAll(
        {{"idols",
          R"([{"id":3,"idol_name_full":"如月 凛","order":5},{"id":5,"idol_name_full":"天海 星","order":9},{"id":7,"idol_name_full":"天海 星","order":1}])"}});
    // Names follow the profile's id order 5, 3 and not the table's; 999 has no row and is skipped.
    EXPECT_EQ(profile.IdolNames(), (std::vector<std::string>{"天海 星", "如月 凛"}));
    ProfileIdolNames::SetIdolNames(profile, {std::string(), std::string("誰か")});
    ASSERT_TRUE(profile.idolIds);
    // Empty and unknown names are dropped, leaving a list that is present but empty, not an absent
    // one.
    EXPECT_TRUE(profile.idolIds->empty());
    ProfileIdolNames::SetIdolNames(profile, {std::string("天海 星")});
    EXPECT_EQ(*profile.idolIds, (std::vector<std::int32_t>{5})) << "the first stored row bearing the name";

    auto byDefault = ProfileIdolNames::GetDefault();
    EXPECT_EQ(byDefault->producerName, TextDefines::Common::defaultProfileProducerName());
    EXPECT_EQ(byDefault->officeName, TextDefines::Common::defaultProfilePosition());
    // Row 7 has the lowest order, 1, but the default goes into the profile by name, and the name
    // lookup stops at row 5.
    EXPECT_EQ(*byDefault->idolIds, (std::vector<std::int32_t>{5})) << "default idol 7 shares row 5's name";

    LoadAll({});
    EXPECT_TRUE(ProfileIdolNames::GetDefault()->idolIds->empty());
}

} // namespace
