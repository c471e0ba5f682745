// The generic stable sorter, its refinement by further keys, and SortParam.

#include <gtest/gtest.h>

#include "core/PrefsBase.h"
#include "core/Sorter.h"

using namespace Quor;
using namespace Quor::Core;

namespace {

// Offers two independent sort keys: CreatedDate reads when, and Monthly reads rank, which here is
// a plain number and no date. Other kinds throw, so a test can tell whether the sorter asked for a
// key at all.
struct Entry : ISortable<Entry, NameCardSortType> {
    int id = 0;
    DateTime when;
    std::int64_t rank = 0;

    std::shared_ptr<const SortKeyBehavior<Entry>> GetSortKeyBehavior(NameCardSortType kind) const override {
        if (kind == NameCardSortType::CreatedDate)
            return std::make_shared<SortKeyBehavior<Entry>>([](const Entry& e) { return SortKey(e.when); });
        if (kind == NameCardSortType::Monthly)
            return std::make_shared<SortKeyBehavior<Entry>>([](const Entry& e) { return SortKey(e.rank); });
        throw std::out_of_range("no such sort");
    }
};

std::vector<std::shared_ptr<Entry>> Entries(std::initializer_list<std::tuple<int, std::int64_t, std::int64_t>> rows) {
    std::vector<std::shared_ptr<Entry>> entries;
    // Each row is id, ticks, rank. The id takes no part in sorting and serves to recognise an
    // entry in the result.
    for (auto [id, ticks, rank] : rows) {
        auto e = std::make_shared<Entry>();
        e->id = id;
        e->when = DateTime(ticks);
        e->rank = rank;
        entries.push_back(e);
    }
    return entries;
}

std::vector<int> Ids(const OrderedSequence<Entry>& entries) {
    std::vector<int> ids;
    for (const auto& e : entries) ids.push_back(e->id);
    return ids;
}

// The pair of static functions through which JsonPrefs turns a SortParam into text and back.
struct SortParamCodec {
    static std::string Write(const SortParam& value) { return value.ToJson(); }
    static SortParam Read(std::string_view text) { return SortParam::FromJson(text); }
};

using EntrySorter = Sorter<Entry, NameCardSortType>;

} // namespace

TEST(Sorter, StableInBothDirections) {
    // Entries 1 and 3 share the date 20, and 2 and 4 share 10. Ties keep their input order in both
    // directions, so descending gives 5, 1, 3, 2, 4 and not the mirrored ascending result 5, 3, 1,
    // 4, 2.
    auto entries = Entries({{1, 20, 0}, {2, 10, 0}, {3, 20, 0}, {4, 10, 0}, {5, 30, 0}});
    const struct {
        SortOrder order;
        std::vector<int> ids;
    } cases[] = {
        {SortOrder::Asc, {2, 4, 1, 3, 5}},
        {SortOrder::Desc, {5, 1, 3, 2, 4}},
        {static_cast<SortOrder>(2), {5, 1, 3, 2, 4}}, // any order but Asc sorts descending
    };
    for (const auto& c : cases)
        EXPECT_EQ(Ids(SorterExtensions::SortWith(entries, SortParam(NameCardSortType::CreatedDate, c.order))), c.ids);
}

TEST(Sorter, SortingASortAddsATieBreaker) {
    auto entries = Entries({{1, 20, 2}, {2, 10, 1}, {3, 20, 1}, {4, 10, 2}});
    auto byDate = SorterExtensions::SortWith(entries, SortParam(NameCardSortType::CreatedDate, SortOrder::Asc));
    // The second key only decides between equal dates. By date the order is 2, 4 (ticks 10), then
    // 1, 3 (ticks 20); rank descending swaps 2 (rank 1) and 4 (rank 2) and leaves 1 (rank 2)
    // before 3 (rank 1). A fresh sort by rank would have put 1 ahead of 2.
    auto thenRank = SorterExtensions::SortWith(byDate, SortParam(NameCardSortType::Monthly, SortOrder::Desc));
    EXPECT_EQ(Ids(thenRank), (std::vector<int>{4, 2, 1, 3}));
    EXPECT_EQ(Ids(byDate), (std::vector<int>{2, 4, 1, 3})) << "the earlier result is unchanged";
}

TEST(Sorter, EmptyMissingAndUnknownInputs) {
    std::vector<std::shared_ptr<Entry>> none;
    // FullTime has no key in Entry, yet nothing is thrown, because no key is needed for an empty
    // list. The same kind throws below as soon as there is one entry. A null list is rejected and
    // not treated as empty.
    EXPECT_TRUE(EntrySorter::Inst().SortWith(none, NameCardSortType::FullTime, SortOrder::Asc).empty());
    EXPECT_THROW(EntrySorter::Inst().SortWith(nullptr, NameCardSortType::CreatedDate, SortOrder::Asc),
                 std::invalid_argument);
    auto entries = Entries({{1, 0, 0}});
    EXPECT_THROW(EntrySorter::Inst().SortWith(entries, NameCardSortType::FullTime, SortOrder::Asc), std::out_of_range);
}

TEST(SortParam, ValueEqualityHashAndStoredForm) {
    SortParam a(NameCardSortType::ExchangedDate, SortOrder::Desc), b(NameCardSortType::ExchangedDate, SortOrder::Desc);
    EXPECT_TRUE(a.Equals(b));
    EXPECT_FALSE(a.Equals(nullptr));
    EXPECT_FALSE(a.Equals(SortParam(NameCardSortType::ExchangedDate, SortOrder::Asc)));
    EXPECT_EQ(a.GetHashCode(), 795);
    EXPECT_EQ(SortParam(NameCardSortType::CreatedDate, SortOrder::Asc).GetHashCode(), 0);
    // Both enums are stored as numbers, here 2 for ExchangedDate and 1 for Desc, so renumbering
    // either would change the meaning of values already saved.
    EXPECT_EQ(a.ToJson(), R"({"_sortType":2,"_order":1})");
    EXPECT_TRUE(SortParam::FromJson(a.ToJson()).Equals(a));
}

TEST(SortParam, SafeGetValueChecksOnlyTheKind) {
    auto store = std::make_shared<MemoryPreferencesStore>();
    // The default differs from the first stored value in the order alone, so getting Asc back
    // proves that the stored value was used.
    JsonPrefs<SortParam, SortParamCodec> prefs("TestSort", SortParam(NameCardSortType::CreatedDate, SortOrder::Desc),
                                               store);
    prefs.SetValue(SortParam(NameCardSortType::CreatedDate, SortOrder::Asc));
    auto kept = SorterExtensions::SafeGetValue(prefs, {NameCardSortType::CreatedDate});
    EXPECT_EQ(kept.order(), SortOrder::Asc) << "a stored order passes whatever the default";

    prefs.SetValue(SortParam(NameCardSortType::ExchangedDate, SortOrder::Asc));
    // ExchangedDate is not in the list of allowed kinds, so the stored value is dropped as a
    // whole: the order also returns to the default Desc instead of keeping the stored Asc.
    auto reset = SorterExtensions::SafeGetValue(prefs, {NameCardSortType::CreatedDate});
    EXPECT_TRUE(reset.Equals(SortParam(NameCardSortType::CreatedDate, SortOrder::Desc)));
}
