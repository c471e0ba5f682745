#pragma once
// The labels that list buttons and choice popups show for sort, filter and caption kinds, and the
// stepping and sanitising of the stored caption kind.

#include "core/Filter.h"
#include "core/PrefsBase.h"
#include "core/SortParam.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

namespace Quor::Model::Data {
enum class DetailProfileType : std::int32_t; // api/records/ProfileRecords.h
}

namespace Quor {

// Stored in preferences: the numbers must not change.
enum class NameCardViewType : std::int32_t { Title = 0, ProducerName = 1, CreatedDate = 2, ExchangedDate = 3 };
enum class OnlineRequestExchangeSortType : std::int32_t { New = 0, Old = 1 };
enum class GalleryCategoryFilterType : std::int32_t { Pop = 0, Cool = 1, Standard = 2, Simple = 3, Comment = 4 };
enum class GalleryProductionFilterType : std::int32_t {
    ProductionA = 0,
    ProductionB = 1,
    ProductionC = 2,
    ProductionD = 3
};

class QuorSortTypeExtensions {
public:
    static std::string ToDisplayString(NameCardSortType sortType);
    static std::string ToDisplayString(SortOrder order);
    static std::string ToDisplayString(NameCardSortType sortType, SortOrder order);
};

class QuorFilterTypeExtensions {
public:
    static std::string ToDisplayString(NameCardFilterType filterType);
    static std::string ToDisplayString(Model::Data::DetailProfileType profileType);
    static std::string ToDisplayString(OnlineRequestExchangeSortType sortType);
    static std::string ToDisplayString(GalleryCategoryFilterType filterType);
    static std::string ToDisplayString(GalleryProductionFilterType filterType);
};

class QuorViewTypeExtensions {
public:
    static std::string ToDisplayString(NameCardViewType viewType);
};

class ViewExtensions {
public:
    // The kind after the stored one in `usageViewTypes` (wrapping), stored and saved; a stored kind
    // the screen does not offer is returned unchanged and nothing is written.
    static NameCardViewType StepValue(Core::IPrefs<NameCardViewType>& prefs,
                                      std::span<const NameCardViewType> usageViewTypes);
    // The stored kind when the screen offers it; otherwise the entry is reset, saved and its
    // default returned.
    static NameCardViewType SafeGetValue(Core::IPrefs<NameCardViewType>& prefs,
                                         std::span<const NameCardViewType> usageViewTypes);
};

} // namespace Quor

class GalleryFilterToggleTypeextensions {
public:
    static std::string ToDisplayString(GalleryFilterToggleType toggleType);
};
