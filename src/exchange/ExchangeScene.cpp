#include "exchange/ExchangeScene.h"

#include "ui/ScreenTemplates.h"

nlohmann::json ExchangeScene::SceneParam::ToJson() const {
    return {{"targetUserId", targetUserId},
            {"targetIconId", targetIconId},
            {"targetProducerName", targetProducerName},
            {"targetCardId", targetCardId},
            {"targetUrlCards", targetUrlCards},
            {"myCardData", myCardData},
            {"exchangeMethod", static_cast<int>(exchangeMethod)}};
}

ExchangeScene::SceneParam ExchangeScene::SceneParam::FromJson(const nlohmann::json& json) {
    SceneParam p;
    if (!json.is_object()) return p;
    auto read = [&](const char* key, auto& field) {
        auto it = json.find(key);
        if (it == json.end() || it->is_null()) return;
        try {
            field = it->get<std::decay_t<decltype(field)>>();
        } catch (const nlohmann::json::exception&) {}
    };
    read("targetUserId", p.targetUserId);
    read("targetIconId", p.targetIconId);
    read("targetProducerName", p.targetProducerName);
    read("targetCardId", p.targetCardId);
    read("targetUrlCards", p.targetUrlCards);
    if (auto it = json.find("myCardData"); it != json.end() && it->is_object()) p.myCardData = *it;
    int method = static_cast<int>(p.exchangeMethod);
    read("exchangeMethod", method);
    if (method >= 0 && method <= 2) p.exchangeMethod = static_cast<ExchangeMethodMode>(method);
    return p;
}

void ExchangeScene::InitWithParameter(const SceneParamPtr& sceneParam) {
    PageScene::InitWithParameter(sceneParam);
    _param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
}

void ExchangeScene::BuildTemplate(Engine::Node& root) {
    ScreenTemplates::PageLayout(root);
    root.AddComponent<ExchangeScene>();
}
