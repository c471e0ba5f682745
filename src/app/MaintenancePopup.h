#pragma once
// MaintenancePopup: the notice that the server is under maintenance, with the server's message
// (the error mapping opens it for a 503 of type "Maintenance"). It cannot be dismissed; its
// reconnect button closes it and asks the server again: a server still in maintenance answers
// with a new notice, one that is back sends the user to the title page to start again. The
// contact button opens the maker's contact page in the browser, the news button the news.

#include "ui/PopupScene.h"

#include <string>
#include <string_view>

namespace Engine {
class TextLabel;
}
class CommonButton;

class MaintenancePopup : public PopupScene {
public:
    static constexpr std::string_view ClassName = "MaintenancePopup";
    // The built-in template (in this file, as every screen's).
    static void BuildTemplate(Engine::Node& root);

    struct SceneParam : BaseSceneParam {
        explicit SceneParam(std::string message) : maintenanceMessage(std::move(message)) {}
        std::string maintenanceMessage;
    };

    // An important popup (top layer), with priority.
    static void Open(const std::string& message);

    // Template settings.
    Engine::Handle<Engine::TextLabel> _message;
    Engine::Handle<CommonButton> _contactButton;
    Engine::Handle<CommonButton> _newsButton;
    Engine::Handle<CommonButton> _reconnectButton; // the frame's OK

    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void Init() override;
    // The reconnect button.
    void OnClickOk() override;
    void OnClickCancel() override {}

    void VisitReferences(Engine::ReferenceVisitor& v) override;
};
