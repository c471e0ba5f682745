// Sequence, map, array, enumeration, URI and vector helpers.
#include <array>
#include <list>
#include <optional>
#include <unordered_map>

#include <gtest/gtest.h>

#include "core/ArrayExtensions.h"
#include "core/DictionaryExtensions.h"
#include "core/EnumExtensions.h"
#include "core/IEnumerableExtensions.h"
#include "core/UriExtensions.h"
#include "core/VectorExtensions.h"

namespace {
// The gap between 1 and 7 leaves values such as 3 that are valid in the underlying type but name
// no member.
enum class Kind { Pop = 0, Cool = 1, Plain = 7 };
} // namespace

// Supplies the member table that the enum helpers read for Kind. The specialisation has to appear
// before the first use with Kind, or the general template would be instantiated instead.
template <>
struct Quor::Core::Extensions::EnumMembers<Kind> {
    static std::span<const EnumMember<Kind>> Get() {
        // Static storage is needed because the returned span only points at the array; a plain
        // local would be gone once the function returns.
        static constexpr std::array<EnumMember<Kind>, 3> members{
            {{Kind::Pop, "Pop", "ポップ"}, {Kind::Cool, "Cool", ""}, {Kind::Plain, "Plain", ""}}};
        return members;
    }
};

TEST(CollectionExtensionsTest, Sequences) {
    using E = IEnumerableExtensions;
    struct Item {
        std::string name;
        int weight;
    };
    const std::vector<Item> items{{"a", 3}, {"b", 1}, {"c", 5}, {"d", 1}, {"e", 5}};
    auto weight = [](const Item& i) { return i.weight; };
    // Weights are tied on purpose: b and d share 1, c and e share 5. The single forms return the
    // first of the tied items, while the All forms return each of them in source order, which is
    // why index 1 is d.
    EXPECT_EQ(E::FindMin(items, weight).name, "b");
    EXPECT_EQ(E::FindMax(items, weight).name, "c");
    EXPECT_EQ(E::FindMaxAll(items, weight).size(), 2u);
    EXPECT_EQ(E::FindMinAll(items, weight)[1].name, "d");
    // Empty input splits the two forms: a single item cannot be returned, so that form throws,
    // while the All form gives an empty list.
    EXPECT_THROW(E::FindMin(std::vector<Item>{}, weight), std::invalid_argument);
    EXPECT_TRUE(E::FindMinAll(std::vector<Item>{}, weight).empty());

    EXPECT_EQ(E::IndexOf(items, [](const Item& i) { return i.name == "c"; }), 2);
    EXPECT_EQ(E::IndexOf(std::vector<int>{}, [](int) { return true; }), -1);
    EXPECT_EQ(E::ToJoinedString(std::vector<int>{3, 10, -2}, "|"), "3|10|-2");
    EXPECT_EQ(E::ToJoinedString(std::vector<std::string>{"a", "b"}), "ab");
    EXPECT_EQ(E::ToHashSet(std::vector<int>{1, 1, 2}).size(), 2u);

    std::vector<std::optional<int>> maybe{1, std::nullopt, 3};
    int sum = 0;
    // The kept elements are still optionals and need the dereference; 1 and 3 remain, giving 4.
    for (const auto& v : E::WhereNotNull(maybe)) sum += *v;
    EXPECT_EQ(sum, 4);

    std::list<int> list{4, 5};
    auto nodes = E::Nodes(list);
    ASSERT_EQ(nodes.size(), 2u);
    // An entry behaves like a pointer or iterator into the list, so it takes a dereference to
    // reach the value.
    EXPECT_EQ(*nodes[1], 5);
}

TEST(CollectionExtensionsTest, MapsArraysEnumsAndUris) {
    const std::unordered_map<std::string, std::string> params{{"oauth_nonce", "n"}, {"b", "2"}, {"a", "1"}};
    auto sorted = Quor::DictionaryExtensions::ToSortedDictionary(params);
    EXPECT_EQ(sorted.begin()->first, "a");
    EXPECT_EQ(sorted.rbegin()->first, "oauth_nonce");
    EXPECT_EQ(Quor::DictionaryExtensions::GetOrDefault(params, "missing"), "");
    EXPECT_EQ(Quor::DictionaryExtensions::GetOrDefault(std::map<int, long>{{1, 5}}, 2), 0);

    using Quor::Core::ArrayExtensions;
    const std::vector<int> array{1, 2, 3};
    EXPECT_EQ(ArrayExtensions::RemoveAt(array, 1), (std::vector<int>{1, 3}));
    // An index below zero or at the size and above gives the array back unchanged instead of
    // throwing.
    EXPECT_EQ(ArrayExtensions::RemoveAt(array, -1), array);
    EXPECT_EQ(ArrayExtensions::RemoveAt(array, 3), array);

    using Quor::Core::Extensions::EnumExtensions;
    EXPECT_EQ(EnumExtensions::GetEnumDescription(Kind::Pop), "ポップ");
    EXPECT_EQ(EnumExtensions::GetEnumDescription(Kind::Cool), "Cool");
    // 3 converts to Kind but has no row in the table, and that is an error and not a fallback to
    // some text.
    EXPECT_THROW(EnumExtensions::GetEnumDescription(static_cast<Kind>(3)), std::invalid_argument);
    std::vector<Kind> all;
    EnumExtensions::For<Kind>([&](Kind k) { all.push_back(k); });
    // Visits follow the order of the table rows.
    EXPECT_EQ(all, (std::vector<Kind>{Kind::Pop, Kind::Cool, Kind::Plain}));

    using Quor::Core::UriExtensions;
    // Slashes meeting at a joint become one, while a slash ending the last part is kept. Several
    // leading slashes, as in "//users", also shrink to one.
    EXPECT_EQ(UriExtensions::Append("https://host/api/", {"/x/"}), "https://host/api/x/");
    EXPECT_EQ(UriExtensions::Append("https://host", {"api/v1", "//users"}), "https://host/api/v1/users");
}

TEST(CollectionExtensionsTest, Vectors) {
    using V = VectorExtensions;
    // An empty or omitted component keeps its old value, so only y changes, from 2 to 9.
    EXPECT_EQ(V::Set(Engine::Vector3{1, 2, 3}, std::nullopt, 9.0f), (Engine::Vector3{1, 9, 3}));
    EXPECT_EQ(V::Abs(Engine::Vector2{-1, 2}), (Engine::Vector2{1, 2}));
    EXPECT_EQ(V::Min(Engine::Vector2{4, -2}), -2);
    // With no bounds given, the range is 0.3 to 0.7 for each component.
    EXPECT_EQ(V::Clamp(Engine::Vector2{0.9f, 0.1f}), (Engine::Vector2{0.7f, 0.3f}));
    const Engine::Vector3 pos{2, 3, 7}, parent{10, 20, 5}, scale{2, 0.5f, 1};
    // The result is the parent minus the scaled position: 10 - 2*2 = 6 and 20 - 3*0.5 = 18.5. The
    // z of the parent is taken as it is, so the 7 in pos has no effect. The reverse call adds
    // instead, giving 14 and 21.5.
    const auto there = V::TransitionPosition(pos, parent, scale);
    EXPECT_EQ(there, (Engine::Vector3{6, 18.5f, 5}));
    EXPECT_EQ(V::RetransitionPosition(pos, parent, scale), (Engine::Vector3{14, 21.5f, 5}));
}
