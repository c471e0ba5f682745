#pragma once
// WebviewPopup: a web page in a popup. Any message from the page ends it: the message goes to
// the caller's receiver (when given) and the popup closes. The back key goes back in the page
// history first. A popup opened not closable can only be left by a message from its page, until
// the page fails to load or sends nothing for NoMessageTimeout seconds: then it offers its close
// button, so that a broken page cannot lock the user in.

#include "ui/PopupScene.h"

#include <functional>
#include <string>
#include <string_view>

namespace Engine {
class TextLabel;
}
namespace Quor {
class WebView;
}

class WebviewPopup : public PopupScene {
public:
    static constexpr std::string_view ClassName = "WebviewPopup";
    static constexpr double NoMessageTimeout = 30.0;
    static void BuildTemplate(Engine::Node& root);

    struct SceneParam : BaseSceneParam {
        std::string url;
        std::function<void()> onClosed;
        std::function<void(const std::string&)> onCallFromJs;
        std::string title;
        bool closable = true;
        // Messages from the page's script close the popup but reach no receiver (account pages:
        // only the service's redirect may carry a code).
        bool appSchemeMessagesOnly = false;
    };

    // Not important, with priority.
    static void Open(std::string url, std::function<void()> onClosed,
                     std::function<void(const std::string&)> onCallFromJs, std::string title, bool closable,
                     bool appSchemeMessagesOnly = false);

    // Template settings.
    Engine::Handle<Quor::WebView> _webView;
    Engine::Handle<Engine::TextLabel> _title;

    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void SceneStart() override;
    void Close() override;
    void OnDidClose() override;
    void OnPressAndroidBackKey() override;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    void OfferClose();
    Engine::Routine CoOfferCloseLater();

    Engine::Subscription _loadError;
    std::string _url;
    std::function<void()> _onClosed;
    std::function<void(const std::string&)> _onCallFromJs;
    bool _appSchemeMessagesOnly = false;
};
