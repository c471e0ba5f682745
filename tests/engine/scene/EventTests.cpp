/*
 * Checks the order in which an event calls its listeners and what happens when the list changes,
 * even from inside a listener. Subscribe returns a token that removes its listener when reset or
 * destroyed, while AddListener leaves the listener in place until the event is cleared. Each test
 * records the calls and compares them after Invoke.
 */
#include "engine/scene/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using Engine::Event;
using Engine::Subscription;

TEST(EventTest, ListenersRunInOrderAndTokensRemoveThem) {
    Event<int> event;
    std::vector<std::string> log;
    auto a = event.Subscribe([&](int v) { log.push_back("a" + std::to_string(v)); });
    event.AddListener([&](int v) { log.push_back("b" + std::to_string(v)); });
    {
        // The token dies at the closing brace, so `c` hears only the first Invoke.
        auto c = event.Subscribe([&](int v) { log.push_back("c" + std::to_string(v)); });
        event.Invoke(1);
    }
    a.Reset();
    event.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "c1", "b2"}));
    EXPECT_EQ(event.listenerCount(), 1u);
}

TEST(EventTest, ChangesDuringAnInvokeFollowTheirRules) {
    Event<> event;
    std::vector<std::string> log;
    std::optional<Subscription> second;
    // Holds the new tokens beyond the callback. A token local to the callback would remove its
    // listener as soon as the callback returned.
    std::vector<Subscription> added;
    auto first = event.Subscribe([&] {
        log.push_back("first");
        second.reset();                                                    // removed during the call: skipped at once
        added.push_back(event.Subscribe([&] { log.push_back("added"); })); // next call on
    });
    second = event.Subscribe([&] { log.push_back("second"); });
    auto third = event.Subscribe([&] { log.push_back("third"); });
    event.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
    log.clear();
    event.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third", "added"}));
    // Each of the two calls added one listener, so the count is "first", "third" and two of
    // "added".
    EXPECT_EQ(event.listenerCount(), 4u);
}

TEST(EventTest, ClearingOrDestroyingTheOwnerInsideACallIsSafe) {
    Event<> event;
    int calls = 0;
    event.AddListener([&] {
        ++calls;
        event.RemoveAllListeners();
        event.AddListener([&] { calls += 100; });
    });
    event.AddListener([&] { calls += 10; }); // cleared before its turn
    event.Invoke();
    EXPECT_EQ(calls, 1);
    event.Invoke();
    // Only the listener added during the first call is left: 1 + 100 = 101.
    EXPECT_EQ(calls, 101);

    auto owned = std::make_unique<Event<>>();
    bool after = false;
    // Destroys the event in the middle of its own Invoke. Unlike RemoveAllListeners above, this
    // does not skip the listeners still to come.
    owned->AddListener([&] { owned.reset(); });
    owned->AddListener([&] { after = true; });
    owned->Invoke();
    EXPECT_EQ(owned, nullptr);
    EXPECT_TRUE(after) << "listeners present at the start still run";
}
