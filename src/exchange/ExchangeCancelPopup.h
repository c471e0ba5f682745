#pragma once
// ExchangeCancelPopup: shown while the own card is on its way to the partner. The dimmer does
// not close it; its cancel button and the back key close it and then run onCloseCallBack.

#include "ui/PopupScene.h"

#include <functional>
#include <memory>
#include <string_view>

class ExchangeCancelPopup : public PopupScene {
public:
    static constexpr std::string_view ClassName = "ExchangeCancelPopup";
    static void BuildTemplate(Engine::Node& root);

    struct SceneParam : BaseSceneParam {
        std::function<void()> onCloseCallBack;
    };
    // Not important, with priority.
    static void Open(std::shared_ptr<SceneParam> param);

    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void OnClickShield() override {}
    void OnPressAndroidBackKey() override { OnClickCancel(); }
    void OnClickOk() override { OnClickCancel(); }
    void OnClickCancel() override;

private:
    std::shared_ptr<SceneParam> _param;
    bool _closed = false;
};
