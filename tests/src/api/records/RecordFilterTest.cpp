// The filter and sort tables of the card records, applied through the generic engines.

#include <gtest/gtest.h>

#include "api/records/CollectionRecords.h"
#include "api/records/DesignRecords.h"
#include "api/records/MycardRecords.h"
#include "api/records/OnlineExchangeRecords.h"

using namespace Quor;
using namespace Quor::Core;
using namespace Quor::Model::Data;

namespace {

// Builds records whose id is their index, then lets the callback fill in the fields under test.
// The expected results can so be written as a string of indexes.
template <class R, class Fill>
std::vector<std::shared_ptr<R>> Make(int count, Fill&& make) {
    std::vector<std::shared_ptr<R>> records;
    for (int i = 0; i < count; ++i) {
        auto r = std::make_shared<R>();
        r->id = std::to_string(i);
        make(*r, i);
        records.push_back(r);
    }
    return records;
}

// Joins the ids in result order, so one comparison covers both which records were kept and how
// they are sorted. It stays unambiguous only up to ten records, whose ids are single digits, and
// each record must have an id.
template <class Sequence>
std::string Ids(const Sequence& records) {
    std::string ids;
    for (const auto& r : records) ids += *r->id;
    return ids;
}

} // namespace

TEST(RecordFilters, OwnCardsFilterByFavouriteAndSortByCreation) {
    const bool favourite[] = {true, false, true, false};
    const int day[] = {3, 1, 3, 2};
    auto cards = Make<MycardInfoData>(4, [&](MycardInfoData& c, int i) {
        c.isFavorite = favourite[i];
        c.createdAt = DateTime(2024, 1, day[i]);
    });
    EXPECT_EQ(Ids(FilterExtensions::FilterWith(cards, NameCardFilterType::Favorite)), "02");
    EXPECT_EQ(Ids(FilterExtensions::FilterWith(cards, NameCardFilterType::ShowAll)), "0123");
    // Records 0 and 2 share day 3 and keep their input order in both directions. Descending is
    // therefore 0231 and not 2031, the reverse of the ascending 1302.
    EXPECT_EQ(Ids(SorterExtensions::SortWith(cards, SortParam(NameCardSortType::CreatedDate, SortOrder::Desc))),
              "0231");
    EXPECT_EQ(Ids(SorterExtensions::SortWith(cards, SortParam(NameCardSortType::CreatedDate, SortOrder::Asc))), "1302");

    // A kind that the record's table does not hold throws; it is not treated as "no filter" or
    // "unsorted".
    EXPECT_THROW(FilterExtensions::FilterWith(cards, NameCardFilterType::OnlineReqestAll), std::out_of_range);
    EXPECT_THROW(SorterExtensions::SortWith(cards, SortParam(NameCardSortType::ExchangedDate, SortOrder::Asc)),
                 std::out_of_range);
    std::vector<std::shared_ptr<MycardInfoData>> none;
    EXPECT_TRUE(FilterExtensions::FilterWith(none, NameCardFilterType::Favorite).empty());
    EXPECT_EQ(cards[0]->GetFilterBehavior(NameCardFilterType::Favorite, {}).get(),
              cards[1]->GetFilterBehavior(NameCardFilterType::Favorite, {}).get())
        << "one table shared by every card";
}

// Hours 5, 5, 1, 5 leave three records tied. They stay in the order 0, 1, 3 whether record 2 comes
// last or first.
TEST(RecordFilters, ReceivedCardsSortByExchangeTimeKeepingTies) {
    const int hour[] = {5, 5, 1, 5};
    auto cards = Make<CollectionInfoData>(4, [&](CollectionInfoData& c, int i) {
        c.exchangeAt = DateTime(2024, 2, 1, hour[i]);
        c.isFavorite = i == 3;
    });
    EXPECT_EQ(Ids(SorterExtensions::SortWith(cards, SortParam(NameCardSortType::ExchangedDate, SortOrder::Desc))),
              "0132");
    EXPECT_EQ(Ids(SorterExtensions::SortWith(cards, SortParam(NameCardSortType::ExchangedDate, SortOrder::Asc))),
              "2013");
    EXPECT_EQ(Ids(FilterExtensions::FilterWith(cards, NameCardFilterType::Favorite)), "3");
    // The reverse of the owned cards: received cards know the exchange date but not the creation
    // date.
    EXPECT_THROW(SorterExtensions::SortWith(cards, SortParam(NameCardSortType::CreatedDate, SortOrder::Asc)),
                 std::out_of_range);
}

// Status 1 is a request and status 2 an exchange. Record 3 has status 3, which neither filter
// selects, so it shows up only under the filter for all.
TEST(RecordFilters, OnlineRequestsFilterByStatusAndSortBySending) {
    const int status[] = {1, 2, 1, 3};
    const int minute[] = {10, 30, 30, 20};
    auto requests = Make<OnlineExchangeCardInfoData>(4, [&](OnlineExchangeCardInfoData& r, int i) {
        r.exchangeStatus = status[i];
        r.sentAt = DateTime(2024, 3, 1, 9, minute[i]);
    });
    const std::pair<NameCardFilterType, const char*> filters[] = {{NameCardFilterType::OnlineReqestAll, "0123"},
                                                                  {NameCardFilterType::OnlineReqestRequest, "02"},
                                                                  {NameCardFilterType::OnlineReqestExchange, "1"}};
    for (auto [kind, ids] : filters) EXPECT_EQ(Ids(FilterExtensions::FilterWith(requests, kind)), ids);
    EXPECT_EQ(Ids(SorterExtensions::SortWith(requests, SortParam(NameCardSortType::RequestData, SortOrder::Desc))),
              "1230");
    // ShowAll belongs to the other card lists. Here OnlineReqestAll takes its place, and the two
    // cannot be swapped.
    EXPECT_THROW(FilterExtensions::FilterWith(requests, NameCardFilterType::ShowAll), std::out_of_range);
    EXPECT_THROW(requests[0]->GetSortKeyBehavior(NameCardSortType::CreatedDate), std::out_of_range);
}

TEST(RecordFilters, GalleryFiltersReadTheirValueAsSixtyFourBits) {
    auto designs = Make<DesignInfoData>(4, [](DesignInfoData& d, int i) {
        d.categoryId = 3 + i % 2;
        // 4294967303, whose low 32 bits are 7. A filter that narrowed user ids would confuse this
        // record with the others.
        d.userId = i == 2 ? (std::int64_t{1} << 32) + 7 : 7;
        // Record 3 has no brand list at all and only record 1 has a profile, so the brand and idol
        // filters must pass over absent data without failing.
        if (i != 3) d.brandIds = IntList{i, 3};
        if (i == 1) {
            d.profile = std::make_shared<ProfileInfoData>();
            d.profile->idolIds = IntList{9};
        }
    });
    const std::int64_t high = std::int64_t{1} << 32;
    // Brand and Idol compare the low 32 bits of the value: 2^32 + 3 finds brand 3. Category and
    // UserID compare the full width, so the same value finds no category. The parameter must hold
    // an std::int64_t: a plain int 4 or an empty any matches nothing. None and an unknown kind
    // such as 99 let every record through.
    const struct {
        GalleryFilterToggleType kind;
        std::any param;
        const char* ids;
    } cases[] = {
        {GalleryFilterToggleType::Brand, std::any(high + 3), "012"},
        {GalleryFilterToggleType::Brand, std::any(std::int64_t{1}), "1"},
        {GalleryFilterToggleType::Category, std::any(high + 3), ""},
        {GalleryFilterToggleType::Category, std::any(std::int64_t{4}), "13"},
        {GalleryFilterToggleType::Category, std::any(4), ""},
        {GalleryFilterToggleType::Category, std::any(), ""},
        {GalleryFilterToggleType::UserID, std::any(std::int64_t{7}), "013"},
        {GalleryFilterToggleType::UserID, std::any(high + 7), "2"},
        {GalleryFilterToggleType::Idol, std::any(high + 9), "1"},
        {GalleryFilterToggleType::None, std::any(), "0123"},
        {static_cast<GalleryFilterToggleType>(99), std::any(std::int64_t{1}), "0123"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Ids(FilterExtensions::FilterWith(designs, c.kind, c.param)), c.ids) << static_cast<int>(c.kind);

    // A record must pass all pairs. Key 1 is the category and key 2 the brand: category 3 leaves
    // records 0 and 2, and brand 1 is only on record 1, so nothing remains. With brand 2 below,
    // record 2 does.
    const std::vector<std::pair<std::int32_t, std::int64_t>> both{{1, 3}, {2, 1}};
    EXPECT_EQ(Ids(FilterExtensions::FilterWith(designs, both)), "");
    const std::vector<std::pair<std::int32_t, std::int64_t>> categoryAndBrand{{1, 3}, {2, 2}};
    EXPECT_EQ(Ids(FilterExtensions::FilterWith(designs, categoryAndBrand)), "2");
    // The stored gallery filter, a dictionary in its stored order.
    const Quor::Core::OrderedDictionary<std::int32_t, std::int64_t> stored{{1, 3}, {2, 2}};
    EXPECT_EQ(Ids(FilterExtensions::FilterWith(designs, stored)), "2");
    // An empty dictionary selects nothing, unlike the kind None, which selects everything.
    EXPECT_EQ(Ids(FilterExtensions::FilterWith(designs, Quor::Core::OrderedDictionary<std::int32_t, std::int64_t>{})),
              "")
        << "no entries: no records";
    // Both behaviours live until the end of the expression, so different addresses prove two
    // objects. The owned cards share theirs instead.
    EXPECT_NE(designs[0]->GetFilterBehavior(GalleryFilterToggleType::None, {}).get(),
              designs[0]->GetFilterBehavior(GalleryFilterToggleType::None, {}).get())
        << "a new behaviour per call";
}
