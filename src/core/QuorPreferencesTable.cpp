// GCC 12 at -O3 reports a false "may be used uninitialized" inside std::variant's move when the
// dictionary entries below instantiate PreferencesHelper::Serialize.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include "core/QuorPreferencesTable.h"

#include "core/ApplicationConfig.h"
#include "core/QuorPreferencesStore.h"
#include "core/StringUtility.h"

#include <memory>
#include <mutex>
#include <stdexcept>

namespace Quor {

namespace {

using namespace Core;
using IntList = std::vector<std::int32_t>;

// Built once, in the table's order; building reads nothing from the store.
struct Table {
    // Each entry takes its key text first and its default second. The key text is part of what is
    // stored on disk, so changing a spelling, even just its case, leaves the value saved under the
    // old key unfound. Keep the keys as they stand and distinct from each other.
    BoolPrefs finishedRegisterSeq{"FinishedRegisterSeq", false};
    StringPrefs userId{"UserId", ""};
    // The two device keys end in the server suffix of the URI current as the table is built.
    StringPrefs scKey{"s_t_cr_" + StringUtility::GenerateServerUrlHash(), ""};
    // Has no server suffix, unlike the two device keys, so the same entry is used whichever server
    // is current.
    StringPrefs accessToken{"actk", ""};
    StringPrefs deviceId{"dvId_" + StringUtility::GenerateServerUrlHash(), ""};
    BoolPrefs didAgreedPrivacyAndTerms{"DidAgreedPrivacyAndTerms", false};
    StringPrefs operatingSystem{"operating_system", ""};
    StringPrefs deviceToken{"device_token", ""};
    IntListPrefs androidLocalNotifiIds{"notifications_scheduled_ids", {}};

    // The three filter entries share one type and one default but have separate keys, so changing
    // one list's filter leaves the others alone.
    EnumPrefs<NameCardFilterType> myNameCardFilter{"MyNameCardFilter", NameCardFilterType::ShowAll};
    EnumPrefs<NameCardFilterType> exchangeNameCardFilter{"ExchnageNameCardFilter", NameCardFilterType::ShowAll};
    EnumPrefs<NameCardFilterType> twitterNameCardFilter{"TwitterConnectFilter", NameCardFilterType::ShowAll};
    // The default puts the most recently created first. The two sorts that follow use the exchange
    // date instead, also descending.
    PrefsDetail::Json<SortParam, PrefsDetail::SortParamCodec> myNameCardSort{
        "MyNameCardSortParam", SortParam(NameCardSortType::CreatedDate, SortOrder::Desc)};
    PrefsDetail::Json<SortParam, PrefsDetail::SortParamCodec> exchangeNameCardSort{
        "ExchangeNameCardSortParam", SortParam(NameCardSortType::ExchangedDate, SortOrder::Desc)};
    PrefsDetail::Json<SortParam, PrefsDetail::SortParamCodec> twitterNameCardSort{
        "TwitterConnectSortParam", SortParam(NameCardSortType::ExchangedDate, SortOrder::Desc)};
    EnumPrefs<NameCardViewType> myNameCardView{"MyNameCardView", NameCardViewType::Title};
    EnumPrefs<NameCardViewType> exchangeNameCardView{"ExchnageNameCardView", NameCardViewType::Title};
    EnumPrefs<NameCardViewType> twitterNameCardView{"twitterNameCardView", NameCardViewType::Title};
    // The default is not an empty dictionary: it holds one pair with key 0. The other two
    // dictionary entries in this table also start with one pair, so code that walks an untouched
    // entry meets one element.
    PrefsDetail::Dictionary<std::int32_t, std::string> onlineExchangeNameCardFilter{"OnlineExchangeNameCardFilter",
                                                                                    {{0, ""}}};
    // Starts from OnlineReqestAll, where the three card filters above start from ShowAll.
    EnumPrefs<NameCardFilterType> onlineRequestExchangeNameCardFilter{"OnlineRequestExchangeNameCardFilter",
                                                                      NameCardFilterType::OnlineReqestAll};
    PrefsDetail::Json<SortParam, PrefsDetail::SortParamCodec> onlineRequestExchangeNameCardSort{
        "OnlineRequestExchangeNameCardSort", SortParam(NameCardSortType::RequestData, SortOrder::Desc)};
    PrefsDetail::Dictionary<std::int32_t, std::int64_t> designGalleryFilter{"designGalleryFilter", {{0, 0}}};
    PrefsDetail::Json<SortParam, PrefsDetail::SortParamCodec> designGallerySort{
        "designGallerySort", SortParam(NameCardSortType::ReleaseDate, SortOrder::Desc)};

    // These seven lists are also reached by number through historyIdolIds(). The order that counts
    // there is that of its array, not of these declarations, so a new list has to be added in both
    // places.
    IntListPrefs historyIdolProfileIds{"HistoryIdolProfileIds", {}};
    IntListPrefs historyIdolMaterialIds{"HistoryIdolMaterialIds", {}};
    IntListPrefs historyIdolAutoIds{"HistoryIdolAutoIds", {}};
    IntListPrefs historyIdolDescriptionIds{"HistoryIdolDescriptionIds", {}};
    IntListPrefs historyIdolOnlineExchangeIds{"historyIdolOnlineExchangeIds", {}};
    IntListPrefs historyIdolDesignGalleryIds{"historyIdolDesignGalleryIds", {}};
    IntListPrefs historyMaterialChangeIds{"historyMaterialChangeIds", {}};

    // The one flag in the table that defaults to true; an install that never stored it behaves as
    // switched on.
    BoolPrefs printOutputNormalToggleOn{"print_output_normal_toggle_on", true};
    IntPrefs downloadedContentVersion{"downloaded_content_version", 0};
    IntPrefs downloadedMasterDataVersion{"downloaded_master_data_version", 0};
    BoolPrefs cardDesignCautionNotDisplay{"card_design_caution_not_display", false};
    BoolPrefs onlineExchangeApplyCautionNotDisplay{"online_exchange_apply_caution_not_display", false};
    PrefsDetail::Dictionary<std::string, std::string> downloadedDesignFileNameAndId{"downloadedDesignFileNameAndId",
                                                                                    {{"", ""}}};

    BoolPrefs reviewTimingExchange{"review_timing_exchange", false};
    BoolPrefs reviewTimingOnlineExchange{"review_timing_online_exchange", false};
    BoolPrefs reviewTimingSecondCard{"review_timing_second_card", false};
    BoolPrefs reviewTimingSendTwitter{"review_timing_send_twitter", false};
    IntPrefs reviewPopupOpenCount{"review_popup_open_count", 0};
};

// Guards the creation and the reset of the table, not the use of its entries: the lock is released
// before a caller touches the entry it was given.
std::mutex g_tableMutex;
std::unique_ptr<Table> g_table;

// Builds the table at the first access and not during static initialization, so the server URI can
// be configured before the two device keys are formed. Once built, those keys stay the same even
// if the URI changes, until ResetForTests() forces a new table.
Table& Get() {
    std::lock_guard lock(g_tableMutex);
    if (!g_table) g_table = std::make_unique<Table>();
    return *g_table;
}

} // namespace

using P = QuorPreferences;

// This accessor and those below return references into the shared table. Callers see the interface
// type, so the wrapper class of an entry can change without touching them. A reference stays valid
// until ResetForTests() destroys the table, and repeated calls give the same object.
Core::IPrefs<bool>& P::finishedRegisterSeq() { return Get().finishedRegisterSeq; }
Core::IPrefs<std::string>& P::userId() { return Get().userId; }
Core::IPrefs<std::string>& P::scKey() { return Get().scKey; }
Core::IPrefs<std::string>& P::accessToken() { return Get().accessToken; }
Core::IPrefs<std::string>& P::deviceId() { return Get().deviceId; }
Core::IPrefs<bool>& P::didAgreedPrivacyAndTerms() { return Get().didAgreedPrivacyAndTerms; }
Core::IPrefs<std::string>& P::operatingSystem() { return Get().operatingSystem; }
Core::IPrefs<std::string>& P::deviceToken() { return Get().deviceToken; }
Core::IPrefs<IntList>& P::androidLocalNotifiIds() { return Get().androidLocalNotifiIds; }

Core::IPrefs<NameCardFilterType>& P::myNameCardFilter() { return Get().myNameCardFilter; }
Core::IPrefs<NameCardFilterType>& P::exchangeNameCardFilter() { return Get().exchangeNameCardFilter; }
Core::IPrefs<NameCardFilterType>& P::twitterNameCardFilter() { return Get().twitterNameCardFilter; }
Core::IPrefs<SortParam>& P::myNameCardSort() { return Get().myNameCardSort; }
Core::IPrefs<SortParam>& P::exchangeNameCardSort() { return Get().exchangeNameCardSort; }
Core::IPrefs<SortParam>& P::twitterNameCardSort() { return Get().twitterNameCardSort; }
Core::IPrefs<NameCardViewType>& P::myNameCardView() { return Get().myNameCardView; }
Core::IPrefs<NameCardViewType>& P::exchangeNameCardView() { return Get().exchangeNameCardView; }
Core::IPrefs<NameCardViewType>& P::twitterNameCardView() { return Get().twitterNameCardView; }
Core::IPrefs<Core::OrderedDictionary<std::int32_t, std::string>>& P::onlineExchangeNameCardFilter() {
    return Get().onlineExchangeNameCardFilter;
}
Core::IPrefs<NameCardFilterType>& P::onlineRequestExchangeNameCardFilter() {
    return Get().onlineRequestExchangeNameCardFilter;
}
Core::IPrefs<SortParam>& P::onlineRequestExchangeNameCardSort() { return Get().onlineRequestExchangeNameCardSort; }
Core::IPrefs<Core::OrderedDictionary<std::int32_t, std::int64_t>>& P::designGalleryFilter() {
    return Get().designGalleryFilter;
}
Core::IPrefs<SortParam>& P::designGallerySort() { return Get().designGallerySort; }

Core::IPrefs<IntList>& P::historyIdolProfileIds() { return Get().historyIdolProfileIds; }
Core::IPrefs<IntList>& P::historyIdolMaterialIds() { return Get().historyIdolMaterialIds; }
Core::IPrefs<IntList>& P::historyIdolAutoIds() { return Get().historyIdolAutoIds; }
Core::IPrefs<IntList>& P::historyIdolDescriptionIds() { return Get().historyIdolDescriptionIds; }
Core::IPrefs<IntList>& P::historyIdolOnlineExchangeIds() { return Get().historyIdolOnlineExchangeIds; }
Core::IPrefs<IntList>& P::historyIdolDesignGalleryIds() { return Get().historyIdolDesignGalleryIds; }
Core::IPrefs<IntList>& P::historyMaterialChangeIds() { return Get().historyMaterialChangeIds; }

// Maps a picker number to its history list: 0 is profile, 1 material, 2 auto, 3 description, 4
// online exchange, 5 design gallery and 6 material change. Callers pass plain integers, so
// reordering the array would silently send them to another list; append new kinds at the end.
Core::IPrefs<IntList>& P::historyIdolIds(int pickerKind) {
    Table& t = Get();
    Core::IPrefs<IntList>* entries[] = {&t.historyIdolProfileIds,        &t.historyIdolMaterialIds,
                                        &t.historyIdolAutoIds,           &t.historyIdolDescriptionIds,
                                        &t.historyIdolOnlineExchangeIds, &t.historyIdolDesignGalleryIds,
                                        &t.historyMaterialChangeIds};
    // Checked before indexing, as a raw array does not check bounds itself. Both -1 and 7 throw,
    // and the message carries the number that was passed. The upper bound follows the array's
    // length, so it needs no change when a list is added.
    if (pickerKind < 0 || pickerKind >= static_cast<int>(std::size(entries))) {
        throw std::out_of_range("idol picker kind " + std::to_string(pickerKind));
    }
    return *entries[pickerKind];
}

Core::IPrefs<bool>& P::printOutputNormalToggleOn() { return Get().printOutputNormalToggleOn; }
Core::IPrefs<std::int32_t>& P::downloadedContentVersion() { return Get().downloadedContentVersion; }
Core::IPrefs<std::int32_t>& P::downloadedMasterDataVersion() { return Get().downloadedMasterDataVersion; }
Core::IPrefs<bool>& P::cardDesignCautionNotDisplay() { return Get().cardDesignCautionNotDisplay; }
Core::IPrefs<bool>& P::onlineExchangeApplyCautionNotDisplay() { return Get().onlineExchangeApplyCautionNotDisplay; }
Core::IPrefs<Core::OrderedDictionary<std::string, std::string>>& P::downloadedDesignFileNameAndId() {
    return Get().downloadedDesignFileNameAndId;
}

Core::IPrefs<bool>& P::reviewTimingExchange() { return Get().reviewTimingExchange; }
Core::IPrefs<bool>& P::reviewTimingOnlineExchange() { return Get().reviewTimingOnlineExchange; }
Core::IPrefs<bool>& P::reviewTimingSecondCard() { return Get().reviewTimingSecondCard; }
Core::IPrefs<bool>& P::reviewTimingSendTwitter() { return Get().reviewTimingSendTwitter; }
Core::IPrefs<std::int32_t>& P::reviewPopupOpenCount() { return Get().reviewPopupOpenCount; }

// The limit is reached at the third counted opening: counts 0, 1 and 2 give false, 3 gives true.
bool P::isReviewPopupOpenLimit() { return reviewPopupOpenCount().GetValue() > 2; }

// Adds one and saves straight away, so the count does not wait for some later save. It does not
// check the limit; callers ask isReviewPopupOpenLimit() for that.
void P::AddReviewPopupOpenCount() { reviewPopupOpenCount().SetValue(reviewPopupOpenCount().GetValue() + 1).Save(); }

// Clears the whole current store, including keys that do not belong to this table. The entry
// objects stay, so references to them remain usable. There is no Save() here: with the file store,
// the old values remain on disk until the next successful save.
void P::DeleteAll() { Core::Preferences::Store()->DeleteAll(); }

// Destroys the entries but leaves the store's values alone. References obtained earlier must not
// be used afterwards. The next access builds a new table, with the device keys formed from the
// server URI current at that time.
void P::ResetForTests() {
    std::lock_guard lock(g_tableMutex);
    g_table.reset();
}

} // namespace Quor
