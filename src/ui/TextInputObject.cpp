/*
 * Shows a text that is edited elsewhere: either edit button opens TextInputPopup with the current
 * text and limits, and the accepted result returns through OnEditResult. Changes made through the
 * setters refresh the placeholder.
 */
#include "ui/TextInputObject.h"

#include "engine/scene/Text.h"
#include "ui/CommonButton.h"
#include "ui/TextInputPopup.h"

namespace Quor {

void TextInputObject::OnCreate() {
    BaseScript::OnCreate();
    if (auto* t = _text.get()) t->richText(false);
    // Both buttons are optional and do the same thing.
    for (auto* b : {_button.get(), _expandedEditButton.get()})
        if (b) b->SetOnClick([this] { OnClickEditButton(); });
    UpdatePlaceholder();
}

std::string TextInputObject::text() const {
    auto* t = _text.get();
    return t ? t->text() : std::string();
}

void TextInputObject::text(const std::string& value) {
    if (auto* t = _text.get()) t->text(value);
    UpdatePlaceholder();
}

std::string TextInputObject::placeholder() const {
    auto* p = _placeholderTxt.get();
    return p ? p->text() : std::string();
}

void TextInputObject::placeholder(const std::string& value) {
    if (auto* p = _placeholderTxt.get()) p->text(value);
    UpdatePlaceholder();
}

void TextInputObject::UpdatePlaceholder() {
    auto* p = _placeholderTxt.get();
    if (!p) return;
    // A placeholder without words stays hidden; otherwise it shows only while the field's text is
    // empty.
    if (p->text().empty()) {
        p->node().SetActive(false);
        return;
    }
    p->node().SetActive(text().empty());
}

void TextInputObject::SetEditButtonActive(bool a) {
    for (auto* b : {_button.get(), _expandedEditButton.get()})
        if (b) b->node().SetActive(a);
}

void TextInputObject::OnClickEditButton() {
    // The popup may outlast this field, so its callback holds a handle and drops the result if the
    // field is gone.
    Engine::Handle<TextInputObject> self(this);
    TextInputPopup::Open(
        text(),
        [self](const std::string& result) {
            if (auto* field = self.get()) field->OnEditResult(result);
        },
        inputLimit, "", lineType, limitLine, contentType);
}

void TextInputObject::OnEditResult(const std::string& result) {
    text(result);
    // The text is already set, so the owner can read it here. Running a copy lets the action
    // replace _onFinishedEdit while it runs.
    if (auto done = _onFinishedEdit) done();
}

void TextInputObject::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_text);
    v(_button);
    v(_expandedEditButton);
    v(_placeholderTxt);
}

} // namespace Quor
