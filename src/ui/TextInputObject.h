#pragma once
// TextInputObject: a read-only text with edit buttons; editing goes through the text entry
// popup, and an accepted result is shown and reported to the owner. The text is the user's
// own, so it is shown as plain text.

#include "core/BaseScript.h"
#include "engine/scene/InputField.h"

#include <functional>
#include <string>

namespace Engine {
class TextLabel;
}
class CommonButton;

namespace Quor {

class TextInputObject : public BaseScript {
public:
    virtual std::string text() const;
    virtual void text(const std::string& value);
    std::string placeholder() const;
    void placeholder(const std::string& value);

    virtual void SetEditButtonActive(bool a);
    void SetFinishedEditCallback(std::function<void()> onFinishedEdit) { _onFinishedEdit = std::move(onFinishedEdit); }
    // The action run after each accepted edit (the property SetFinishedEditCallback sets).
    const std::function<void()>& onFinishedEdit() const { return _onFinishedEdit; }
    void onFinishedEdit(std::function<void()> action) { _onFinishedEdit = std::move(action); }
    virtual void OnClickEditButton();

    int inputLimit = 30;
    int limitLine = 1;
    Engine::InputField::LineType lineType = Engine::InputField::LineType::SingleLine;
    Engine::InputField::ContentType contentType = Engine::InputField::ContentType::Standard;

    // Template settings.
    Engine::Handle<Engine::TextLabel> _text;
    Engine::Handle<CommonButton> _button;
    Engine::Handle<CommonButton> _expandedEditButton;
    Engine::Handle<Engine::TextLabel> _placeholderTxt;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    void OnCreate() override;
    void UpdatePlaceholder();
    void OnEditResult(const std::string& result);

private:
    std::function<void()> _onFinishedEdit;
};

} // namespace Quor
