#pragma once
// HomeScene: the home page, a page without header. Reaching it clears the page history; its
// back key asks whether to quit the app.

#include "ui/PageScene.h"

#include <string_view>

class HomeScene : public PageScene {
public:
    static constexpr std::string_view ClassName = "HomeScene";
    // The built-in template (in this file, as every screen's).
    static void BuildTemplate(Engine::Node& root);

    struct SceneParam : BaseSceneParam {
        SceneParam() = default;
        explicit SceneParam(bool startFromTitle, bool onlineExchangeTransitionPopup = false)
            : isStartFromTitle(startFromTitle), isOnlineExchangeTransitionPopup(onlineExchangeTransitionPopup) {}
        // Reached from the title page: the card slides in.
        bool isStartFromTitle = false;
        bool isOnlineExchangeTransitionPopup = false;
    };

    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void OnPressAndroidBackKey() override;

    bool isStartFromTitle() const { return _isStartFromTitle; }
    bool isOnlineExchangeTransitionPopup() const { return _isOnlineExchangeTransitionPopup; }

private:
    bool _isStartFromTitle = false;
    bool _isOnlineExchangeTransitionPopup = false;
};
