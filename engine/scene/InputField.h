#pragma once
// InputField: the model of a text entry field. Typing goes through, in order: the character
// validation of the content type, the custom validator (onValidateInput; returning 0 refuses
// the character), line handling (line type and line limit) and the character limit (counted
// in UTF-16 units, as the platform counts characters). Setting `text` applies the line type and
// the character limit but not the validators. Editing ends on Return (single line and
// multi-line submit), Escape, a press outside the field or DeactivateInputField, and then
// onEndEdit gets the text. Caret and selection positions count code points. While editing, an
// input method's composition (Input::compositionString) shows at the caret without being part
// of the text until it is typed.

#include "engine/scene/Input.h"
#include "engine/scene/Selectable.h"
#include "engine/scene/Text.h"

#include <functional>
#include <string>

namespace Engine {

class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };
    enum class ContentType {
        Standard,
        Autocorrected,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Name,
        EmailAddress,
        Password,
        Pin,
        Custom
    };
    enum class CharacterValidation { None, Integer, Decimal, Alphanumeric, Name, EmailAddress };

    const std::string& text() const { return _text; }
    void text(std::string value) { SetText(std::move(value), true); }
    void SetTextWithoutNotify(std::string value) { SetText(std::move(value), false); }

    // 0 = no limit.
    int characterLimit() const { return _characterLimit; }
    void characterLimit(int limit);
    LineType lineType() const { return _lineType; }
    void lineType(LineType t);
    // Lines a multi-line field accepts; 0 = no limit.
    int lineLimit() const { return _lineLimit; }
    void lineLimit(int n) { _lineLimit = n; }
    ContentType contentType() const { return _contentType; }
    // Also sets the validation and, for single-value types, the line type.
    void contentType(ContentType t);
    CharacterValidation characterValidation() const { return _characterValidation; }
    void characterValidation(CharacterValidation v) {
        _characterValidation = v;
        if (v != CharacterValidation::None) _contentType = ContentType::Custom;
    }
    bool readOnly() const { return _readOnly; }
    void readOnly(bool v) { _readOnly = v; }

    // (text so far, insertion position, character) → the character to insert, or 0 to refuse.
    std::function<char32_t(const std::string& text, int position, char32_t character)> onValidateInput;

    Handle<TextLabel> textComponent() const { return _textComponent; }
    void textComponent(Handle<TextLabel> t) {
        _textComponent = t;
        UpdateLabel();
    }
    Handle<Graphic> placeholder() const { return _placeholder; }
    void placeholder(Handle<Graphic> p) {
        _placeholder = p;
        UpdateLabel();
    }

    bool isFocused() const { return _focused; }
    // The field being edited, or null.
    static InputField* current();
    // The selected part of the text; empty when nothing is selected.
    std::string selectedText() const;
    void ActivateInputField();
    void DeactivateInputField();
    int caretPosition() const { return _caret; }
    void caretPosition(int p);
    int selectionAnchorPosition() const { return _anchor; }
    void selectionAnchorPosition(int p);
    void SelectAll();

    // Typing (the field takes Engine::Input's typed text and keys itself while focused).
    void ProcessText(const std::string& utf8);
    void ProcessKey(KeyCode key);

    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;
    Event<std::string> onSubmit;
    Event<std::string> onSelect;
    Event<std::string> onDeselect;

    void OnPointerClick(PointerEventData& e) override;
    void VisitReferences(ReferenceVisitor& v) override;

protected:
    void OnUpdate() override;
    void OnDisabled() override;

private:
    void SetText(std::string value, bool notify);
    bool Append(char32_t c); // false when refused
    char32_t Validate(char32_t c) const;
    void DeleteSelection();
    void Changed();
    void UpdateLabel();
    int length() const;

    std::string _text;
    int _characterLimit = 0;
    LineType _lineType = LineType::SingleLine;
    int _lineLimit = 0;
    ContentType _contentType = ContentType::Standard;
    CharacterValidation _characterValidation = CharacterValidation::None;
    bool _readOnly = false;
    Handle<TextLabel> _textComponent;
    Handle<Graphic> _placeholder;
    bool _focused = false;
    bool _activatedThisFrame = false;
    std::string _shownComposition;
    int _caret = 0;
    int _anchor = 0;
};

} // namespace Engine
