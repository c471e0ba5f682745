#pragma once
// WebviewScene: a web page inside a page with the header's back button and title. The back key
// goes back in the page history first; leaving the page runs the caller's onBackScene.

#include "ui/PageScene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Quor {
class WebView;
}

class WebviewScene : public PageScene {
public:
    static constexpr std::string_view ClassName = "WebviewScene";
    static void BuildTemplate(Engine::Node& root);

    struct SceneParam : BaseSceneParam {
        std::string sceneTitle;
        std::string url;
        std::function<void()> onBackScene;
    };

    static void Open(std::string sceneTitle, std::string url, std::function<void()> onBackScene);

    // Template setting.
    Engine::Handle<Quor::WebView> _webView;

    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    SceneParamPtr GetCommonMenuWindowParam() override;
    void SceneStart() override;
    void OnPressAndroidBackKey() override;
    void BackScene() override;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    std::shared_ptr<SceneParam> _param;
};
