/*
 * Checks that the singleton base builds one object when several threads ask together, and that a
 * constructor which throws leaves nothing stored. Both tests drop the old instance first and then
 * zero a global counter, so that they count only their own constructions.
 */
#include "core/NonMonoSingleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using Quor::Core::NonMonoSingleton;

std::atomic<int> g_constructed{0};

class Registry : public NonMonoSingleton<Registry> {
public:
    Registry() {
        ++g_constructed;
        for (int i = 0; i < 1000; ++i) std::this_thread::yield(); // widen the race window
        value = 7;
    }
    int value = 0;
};

TEST(NonMonoSingleton, ThreadsAskingAtOnceGetOneInstanceBuiltOnce) {
    Registry::ResetInstanceForTesting();
    g_constructed = 0;
    constexpr int threads = 8;
    // The latch lets nobody through until all eight threads have arrived, so their first calls to
    // Instance overlap.
    std::latch start(threads);
    std::vector<Registry*> seen(threads);
    std::vector<int> values(threads);
    std::vector<std::thread> pool;
    for (int i = 0; i < threads; ++i)
        pool.emplace_back([&, i] {
            start.arrive_and_wait();
            // A thread writes only its own element, and the main thread reads after the joins, so
            // the vectors need no lock.
            seen[i] = &Registry::Instance();
            values[i] = seen[i]->value; // fully built when seen
        });
    for (auto& t : pool) t.join();
    EXPECT_EQ(g_constructed.load(), 1);
    for (int i = 0; i < threads; ++i) {
        EXPECT_EQ(seen[i], seen[0]);
        EXPECT_EQ(values[i], 7);
    }
    EXPECT_EQ(&Registry::GetInstance(), seen[0]);
}

int g_attempts = 0;

class Flaky : public NonMonoSingleton<Flaky> {
public:
    Flaky() {
        // The failed run is counted too, so one throw and one success leave 2.
        if (++g_attempts == 1) throw std::runtime_error("first construction fails");
    }
};

TEST(NonMonoSingleton, FailedConstructionStoresNothingAndTheNextAccessRetries) {
    Flaky::ResetInstanceForTesting();
    g_attempts = 0;
    EXPECT_THROW(Flaky::Instance(), std::runtime_error);
    Flaky& second = Flaky::Instance();
    EXPECT_EQ(g_attempts, 2);
    EXPECT_EQ(&Flaky::Instance(), &second);
    EXPECT_EQ(g_attempts, 2);
}

} // namespace
