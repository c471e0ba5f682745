#pragma once
// OnlineExchangeTransitionPopup: the invitation to exchange online, a tip image with "later" and
// "exchange"; exchange opens the search page with the filter popup.

#include "ui/PopupScene.h"

#include <memory>
#include <string>
#include <string_view>

class TutorialImageElement;
class CommonButton;

class OnlineExchangeTransitionPopup : public PopupScene {
public:
    static constexpr std::string_view ClassName = "OnlineExchangeTransitionPopup";
    static void BuildTemplate(Engine::Node& root);

    struct SceneParam : BaseSceneParam {
        std::string title;
        std::string imageName;
        bool closeable = true;
    };

    static void Open(std::string title, std::string imageName, bool closeable);

    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void OnClickOk() override;

    const std::shared_ptr<SceneParam>& param() const { return _param; }

    // Template settings.
    Engine::Handle<TutorialImageElement> _imageElement;
    Engine::Handle<CommonButton> _cancelBtn;
    Engine::Handle<CommonButton> _okBtn;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    std::shared_ptr<SceneParam> _param;
};
