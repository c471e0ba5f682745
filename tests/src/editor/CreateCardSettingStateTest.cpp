// The card set-up state against the landed idol registry and master data: the derived idol and
// illustration, orientation and sides, switched-off accounts, framework comments, and a
// two-sided framework whose illustration change reaches side A only, and the account icons of a
// downloaded design's game-ID placeholders.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "src/card/records/CardSetUpFixture.h"

#include "card/records/NameCardData.h"
#include "editor/tools/CreateCardSettingState.h"

namespace {

using Quor::CreateCardSettingState;
using Quor::Model::Data::DetailProfileType;
using Quor::Model::Data::NameCardData;
using Quor::Model::Data::ProfileInfoData;
using Quor::Model::Data::SnsAccountData;
using Data = Quor::Model::Data::NameCardObjectSerializeData::Data;

// The kind is stored as its number in typeId, so accounts of one kind compare equal there whatever
// their text is.
std::shared_ptr<SnsAccountData> Account(DetailProfileType kind, std::string text) {
    auto account = std::make_shared<SnsAccountData>();
    account->typeId = static_cast<std::int32_t>(kind);
    account->account = std::move(text);
    return account;
}

// The state under test is one shared instance, so whatever a test writes would reach the next one.
// SetUp and TearDown both reset it, and each test then builds its own cards and profiles on top.
class CreateCardSettingStateTest : public QuorTest::CardSetUpFixture {
protected:
    // The tables are loaded before the reset, so what the state derives afterwards comes from
    // these rows. Landscape has to be set by hand because Reset keeps the orientation; without
    // that line a test ending in portrait would change the start of the next.
    void SetUp() override {
        // Idol 2 comes first by order; its SD character is not for automatic design.
        LoadMaterials({{"idols", R"([{"id":1,"idol_name_full":"天海 春","order":2},
                                    {"id":2,"idol_name_full":"如月 千","order":1}])"},
                       {"sozai_idol_bg_on", R"([{"id":1,"idol_id":1,"scale":50,"file_name":"a.png"},
                                               {"id":2,"idol_id":2,"scale":50,"file_name":"b.png"}])"},
                       {"sozai_idol_bg_off", R"([{"id":3,"idol_id":2,"type":3,"scale":40,"file_name":"c.png"}])"}});
        // Each key joins its table and row id: row 3 of sozai_idol_bg_off is key_IdolBgOff_3. The
        // 300 x 200 size matches the texture size written into the records by Illustration.
        for (const char* key : {"key_IdolBgOn_1", "key_IdolBgOn_2", "key_IdolBgOff_3"}) StoreFullImage(key, 300, 200);
        State().Reset();
        State().landscape = true;
        State().bothSides = false;
    }
    void TearDown() override { State().Reset(); }

    static CreateCardSettingState& State() { return CreateCardSettingState::Instance(); }

    // An illustration shown at half its texture size: 150 x 100 for a 300 x 200 image. The
    // reference key tells the objects of a card apart.
    static std::shared_ptr<Record> Illustration(const std::string& key, std::int64_t refKey) {
        auto record = std::make_shared<Record>();
        record->sizeDelta = {150, 100};
        record->dataArray = {Data::Create("type", "IdolMaterialObject"), Data::Create("object_ref_key", refKey),
                             Data::Create("idol_material_key", key), Data::Create("texture_width", 300),
                             Data::Create("texture_height", 200)};
        return record;
    }
    // The text starts empty, so whatever a test later reads from it was filled in from the
    // profile. Tag 1 is the one that receives the producer name.
    static std::shared_ptr<Record> ProducerText(std::int64_t refKey) {
        auto record = std::make_shared<Record>();
        record->dataArray = {Data::Create("type", "TextObject"), Data::Create("text_profile_tag", 1),
                             Data::Create("text_string", ""), Data::Create("object_ref_key", refKey)};
        return record;
    }
    // A card of that size (cm) with the records on side A and, stored as texts, side B.
    static std::shared_ptr<NameCardData> Card(double width, double height, std::vector<std::shared_ptr<Record>> sideA,
                                              std::vector<std::shared_ptr<Record>> sideB = {}) {
        // The records go in as JSON, so the card holds objects parsed from those texts and not the
        // ones the caller passed. Tests therefore read results back through the card's layout. An
        // empty side B makes a one-sided card.
        auto card = std::make_shared<NameCardData>();
        auto& layout = *card->nameCardSerializeData;
        layout.width = width;
        layout.height = height;
        std::vector<std::string> textsA, textsB;
        for (const auto& r : sideA) textsA.push_back(r->ToJson());
        for (const auto& r : sideB) textsB.push_back(r->ToJson());
        layout.ApplySideADataArr(textsA);
        layout.ApplySideBDataArr(textsB);
        layout.hasBothSides = !sideB.empty();
        return card;
    }
    static std::string KeyOf(const std::shared_ptr<Record>& record) {
        return record->GetStringValue("idol_material_key", "");
    }
    // The fallback is "?" and not an empty string, so a record without the entry differs from one
    // whose text is empty.
    static std::string TextOf(const std::shared_ptr<Record>& record) {
        return record->GetStringValue("text_string", "?");
    }
};

// The first read settles the idol and the illustration, and the later steps depend on that: the
// reads before selectingIdolId(1) are part of the set-up, not just checks.
TEST_F(CreateCardSettingStateTest, IdolAndIllustrationAreDerivedOnFirstRead) {
    EXPECT_EQ(State().selectingIdolId(), 2) << "the first idol of the sorted list";
    // Idol 2 owns two rows, 2 in the "on" table and 3 in the "off" table; only the first may be
    // picked automatically.
    EXPECT_EQ(State().selectingIdolMaterial(), "key_IdolBgOn_2") << "its SD character is skipped";
    EXPECT_EQ(State().GetSelectIdolName(), "如月 千");
    State().selectingIdolId(1);
    EXPECT_EQ(State().selectingIdolMaterial(), "key_IdolBgOn_2") << "a chosen illustration is kept";
    ASSERT_TRUE(State().profile()->idolIds);
    EXPECT_EQ(State().profile()->idolIds->front(), 1) << "the profile's first idol follows";
    // The two getters differ here on purpose: selectingIdolMaterial still gives the illustration
    // settled for idol 2, while GetIdolMaterial gives the one of idol 1, now chosen.
    EXPECT_EQ(State().GetIdolMaterial(), "key_IdolBgOn_1");

    // A profile without idols takes the id at the front.
    auto bare = ProfileInfoData::GetEmptyData();
    // The state keeps this very object, which is why the id set through the state can be read from
    // bare afterwards.
    State().profile(bare);
    State().selectingIdolId(2);
    EXPECT_EQ(*bare->idolIds, std::vector<std::int32_t>{2});

    // Idol 1 would have been a wrong answer left from above; after the reset both values are
    // derived again from the tables.
    State().Reset();
    EXPECT_EQ(State().selectingIdolId(), 2);
    EXPECT_EQ(State().selectingIdolMaterial(), "key_IdolBgOn_2");
}

// With empty tables, -1 and the empty string stand for "no choice". Saving a card in that
// condition must not overwrite its illustration with the empty key.
TEST_F(CreateCardSettingStateTest, WithoutIdolRowsNothingIsChosen) {
    LoadMaterials({});
    State().Reset();
    EXPECT_EQ(State().selectingIdolId(), -1);
    EXPECT_EQ(State().selectingIdolMaterial(), "");
    auto card = Card(9.9, 6.3, {Illustration("key_IdolBgOn_1", 5)});
    State().SaveNameCard(card);
    EXPECT_EQ(KeyOf(card->nameCardSerializeData->sideAObjectsData().front()), "key_IdolBgOn_1")
        << "the template's illustration stays";
}

TEST_F(CreateCardSettingStateTest, OrientationIsTakenFromTheFirstCardAndKeptByReset) {
    // A null card is ignored and leaves the state without a card.
    State().SaveNameCard(nullptr);
    EXPECT_FALSE(State().nameCardData());
    // 6.3 is less than 9.9, so this first card turns the landscape flag from SetUp to false.
    auto portrait = Card(6.3, 9.9, {});
    State().SaveNameCard(portrait);
    EXPECT_FALSE(State().landscape);
    EXPECT_EQ(State().nameCardData(), portrait);

    // Later cards give their layout (the record itself) to the held card, which keeps portrait.
    auto landscape = Card(9.9, 6.3, {}, {ProducerText(9)});
    // The pointer is taken before the save so that the later checks can see both that the held
    // card received this same layout and that it was changed in place: 9.9 x 6.3 has become taller
    // than wide.
    auto layout = landscape->nameCardSerializeData;
    State().SaveNameCard(landscape);
    EXPECT_EQ(State().nameCardData(), portrait);
    EXPECT_EQ(portrait->nameCardSerializeData, layout) << "shared, not copied";
    EXPECT_LT(layout->width, layout->height);
    // The producer text on side B made Card set this flag to true; the save brought it down to the
    // state's bothSides, which is false.
    EXPECT_FALSE(layout->hasBothSides) << "sides stay as the state has them";

    State().Reset();
    EXPECT_FALSE(State().landscape) << "Reset keeps the orientation";
    EXPECT_FALSE(State().nameCardData());
    // The orientation is still portrait here, so a true value can only come from this card: the
    // first after a reset decides again.
    State().SaveNameCard(Card(0, 0, {})); // a stored 0 reads as 9.9 x 6.3
    EXPECT_TRUE(State().landscape) << "the next flow's first card sets it again";
}

// Accounts are filtered by kind, not by entry. The switched-off account "other" equals neither
// "111" nor "222", yet both go because they share its kind, leaving one of three.
TEST_F(CreateCardSettingStateTest, SwitchedOffAccountsDropTheirWholeKind) {
    auto profile = ProfileInfoData::GetDefault();
    profile->sns = {Account(DetailProfileType::Twitter, "quor_p"), Account(DetailProfileType::Tarvo, "111"),
                    Account(DetailProfileType::Tarvo, "222")};
    State().profile(profile);
    EXPECT_EQ(State().GetSelectProfile(), profile) << "nothing switched off: the profile itself";
    State().unselectedOpProfiles()->push_back(Account(DetailProfileType::Tarvo, "other"));
    auto selected = State().GetSelectProfile();
    // A different object must come back once something is filtered out; dropping entries in the
    // profile itself would lose them for good.
    ASSERT_NE(selected, profile);
    ASSERT_EQ(selected->sns->size(), 1u);
    EXPECT_EQ(selected->sns->front()->typeId, static_cast<int>(DetailProfileType::Twitter));
    EXPECT_EQ(profile->sns->size(), 3u) << "the state's profile keeps every entry";
}

TEST_F(CreateCardSettingStateTest, FrameworkCommentsFollowOnlyWhileUntouched) {
    // Each call builds a new card with its own profile, so no comment is carried from one
    // framework to the next by sharing.
    auto framework = [](const char* comment) {
        auto card = Card(9.9, 6.3, {});
        card->profile = ProfileInfoData::GetEmptyData();
        card->profile->comment = comment;
        return card;
    };
    // A card is held before any framework arrives, and its comment is emptied so that the first
    // framework's comment may fill it.
    State().SaveNameCard(Card(9.9, 6.3, {}));
    State().profile()->comment = "";
    auto first = framework("一つ目");
    State().SetFramework(first);
    EXPECT_EQ(State().profile()->comment.value_or(""), "一つ目");
    EXPECT_EQ(State().currentFramework(), first) << "the original is kept";
    // These are pointer comparisons: the held card works on a separate layout, so editing it
    // cannot alter the framework.
    EXPECT_NE(State().nameCardData()->nameCardSerializeData, first->nameCardSerializeData) << "a copy went in";
    // The comment now in the profile is exactly what the previous framework put there, so it
    // counts as untouched and may be replaced. The typed one below matches no framework's comment
    // and stays.
    State().SetFramework(framework("二つ目"));
    EXPECT_EQ(State().profile()->comment.value_or(""), "二つ目") << "a framework's comment follows the next";
    State().profile()->comment = "自分で書いた";
    State().SetFramework(framework("三つ目"));
    EXPECT_EQ(State().profile()->comment.value_or(""), "自分で書いた") << "a typed comment stays";
}

TEST_F(CreateCardSettingStateTest, TwoSidedFrameworkTakesTheIllustrationOnSideAOnly) {
    // Saving this portrait card sets landscape to false, so the two flags have to be written after
    // it, not before.
    State().SaveNameCard(Card(6.3, 9.9, {}));
    State().landscape = true;
    State().bothSides = true;
    // The choice is illustration 1 while both sides of the framework carry 2, so a replaced key
    // can be told from a kept one on either side.
    State().selectingIdolId(1);
    State().selectingIdolMaterial("key_IdolBgOn_1");
    State().profile()->producerName = "名刺　太郎";
    auto framework = Card(9.9, 6.3, {Illustration("key_IdolBgOn_2", 11), ProducerText(12)},
                          {Illustration("key_IdolBgOn_2", 21), ProducerText(22)});
    State().SetFramework(framework);

    // The reference is taken only after SetFramework, which puts a new layout into the held card.
    auto& layout = *State().nameCardData()->nameCardSerializeData;
    EXPECT_GT(layout.width, layout.height);
    EXPECT_TRUE(layout.hasBothSides);
    const auto& sideA = layout.sideAObjectsData();
    const auto& sideB = layout.sideBObjectsData();
    ASSERT_EQ(sideA.size(), 2u);
    ASSERT_EQ(sideB.size(), 2u);
    EXPECT_EQ(KeyOf(sideA[0]), "key_IdolBgOn_1");
    EXPECT_EQ(KeyOf(sideB[0]), "key_IdolBgOn_2") << "side B is parsed again from its texts";
    EXPECT_EQ(TextOf(sideA[1]), "名刺　太郎");
    EXPECT_EQ(TextOf(sideB[1]), "名刺　太郎") << "the profile is applied after the sides";
    EXPECT_EQ(KeyOf(framework->nameCardSerializeData->sideAObjectsData()[0]), "key_IdolBgOn_2")
        << "the framework itself is left alone";
}

// A downloaded design with two game-ID texts, each beside its account icon, for a user with no
// accounts: both texts show the placeholder, and the icons take the kinds of the placeholder
// entries (3, then 5) in the order the texts stand, not in the order of their reference keys.
TEST_F(CreateCardSettingStateTest, GameIdPlaceholdersGiveTheirIconsTheKindsInTextOrder) {
    // An icon key carries the row id, not the account kind: row 31 serves kind 3 and row 35 serves
    // kind 5.
    LoadMaterials({{"idols", R"([{"id":1,"idol_name_full":"天海 春","order":1}])"},
                   {"sozai_icon", R"([{"id":31,"account_type":3,"framework_type":2,"order":1},
                                     {"id":35,"account_type":5,"framework_type":2,"order":2}])"}});
    State().Reset();
    // The height is a parameter so that the order on the card can run against the order of the
    // reference keys.
    auto text = [](std::int64_t refKey, float y, const char* shown) {
        auto record = std::make_shared<Record>();
        record->localPosition = {0, y, 0};
        record->dataArray = {Data::Create("type", "TextObject"), Data::Create("text_profile_tag", 5),
                             Data::Create("text_string", shown), Data::Create("object_ref_key", refKey)};
        return record;
    };
    auto icon = [](std::int64_t refKey, const char* key) {
        auto record = std::make_shared<Record>();
        record->dataArray = {Data::Create("type", "CommonMaterialObject"), Data::Create("common_material_key", key),
                             Data::Create("object_ref_key", refKey)};
        return record;
    };
    // The upper text shows the design's kind-5 account and has the larger key.
    auto design =
        Card(9.9, 6.3,
             {text(50, 100, "555"), icon(51, "key_SozaiIcon_35"), text(40, -100, "333"), icon(41, "key_SozaiIcon_31")});
    // These entries tie the texts "333" and "555" to their kinds in the design, which is separate
    // from the user's own profile.
    auto designProfile = ProfileInfoData::GetEmptyData();
    designProfile->sns = {Account(DetailProfileType::Kelvan, "333"), Account(DetailProfileType::Brasko, "555")};
    State().downloadDesignProfile = designProfile;
    State().profile(ProfileInfoData::GetDefault());
    // Without this the default profile could supply accounts of its own; with none, both texts
    // fall back to the placeholder.
    State().profile()->sns = {};
    State().SaveNameCard(design);

    const auto& side = State().nameCardData()->nameCardSerializeData->sideAObjectsData();
    ASSERT_EQ(side.size(), 4u);
    EXPECT_EQ(TextOf(side[0]), "ゲームID");
    EXPECT_EQ(TextOf(side[2]), "ゲームID");
    // The icons end up exchanged: the first started as 35 and becomes 31, the second the reverse.
    // Icons left alone would fail, and so would an assignment by reference key, since text 40
    // would then take kind 3 before text 50.
    EXPECT_EQ(side[1]->GetStringValue("common_material_key", ""), "key_SozaiIcon_31") << "the first text: kind 3";
    EXPECT_EQ(side[3]->GetStringValue("common_material_key", ""), "key_SozaiIcon_35") << "the second text: kind 5";
}

} // namespace
