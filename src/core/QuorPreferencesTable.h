#pragma once
// QuorPreferences: the one table of what the app keeps in the preferences store. Each entry has
// its key (stored as "kQuor_" + key), wrapper and default here; its owner's subsystem says what
// it means. Entries whose value type belongs to a later subsystem are templates over that type,
// so the table fixes key and default while the owner names the type.
//
// A stored record or dictionary that no longer decodes fails the read (PrefsReadError) and stays
// stored: it may be the only copy of what it holds (the linked Twitter account).

#include "core/Filter.h"
#include "core/PrefsBase.h"
#include "core/QuorSortTypeExtensions.h"
#include "core/SealedJsonPrefs.h"
#include "core/SortParam.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quor {

namespace PrefsDetail {

struct SortParamCodec {
    static std::string Write(const SortParam& value) { return value.ToJson(); }
    static SortParam Read(std::string_view text) { return SortParam::FromJson(text); }
};

template <class T, class Codec = Core::JsonPrefsCodec<T>>
using Json = Core::JsonPrefs<T, Codec>;
template <class K, class V>
using Dictionary = Core::DictionaryPrefs<K, V>;

} // namespace PrefsDetail

class QuorPreferences {
public:
    template <class T>
    using IPrefs = Core::IPrefs<T>;
    using IntList = std::vector<std::int32_t>;

    // Account and device
    static IPrefs<bool>& finishedRegisterSeq();
    static IPrefs<std::string>& userId();
    // Keys end in the server suffix (StringUtility::GenerateServerUrlHash) of the URI current when
    // the table was built (its first use); a later change of the URI keeps them.
    static IPrefs<std::string>& scKey();
    static IPrefs<std::string>& accessToken();
    static IPrefs<std::string>& deviceId();
    static IPrefs<bool>& didAgreedPrivacyAndTerms();
    static IPrefs<std::string>& operatingSystem();
    static IPrefs<std::string>& deviceToken();
    static IPrefs<IntList>& androidLocalNotifiIds();
    // T is the social subsystem's AuthorInfo; stored sealed (it holds an access token).
    template <class T>
    static IPrefs<T>& twitterAuthorInfo() {
        static Core::SealedJsonPrefs<T> entry("twitter_author", T{});
        return entry;
    }

    // List screens
    static IPrefs<NameCardFilterType>& myNameCardFilter();
    static IPrefs<NameCardFilterType>& exchangeNameCardFilter();
    static IPrefs<NameCardFilterType>& twitterNameCardFilter();
    static IPrefs<SortParam>& myNameCardSort();
    static IPrefs<SortParam>& exchangeNameCardSort();
    static IPrefs<SortParam>& twitterNameCardSort();
    static IPrefs<NameCardViewType>& myNameCardView();
    static IPrefs<NameCardViewType>& exchangeNameCardView();
    static IPrefs<NameCardViewType>& twitterNameCardView();
    static IPrefs<Core::OrderedDictionary<std::int32_t, std::string>>& onlineExchangeNameCardFilter();
    static IPrefs<NameCardFilterType>& onlineRequestExchangeNameCardFilter();
    static IPrefs<SortParam>& onlineRequestExchangeNameCardSort();
    static IPrefs<Core::OrderedDictionary<std::int32_t, std::int64_t>>& designGalleryFilter();
    static IPrefs<SortParam>& designGallerySort();

    // Idol picker histories, in picker-kind order (0 Profile ... 6 MaterialChange)
    static IPrefs<IntList>& historyIdolProfileIds();
    static IPrefs<IntList>& historyIdolMaterialIds();
    static IPrefs<IntList>& historyIdolAutoIds();
    static IPrefs<IntList>& historyIdolDescriptionIds();
    static IPrefs<IntList>& historyIdolOnlineExchangeIds();
    static IPrefs<IntList>& historyIdolDesignGalleryIds();
    static IPrefs<IntList>& historyMaterialChangeIds();
    static IPrefs<IntList>& historyIdolIds(int pickerKind); // throws std::out_of_range outside 0..6

    // Settings, downloads and tutorials
    template <class TSettingParam>
    static IPrefs<TSettingParam>& mySetting() {
        static PrefsDetail::Json<TSettingParam> entry("MyOptionSettingParam", TSettingParam{});
        return entry;
    }
    static IPrefs<bool>& printOutputNormalToggleOn();
    static IPrefs<std::int32_t>& downloadedContentVersion();
    static IPrefs<std::int32_t>& downloadedMasterDataVersion();
    // TProgress: TutorialManager::Progress, whose Start is 0.
    template <class TProgress>
    static IPrefs<TProgress>& tutorialProgress() {
        static Core::EnumPrefs<TProgress> entry("tutorial_progress", static_cast<TProgress>(0));
        return entry;
    }
    // TProgress: OnlineExchangeTutorial::Progress, whose Start is 0.
    template <class TProgress>
    static IPrefs<TProgress>& olExchangeTutorialProgress() {
        static Core::EnumPrefs<TProgress> entry("ol_exchange_tutorial_progress", static_cast<TProgress>(0));
        return entry;
    }
    // TSceneParam: ExchangeScene::SceneParam.
    template <class TSceneParam>
    static IPrefs<TSceneParam>& olExchangeTutorialSceneParam() {
        static PrefsDetail::Json<TSceneParam> entry("ol_exchange_tutorial_param", TSceneParam{});
        return entry;
    }
    static IPrefs<bool>& cardDesignCautionNotDisplay();
    static IPrefs<bool>& onlineExchangeApplyCautionNotDisplay();
    static IPrefs<Core::OrderedDictionary<std::string, std::string>>& downloadedDesignFileNameAndId();

    // Store review prompts
    static IPrefs<bool>& reviewTimingExchange();
    static IPrefs<bool>& reviewTimingOnlineExchange();
    static IPrefs<bool>& reviewTimingSecondCard();
    static IPrefs<bool>& reviewTimingSendTwitter();
    static IPrefs<std::int32_t>& reviewPopupOpenCount();

    static bool isReviewPopupOpenLimit();
    static void AddReviewPopupOpenCount();

    // Deletes every key of the store, also those without the "kQuor_" prefix.
    static void DeleteAll();

    // The card editor's background colour lives under this bare key.
    static constexpr const char* EditMenuColorKey = "edit_menu_color";
    static constexpr const char* EditMenuColorDefault = "#FFFFFF00";

    // Drops the table (as a restart does); the next use builds it again.
    static void ResetForTests();
};

} // namespace Quor
