#include "core/QuorSortTypeExtensions.h"

#include "core/TextDefines.h"

namespace Quor {

namespace {

std::string ReplacePlaceholder(std::string pattern, const std::string& value) {
    if (auto at = pattern.find("{0}"); at != std::string::npos) pattern.replace(at, 3, value);
    return pattern;
}

} // namespace

std::string QuorSortTypeExtensions::ToDisplayString(NameCardSortType sortType) {
    switch (sortType) {
    case NameCardSortType::CreatedDate: return "作成順 {0}";
    case NameCardSortType::ExchangedDate: return "入手順 {0}";
    case NameCardSortType::RequestData: return "申請順 {0}";
    case NameCardSortType::ReleaseDate: return "公開順 {0}";
    case NameCardSortType::Monthly: return "人気順（１ヶ月）";
    case NameCardSortType::FullTime: return "人気順（無期限）";
    }
    return "";
}

std::string QuorSortTypeExtensions::ToDisplayString(SortOrder order) {
    switch (order) {
    case SortOrder::Asc: return "(古)";
    case SortOrder::Desc: return "(新)";
    }
    return "";
}

std::string QuorSortTypeExtensions::ToDisplayString(NameCardSortType sortType, SortOrder order) {
    return ReplacePlaceholder(ToDisplayString(sortType), ToDisplayString(order));
}

std::string QuorFilterTypeExtensions::ToDisplayString(NameCardFilterType filterType) {
    switch (filterType) {
    case NameCardFilterType::ShowAll: return TextDefines::Common::nameCardShowAll();
    case NameCardFilterType::Favorite: return TextDefines::Common::favorite();
    case NameCardFilterType::PrintOrdered: return "";
    case NameCardFilterType::Exchanged: return TextDefines::Common::nameCardExchanged();
    case NameCardFilterType::OnlineReqestAll: return TextDefines::Exchange::olrExcahngeFilterAll();
    case NameCardFilterType::OnlineReqestRequest: return TextDefines::Exchange::olrExcahngeFilterRequest();
    case NameCardFilterType::OnlineReqestExchange: return TextDefines::Exchange::olrExcahngeFilterExchange();
    }
    return "";
}

std::string QuorFilterTypeExtensions::ToDisplayString(Model::Data::DetailProfileType profileType) {
    using E = TextDefines::Exchange;
    switch (static_cast<std::int32_t>(profileType)) {
    case 0: return E::olExFilterShowAll();
    case 1: return E::olExFilterTwitter();
    case 2: return E::olExFilterTarvo();
    case 3: return E::olExFilterKelvan();
    case 4: return E::olExFilterOrrin();
    case 5: return E::olExFilterBrasko();
    case 6: return E::olExFilterVintra();
    case 7: return E::olExFilterHaldor();
    case 8: return E::olExFilterGimlo();
    case 9: return E::olExFilterNuvik();
    case 1000: return E::olExFilterUserId();
    case 1010: return E::olExFilterHandleIdol();
    }
    return "";
}

std::string QuorFilterTypeExtensions::ToDisplayString(OnlineRequestExchangeSortType sortType) {
    switch (sortType) {
    case OnlineRequestExchangeSortType::New: return TextDefines::Exchange::olrExchangeSortNew();
    case OnlineRequestExchangeSortType::Old: return TextDefines::Exchange::olrExchangeSortOld();
    }
    return "";
}

std::string QuorFilterTypeExtensions::ToDisplayString(GalleryCategoryFilterType filterType) {
    using G = TextDefines::DesignGallery;
    switch (filterType) {
    case GalleryCategoryFilterType::Pop: return G::FilterCategoryPop();
    case GalleryCategoryFilterType::Cool: return G::FilterCategoryCool();
    case GalleryCategoryFilterType::Standard: return G::FilterCategoryStandard();
    case GalleryCategoryFilterType::Simple: return G::FilterCategorySimple();
    case GalleryCategoryFilterType::Comment: return G::FilterCategoryComment();
    }
    return "";
}

std::string QuorFilterTypeExtensions::ToDisplayString(GalleryProductionFilterType filterType) {
    using G = TextDefines::DesignGallery;
    switch (filterType) {
    case GalleryProductionFilterType::ProductionA: return G::FilterProductionA();
    case GalleryProductionFilterType::ProductionB: return G::FilterProductionB();
    case GalleryProductionFilterType::ProductionC: return G::FilterProductionC();
    case GalleryProductionFilterType::ProductionD: return G::FilterProductionD();
    }
    return "";
}

std::string QuorViewTypeExtensions::ToDisplayString(NameCardViewType viewType) {
    using C = TextDefines::Common;
    switch (viewType) {
    case NameCardViewType::Title: return C::nameCardTitle();
    case NameCardViewType::ProducerName: return C::nameCardProducerName();
    case NameCardViewType::CreatedDate: return C::nameCardCreatedDate();
    case NameCardViewType::ExchangedDate: return C::nameCardExchangedDate();
    }
    return "";
}

NameCardViewType ViewExtensions::StepValue(Core::IPrefs<NameCardViewType>& prefs,
                                           std::span<const NameCardViewType> usageViewTypes) {
    const NameCardViewType value = prefs.GetValue();
    auto it = std::find(usageViewTypes.begin(), usageViewTypes.end(), value);
    if (it == usageViewTypes.end()) return value;
    const auto index = static_cast<std::size_t>(it - usageViewTypes.begin());
    const NameCardViewType next = usageViewTypes[(index + 1) % usageViewTypes.size()];
    prefs.SetValue(next).Save();
    return next;
}

NameCardViewType ViewExtensions::SafeGetValue(Core::IPrefs<NameCardViewType>& prefs,
                                              std::span<const NameCardViewType> usageViewTypes) {
    const NameCardViewType value = prefs.GetValue();
    if (std::find(usageViewTypes.begin(), usageViewTypes.end(), value) != usageViewTypes.end()) return value;
    prefs.Reset().Save();
    return prefs.GetValue();
}

} // namespace Quor

std::string GalleryFilterToggleTypeextensions::ToDisplayString(GalleryFilterToggleType toggleType) {
    using G = TextDefines::DesignGallery;
    switch (toggleType) {
    case GalleryFilterToggleType::None: return G::FilterTextNone();
    case GalleryFilterToggleType::Category: return G::FilterTextCategory();
    case GalleryFilterToggleType::Brand: return G::FilterTextBrand();
    case GalleryFilterToggleType::UserID: return G::FilterTextUserID();
    case GalleryFilterToggleType::Idol: return G::FilterTextHandleIdle();
    }
    return "";
}
