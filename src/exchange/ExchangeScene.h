#pragma once
// ExchangeScene: the exchange page. For now its parameter record, which the online-exchange
// tutorial keeps as JSON in the preferences, and a bare page.

#include "core/PrefsBase.h"
#include "ui/PageScene.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ExchangeScene : public PageScene {
public:
    static constexpr std::string_view ClassName = "ExchangeScene";
    // The built-in template (in this file, as every screen's).
    static void BuildTemplate(Engine::Node& root);

    enum class ExchangeMethodMode : int { GPS = 0, QRCode = 1, Online = 2 };

    struct SceneParam : BaseSceneParam {
        std::int64_t targetUserId = 0;
        int targetIconId = 0;
        std::string targetProducerName;
        std::string targetCardId;
        std::vector<std::string> targetUrlCards;
        // The user's own exchange card record, kept as its serialised fields.
        nlohmann::json myCardData = nlohmann::json::object();
        ExchangeMethodMode exchangeMethod = ExchangeMethodMode::GPS;

        nlohmann::json ToJson() const;
        // Missing fields keep their defaults.
        static SceneParam FromJson(const nlohmann::json& json);
    };

    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    const std::shared_ptr<SceneParam>& param() const { return _param; }

private:
    std::shared_ptr<SceneParam> _param;
};

// Stored as its own JSON form (the online-exchange tutorial keeps it in the preferences).
template <>
struct Quor::Core::JsonPrefsCodec<ExchangeScene::SceneParam> {
    static std::string Write(const ExchangeScene::SceneParam& value) { return value.ToJson().dump(); }
    static ExchangeScene::SceneParam Read(std::string_view text) {
        return ExchangeScene::SceneParam::FromJson(nlohmann::json::parse(text));
    }
};
