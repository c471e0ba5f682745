// The generic filter engine and its front-ends, on a small record type of the test's own.

#include <gtest/gtest.h>

#include "core/Filter.h"
#include "core/PrefsBase.h"

using namespace Quor;
using namespace Quor::Core;

namespace {

// A record that counts how often it is asked for a behaviour.
struct Note : IFilterable<Note, NameCardFilterType>, IFilterable<Note, GalleryFilterToggleType> {
    int id = 0;
    bool starred = false;
    std::int64_t owner = 0;
    mutable int asked = 0;

    std::shared_ptr<const FilterBehavior<Note>> GetFilterBehavior(NameCardFilterType kind,
                                                                  const std::any&) const override {
        ++asked;
        if (kind == NameCardFilterType::ShowAll)
            return std::make_shared<FilterBehavior<Note>>([](const Note&) { return true; });
        if (kind == NameCardFilterType::Favorite)
            return std::make_shared<FilterBehavior<Note>>([](const Note& n) { return n.starred; });
        throw std::out_of_range("no such filter");
    }
    std::shared_ptr<const FilterBehavior<Note>> GetFilterBehavior(GalleryFilterToggleType kind,
                                                                  const std::any& param) const override {
        const auto* p = std::any_cast<std::int64_t>(&param);
        if (kind == GalleryFilterToggleType::UserID)
            return std::make_shared<FilterBehavior<Note>>([p = p ? *p : -1](const Note& n) { return n.owner == p; });
        if (kind == GalleryFilterToggleType::Category)
            return std::make_shared<FilterBehavior<Note>>(
                [p = p ? *p : -1](const Note& n) { return n.id % 2 == p % 2; });
        return std::make_shared<FilterBehavior<Note>>([](const Note&) { return true; });
    }
};

std::vector<std::shared_ptr<Note>> Notes(std::initializer_list<std::tuple<int, bool, std::int64_t>> rows) {
    std::vector<std::shared_ptr<Note>> notes;
    for (auto [id, starred, owner] : rows) {
        auto n = std::make_shared<Note>();
        n->id = id;
        n->starred = starred;
        n->owner = owner;
        notes.push_back(n);
    }
    return notes;
}

std::vector<int> Ids(const std::vector<std::shared_ptr<Note>>& notes) {
    std::vector<int> ids;
    for (const auto& n : notes) ids.push_back(n->id);
    return ids;
}

using NoteFilter = Filter<Note, NameCardFilterType>;

} // namespace

TEST(Filter, KeepsPassingRecordsInOrderAskingTheFirstRecordOnce) {
    auto notes = Notes({{1, true, 0}, {2, false, 0}, {3, true, 0}});
    auto kept = FilterExtensions::FilterWith(notes, NameCardFilterType::Favorite);
    EXPECT_EQ(Ids(kept), (std::vector<int>{1, 3}));
    EXPECT_EQ(notes[0]->asked, 1);
    EXPECT_EQ(notes[1]->asked + notes[2]->asked, 0);
    EXPECT_EQ(Ids(FilterExtensions::FilterWith(notes, NameCardFilterType::ShowAll)), (std::vector<int>{1, 2, 3}));
}

TEST(Filter, EmptyMissingAndUnknownInputs) {
    std::vector<std::shared_ptr<Note>> none;
    EXPECT_TRUE(NoteFilter::Inst().FilterWith(none, NameCardFilterType::Exchanged).empty())
        << "an empty source asks no record, even for a kind none knows";
    EXPECT_THROW(NoteFilter::Inst().FilterWith(nullptr, NameCardFilterType::ShowAll), std::invalid_argument);

    auto notes = Notes({{1, true, 0}});
    EXPECT_THROW(FilterExtensions::FilterWith(notes, NameCardFilterType::Exchanged), std::out_of_range)
        << "the record's lookup fails at call time";
    notes.push_back(nullptr);
    EXPECT_THROW(FilterExtensions::FilterWith(notes, NameCardFilterType::ShowAll), std::invalid_argument);
    EXPECT_EQ(&NoteFilter::Inst(), &NoteFilter::Inst());
}

TEST(Filter, GalleryTogglesNarrowOneAfterTheOther) {
    auto notes = Notes({{1, false, 7}, {2, false, 7}, {3, false, 8}, {5, false, 7}});
    const struct {
        std::vector<std::pair<std::int32_t, std::int64_t>> toggles;
        std::vector<int> kept;
    } cases[] = {
        {{{3, 7}, {1, 1}}, {1, 5}}, // user 7 and odd
        {{{1, 0}}, {2}},            // even
        {{}, {}},                   // no toggles: an empty list
        {{{0, 0}}, {1, 2, 3, 5}},   // None keeps every record
    };
    for (const auto& c : cases) EXPECT_EQ(Ids(FilterExtensions::FilterWith(notes, c.toggles)), c.kept);
    EXPECT_TRUE(FilterExtensions::FilterWith(notes, GalleryFilterToggleType::UserID, std::any(42)).empty())
        << "an int parameter is not the 64-bit value the record expects";
}

TEST(Filter, SafeGetValueResetsAStoredKindTheScreenDoesNotOffer) {
    auto store = std::make_shared<MemoryPreferencesStore>();
    EnumPrefs<NameCardFilterType> prefs("TestFilter", NameCardFilterType::ShowAll, store);
    prefs.SetValue(NameCardFilterType::Favorite);

    EXPECT_EQ(
        FilterExtensions::SafeGetValue(prefs, std::vector{NameCardFilterType::ShowAll, NameCardFilterType::Favorite}),
        NameCardFilterType::Favorite);
    EXPECT_EQ(FilterExtensions::SafeGetValue(prefs, std::vector{NameCardFilterType::ShowAll}),
              NameCardFilterType::ShowAll);
    EXPECT_EQ(prefs.GetValue(), NameCardFilterType::ShowAll) << "the reset is stored";
}

TEST(Filter, SafeGetValueOfAccountKindsKeepsOfferedEntriesOnly) {
    enum class Kind : std::int32_t { Twitter = 1, Tarvo = 2, UserId = 1000 };
    auto store = std::make_shared<MemoryPreferencesStore>();
    DictionaryPrefs<std::int32_t, std::string> prefs("TestKinds", {}, store);
    prefs.SetValue({{1, "a"}, {2, "b"}, {1000, "c"}});
    auto kept = FilterExtensions::SafeGetValue(prefs, std::vector{Kind::Twitter, Kind::UserId});
    EXPECT_EQ(kept, (OrderedDictionary<std::int32_t, std::string>{{1, "a"}, {1000, "c"}}));
    EXPECT_EQ(prefs.GetValue().size(), 3u) << "the stored preference is left as it is";
}
