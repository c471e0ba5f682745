// Profile binding of tagged card texts and the account icons, with sozai icons and idols in the
// landed common registry and master data.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CardSetUpFixture.h"

namespace {

using Quor::Model::Data::DetailProfileType;
using Quor::Model::Data::ProfileInfoData;
using Quor::Model::Data::SnsAccountData;
using Data = Quor::Model::Data::NameCardObjectSerializeData::Data;

// The record stores the kind as a plain number, so the enum's values have to agree with
// account_type in the sozai_icon rows.
std::shared_ptr<SnsAccountData> Account(DetailProfileType kind, std::string text) {
    auto account = std::make_shared<SnsAccountData>();
    account->typeId = static_cast<std::int32_t>(kind);
    account->account = std::move(text);
    return account;
}

// Gives each test the same idols, icons and profile. The profile is a member, so a test may
// replace parts of it without affecting the next one.
class ProfileBindingTest : public QuorTest::CardSetUpFixture {
protected:
    void SetUp() override {
        // Icons: Twitter and Tarvo in style 2, Twitter without a style, Kelvan in style 3.
        LoadMaterials({{"idols", R"([{"id":1,"idol_name_full":"天海 春","order":1},
                                    {"id":2,"idol_name_full":"如月 千","order":2}])"},
                       {"sozai_icon", R"([{"id":11,"account_type":1,"framework_type":2,"order":1},
                                         {"id":12,"account_type":2,"framework_type":2,"order":2},
                                         {"id":13,"account_type":1,"framework_type":0,"order":3},
                                         {"id":14,"account_type":3,"framework_type":3,"order":4}])"}});
        // Each field has a different text, so a value bound to the wrong tag is noticed. The order
        // of idols and accounts matters, as texts take them one after another.
        profile.producerName = "名刺 太郎";
        profile.officeName = "765プロ";
        profile.comment = "よろしく";
        profile.idolIds = {1, 2};
        profile.sns = {Account(DetailProfileType::Twitter, "quor_p"), Account(DetailProfileType::Tarvo, "12345")};
    }

    // A text object at height y with the tag (and, optionally, an account icon entry).
    static std::shared_ptr<Record> Text(std::string tag, float y, std::int64_t refKey = 0, const char* icon = nullptr) {
        // The text starts as "before", which lets a test tell an untouched text from one that was
        // bound or emptied.
        auto record = std::make_shared<Record>();
        record->localPosition = {0, y, 0};
        record->dataArray = {Data::Create("type", "TextObject"), Data::Create("text_profile_tag", std::move(tag)),
                             Data::Create("text_string", "before"), Data::Create("object_ref_key", refKey)};
        // Without an icon argument the entry is missing altogether, which is not the same as an
        // empty one.
        if (icon) record->dataArray.push_back(Data::Create("text_op_profile_relative_icon", icon));
        return record;
    }
    // A common-material object showing the icon; template marks the side's icon template.
    static std::shared_ptr<Record> Icon(const std::string& key, std::int64_t refKey, bool isTemplate = false) {
        auto record = std::make_shared<Record>();
        record->dataArray = {Data::Create("type", "CommonMaterialObject"), Data::Create("common_material_key", key),
                             Data::Create("is_op_profile_relative", isTemplate),
                             Data::Create("object_ref_key", refKey)};
        return record;
    }
    // The fallback "?" keeps a missing entry apart from one that was emptied to "".
    static std::string Shown(const std::shared_ptr<Record>& record) {
        return record->GetStringValue("text_string", "?");
    }
    static std::string IconOf(const std::shared_ptr<Record>& record) {
        return record->GetStringValue("text_op_profile_relative_icon", "?");
    }

    ProfileInfoData profile;
};

// Texts with the same tag are served by height, highest y first, and each takes the next idol or
// account. Tags 1, 2 and 4 take the producer name, the office name and the comment.
TEST_F(ProfileBindingTest, TaggedTextsFromTheTopDown) {
    // Listed out of order on purpose: by height, y 200 takes idol 1, y 0 takes idol 2 and y -200
    // finds none left. Going by list order would give the first idol to the middle text.
    auto middle = Text("3", 0), bottom = Text("3", -200), top = Text("3", 200);
    auto firstAccount = Text("5", 50), secondAccount = Text("5", 50); // one height: layer order decides
    auto producer = Text("1", 300), office = Text("2", 310), memo = Text("4", -300);
    // "00" and "0" behave differently although both are zero as numbers: "00" is treated as a tag
    // without a value and emptied, while "0" means untagged and keeps its text.
    auto userId = Text("6", 10), cardId = Text("7", 10), zeros = Text("00", 10), unknown = Text("42", 10);
    auto unreadable = Text("abc", 10), untagged = Text("0", 10);
    auto noText = std::make_shared<Record>();
    noText->dataArray = {Data::Create("text_profile_tag", "1")};
    Layout::ObjectList side{middle, bottom, top,   firstAccount, secondAccount, producer, office, memo,
                            userId, cardId, zeros, unknown,      unreadable,    untagged, noText};
    // Works in place on the shared records, so the pointers held above show the result.
    Layout::ReplaceProfileContentByTagId(side, &profile);

    EXPECT_EQ(Shown(top), "天海 春");
    EXPECT_EQ(Shown(middle), "如月 千");
    EXPECT_EQ(Shown(bottom), "") << "more idol texts than idols";
    EXPECT_EQ(Shown(firstAccount), "@quor_p") << "the lower layer takes the first account";
    EXPECT_EQ(Shown(secondAccount), "id:12345");
    EXPECT_EQ(Shown(producer), "名刺 太郎");
    EXPECT_EQ(Shown(office), "765プロ");
    EXPECT_EQ(Shown(memo), "よろしく");
    for (const auto& emptied : {userId, cardId, zeros, unknown}) EXPECT_EQ(Shown(emptied), "");
    EXPECT_EQ(Shown(unreadable), "before") << "a tag that is no number is not bound";
    EXPECT_EQ(Shown(untagged), "before");
    EXPECT_EQ(noText->dataArray.size(), 1u) << "text_string is written only where it is";
}

// The style comes from the side's template icon, and each account text then gets the icon of its
// own account's kind in that style.
TEST_F(ProfileBindingTest, AccountsPlaceholdersAndIcons) {
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<SnsAccountData>> accounts;
        bool styled; // the side has an icon template of style 2
        std::vector<std::string> texts, icons;
    };
    // In style 2 Twitter finds row 11 and Tarvo row 12, but Kelvan exists in style 3 alone, so its
    // icon is emptied. A text left without an account loses its text but keeps its icon entry.
    // Placeholder account names are shown without the "@" or "id:" prefix. Without a template
    // nothing is looked up, even though row 13 is a Twitter icon of style 0.
    const Case cases[] = {
        {"styled side: icons of the style",
         {Account(DetailProfileType::Twitter, "quor_p"), Account(DetailProfileType::Tarvo, "12345"),
          Account(DetailProfileType::Kelvan, "777")},
         true,
         {"@quor_p", "id:12345", "id:777"},
         {"key_SozaiIcon_11", "key_SozaiIcon_12", ""}},
        {"placeholders as they are",
         {Account(DetailProfileType::Tarvo, "ゲームID"), Account(DetailProfileType::Twitter, "Twitterアカウント")},
         true,
         {"ゲームID", "Twitterアカウント", ""},
         {"key_SozaiIcon_12", "key_SozaiIcon_11", "old"}},
        {"style 0: no icon entry changes",
         {Account(DetailProfileType::Twitter, "quor_p")},
         false,
         {"@quor_p", "", ""},
         {"old", "old", "old"}},
    };
    for (const Case& c : cases) {
        // Falling heights make text i take account i, so the expected lists can be read by index.
        Layout::ObjectList side{Text("5", 30, 0, "old"), Text("5", 20, 0, "old"), Text("5", 10, 0, "old")};
        // Added last, so indexes 0 to 2 remain the texts. Its key names row 11, whose
        // framework_type 2 becomes the style of the side.
        if (c.styled) side.push_back(Icon("key_SozaiIcon_11", 9, true));
        EXPECT_EQ(Layout::GetSettingIconDesignStyle(side), c.styled ? 2 : 0) << c.name;
        profile.sns = c.accounts;
        Layout::ReplaceProfileContentByTagId(side, &profile);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(Shown(side[i]), c.texts[i]) << c.name << " " << i;
            EXPECT_EQ(IconOf(side[i]), c.icons[i]) << c.name << " " << i;
        }
    }
}

// The count of used idols and accounts belongs to one side. If it ran on, the back would show the
// second idol and the second account.
TEST_F(ProfileBindingTest, EachSideStartsAgainAndNoProfileEmptiesAll) {
    Layout layout;
    auto front = Text("3", 0), back = Text("3", 0), backAccount = Text("5", -10);
    // The unnamed account text uses up the first account on side A, which gives the check of
    // backAccount its meaning.
    layout.sideAObjectsData() = {front, Text("5", -10)};
    layout.sideBObjectsData() = {back, backAccount};
    layout.ApplyProfileData(&profile);
    EXPECT_EQ(Shown(front), "天海 春");
    EXPECT_EQ(Shown(back), "天海 春");
    EXPECT_EQ(Shown(backAccount), "@quor_p");
    // A null profile is valid input: the tagged texts are emptied rather than left with the values
    // of the profile before.
    layout.ApplyProfileData(nullptr);
    EXPECT_EQ(Shown(front), "");
    EXPECT_EQ(Shown(backAccount), "");
}

TEST_F(ProfileBindingTest, IconNamesAndIconReplacement) {
    // The name is "key_SozaiIcon_" plus the id of the row that matches both kind and style, here
    // row 11.
    EXPECT_EQ(Layout::GetOptionProfileIconName(DetailProfileType::Twitter, 2), "key_SozaiIcon_11");
    EXPECT_EQ(Layout::GetOptionProfileIconName(DetailProfileType::Kelvan, 2), "") << "the style lacks the kind";
    EXPECT_EQ(Layout::GetOptionProfileIconName(DetailProfileType::Kelvan, 3), "key_SozaiIcon_14");

    Layout layout;
    // The three icons cover a Twitter icon without a style and a Twitter and a Tarvo icon of style
    // 2, with ref keys that differ from the row ids.
    auto unstyled = Icon("key_SozaiIcon_13", 21), styled = Icon("key_SozaiIcon_11", 22),
         tarvo = Icon("key_SozaiIcon_12", 23);
    layout.sideAObjectsData() = {Icon("key_SozaiBg_1", 20), unstyled};
    layout.sideBObjectsData() = {styled, tarvo};
    // Side A is searched before side B, so 21 is found before 22, and the background with ref key
    // 20 is passed over because it is no account icon.
    EXPECT_EQ(layout.FindOptionProfileIconRefkeys(DetailProfileType::Twitter), 21) << "first on both sides";
    EXPECT_EQ(layout.FindOptionProfileIconRefkeys(DetailProfileType::Tarvo), 23);
    // Zero means that no icon of the kind is on the card, so real objects need ref keys other than
    // 0.
    EXPECT_EQ(layout.FindOptionProfileIconRefkeys(DetailProfileType::Kelvan), 0);

    layout.ReplaceOptionProfileIcon(21, DetailProfileType::Tarvo);
    EXPECT_EQ(unstyled->GetStringValue("common_material_key", ""), "key_SozaiIcon_13") << "style 0 changes nothing";
    // The style is taken from the icon the object shows now: row 11 has style 2, so the Tarvo icon
    // of style 2, row 12, takes its place.
    layout.ReplaceOptionProfileIcon(22, DetailProfileType::Tarvo);
    EXPECT_EQ(styled->GetStringValue("common_material_key", ""), "key_SozaiIcon_12");
    layout.ReplaceOptionProfileIcon(23, DetailProfileType::Kelvan);
    // A kind missing from the style empties the key rather than keeping the old icon, which would
    // show the wrong service.
    EXPECT_EQ(tarvo->GetStringValue("common_material_key", "?"), "") << "the style has no Kelvan icon";
    layout.ReplaceOptionProfileIcon(99, DetailProfileType::Twitter); // no such object: nothing
}

// A text belongs to an account if it ends with the account's text once surrounding spaces are
// removed, so prefixes such as "@" and "id:" need no special handling.
TEST_F(ProfileBindingTest, AccountTextsMatchedToAccounts) {
    Layout layout;
    auto twitterText = Text("5", 0, 101), gameText = Text("5", 0, 102), emptyText = Text("5", 0, 103);
    // Has a full-width space in front and a plain one behind; both must go before the comparison.
    twitterText->SetStringValue("text_string", "\u3000@quor_p ");
    gameText->SetStringValue("text_string", "id:12345");
    emptyText->SetStringValue("text_string", "  ");
    layout.sideAObjectsData() = {twitterText, Icon("key_SozaiIcon_11", 201), emptyText};
    layout.sideBObjectsData() = {gameText, Text("1", 0, 104)};
    // The empty account comes first on purpose. Every text ends with an empty string, so without
    // an exception for it this entry would claim them all.
    const std::vector accounts{Account(DetailProfileType::None, ""), Account(DetailProfileType::Twitter, "quor_p"),
                               Account(DetailProfileType::Tarvo, "12345")};

    // Text 101 matches Twitter and is paired with icon 201. Text 102 matches Tarvo, which has no
    // icon on the card, so it gets 0. Text 103 is blank and 104 is no account text, so neither
    // appears.
    const auto pairs = layout.FindOptionProfileTextIconPairRefkeys(accounts);
    EXPECT_EQ(pairs, (std::map<std::int64_t, std::int64_t>{{101, 201}, {102, 0}}))
        << "an empty account text ends no text";
    EXPECT_EQ(layout.FindOptionProfileTextTypes(accounts),
              (std::vector<DetailProfileType>{DetailProfileType::Twitter, DetailProfileType::Tarvo}));
    gameText->SetStringValue("text_string", "@quor_p");
    EXPECT_EQ(layout.FindOptionProfileTextTypes(accounts), (std::vector<DetailProfileType>{DetailProfileType::Twitter}))
        << "each kind once";

    // Of two accounts where one ends the other, the one listed first wins.
    gameText->SetStringValue("text_string", " id:1234567 ");
    // The text " id:1234567 " ends with both accounts, so the order of this list alone decides
    // between Tarvo and Kelvan.
    const std::vector nested{Account(DetailProfileType::Tarvo, "4567"), Account(DetailProfileType::Kelvan, "1234567")};
    std::string text = "stale";
    // The last argument is an output: the old value is replaced by the object's text without its
    // outer spaces.
    EXPECT_EQ(layout.GetOptionProfileTextType(102, nested, text), DetailProfileType::Tarvo);
    EXPECT_EQ(text, "id:1234567");
    EXPECT_EQ(layout.GetOptionProfileTextType(101, nested, text), DetailProfileType::None);
    EXPECT_EQ(text, "@quor_p") << "the text even when no account matches";
    EXPECT_EQ(layout.GetOptionProfileTextType(103, nested, text), DetailProfileType::None);
    EXPECT_EQ(text, "");
    EXPECT_EQ(layout.GetOptionProfileTextType(999, nested, text), DetailProfileType::None);
}

} // namespace
