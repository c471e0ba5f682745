#pragma once
// TwitterLoginPopup: tells that an account is linked, with its screen name. OK closes it and then
// runs the caller's callback.

#include "ui/PopupScene.h"

#include <functional>
#include <string>
#include <string_view>

namespace Engine {
class TextLabel;
}

class TwitterLoginPopup : public PopupScene {
public:
    static constexpr std::string_view ClassName = "TwitterLoginPopup";
    static void BuildTemplate(Engine::Node& root);

    struct SceneParam : BaseSceneParam {
        std::string textTwitterID;
        std::function<void()> onClickOKCallBack;
    };
    static void Open(std::shared_ptr<SceneParam> param);

    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void OnClickOk() override;

    // Template settings.
    Engine::Handle<Engine::TextLabel> _textTwitterID;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    std::function<void()> _onClickOKCallBack;
};
