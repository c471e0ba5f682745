#include "exchange/ExchangeScene.h"

#include <gtest/gtest.h>

namespace {

TEST(ExchangeSceneParam, RoundTripsThroughJsonAndDefaultsWhatIsMissing) {
    ExchangeScene::SceneParam p;
    p.targetUserId = 9007199254740993LL;
    p.targetIconId = 12;
    p.targetProducerName = "プロデューサー";
    p.targetCardId = "01HZX3Q5J8M6T2W9Y4V7N1K0AB";
    p.myCardData = {{"id", "01HZX3Q5J8M6T2W9Y4V7N1K0CD"}};
    p.exchangeMethod = ExchangeScene::ExchangeMethodMode::Online;
    const auto back = ExchangeScene::SceneParam::FromJson(nlohmann::json::parse(p.ToJson().dump()));
    EXPECT_EQ(back.targetUserId, p.targetUserId);
    EXPECT_EQ(back.targetIconId, 12);
    EXPECT_EQ(back.targetProducerName, p.targetProducerName);
    EXPECT_EQ(back.targetCardId, p.targetCardId);
    EXPECT_TRUE(back.targetUrlCards.empty());
    EXPECT_EQ(back.myCardData, p.myCardData);
    EXPECT_EQ(back.exchangeMethod, ExchangeScene::ExchangeMethodMode::Online);

    // A new record, a broken field and an unknown method keep the defaults.
    const auto fresh = ExchangeScene::SceneParam::FromJson(
        nlohmann::json{{"targetIconId", "twelve"}, {"exchangeMethod", 7}, {"targetUrlCards", {"a", "b", "c", "d"}}});
    EXPECT_EQ(fresh.targetIconId, 0);
    EXPECT_EQ(fresh.exchangeMethod, ExchangeScene::ExchangeMethodMode::GPS);
    EXPECT_EQ(fresh.targetUrlCards.size(), 4u);
    EXPECT_EQ(ExchangeScene::SceneParam::FromJson(nlohmann::json()).targetUserId, 0);
}

} // namespace
