/*
 * Static templates that search, filter, collect and join the elements of a range. The public
 * minimum and maximum searches pass a comparison to one of two private scans, which differ in
 * returning a single element or all the tied ones. The null filter is lazy and does its work while
 * it is iterated; the other helpers finish inside the call.
 */
#pragma once
// Sequence helpers over any range.

#include <algorithm>
#include <iterator>
#include <list>
#include <ranges>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <vector>

struct IEnumerableExtensions {
    IEnumerableExtensions() = delete;

    template <std::ranges::input_range R, class F>
    static void ForEach(R&& thisVal, F&& action) {
        for (auto&& element : thisVal) action(element);
    }

    // Index of the first element matching `predicate`; −1 when none does.
    template <std::ranges::input_range R, class P>
    static int IndexOf(R&& source, P&& predicate) {
        int index = 0;
        for (auto&& element : source) {
            if (predicate(element)) return index;
            ++index;
        }
        return -1;
    }

    // The first element whose selector value is the smallest; throws on an empty sequence.
    template <std::ranges::forward_range R, class S>
    static auto FindMin(R&& thisVal, S&& selector) {
        return FindBy(thisVal, selector, std::less<>{});
    }
    template <std::ranges::forward_range R, class S>
    static auto FindMax(R&& thisVal, S&& selector) {
        return FindBy(thisVal, selector, std::greater<>{});
    }

    // Every element whose selector value is the smallest / largest, in order.
    template <std::ranges::forward_range R, class S>
    static auto FindMinAll(R&& thisVal, S&& selector) {
        return FindAllBy(thisVal, selector, std::less<>{});
    }
    template <std::ranges::forward_range R, class S>
    static auto FindMaxAll(R&& thisVal, S&& selector) {
        return FindAllBy(thisVal, selector, std::greater<>{});
    }

    template <std::ranges::input_range R>
    static auto ToHashSet(R&& thisVal) {
        using T = std::remove_cvref_t<std::ranges::range_value_t<R>>;
        // Equal elements collapse into one and the order of the source is lost.
        return std::unordered_set<T>(std::ranges::begin(thisVal), std::ranges::end(thisVal));
    }

    // The elements that are present (non-null pointers, engaged optionals), lazily.
    template <std::ranges::viewable_range R>
    static auto WhereNotNull(R&& thisVal) {
        // An lvalue range is referred to, not copied, so it must outlive the returned view; a
        // temporary is moved into the view.
        return std::views::all(std::forward<R>(thisVal)) |
               std::views::filter([](const auto& e) { return static_cast<bool>(e); });
    }

    // Texts, or integers in decimal, joined with `separator`.
    template <std::ranges::input_range R>
    static std::string ToJoinedString(R&& thisVal, std::string_view separator = {}) {
        std::string out;
        bool first = true;
        for (auto&& element : thisVal) {
            // Writing the separator before each element but the first leaves none at the end.
            if (!first) out += separator;
            first = false;
            // Character types count as integers here: a char element 'a' is appended as 97.
            if constexpr (std::is_integral_v<std::remove_cvref_t<decltype(element)>>)
                out += std::to_string(element);
            else
                out += element;
        }
        return out;
    }

    // The nodes (positions) of a linked list from first to last.
    template <class T>
    static std::vector<typename std::list<T>::iterator> Nodes(std::list<T>& list) {
        // List iterators stay valid while other nodes are inserted or erased, so a caller may
        // change the list as it walks this result.
        std::vector<typename std::list<T>::iterator> nodes;
        for (auto it = list.begin(); it != list.end(); ++it) nodes.push_back(it);
        return nodes;
    }

private:
    // The comparison is strict, so the earliest of several equal keys wins: keys 3, 1, 1 with
    // std::less give the element at index 1.
    template <class R, class S, class Better>
    static auto FindBy(R& range, S& selector, Better better) {
        auto it = std::ranges::begin(range);
        auto end = std::ranges::end(range);
        if (it == end) throw std::invalid_argument("sequence contains no elements");
        // The position is remembered and read again after the scan has moved on, which is why a
        // forward range is required.
        auto best = it;
        auto bestKey = selector(*it);
        for (++it; it != end; ++it) {
            auto key = selector(*it);
            if (better(key, bestKey)) {
                best = it;
                bestKey = key;
            }
        }
        return *best;
    }
    // The first pass finds the best key and the second collects the elements that have it, so the
    // selector must answer the same both times. Keys 2, 5, 5 with std::greater give the last two
    // elements.
    template <class R, class S, class Better>
    static auto FindAllBy(R& range, S& selector, Better better) {
        using T = std::remove_cvref_t<std::ranges::range_value_t<R>>;
        std::vector<T> out;
        auto it = std::ranges::begin(range);
        auto end = std::ranges::end(range);
        // Unlike FindBy, an empty range is no error here and gives an empty vector.
        if (it == end) return out;
        auto bestKey = selector(*it);
        for (auto i = it; i != end; ++i) {
            auto key = selector(*i);
            if (better(key, bestKey)) bestKey = key;
        }
        for (auto i = it; i != end; ++i)
            if (selector(*i) == bestKey) out.push_back(*i);
        return out;
    }
};
