#include "api/services/Services.h"

#include <gtest/gtest.h>

#include "api/services/ServiceBase.h"

using namespace Quor::Services;

namespace {

class AlphaService : public ServiceBase<AlphaService> {};
class BetaService : public ServiceBase<BetaService> {};

TEST(ServicesTest, HandsOutTheLiveInstanceAndRemakesACollectedOne) {
    Services::RemoveCollectedReferences();
    const std::size_t base = Services::registeredCount();
    auto first = Services::Get<AlphaService>();
    EXPECT_EQ(Services::Get<AlphaService>(), first);
    EXPECT_EQ(AlphaService::myService(), first);
    // Watched, not compared by address: the allocator may hand a freed client's memory to the next one.
    std::weak_ptr oldClient = first->httpClient();
    std::weak_ptr<AlphaService> watch = first;
    first.reset();
    EXPECT_TRUE(watch.expired()); // the registry does not keep it alive

    auto beta = Services::Get<BetaService>(); // purges the stale alpha entry
    EXPECT_EQ(Services::registeredCount(), base + 1);
    beta.reset();
    auto second = Services::Get<AlphaService>(); // also purges the collected beta entry
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->httpClient(), nullptr);
    EXPECT_TRUE(oldClient.expired()) << "the remade service has a client of its own";
    EXPECT_EQ(Services::registeredCount(), base + 1);
}

TEST(ServicePathTest, FormatPathEncodesSegmentsAndKeepsThePlaceholderOfAnEmptyId) {
    using Base = ServiceBase<>;
    EXPECT_EQ(Base::FormatPath("/api/v1/users/me/profiles/{number}", {{"number", std::int64_t{3}}}),
              "/api/v1/users/me/profiles/3");
    EXPECT_EQ(Base::FormatPath("/api/v1/cards/{card_id}/memo", {{"card_id", std::string("01H/../x y")}}),
              "/api/v1/cards/01H%2F..%2Fx%20y/memo");
    EXPECT_EQ(Base::FormatPath("/api/v1/cards/{card_id}", {{"card_id", std::string("..")}}), "/api/v1/cards/%2E%2E");
    EXPECT_EQ(Base::FormatPath("/api/v1/cards/{card_id}", {{"card_id", std::string()}}), "/api/v1/cards/{card_id}");
}

} // namespace
