#pragma once
// TwitterExchangeConfirmPopup: the exchange-application confirmation for the author of a tweet. For now a placeholder
// that shows its name and parameter.

#include "ui/PlaceholderScene.h"

#include <cstdint>
#include <string>
#include <string_view>

class TwitterExchangeConfirmPopup : public PlaceholderPopup {
public:
    static constexpr std::string_view ClassName = "TwitterExchangeConfirmPopup";
    static void BuildTemplate(Engine::Node& root) { Build<TwitterExchangeConfirmPopup>(root); }

    struct SceneParam : BaseSceneParam {
        std::int64_t userId = 0;
    };

    std::string DescribeParameter(const SceneParamPtr& sceneParam) const override;
};
