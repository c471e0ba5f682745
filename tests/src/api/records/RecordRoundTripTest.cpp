// Every record type against a fixture body of its family that uses every JSON key: the keys match
// the record's fields exactly, values come back as they went in, and a second pass is identical.

#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "api/records/AccountRecords.h"
#include "api/records/CollectionRecords.h"
#include "api/records/CommonMaterialRecords.h"
#include "api/records/DesignRecords.h"
#include "api/records/ExchangeRecords.h"
#include "api/records/FrameworkRecords.h"
#include "api/records/IdolMasterRecords.h"
#include "api/records/IdolMaterialRecords.h"
#include "api/records/MessageMasterRecords.h"
#include "api/records/MissionRecords.h"
#include "api/records/MycardRecords.h"
#include "api/records/OnlineExchangeRecords.h"
#include "api/records/ProfileRecords.h"

using namespace Quor::Model::Data;

namespace {

// One row of the test table. The record type is erased behind the check function, so records of
// unrelated C++ types can sit in one vector and be walked by the same loop.
struct RecordCase {
    std::string name;
    std::vector<std::string> keys;      // keyed members in declaration order
    // Also holds members without a JSON key, which the writer emits under their member name, so
    // this list can be longer than keys.
    std::vector<std::string> writtenAs; // every key the writer emits, in order
    std::function<void(const nlohmann::json& fixture)> check;
};

// Builds the row for record type R from the descriptors that R::Fields() returns as a tuple. Both
// key lists are therefore taken from the record itself, and fixtures supply the independent side
// of the comparison.
template <class R>
RecordCase Case() {
    RecordCase c{std::string(R::Name), {}, {}, {}};
    std::apply(
        [&](const auto&... field) {
            auto one = [&](const auto& f) {
                // Whether a descriptor has a key member is decided at compile time for its type. A
                // keyed member goes into both lists, an unkeyed one into writtenAs alone.
                if constexpr (requires { f.key; }) {
                    c.keys.emplace_back(f.key);
                    c.writtenAs.emplace_back(f.key);
                } else {
                    c.writtenAs.emplace_back(f.name);
                }
            };
            (one(field), ...);
        },
        R::Fields());
    // The lists are captured by value because the function is stored in the row and runs long
    // after this local row is gone.
    c.check = [keys = c.keys, writtenAs = c.writtenAs](const nlohmann::json& fixture) {
        auto record = R::FromJson(fixture.dump());
        // A failed ASSERT leaves this lambda, not the test that called it, so the remaining
        // records are still checked.
        ASSERT_TRUE(record);
        std::string text = record->ToJson();
        // ordered_json keeps keys in the order they were written. Plain nlohmann::json sorts them,
        // and the order check below would then say nothing about the writer.
        auto written = nlohmann::ordered_json::parse(text);
        std::vector<std::string> order;
        for (auto it = written.begin(); it != written.end(); ++it) order.push_back(it.key());
        EXPECT_EQ(order, writtenAs) << text;
        // Unkeyed names are left out here, as the fixture has no value for them. The at() call
        // relies on the caller having matched the key sets first, since it throws on a missing
        // key.
        for (const auto& key : keys) {
            const auto& in = fixture.at(key);
            // Despite its name this also admits flat arrays: 5, [1,2] and [] are compared, while
            // {"a":1} and [{"a":1}] are not. Nested records may be written with unkeyed names that
            // the fixture lacks, so direct equality would not fit them.
            bool scalar =
                !in.is_structured() ||
                (in.is_array() && std::none_of(in.begin(), in.end(), [](const auto& e) { return e.is_structured(); }));
            if (scalar) {
                // Dumping and parsing again turns the ordered_json value into plain json, so that
                // both sides of the comparison have the same type.
                EXPECT_EQ(nlohmann::json::parse(written.at(key).dump()), in) << key << " in " << text;
            }
        }
        // The second read starts from the written text, which may carry unkeyed names too, so the
        // reader has to get past those. Nested records, skipped above, are covered here through
        // equality and identical text.
        auto again = R::FromJson(text);
        ASSERT_TRUE(again);
        EXPECT_TRUE(again->Equals(record));
        EXPECT_EQ(again->ToJson(), text);
        auto clone = record->Clone();
        EXPECT_TRUE(clone->Equals(record));
        EXPECT_EQ(clone->ToString(), record->ToString());
        // Searching backwards from position 0 can match only at the start, so the result is 0 for
        // a proper prefix and npos otherwise.
        EXPECT_EQ(record->ToString().rfind("class " + std::string(R::Name) + " {\n", 0), 0u);
    };
    return c;
}

// Pairs a fixture file name with the rows for the records it holds; both tests below walk this
// table. A new record needs a row here, a body in the family's fixture, an entry in keys.json and
// a higher total in the last test.
const std::vector<std::pair<std::string, std::vector<RecordCase>>>& Families() {
    // Built once, on the first call, and then shared by reference.
    static const std::vector<std::pair<std::string, std::vector<RecordCase>>> families{
        {"account.json",
         {Case<AccessTokenData>(),
          Case<RukanLinkageData>(),
          Case<DeviceInfoData>(),
          Case<DeviceRegisterInfoData>(),
          Case<DeviceRegisterResponseData>(),
          Case<ErrorData>(),
          Case<ExistsData>(),
          Case<PellumConsentInfoData>(),
          Case<PellumConsentInfosData>(),
          Case<PellumTermData>(),
          Case<PellumTermsData>(),
          Case<HomeInformationData>(),
          Case<HomeInformationOnlineExchangeData>(),
          Case<HomeInformationMissionData>(),
          Case<SystemDataData>(),
          Case<SystemEnvData>(),
          Case<UserInfoData>(),
          Case<UserRegisterInfoData>(),
          Case<VersionInfoData>(),
          Case<VersionsData>()}},
        {"profile.json",
         {Case<SnsAccountData>(), Case<ProfileInfoData>(), Case<NumberedProfileInfoData>(), Case<ProfileListData>(),
          Case<ProfileUpdateInfoData>()}},
        {"idol_master.json",
         {Case<IdolsData>(), Case<GameTitlesData>(), Case<GroupData>(), Case<BrandData>(), Case<CategoryData>(),
          Case<IdolsContentData>(), Case<GameTitlesContentData>(), Case<GroupContentData>(), Case<BrandContentData>(),
          Case<CategoryContentData>()}},
        {"mycard.json",
         {Case<MycardInfoData>(), Case<MycardListData>(), Case<MycardCompactInfoData>(), Case<MycardCompactListData>(),
          Case<MycardRegisterInfoData>(), Case<MycardCreationInfoData>(), Case<MycardCorvContentDataData>(),
          Case<MycardGeneralContentDataData>(), Case<MycardRegisterResponseData>(), Case<MycardUpdateInfoData>(),
          Case<CardCountData>(), Case<CardIdsData>(), Case<CardFavoritesRequestData>(), Case<CardDownloadUrlData>(),
          Case<OperationIdsData>()}},
        {"collection.json",
         {Case<CollectionInfoData>(), Case<CollectionListData>(), Case<CollectionCompactInfoData>(),
          Case<CollectionCompactListData>(), Case<CollectionUpdateInfoData>(), Case<CardInfoData>(),
          Case<CardListData>()}},
        {"design.json",
         {Case<DesignInfoData>(), Case<DesignListData>(), Case<DesignRegisterInfoData>(),
          Case<DesignRegisterResponseData>()}},
        {"exchange.json",
         {Case<ExchangeSelectRequestData>(), Case<ExchangeAutoSelectRequestData>(), Case<ExchangeSelectResponseData>(),
          Case<ExchangeSendRequestData>(), Case<ExchangeReceiveResponseData>(), Case<ExchangeCompoleteRequestData>(),
          Case<GpsInfoData>(), Case<GpsDetailData>(), Case<GpsListData>()}},
        {"online_exchange.json",
         {Case<OnlineExchangeSelectRequestData>(), Case<OnlineExchangeSelectResponseData>(),
          Case<OnlineExchangeSendRequestData>(), Case<OnlineExchangeCardListData>(), Case<OnlineExchangeCardInfoData>(),
          Case<OnlineExchangeAcceptCheckRequestData>(), Case<OnlineExchangeAcceptRequestData>(),
          Case<OnlineExchangeInfoData>(), Case<OnlineExchangeArrivalsData>(), Case<OnlineExchangeCompleteRequestData>(),
          Case<OnlineExchangeDeleteInfoData>(), Case<OnlineExchangeDeleteListData>()}},
        {"mission.json",
         {Case<MissionFulfillRequestData>(), Case<MissionInfoData>(), Case<MissionListData>(),
          Case<MissionRewardIdsData>(), Case<DownloadUrlData>(), Case<ResourceUrlData>(), Case<ResourceUrlsData>()}},
        {"message_master.json",
         {Case<ErrorMessagesData>(), Case<TweetData>(), Case<MissionRewardData>(), Case<ErrorMessagesContentData>(),
          Case<TweetContentData>(), Case<MissionRewardContentData>()}},
        {"idol_material.json",
         {Case<SozaiIdolBgOnData>(), Case<SozaiIdolBgOffData>(), Case<SozaiSignData>(), Case<SozaiLogoData>(),
          Case<SozaiIdolBgOnContentData>(), Case<SozaiIdolBgOffContentData>(), Case<SozaiSignContentData>(),
          Case<SozaiLogoContentData>()}},
        {"common_material.json",
         {Case<SozaiShapeData>(), Case<SozaiFrameData>(), Case<SozaiBgData>(), Case<SozaiIconData>(),
          Case<UserIconData>(), Case<IdolIconData>(), Case<SozaiShapeContentData>(), Case<SozaiFrameContentData>(),
          Case<SozaiBgContentData>(), Case<SozaiIconContentData>(), Case<UserIconContentData>(),
          Case<IdolIconContentData>()}},
        {"framework.json", {Case<FrameworkData>(), Case<FrameworkContentData>()}},
    };
    return families;
}

// The path starts at QUOR_SOURCE_DIR, so the working directory does not matter. A file that cannot
// be opened yields empty text, on which parse throws, and the test fails instead of running with
// no data.
nlohmann::json LoadFixture(const std::string& file) {
    std::ifstream in(std::string(QUOR_SOURCE_DIR) + "/tests/src/api/records/fixtures/" + file);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

} // namespace

// fixtures/keys.json lists the keys each record is documented with; "*" stands for the eight
// sub-brand flags of the idol and game-title rows, named as the server names them.
TEST(RecordRoundTrip, EveryRecordHasItsDocumentedKeysInOrder) {
    const auto documented = LoadFixture("keys.json");
    std::size_t checked = 0;
    for (const auto& [file, cases] : Families()) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            // Guards the at() call below, which would throw for an unknown name.
            ASSERT_TRUE(documented.contains(c.name)) << "no documented keys";
            std::vector<std::string> expected;
            for (const auto& key : documented.at(c.name)) {
                // The wildcard copies eight keys from the record itself, so it checks their place
                // and number but not their spelling. After two ordinary keys, for example,
                // positions 2 to 9 are copied.
                if (key == "*") {
                    const std::size_t at = expected.size();
                    // If the record runs out of keys, a placeholder is added in place of reading
                    // past the end, and the comparison below then fails with a readable text.
                    for (int flag = 0; flag < 8; ++flag)
                        expected.push_back(at + flag < c.keys.size() ? c.keys[at + flag] : "(sub-brand flag)");
                } else {
                    expected.push_back(key.get<std::string>());
                }
            }
            EXPECT_EQ(c.keys, expected);
            ++checked;
        }
    }
    // One entry of keys.json is not counted as a record, hence the minus one. Together with the
    // lookup above, this catches a documented record that has no row.
    EXPECT_EQ(checked, documented.size() - 1); // every documented record has a case
}

TEST(RecordRoundTrip, EveryRecordOfEveryFamilyMatchesItsFixture) {
    size_t records = 0;
    for (const auto& [file, cases] : Families()) {
        SCOPED_TRACE(file);
        auto fixture = LoadFixture(file);
        // Collects the names that have a row, for the reverse check after the loop.
        std::set<std::string> named;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            named.insert(c.name);
            ASSERT_TRUE(fixture.contains(c.name)) << "no fixture body";
            const auto& body = fixture.at(c.name);
            std::set<std::string> fixtureKeys, recordKeys(c.keys.begin(), c.keys.end());
            for (auto it = body.begin(); it != body.end(); ++it) fixtureKeys.insert(it.key());
            // Sets ignore order here; the order of keys is the business of the test above.
            EXPECT_EQ(fixtureKeys, recordKeys) << "JSON keys of the record and of its fixture differ";
            // A set drops duplicates, so a smaller size than the list reveals a repeated key.
            EXPECT_EQ(recordKeys.size(), c.keys.size()) << "a key appears twice";
            // With differing key sets the check would throw on a missing key, so it is skipped and
            // the mismatch above stands as the failure.
            if (fixtureKeys == recordKeys) c.check(body);
            ++records;
        }
        for (auto it = fixture.begin(); it != fixture.end(); ++it)
            EXPECT_TRUE(named.count(it.key())) << it.key() << " has a fixture but no case";
    }
    // A fixed total notices a row that vanished together with its fixture body, which the two-way
    // name checks cannot see.
    EXPECT_EQ(records, 117u);
}
