#pragma once
// CommonMenuWindow: the page header, a window with up to three elements chosen by a layout
// type: a title, a back button (the page's back-key reaction) and the two-stage home button.
// SceneHeader is the title label; RightButtonText a text shown while its button is pressed.

#include "core/BaseScriptUpdate.h"
#include "ui/WindowScene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class TextLabel;
class RectTransform;
} // namespace Engine
class CommonButton;
class HomeButton;
namespace Quor {
class FadeAnimationPlayer;
}

class SceneHeader : public BaseScript {
public:
    // Shows txt; an empty text hides the label.
    void Setup(const std::string& txt);
    Engine::Handle<Engine::TextLabel> _label;
    void VisitReferences(Engine::ReferenceVisitor& v) override;
};

class RightButtonText : public BaseScriptUpdate {
public:
    void GroupUpdate() override;
    Engine::Handle<Engine::Node> _textObj;
    Engine::Handle<Engine::RectTransform> _buttonParentTransform;
    void VisitReferences(Engine::ReferenceVisitor& v) override;
};

class CommonMenuWindow : public WindowScene {
public:
    static constexpr std::string_view ClassName = "CommonMenuWindow";
    // The built-in template (in this file, as every screen's).
    static void BuildTemplate(Engine::Node& root);

    enum class ShowType : int {
        None = 0,
        BackAndTitle = 1,
        OnlyBack = 2,
        OnlyTitle = 3,
        BackAndTitleAndHome = 4,
        BackAndHome = 5,
        TitleAndHome = 6,
    };

    struct SceneParam : BaseSceneParam {
        SceneParam() = default;
        explicit SceneParam(ShowType t, std::string title = "", bool animation = false)
            : type(t), titleText(std::move(title)), useAnimation(animation) {}
        ShowType type = ShowType::BackAndTitleAndHome;
        std::string titleText;
        bool useAnimation = false;
        bool IsShowBackButton() const;
    };

    static void Open(std::shared_ptr<SceneParam> param);

    void Show(bool useAnimation, std::function<void()> onComplete = nullptr);
    void Hide(std::function<void()> onComplete = nullptr);
    void SetActiveHeader(bool a);
    void SetActiveBackButton(bool a);
    void OnClickBackButton();

    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;

    const std::shared_ptr<SceneParam>& param() const { return _param; }

    // Template settings.
    Engine::Handle<SceneHeader> _header;
    Engine::Handle<CommonButton> _backBtn;
    Engine::Handle<Quor::FadeAnimationPlayer> _player;
    Engine::Handle<HomeButton> _homeButton;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    std::shared_ptr<SceneParam> _param;
};
