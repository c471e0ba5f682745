#pragma once
// RukanLoginPopup: asks for a login to (or a sign-up with) the maker's account on a first launch.
// It cannot be dismissed; each button opens the account page in a web popup, and the first
// authorisation code from there goes to the caller once and closes this popup.

#include "ui/PopupScene.h"

#include <functional>
#include <string>
#include <string_view>

namespace Engine {
class TextLabel;
}
class CommonButton;

class RukanLoginPopup : public PopupScene {
public:
    static constexpr std::string_view ClassName = "RukanLoginPopup";
    static void BuildTemplate(Engine::Node& root);

    struct SceneParam : BaseSceneParam {
        std::function<void(const std::string&)> onComplete;
    };

    static void Open(std::function<void(const std::string&)> onComplete);

    // Template settings.
    Engine::Handle<Engine::TextLabel> _messageLbl;
    Engine::Handle<CommonButton> _signUpBtn;
    Engine::Handle<CommonButton> _loginBtn;

    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void OnClickSignUp();
    void OnClickLogin();

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    void OnAuthorized(const std::string& code);

    std::function<void(const std::string&)> _onComplete;
};
