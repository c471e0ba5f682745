#pragma once
// OnlineExchangeTextInputPopup: the message sent back when accepting a request. An empty field
// sends the default text; cancel, the dimmer and the back key send it too, whatever was typed,
// since the accept goes on either way.

#include "ui/TextInputPopup.h"

#include <functional>
#include <string>
#include <string_view>

class OnlineExchangeTextInputPopup : public TextInputPopup {
public:
    static constexpr std::string_view ClassName = "OnlineExchangeTextInputPopup";
    static void BuildTemplate(Engine::Node& root);

    struct SceneParam : TextInputPopup::SceneParam {
        std::string body;
        std::function<void(const std::string&)> canselAction;
        std::string defaultText;
    };

    static void Open(std::string input, std::string body, std::string defaultText,
                     std::function<void(const std::string&)> output,
                     std::function<void(const std::string&)> canselAction, int inputLimit = 30, std::string header = "",
                     Engine::InputField::LineType lineType = Engine::InputField::LineType::SingleLine,
                     int lineLimit = 1);

    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void SceneStart() override;
    void OnPressAndroidBackKey() override;
    void OnClickOk() override;
    void OnClickCancel() override;
    void OnClickShield() override;

    std::function<void(const std::string&)> onCansel;
    std::string defaultText;

    // Template setting.
    Engine::Handle<Engine::TextLabel> _body;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    void FillDefaultWhenEmpty();
};
