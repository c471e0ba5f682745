#pragma once
// OnlineExchangeApplyCautionPopup: a tip image before applying, with the "do not show again" tick
// (saved as it changes). Its close callback runs however it closes.

#include "ui/PopupScene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class TutorialImageElement;
namespace Quor {
class ToggleButtonCompo;
}

class OnlineExchangeApplyCautionPopup : public PopupScene {
public:
    static constexpr std::string_view ClassName = "OnlineExchangeApplyCautionPopup";
    static void BuildTemplate(Engine::Node& root);

    struct SceneParam : BaseSceneParam {
        std::string title;
        std::string imageName;
        bool closeable = true;
        std::function<void()> onClosed;
    };
    static void Open(std::string title, std::string imageName, bool closeable, std::function<void()> onClosed);

    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void OnDidClose() override;

    // Template settings.
    Engine::Handle<TutorialImageElement> _imageElement;
    Engine::Handle<Quor::ToggleButtonCompo> _notDisplayNextToggle;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    std::shared_ptr<SceneParam> _param;
};
