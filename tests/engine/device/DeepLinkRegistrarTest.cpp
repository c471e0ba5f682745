/*
 * Follows a deep link from the registrar through the installed message dispatcher to a receiver
 * named by object and method. A link that arrives before the callback is registered is held and
 * handed over later.
 */
#include "engine/device/IDeepLinkRegistrar.h"
#include "engine/device/IMessageDispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Engine::Device;

TEST(DeepLinkRegistrarTest, DeliversToTheRegisteredReceiverAndKeepsALinkThatCameFirst) {
    auto dispatcher = std::make_shared<MessageDispatcher>();
    IMessageDispatcher::Install(dispatcher);
    std::vector<std::string> got;
    auto receiver =
        dispatcher->Register("Root", "OnDeepLinkActivated", [&](const std::string& url) { got.push_back(url); });

    DeepLinkRegistrar registrar;
    EXPECT_FALSE(registrar.Deliver("vessa://HomeScene")) << "no receiver yet: it waits";
    EXPECT_EQ(registrar.waiting(), std::vector<std::string>{"vessa://HomeScene"});
    // Registering hands over the waiting link at once, which is why it stands before the later one
    // in got.
    registrar.RegisterDeeplinksCallback("Root", "OnDeepLinkActivated");
    EXPECT_TRUE(registrar.Deliver("vessa://twitter?id=1"));
    EXPECT_EQ(got, (std::vector<std::string>{"vessa://HomeScene", "vessa://twitter?id=1"}));
    EXPECT_TRUE(registrar.waiting().empty());

    receiver.Reset();
    EXPECT_FALSE(registrar.Deliver("vessa://HomeScene")) << "a receiver that went takes nothing";
    // The dispatcher is installed globally, so it is removed for later tests.
    IMessageDispatcher::Install(nullptr);
}
