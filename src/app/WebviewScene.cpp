/*
 * Shows a web page as a full scene under the common header. The parameter made by Open is kept
 * whole in _param and read at three moments: for the header's title, for the address when the
 * scene starts, and for the callback when the user leaves. Each of these reads copes with a
 * missing parameter.
 */
#include "app/WebviewScene.h"

#include "app/WebView.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonMenuWindow.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

using Quor::ScreenTemplates;

void WebviewScene::Open(std::string sceneTitle, std::string url, std::function<void()> onBackScene) {
    auto param = std::make_shared<SceneParam>();
    param->sceneTitle = std::move(sceneTitle);
    param->url = std::move(url);
    param->onBackScene = std::move(onBackScene);
    sceneManager().ChangeScene<WebviewScene>(std::move(param));
}

void WebviewScene::InitWithParameter(const SceneParamPtr& sceneParam) {
    PageScene::InitWithParameter(sceneParam);
    // The cast gives null for a parameter of another type; the title and address then fall back to
    // empty strings and no callback runs.
    _param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
}

SceneBase::SceneParamPtr WebviewScene::GetCommonMenuWindowParam() {
    return std::make_shared<CommonMenuWindow::SceneParam>(CommonMenuWindow::ShowType::BackAndTitle,
                                                          _param ? _param->sceneTitle : std::string());
}

void WebviewScene::SceneStart() {
    PageScene::SceneStart();
    if (auto* web = _webView.get()) web->OpenWithURL(_param ? _param->url : std::string(), nullptr);
}

void WebviewScene::OnPressAndroidBackKey() {
    // While the web view reports that it went back, the key is used up here and the scene stays.
    if (auto* web = _webView.get(); web && web->Back()) return;
    PageScene::OnPressAndroidBackKey();
}

void WebviewScene::BackScene() {
    if (auto* web = _webView.get()) web->Close();
    // The callback is copied out before the base class leaves the scene, so calling it afterwards
    // touches no member of a scene that may already be gone.
    std::function<void()> onBackScene;
    if (_param) onBackScene = _param->onBackScene;
    PageScene::BackScene();
    if (onBackScene) onBackScene();
}

void WebviewScene::VisitReferences(Engine::ReferenceVisitor& v) {
    PageScene::VisitReferences(v);
    v(_webView);
}

void WebviewScene::BuildTemplate(Engine::Node& root) {
    Engine::Node& content = ScreenTemplates::PageLayout(root);
    auto& page = root.AddComponent<WebviewScene>();
    // The page's content lies below the header already; the document is a sheet filling it.
    Engine::UiBuilder web = Engine::UiBuilder(content).Child("WebView");
    web.Stretch();
    ScreenTemplates::Fill(web.node(), ScreenTemplates::PanelFace).raycastTarget(false);
    page._webView.Reset(&web.Add<Quor::WebView>());
}
