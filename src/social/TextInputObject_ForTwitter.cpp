/*
 * Measures text and template in Twitter's weight and cuts the shown text to fit. CountTemplate
 * sets the template's weight and the allowance left for the text, and OnFinishedEdit uses both, so
 * it must run first whenever the template changes.
 */
#include "social/TextInputObject_ForTwitter.h"

#include "core/TextDefines.h"
#include "engine/io/ShiftJis.h"
#include "engine/scene/Text.h"
#include "ui/CommonButton.h"
#include "ui/TextInputPopup.h"

namespace ShiftJis = Engine::Io::ShiftJis;

namespace {

int Weight(char32_t codePoint) {
    if (codePoint < 0x80) return 1;
    return 2 * ShiftJis::Utf16Length(codePoint);
}

} // namespace

// Adds up the weights of the decoded characters: a Latin letter, a kana and an emoji outside the
// BMP give 1 + 2 + 4 = 7.
int TextInputObject_ForTwitter::GetLetterNum(std::string_view s) {
    int weight = 0;
    for (std::size_t at = 0; at < s.size();) {
        const auto point = ShiftJis::Decode(s, at);
        weight += Weight(point.value);
        at += point.length;
    }
    return weight;
}

void TextInputObject_ForTwitter::OnCreate() {
    TextInputObject::OnCreate();
    SetFinishedEditCallback([this] { OnFinishedEdit(); });
    PostText = TextDefines::Twitter::TwitterDefaultPostText();
    CountTemplate();
}

// The line break in front of the template weighs 1, so without a template label 279 is left for
// the text. A template weighing 100 counts as 101 and leaves 179.
void TextInputObject_ForTwitter::CountTemplate() {
    auto* post = _textPostPost.get();
    PostTextLetterByte = GetLetterNum("\n" + (post ? post->text() : std::string()));
    _inputLimit = _limitLetterByteMax - PostTextLetterByte;
}

// Counts again first, as the template may have changed. The editor gets PostText, not the cut text
// in the field.
void TextInputObject_ForTwitter::OnClickEditButton() {
    lineType = Engine::InputField::LineType::MultiLineNewline;
    CountTemplate();
    Engine::Handle<TextInputObject_ForTwitter> self(this);
    TextInputPopup::Open(
        PostText,
        [self](const std::string& result) {
            if (auto* field = self.get()) field->OnEditResult(result);
        },
        _inputLimit, TextDefines::NameCard::textInputPopupTitle(), lineType, 0);
}

void TextInputObject_ForTwitter::OnFinishedEdit() {
    PostText = text();
    // Character by character until the allowance is reached: a character is never split, and
    // at least one is kept of a text that is not empty.
    std::string shown;
    int added = 0;
    // The allowance is tested before a character is added, so the last one may pass it. With 179
    // allowed and 178 used, a kana brings the text to 180 and the total to 180 + 101 = 281: shown
    // as 140/140 in red, with the button still enabled.
    for (std::size_t at = 0; at < PostText.size() && (shown.empty() || added < _inputLimit);) {
        const auto point = ShiftJis::Decode(PostText, at);
        shown.append(PostText, at, point.length);
        added += Weight(point.value);
        at += point.length;
    }
    text(shown);
    const int weight = GetLetterNum(shown) + PostTextLetterByte;
    std::string count = std::to_string(weight / 2) + "/140";
    if (weight >= _limitLetterByteMax) count = "<color=#ff0000>" + count + "</color>";
    if (auto* label = _textLetterNum.get()) label->text(count);
    if (auto* post = _postButton.get()) post->SetButtonEnable(weight < _limitLetterByteMax + 2);
}

void TextInputObject_ForTwitter::ResetByteCount() {
    CountTemplate();
    OnFinishedEdit();
}

void TextInputObject_ForTwitter::VisitReferences(Engine::ReferenceVisitor& v) {
    TextInputObject::VisitReferences(v);
    v(_textLetterNum);
    v(_textPostPost);
    v(_postButton);
}
