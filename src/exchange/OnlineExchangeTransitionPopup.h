#pragma once
// OnlineExchangeTransitionPopup: the online-exchange invitation with one built-in image. For now a placeholder that
// shows its name and parameter.

#include "ui/PlaceholderScene.h"

#include <string>
#include <string_view>

class OnlineExchangeTransitionPopup : public PlaceholderPopup {
public:
    static constexpr std::string_view ClassName = "OnlineExchangeTransitionPopup";
    static void BuildTemplate(Engine::Node& root) { Build<OnlineExchangeTransitionPopup>(root); }

    struct SceneParam : BaseSceneParam {
        std::string title;
        std::string imageName;
        bool closeable = true;
    };

    static void Open(std::string title, std::string imageName, bool closeable);

    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    std::string DescribeParameter(const SceneParamPtr& sceneParam) const override;
};
