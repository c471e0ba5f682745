#pragma once
// OnlineExchangeListScene: the online-exchange search page; its flag shows the caution and filter popups on start. For
// now a placeholder that shows its name and parameter.

#include "ui/PlaceholderScene.h"

#include <string>
#include <string_view>

class OnlineExchangeListScene : public PlaceholderPage {
public:
    static constexpr std::string_view ClassName = "OnlineExchangeListScene";
    static void BuildTemplate(Engine::Node& root) { Build<OnlineExchangeListScene>(root); }

    struct Param : BaseSceneParam {
        bool isShowFilterPopup = false;
    };

    std::string DescribeParameter(const SceneParamPtr& sceneParam) const override;
};
