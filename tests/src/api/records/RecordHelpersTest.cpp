// The hand-written members that some records add to the shared shape.

#include "api/records/IdolMasterRecords.h"
#include "api/records/RecordHooks.h"
#include "core/ProcessState.h"
#include <gtest/gtest.h>

#include "api/records/AccountRecords.h"
#include "api/records/DesignRecords.h"
#include "api/records/FrameworkRecords.h"
#include "api/records/IdolMaterialRecords.h"
#include "api/records/MessageMasterRecords.h"
#include "api/records/MycardRecords.h"
#include "api/records/OnlineExchangeRecords.h"
#include "api/records/ProfileRecords.h"

using namespace Quor::Model::Data;

namespace {

using Entries = std::vector<std::pair<std::int32_t, std::string>>;

// Makes a new object for each pair, so the tests can later tell by pointer whether a method copied
// an entry or passed it on.
RecordList<SnsAccountData> Sns(const Entries& entries) {
    std::vector<std::shared_ptr<SnsAccountData>> list;
    for (const auto& [kind, account] : entries) {
        auto e = std::make_shared<SnsAccountData>();
        e->typeId = kind;
        e->account = account;
        list.push_back(e);
    }
    return RecordList<SnsAccountData>(std::move(list));
}

// Turns a list back into pairs for comparison. A null account is written as a marker so that it
// cannot pass for an empty one. The list itself must not be null, because it is dereferenced.
Entries Flatten(const RecordList<SnsAccountData>& sns) {
    Entries out;
    for (const auto& e : *sns) out.emplace_back(e->typeId, e->account.value_or("<null>"));
    return out;
}

} // namespace

// No code is both unauthorized and conflict, and 0 and 5030002 are neither.
TEST(RecordHelpers, ErrorCodes) {
    const struct {
        std::int32_t code;
        bool unauthorized, conflict;
    } cases[] = {{4010001, true, false}, {4090001, false, true}, {0, false, false}, {5030002, false, false}};
    for (const auto& c : cases) {
        ErrorData error;
        error.code = c.code;
        EXPECT_EQ(error.IsUnauthorized(), c.unauthorized) << c.code;
        EXPECT_EQ(error.IsConflict(), c.conflict) << c.code;
    }
}

TEST(RecordHelpers, OperationIdsEqualityDecidesReloads) {
    // An absent argument leaves operationIds unset, which is a different state from an empty list.
    auto ids = [](std::optional<std::vector<Text>> list) {
        auto r = std::make_shared<OperationIdsData>();
        if (list) r->operationIds = TextList(*list);
        return r;
    };
    using L = std::vector<Text>;
    // Equality is strict: order, letter case and length count, and an absent list differs from an
    // empty one. Null elements in the same place are equal.
    const struct {
        std::optional<L> a, b;
        bool equal;
    } cases[] = {
        {std::nullopt, std::nullopt, true},
        {std::nullopt, L{}, false},
        {L{"x", "y"}, L{"y", "x"}, false},
        {L{"a"}, L{"A"}, false},
        {L{"a", std::nullopt}, L{"a", std::nullopt}, true},
        {L{"a"}, L{"a", "b"}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(ids(c.a)->Equals(ids(c.b)), c.equal);
    auto cached = std::shared_ptr<OperationIdsData>();
    EXPECT_FALSE(ids(L{"a"})->Equals(cached)) << "nothing cached yet: a change";
}

TEST(RecordHelpers, FullSnsDataHasOneEntryPerShownKind) {
    ProfileInfoData profile;
    profile.sns = Sns({{3, "A"}, {3, "B"}, {6, "C"}});
    auto full = profile.GetFullSNSData();
    // The result follows a fixed order in which kind 3 comes after 5. The first of two entries of
    // a kind wins, so "A" stays and "B" goes. Kind 6 is not among the shown kinds, so "C" is
    // dropped, and kinds without an entry get an empty account.
    EXPECT_EQ(Flatten(full->sns), (Entries{{1, ""}, {2, ""}, {4, ""}, {5, ""}, {3, "A"}, {7, ""}, {8, ""}, {9, ""}}));
    EXPECT_EQ(profile.sns->size(), 3u) << "the source is left alone";

    // A profile without any list still yields all eight entries, each with an empty account.
    ProfileInfoData bare;
    EXPECT_EQ(Flatten(bare.GetFullSNSData()->sns),
              (Entries{{1, ""}, {2, ""}, {4, ""}, {5, ""}, {3, ""}, {7, ""}, {8, ""}, {9, ""}}));
}

TEST(RecordHelpers, ProfileWithOptionsKeepsTheGivenKinds) {
    ProfileInfoData profile;
    EXPECT_TRUE(profile.CreateProfileWithOptions({})->sns->empty()) << "an absent list becomes an empty one";
    profile.sns = Sns({{1, "t"}, {4, "o"}, {2, "a"}});
    const DetailProfileType kinds[] = {DetailProfileType::Tarvo, DetailProfileType::Twitter};
    // The kinds act as a set: they are asked for as 2 and 1, yet the result has 1 before 2. Kind 4
    // was not asked for and is left out.
    EXPECT_EQ(Flatten(profile.CreateProfileWithOptions(kinds)->sns), (Entries{{1, "t"}, {2, "a"}}));
    EXPECT_TRUE(profile.CreateProfileWithOptions({})->sns->empty());
}

TEST(RecordHelpers, DownloadedDesignEntriesTakeTheUsersAccounts) {
    // In the first row entry 4 finds the user's own kind 4 and takes "P". Entry 1 has no match, so
    // it takes over the remaining own entry, kind included, and becomes 2 with "Q". Nothing is
    // left for entry 7, which drops out. In the second row the user has no accounts, so entries 1
    // and 4 show a label as placeholder and the empty entry 7 drops out again.
    const struct {
        Entries design, own;
        Entries result;
    } cases[] = {
        {{{1, "D"}, {4, "E"}, {7, ""}}, {{4, "P"}, {2, "Q"}}, {{2, "Q"}, {4, "P"}}},
        {{{1, "D"}, {4, "E"}, {7, ""}}, {}, {{1, "Twitterアカウント"}, {4, "ゲームID"}}},
        // the later own entry of a kind wins; the earlier one is the one removed, so the later
        // one also fills the entry that no own kind matches
        {{{2, "x"}, {3, "y"}}, {{3, "k"}, {3, "l"}}, {{3, "l"}, {3, "l"}}},
    };
    for (const auto& c : cases) {
        // Built anew for each row because the call writes into the design's entries: in the first
        // row the object that held kind 1 holds kind 2 afterwards.
        auto design = std::make_shared<ProfileInfoData>();
        design->sns = Sns(c.design);
        ProfileInfoData own;
        own.producerName = "Me";
        own.sns = Sns(c.own);
        auto result = own.CreateProfleAndReplaceDefaultOptionProfileIfNeed(design);
        EXPECT_EQ(Flatten(result->sns), c.result);
        EXPECT_EQ(result->producerName, "Me");
        EXPECT_EQ((*result->sns)[0].get(), (*design->sns)[0].get()) << "the design's own entry objects";
    }

    // The design's own comment text is never taken over. If the design has a comment and the
    // user's is empty, a prompt to enter one appears; if the design's is empty, a null comment
    // becomes an empty one; a comment of the user's own stays.
    const struct {
        Text own, design, result;
    } comments[] = {{"", "design", "コメントを入力してください"}, {std::nullopt, "", ""}, {"mine", "design", "mine"}};
    for (const auto& c : comments) {
        auto design = std::make_shared<ProfileInfoData>();
        design->comment = c.design;
        ProfileInfoData own;
        own.comment = c.own;
        EXPECT_EQ(own.CreateProfleAndReplaceDefaultOptionProfileIfNeed(design)->comment, c.result);
    }
    EXPECT_THROW(ProfileInfoData().CreateProfleAndReplaceDefaultOptionProfileIfNeed(nullptr), std::invalid_argument);
}

TEST(RecordHelpers, EmptyAndUpdateProfiles) {
    auto empty = ProfileInfoData::GetEmptyData();
    // In the empty profile every text is "" and every list is []. The update record further down
    // writes null for fields that were not set.
    EXPECT_EQ(empty->ToJson(), R"({"producer_name":"","office_name":"","idol_ids":[],"sns":[],"comment":"",)"
                               R"("OfficeName":"","ProducerName":"","IdolNames":[]})");

    ProfileInfoData profile;
    profile.officeName = "O";
    profile.sns = Sns({{1, "t"}});
    auto update = profile.GetProfileUpdateInfoData();
    EXPECT_EQ(update->ToJson(), R"({"office_name":"O","producer_name":null,"idol_ids":null,)"
                                R"("sns":[{"type_id":1,"account":"t","detailProfileType":1}],"comment":null})");
    // The list is new but its entries are shared. Adding to one list leaves the other alone, while
    // changing an entry shows in both.
    EXPECT_NE(update->sns.get(), profile.sns.get());
    EXPECT_EQ((*update->sns)[0].get(), (*profile.sns)[0].get());
}

TEST(RecordHelpers, IdolNamesAndTheExchangeMarkComeFromTheLinkedStores) {
    Quor::Core::ProcessState::ResetForTests();
    ProfileInfoData profile;
    profile.idolIds = IntList{5, 3};
    EXPECT_TRUE(profile.IdolNames().empty()) << "no master data: no names";
    auto& hooks = RecordHooks::hooks();
    hooks.idolRows = [] {
        auto rows = std::make_shared<std::vector<std::shared_ptr<IdolsData>>>();
        // The rows are in ascending order and hold 7, which the profile lacks. The names must
        // follow the profile's order, 5 then 3, and leave 7 out.
        for (std::int32_t id : {3, 5, 7}) {
            auto row = std::make_shared<IdolsData>();
            row->id = id;
            row->idolNameFull = "idol" + std::to_string(id);
            rows->push_back(row);
        }
        return RecordHooks::IdolRows(rows);
    };
    // The same profile gave no names before the hook was set, so the names are looked up on each
    // use and an empty result is not remembered.
    EXPECT_NE(profile.ToJson().find(R"("IdolNames":["idol5","idol3"])"), std::string::npos);

    MycardInfoData card;
    card.id = "mine";
    // Without a hook the mark is false. It is worked out on each call, so the same card turns true
    // as soon as the hook is there.
    EXPECT_FALSE(card.usageExchange());
    hooks.isExchangeCard = [](const MycardInfoData& c) { return c.id == "mine"; };
    EXPECT_TRUE(card.usageExchange());
    EXPECT_NE(card.ToJson().find(R"("Id":"mine","usageExchange":true})"), std::string::npos);
    // The hooks are shared by the whole process. Left in place, they would give idol names and
    // exchange marks to tests that run later.
    Quor::Core::ProcessState::ResetForTests();
}

// Kinds without a label give an empty string and do not throw, negative and large numbers
// included. Kind 6 does have a label, although GetFullSNSData leaves it out.
TEST(RecordHelpers, AccountLabels) {
    const std::pair<std::int32_t, bool> cases[] = {{0, false},  {1000, false}, {1010, false}, {10, false},
                                                   {-1, false}, {2, true},     {6, true},     {9, true}};
    EXPECT_EQ(SnsAccountDataHelper::GetName(DetailProfileType::Twitter), "Twitter");
    for (auto [kind, labelled] : cases) EXPECT_EQ(!SnsAccountDataHelper::GetName(kind).empty(), labelled) << kind;
}

TEST(RecordHelpers, LikeCountTextAndTemplateFileNames) {
    // Eight digits is the limit: 99999999 is still written out, and from 100000000 on the text
    // stays at 99999999+. Zero and negative counts are written as they are.
    const std::pair<std::int32_t, const char*> likes[] = {
        {99999999, "99999999"}, {100000000, "99999999+"}, {0, "0"}, {-5, "-5"}, {2147483647, "99999999+"}};
    for (auto [count, text] : likes) {
        DesignInfoData design;
        design.likeCount = count;
        EXPECT_EQ(design.likeCountString(), text);
    }

    // The type is padded to three digits and the id to six. These are minimum widths, so 1234 and
    // 1234567 are not cut, and a minus sign does not count: -5 becomes -005. The lowest int is
    // written as a subtraction because 2147483648 does not fit in an int.
    const struct {
        std::int32_t type, id;
        const char* name;
    } names[] = {{2, 15, "template_002_000015"},    {1, 1, "template_001_000001"},
                 {0, 0, "template_000_000000"},     {1234, 1234567, "template_1234_1234567"},
                 {-5, -7, "template_-005_-000007"}, {-2147483647 - 1, 1, "template_-2147483648_000001"}};
    for (const auto& c : names) {
        FrameworkData row;
        row.type = c.type;
        row.id = c.id;
        EXPECT_EQ(row.GetTemplateFileName(), c.name);
    }
}

TEST(RecordHelpers, IntegerCodedKindsPassAnyNumberThrough) {
    OnlineExchangeCardInfoData request;
    // The kind is a plain cast of the stored number with no range check, and the JSON writes the
    // number, not a name. The date in the expected text is the default of a sent_at that was never
    // set.
    request.exchangeStatus = 3;
    EXPECT_EQ(static_cast<int>(request.exchangeStatusType()), 3);
    EXPECT_NE(request.ToJson().find(R"("sent_at":"0001-01-01T00:00:00","exchangeStatusType":3})"), std::string::npos);

    MissionRewardData reward;
    reward.rewardType = 2;
    EXPECT_EQ(reward.wrapRewardType(), MissionRewardData::RewardType::Background);
    EXPECT_EQ(reward.ToJson(), R"({"id":0,"reward_type":2,"item_id":0,"wrapRewardType":2})");

    // The helper value comes from type, which is 2 here. The conflicting materialType of 1 in the
    // input has no effect.
    auto illustration = SozaiIdolBgOffData::FromJson(R"({"type":2,"materialType":1})");
    EXPECT_EQ(illustration->materialType(), SozaiIdolBgOffData::Type::StandingChara)
        << "the reader skips the helper key";

    PellumTermData term;
    term.consentType = 2;
    EXPECT_EQ(term.consentTypeEnum(), PellumTermData::Type::Analysis);
}
