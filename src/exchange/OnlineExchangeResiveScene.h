#pragma once
// OnlineExchangeResiveScene: the arrivals of online exchanges; opened from the home page it fetches and completes them.
// For now a placeholder that shows its name and parameter.

#include "ui/PlaceholderScene.h"

#include <string>
#include <string_view>

class OnlineExchangeResiveScene : public PlaceholderPage {
public:
    static constexpr std::string_view ClassName = "OnlineExchangeResiveScene";
    static void BuildTemplate(Engine::Node& root) { Build<OnlineExchangeResiveScene>(root); }

    struct SceneParam : BaseSceneParam {
        bool isCameHome = false;
    };

    std::string DescribeParameter(const SceneParamPtr& sceneParam) const override;
};
