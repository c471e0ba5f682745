#pragma once
// TextInputObject_ForTwitter: the tweet's text field. It counts Twitter's weight (1 for a UTF-16
// unit whose UTF-8 is one byte, 2 for any other; a character outside the BMP is two units, 4),
// shows half the weight of text and template against 140 (red from 280), keeps the shown text
// within what the template leaves and enables the post button below a weight of 282.

#include "ui/TextInputObject.h"

#include <string>
#include <string_view>

class CommonButton;

class TextInputObject_ForTwitter : public Quor::TextInputObject {
public:
    static constexpr int _limitLetterByteMax = 280;

    static int GetLetterNum(std::string_view s);

    void OnFinishedEdit();
    // After a template change: the template's weight again, then the count.
    void ResetByteCount();
    void OnClickEditButton() override;

    // The user's full text and the template's weight ("\n" + the template text).
    std::string PostText;
    int PostTextLetterByte = 0;
    int inputLimitForText() const { return _inputLimit; }

    // Template settings; _textPostPost and _postButton are the popup's own.
    Engine::Handle<Engine::TextLabel> _textLetterNum;
    Engine::Handle<Engine::TextLabel> _textPostPost;
    Engine::Handle<CommonButton> _postButton;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    void OnCreate() override;

private:
    void CountTemplate();

    int _inputLimit = _limitLetterByteMax;
};
