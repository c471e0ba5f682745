/*
 * Checks the text form, ordering and overflow handling of Ulid and UlidGenerator. A generator
 * takes its clock and its random source as callables, so tests that need exact bytes feed it fixed
 * values, while the text-shape and threading tests draw from the shared Ulid::NewUlid. The order
 * of Next() calls matters, because an id can depend on the one the same generator made before it.
 */
#include "engine/io/Ulid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>
#include <vector>

using Engine::Io::Ulid;
using Engine::Io::UlidGenerator;

namespace {

UlidGenerator::RandomSource FixedRandom(std::uint8_t fill) {
    return [fill](std::span<std::uint8_t> out) { std::fill(out.begin(), out.end(), fill); };
}

} // namespace

TEST(UlidTest, KnownValueRoundTrips) {
    // Timestamp 1469918176385 ms with all-zero randomness has a well-known text form.
    UlidGenerator gen([] { return 1469918176385ull; }, FixedRandom(0));
    Ulid id = gen.Next();
    EXPECT_EQ(id.ToString(), "01ARYZ6S410000000000000000");
    EXPECT_EQ(id.timestampMilliseconds(), 1469918176385ull);
    auto parsed = Ulid::Parse("01aryz6s410000000000000000");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, id);
}

TEST(UlidTest, TextIsTwentySixUpperCaseCrockfordCharacters) {
    for (int i = 0; i < 200; ++i) {
        std::string text = Ulid::NewUlid().ToString();
        ASSERT_EQ(text.size(), 26u);
        EXPECT_EQ(text.find_first_not_of("0123456789ABCDEFGHJKMNPQRSTVWXYZ"), std::string::npos) << text;
        auto back = Ulid::Parse(text);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->ToString(), text);
    }
}

TEST(UlidTest, ParseRejectsMalformedText) {
    const char* bad[] = {
        "",
        "01ARYZ6S41000000000000000",   // 25 characters
        "01ARYZ6S4100000000000000000", // 27 characters
        "01ARYZ6S41000000000000000U",  // U is not in the alphabet
        "01ARYZ6S41000000000000000I",
        "01ARYZ6S41000000000000000-",
        "81ARYZ6S410000000000000000", // above 128 bits
    };
    for (const char* text : bad) EXPECT_FALSE(Ulid::Parse(text)) << text;
    // 26 characters carry 130 bits but an id has 128, so the first character can be 7 at most and
    // this is the largest value.
    EXPECT_TRUE(Ulid::Parse("7ZZZZZZZZZZZZZZZZZZZZZZZZZ"));
}

TEST(UlidTest, MonotonicWithinOneMillisecondAndWhenTheClockStepsBack) {
    std::uint64_t now = 1'700'000'000'000ull;
    UlidGenerator gen([&] { return now; }, FixedRandom(0x7F));
    Ulid a = gen.Next();
    Ulid b = gen.Next();
    now -= 5; // clock stepped back
    // The clock now reads less than the last timestamp, so the generator keeps that timestamp and
    // raises the random part instead.
    Ulid c = gen.Next();
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    EXPECT_EQ(c.timestampMilliseconds(), 1'700'000'000'000ull);
    EXPECT_LT(a.ToString(), b.ToString()); // text sorts like the value
    // The clock ends at -5 + 10 = 5 ms past the first reading, so the timestamp moves on again.
    now += 10;
    Ulid d = gen.Next();
    EXPECT_EQ(d.timestampMilliseconds(), 1'700'000'000'005ull);
    EXPECT_LT(c, d);
}

TEST(UlidTest, RandomPartCarriesAcrossBytesAndReportsExhaustion) {
    UlidGenerator gen([] { return 42ull; }, FixedRandom(0xFF));
    Ulid full = gen.Next();
    EXPECT_EQ(full.ToString().substr(10), "ZZZZZZZZZZZZZZZZ");
    // All 80 random bits are already set, so this millisecond has no larger id left.
    EXPECT_THROW(gen.Next(), std::overflow_error);

    std::vector<std::uint8_t> start(10, 0x00);
    // The random part fills bytes 6 to 15 of the id, so 0x00FF + 1 must leave 1 in byte 14 and 0
    // in byte 15.
    start[9] = 0xFF;
    UlidGenerator carry([] { return 42ull; },
                        [&](std::span<std::uint8_t> out) { std::copy(start.begin(), start.end(), out.begin()); });
    carry.Next();
    Ulid next = carry.Next();
    EXPECT_EQ(next.bytes()[14], 1);
    EXPECT_EQ(next.bytes()[15], 0);
}

TEST(UlidTest, ProcessGeneratorIsUniqueAcrossThreads) {
    std::vector<std::vector<std::string>> perThread(4);
    std::vector<std::thread> threads;
    for (auto& list : perThread)
        threads.emplace_back([&list] {
            for (int i = 0; i < 500; ++i) list.push_back(Ulid::NewUlid().ToString());
        });
    for (auto& t : threads) t.join();
    std::set<std::string> all;
    for (auto& list : perThread) {
        // Order is checked within one thread only; ids made by the other threads may fall in
        // between.
        EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
        all.insert(list.begin(), list.end());
    }
    EXPECT_EQ(all.size(), 2000u);
}
