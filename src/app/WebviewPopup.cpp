/*
 * Shows a web page in a popup and lets a message from that page end it. Open packs its arguments
 * into a parameter object, InitWithParameter copies them into members and SceneStart loads the
 * page from those members, so the parameter has to arrive before the scene starts. The callbacks
 * given to the web view hold a handle to the popup and look it up when they run, because the popup
 * may be gone by then.
 */
#include "app/WebviewPopup.h"

#include "app/WebView.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

using Quor::ScreenTemplates;

void WebviewPopup::Open(std::string url, std::function<void()> onClosed,
                        std::function<void(const std::string&)> onCallFromJs, std::string title, bool closable,
                        bool appSchemeMessagesOnly) {
    auto param = std::make_shared<SceneParam>();
    param->url = std::move(url);
    param->onClosed = std::move(onClosed);
    param->onCallFromJs = std::move(onCallFromJs);
    param->title = std::move(title);
    param->closable = closable;
    param->appSchemeMessagesOnly = appSchemeMessagesOnly;
    sceneManager().OpenPopup<WebviewPopup>(std::move(param), false, true);
}

void WebviewPopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    PopupScene::InitWithParameter(sceneParam);
    auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    // A null parameter or one of another type leaves the callbacks unset and the address as it
    // was.
    if (!param) return;
    _url = param->url;
    _onClosed = param->onClosed;
    _onCallFromJs = param->onCallFromJs;
    _closeable = param->closable;
    _appSchemeMessagesOnly = param->appSchemeMessagesOnly;
    if (auto* title = _title.get()) title->text(param->title);
    if (auto* panel = popupPanel())
        if (auto* close = panel->cancel()) close->node().SetActive(_closeable);
}

void WebviewPopup::SceneStart() {
    PopupScene::SceneStart();
    auto* web = _webView.get();
    if (!web) return;
    Engine::Handle<WebviewPopup> self(this);
    if (!_closeable) {
        // The load error and the timer both end in OfferClose, which may run twice because it sets
        // the same values again.
        _loadError = web->onLoadError.Subscribe([self] {
            if (auto* popup = self.get()) popup->OfferClose();
        });
        StartTask(CoOfferCloseLater());
    }
    Engine::Handle<Quor::WebView> view(web);
    web->OpenWithURL(_url, [self, view](const std::string& message) {
        auto* popup = self.get();
        if (!popup) return;
        // Without the app-scheme restriction every message may reach the receiver; with it, the
        // web view must still exist and report the message as coming from the app scheme. A
        // message that fails this still closes the popup.
        const bool trusted = !popup->_appSchemeMessagesOnly || (view && view->messageFromAppScheme());
        // The receiver is copied so that it outlives its own call even if it destroys the popup;
        // hence also the second handle lookup before closing.
        if (auto receiver = popup->_onCallFromJs; receiver && trusted) receiver(message);
        if (auto* still = self.get()) still->Close();
    });
}

Engine::Routine WebviewPopup::CoOfferCloseLater() {
    co_yield Engine::WaitForSecondsRealtime{NoMessageTimeout};
    OfferClose();
}

void WebviewPopup::OfferClose() {
    _closeable = true;
    if (auto* panel = popupPanel())
        if (auto* close = panel->cancel()) close->node().SetActive(true);
}

void WebviewPopup::Close() {
    if (auto* web = _webView.get()) web->Close();
    PopupScene::Close();
}

void WebviewPopup::OnDidClose() {
    PopupScene::OnDidClose();
    if (auto onClosed = _onClosed) onClosed();
}

void WebviewPopup::OnPressAndroidBackKey() {
    if (auto* web = _webView.get(); web && web->Back()) return;
    PopupScene::OnPressAndroidBackKey();
}

void WebviewPopup::VisitReferences(Engine::ReferenceVisitor& v) {
    PopupScene::VisitReferences(v);
    v(_webView);
    v(_title);
}

void WebviewPopup::BuildTemplate(Engine::Node& root) {
    Engine::Node& body = ScreenTemplates::Frame(root, false);
    // The cancel button is the close control; it shows only on closable popups.
    auto& panel = ScreenTemplates::Panel(body, 1600, 960, false, true);
    if (auto* close = panel.cancel()) close->SetText("閉じる");
    auto& popup = root.AddComponent<WebviewPopup>();
    popup._popupPanel.Reset(&panel);
    popup._title = panel._label;
    Engine::UiBuilder page = Engine::UiBuilder(panel.node()).Child("WebView");
    page.Stretch(40, 120, 40, 150);
    popup._webView.Reset(&page.Add<Quor::WebView>());
}
