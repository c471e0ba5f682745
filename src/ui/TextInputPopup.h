#pragma once
// TextInputPopup: the text entry popup (header, prompt, input field). Its limits are Shift_JIS
// bytes per line and lines: the text is cut to them when editing ends and again on OK, trimmed
// and handed to the caller.

#include "engine/scene/InputField.h"
#include "ui/PopupScene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class TextLabel;
}

class TextInputPopup : public PopupScene {
public:
    static constexpr std::string_view ClassName = "TextInputPopup";
    // The built-in template (in this file, as every screen's).
    static void BuildTemplate(Engine::Node& root);
    // The layout on root for a popup of this class or a derived one.
    static void BuildLayout(Engine::Node& root, TextInputPopup& popup);
    static constexpr float MEMO_DEFAULT_Y = 148;
    static constexpr float MEMO_LONG_Y = 250;

    struct SceneParam : BaseSceneParam {
        std::string header;
        std::string input;
        int inputLimit = 30;
        std::function<void(const std::string&)> output;
        Engine::InputField::LineType lineType = Engine::InputField::LineType::SingleLine;
        int lineLimit = 1;
        Engine::InputField::ContentType contentType = Engine::InputField::ContentType::Standard;
    };

    static void Open(std::string input, std::function<void(const std::string&)> output = nullptr, int inputLimit = 30,
                     std::string header = "",
                     Engine::InputField::LineType lineType = Engine::InputField::LineType::SingleLine,
                     int lineLimit = 1,
                     Engine::InputField::ContentType contentType = Engine::InputField::ContentType::Standard);
    static void OnPopupOpen(std::shared_ptr<SceneParam> sceneParam = nullptr);

    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void OnClickOk() override;

    std::function<void(const std::string&)> onSubmit;
    int inputLimit() const { return _inputLimit; }

    // Template settings.
    Engine::Handle<Engine::TextLabel> _startMessage;
    Engine::Handle<Engine::TextLabel> _header;
    Engine::Handle<Engine::InputField> _input;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    int _inputLimit = 0;
    Engine::Subscription _endEdit;
};
