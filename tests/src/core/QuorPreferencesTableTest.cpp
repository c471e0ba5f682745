/*
 * Checks the preference table against an in-memory store: the key and default of its entries, what
 * happens to text that does not decode, the review prompt counter, and the keys that depend on the
 * server URI. The fixture resets process state and injects an empty store, so the entries and the
 * assertions look at the same data. Most entries go through one shared check, while the sort
 * entries are compared by value and by their stored JSON. Order matters: the server URI has to be
 * current before the first entry is used, because the key suffix is fixed when the table is built.
 */
#include "core/QuorPreferencesTable.h"

#include "core/ApplicationConfig.h"
#include "core/ProcessState.h"
#include "core/QuorPreferencesStore.h"
#include "core/Settings.h"
#include "core/Sorter.h"
#include "core/StringUtility.h"

#include <gtest/gtest.h>

using Quor::ApplicationConfig;
using Quor::NameCardFilterType;
using Quor::NameCardSortType;
using Quor::NameCardViewType;
using Quor::QuorPreferences;
using Quor::SortOrder;
using Quor::SortParam;

namespace {

// Type argument for the two tutorial progress entries, whose accessors are templates on the enum.
// The expected default is Start, value 0.
enum class Progress : std::int32_t { Start = 0, Step10 = 10 };

// The reset comes first and the injection second, so whatever the reset clears, the injected store
// is the current one when the test body starts.
class QuorPreferencesTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        Quor::Core::ProcessState::ResetForTests();
        Quor::Core::Preferences::SetStore(_store);
    }
    void TearDown() override { Quor::Core::ProcessState::ResetForTests(); }

    // Fresh store: the default. After Reset() the default is stored under "kQuor_" + key.
    template <class T>
    void ExpectEntry(Quor::Core::IPrefs<T>& entry, const std::string& key, const T& expectedDefault) {
        // One test runs dozens of entries through this helper, so the trace is what tells a reader
        // which key failed.
        SCOPED_TRACE(key);
        // This needs an entry that nothing has written yet in the same test, so run it before any
        // SetValue on that entry.
        EXPECT_FALSE(_store->HasKey("kQuor_" + key));
        // Written as a plain == inside EXPECT_TRUE, so T needs only a comparison operator.
        EXPECT_TRUE(entry.GetValue() == expectedDefault);
        // Reset writes the default instead of removing the key. The read that follows therefore
        // goes through the stored form, and the default has to survive being encoded and decoded.
        entry.Reset();
        EXPECT_TRUE(_store->HasKey("kQuor_" + key));
        EXPECT_TRUE(entry.GetValue() == expectedDefault);
    }

    // gtest builds a new fixture object for each test, so this starts empty every time. It is
    // shared with Preferences, which lets a test inspect raw keys behind the entries.
    std::shared_ptr<Quor::Core::MemoryPreferencesStore> _store = std::make_shared<Quor::Core::MemoryPreferencesStore>();
};

// Gives the sort checks an == that goes through SortParam::Equals, with the expected value on the
// left.
struct SameSort {
    SortParam value;
    bool operator==(const SortParam& other) const { return value.Equals(other); }
};

} // namespace

TEST_F(QuorPreferencesTableTest, EveryEntryHasItsKeyAndDefault) {
    using P = QuorPreferences;
    using IntList = std::vector<std::int32_t>;
    // Must precede the first use of the table: the scKey and deviceId keys end in the hash of this
    // URI, and the suffix computed on the next line has to match it.
    ApplicationConfig::SetServerUri(ApplicationConfig::EnvProduction);
    const std::string suffix = Quor::StringUtility::GenerateServerUrlHash(ApplicationConfig::serverUri());

    ExpectEntry(P::finishedRegisterSeq(), "FinishedRegisterSeq", false);
    ExpectEntry(P::userId(), "UserId", std::string());
    ExpectEntry(P::scKey(), "s_t_cr_" + suffix, std::string());
    ExpectEntry(P::accessToken(), "actk", std::string());
    ExpectEntry(P::deviceId(), "dvId_" + suffix, std::string());
    ExpectEntry(P::didAgreedPrivacyAndTerms(), "DidAgreedPrivacyAndTerms", false);
    ExpectEntry(P::operatingSystem(), "operating_system", std::string());
    ExpectEntry(P::deviceToken(), "device_token", std::string());
    ExpectEntry(P::androidLocalNotifiIds(), "notifications_scheduled_ids", IntList{});

    ExpectEntry(P::myNameCardFilter(), "MyNameCardFilter", NameCardFilterType::ShowAll);
    // Key texts are compared letter for letter, spelling and case included. Changing one in the
    // table would leave values already stored under the old text unread, and the entry would fall
    // back to its default.
    ExpectEntry(P::exchangeNameCardFilter(), "ExchnageNameCardFilter", NameCardFilterType::ShowAll);
    ExpectEntry(P::twitterNameCardFilter(), "TwitterConnectFilter", NameCardFilterType::ShowAll);
    ExpectEntry(P::myNameCardView(), "MyNameCardView", NameCardViewType::Title);
    ExpectEntry(P::exchangeNameCardView(), "ExchnageNameCardView", NameCardViewType::Title);
    ExpectEntry(P::twitterNameCardView(), "twitterNameCardView", NameCardViewType::Title);
    // The default is a dictionary with one entry, 0 mapped to an empty text, and is not equal to
    // an empty dictionary.
    ExpectEntry(P::onlineExchangeNameCardFilter(), "OnlineExchangeNameCardFilter",
                Quor::Core::OrderedDictionary<std::int32_t, std::string>{{0, ""}});
    ExpectEntry(P::onlineRequestExchangeNameCardFilter(), "OnlineRequestExchangeNameCardFilter",
                NameCardFilterType::OnlineReqestAll);
    ExpectEntry(P::designGalleryFilter(), "designGalleryFilter",
                Quor::Core::OrderedDictionary<std::int32_t, std::int64_t>{{0, 0}});

    // The entry is held by reference, so SetValue in the loop acts on the table's own object and
    // its store.
    struct SortCase {
        Quor::Core::IPrefs<SortParam>& entry;
        const char* key;
        NameCardSortType sortType;
    };
    for (const SortCase& c :
         {SortCase{P::myNameCardSort(), "MyNameCardSortParam", NameCardSortType::CreatedDate},
          SortCase{P::exchangeNameCardSort(), "ExchangeNameCardSortParam", NameCardSortType::ExchangedDate},
          SortCase{P::twitterNameCardSort(), "TwitterConnectSortParam", NameCardSortType::ExchangedDate},
          SortCase{P::onlineRequestExchangeNameCardSort(), "OnlineRequestExchangeNameCardSort",
                   NameCardSortType::RequestData},
          SortCase{P::designGallerySort(), "designGallerySort", NameCardSortType::ReleaseDate}}) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(SameSort{SortParam(c.sortType, SortOrder::Desc)} == c.entry.GetValue());
        // Monthly with Asc differs from all five defaults in both fields, so the JSON found under
        // the key can only come from this write.
        c.entry.SetValue(SortParam(NameCardSortType::Monthly, SortOrder::Asc));
        EXPECT_EQ(_store->GetString(std::string("kQuor_") + c.key),
                  SortParam(NameCardSortType::Monthly, SortOrder::Asc).ToJson());
    }

    // The position in this array is the kind number passed to historyIdolIds, so the order is part
    // of the check. The first four keys start with a capital letter and the last three do not.
    const char* historyKeys[] = {"HistoryIdolProfileIds",        "HistoryIdolMaterialIds",
                                 "HistoryIdolAutoIds",           "HistoryIdolDescriptionIds",
                                 "historyIdolOnlineExchangeIds", "historyIdolDesignGalleryIds",
                                 "historyMaterialChangeIds"};
    for (int kind = 0; kind < 7; ++kind) ExpectEntry(P::historyIdolIds(kind), historyKeys[kind], IntList{});
    // Addresses are compared, not values: the numbered and the named accessor have to return the
    // same object, not two entries that happen to share a key.
    EXPECT_EQ(&P::historyIdolIds(0), &P::historyIdolProfileIds());
    EXPECT_EQ(&P::historyIdolIds(6), &P::historyMaterialChangeIds());
    // Valid kinds run from 0 to 6, so 7 is the first one past the end.
    EXPECT_THROW(P::historyIdolIds(7), std::out_of_range);

    // The one flag in this test whose default is true.
    ExpectEntry(P::printOutputNormalToggleOn(), "print_output_normal_toggle_on", true);
    ExpectEntry(P::downloadedContentVersion(), "downloaded_content_version", 0);
    ExpectEntry(P::downloadedMasterDataVersion(), "downloaded_master_data_version", 0);
    ExpectEntry(P::tutorialProgress<Progress>(), "tutorial_progress", Progress::Start);
    ExpectEntry(P::olExchangeTutorialProgress<Progress>(), "ol_exchange_tutorial_progress", Progress::Start);
    ExpectEntry(P::cardDesignCautionNotDisplay(), "card_design_caution_not_display", false);
    ExpectEntry(P::onlineExchangeApplyCautionNotDisplay(), "online_exchange_apply_caution_not_display", false);
    ExpectEntry(P::downloadedDesignFileNameAndId(), "downloadedDesignFileNameAndId",
                Quor::Core::OrderedDictionary<std::string, std::string>{{"", ""}});

    ExpectEntry(P::reviewTimingExchange(), "review_timing_exchange", false);
    ExpectEntry(P::reviewTimingOnlineExchange(), "review_timing_online_exchange", false);
    ExpectEntry(P::reviewTimingSecondCard(), "review_timing_second_card", false);
    ExpectEntry(P::reviewTimingSendTwitter(), "review_timing_send_twitter", false);
    ExpectEntry(P::reviewPopupOpenCount(), "review_popup_open_count", 0);
}

// mySetting (the sound settings) is checked with its record in the sound tests.
TEST_F(QuorPreferencesTableTest, RecordsThatDoNotDecodeFailTheReadAndStayStored) {
    // Asc is used because the default is Desc: a read that ignored the store and returned the
    // default would fail here.
    QuorPreferences::myNameCardSort().SetValue(SortParam(NameCardSortType::CreatedDate, SortOrder::Asc));
    EXPECT_TRUE(SameSort{SortParam(NameCardSortType::CreatedDate, SortOrder::Asc)} ==
                QuorPreferences::myNameCardSort().GetValue());

    // Valid JSON, but an array instead of a sort record. The read throws and does not quietly
    // return the default.
    _store->SetString("kQuor_MyNameCardSortParam", "[1,2]");
    EXPECT_THROW(QuorPreferences::myNameCardSort().GetValue(), Quor::Core::PrefsReadError);
    // A failed read neither deletes nor overwrites the text, so the record is still there for
    // whoever handles the error.
    EXPECT_EQ(_store->GetString("kQuor_MyNameCardSortParam"), "[1,2]");
    _store->SetString("kQuor_designGalleryFilter", "not a dictionary");
    EXPECT_THROW(QuorPreferences::designGalleryFilter().GetValue(), Quor::Core::PrefsReadError);
    EXPECT_EQ(_store->GetString("kQuor_designGalleryFilter"), "not a dictionary");

    // The list screens sanitise what they read: a sort that does not decode is reset there.
    EXPECT_TRUE(
        SameSort{SortParam(NameCardSortType::CreatedDate, SortOrder::Desc)} ==
        Quor::Core::SorterExtensions::SafeGetValue(QuorPreferences::myNameCardSort(), {NameCardSortType::CreatedDate}));

    // Dictionaries keep the order their entries were set in.
    using Filter = Quor::Core::OrderedDictionary<std::int32_t, std::int64_t>;
    // Key 3 is set before key 1, so a container that sorts its keys would return 1 first. The
    // value 123456789012 does not fit in 32 bits and would be damaged by a narrower type. The
    // write also replaces the undecodable text left above.
    QuorPreferences::designGalleryFilter().SetValue(Filter{{3, 123456789012}, {1, 7}}).Save();
    const Filter read = QuorPreferences::designGalleryFilter().GetValue();
    // ASSERT stops the test here on a wrong size, since the next line dereferences begin().
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read.begin()->first, 3);
    EXPECT_EQ(read, (Filter{{3, 123456789012}, {1, 7}}));
}

// The limit is reached with the third count: two calls leave it false, the third turns it true.
TEST_F(QuorPreferencesTableTest, ReviewPromptLimitAndDeleteAll) {
    QuorPreferences::AddReviewPopupOpenCount();
    QuorPreferences::AddReviewPopupOpenCount();
    EXPECT_FALSE(QuorPreferences::isReviewPopupOpenLimit());
    QuorPreferences::AddReviewPopupOpenCount();
    EXPECT_TRUE(QuorPreferences::isReviewPopupOpenLimit());

    // Written straight to the store, not through a table entry, to show that DeleteAll removes
    // such keys as well.
    _store->SetString(QuorPreferences::EditMenuColorKey, "#00000000");
    QuorPreferences::DeleteAll();
    EXPECT_FALSE(_store->HasKey(QuorPreferences::EditMenuColorKey));
    EXPECT_EQ(QuorPreferences::reviewPopupOpenCount().GetValue(), 0);
}

// The suffix is computed once for the whole table. Changing the URI later in the run does not move
// the keys; only a rebuilt table picks up the new one.
TEST_F(QuorPreferencesTableTest, DeviceKeysKeepTheSuffixOfTheUriCurrentWhenTheTableWasBuilt) {
    auto hex = [](const std::string& setting) {
        return Quor::StringUtility::GenerateServerUrlHash(Quor::Core::Settings::Get(setting));
    };
    // No URI is set in this test, so the assertions below rely on the production URI being current
    // after the fixture's reset.
    QuorPreferences::deviceId().SetValue("production device"); // builds the table
    QuorPreferences::accessToken().SetValue("token");
    EXPECT_EQ(_store->GetString("kQuor_dvId_" + hex("server_uri_production")), "production device");

    ApplicationConfig::SetServerUri(ApplicationConfig::EnvStaging); // later in the same run
    // This entry is used for the first time after the switch to staging and still gets the
    // production suffix, so keys are not worked out on first use of each entry.
    QuorPreferences::scKey().SetValue("secret");
    EXPECT_EQ(_store->GetString("kQuor_s_t_cr_" + hex("server_uri_production")), "secret");
    EXPECT_EQ(QuorPreferences::deviceId().GetValue(), "production device");

    // A restart with the staging URI configured: the old device id is not found, the token is.
    QuorPreferences::ResetForTests();
    // The store kept its contents and the staging URI is still current, so the rebuilt entry looks
    // under a different key and returns its default. The access token key has no suffix and is
    // found again.
    EXPECT_EQ(QuorPreferences::deviceId().GetValue(), "");
    EXPECT_EQ(QuorPreferences::accessToken().GetValue(), "token");
    QuorPreferences::deviceId().SetValue("staging device");
    EXPECT_EQ(_store->GetString("kQuor_dvId_" + hex("server_uri_staging")), "staging device");
}
