/*
 * Drives a text input field and compares the text it stores with the label it shows. The fixture
 * builds one field with its label on a canvas and runs a frame before the test body starts. Some
 * tests feed characters straight into the field, others go through simulated taps and keys. Stored
 * text and label can differ: a password shows as stars, and a running composition shows in the
 * label alone.
 */
#include "engine/scene/InputField.h"
#include "engine/scene/UiBuilder.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using namespace Engine;
using Engine::Testing::Harness;

namespace {

class InputFieldFixture : public ::testing::Test {
protected:
    InputFieldFixture() {
        Node& canvas = h.CreateCanvas("Canvas");
        UiBuilder b = UiBuilder(canvas).Child("Field");
        b.Size(600, 100);
        b.Add<Image>();
        field = &b.Add<InputField>();
        label = &b.Child("Text").Add<Text>();
        field->textComponent(Handle<TextLabel>(label));
        h.RunFrames(1);
    }
    // Activates the field first, then passes the string in one call without running a frame. It
    // returns the whole stored text, not just the newly accepted part, so callers clear the field
    // between cases.
    std::string Type(const std::string& typed) {
        field->ActivateInputField();
        field->ProcessText(typed);
        return field->text();
    }

    Harness h;
    InputField* field = nullptr;
    Text* label = nullptr;
};

TEST_F(InputFieldFixture, ValidationByContentType) {
    struct Case {
        InputField::ContentType type;
        const char* typed;
        const char* expected;
    };
    // In "-12-3a.4" the leading minus stays while the second minus, the letter and the dot drop
    // out, giving -1234. A decimal keeps its first dot only. A name loses its leading space,
    // doubled spaces become one, and the letter after the apostrophe stays small.
    const Case cases[] = {
        {InputField::ContentType::Standard, "ab 1-.", "ab 1-."},
        {InputField::ContentType::IntegerNumber, "-12-3a.4", "-1234"},
        {InputField::ContentType::DecimalNumber, "3.1.4,5", "3.145"},
        {InputField::ContentType::Alphanumeric, "a_b-1 2", "ab12"},
        {InputField::ContentType::Name, " john  o'neil", "John O'neil"},
        {InputField::ContentType::EmailAddress, "a@b@c..d", "a@bc.d"},
        {InputField::ContentType::Pin, "12ab34", "1234"},
    };
    for (const auto& c : cases) {
        field->SetTextWithoutNotify("");
        field->contentType(c.type);
        EXPECT_EQ(Type(c.typed), c.expected) << c.typed;
    }
    field->contentType(InputField::ContentType::Password);
    field->text("");
    Type("abc");
    EXPECT_EQ(label->text(), "***");
}

TEST_F(InputFieldFixture, CharacterAndLineLimits) {
    field->characterLimit(5);
    EXPECT_EQ(Type("abcdefg"), "abcde");
    // UTF-16 units: an emoji counts two.
    field->text("");
    // The four kana use four of the five units. The emoji would make six, so it is refused whole
    // rather than split.
    EXPECT_EQ(Type("あいうえ😀"), "あいうえ");
    field->text("123456789");
    EXPECT_EQ(field->text(), "12345"); // setting text applies the limit too

    // Zero switches the limit off: the seven-character result below would not fit in five.
    field->characterLimit(0);
    field->text("");
    field->lineType(InputField::LineType::MultiLineNewline);
    field->lineLimit(2);
    // With two lines allowed the second line break is refused, but the letters after it still join
    // line two.
    EXPECT_EQ(Type("ab\ncd\nef"), "ab\ncdef");
    field->lineType(InputField::LineType::SingleLine);
    EXPECT_EQ(field->text(), "abcdef"); // single line drops line breaks
}

TEST_F(InputFieldFixture, CustomValidatorRefusesWithZero) {
    // Sees the text accepted so far. From "axbcdef" the x is refused, and once "abc" is stored the
    // size test refuses d, e and f.
    field->onValidateInput = [](const std::string& text, int, char32_t c) -> char32_t {
        return text.size() >= 3 || c == 'x' ? 0 : c;
    };
    EXPECT_EQ(Type("axbcdef"), "abc");
}

TEST_F(InputFieldFixture, EditingEndsOnReturnAndReportsText) {
    std::vector<std::string> ended, submitted, changed;
    auto s1 = field->onEndEdit.Subscribe([&](const std::string& t) { ended.push_back(t); });
    auto s2 = field->onSubmit.Subscribe([&](const std::string& t) { submitted.push_back(t); });
    auto s3 = field->onValueChanged.Subscribe([&](const std::string& t) { changed.push_back(t); });

    ASSERT_TRUE(h.Tap(field->node()));
    EXPECT_TRUE(field->isFocused());
    h.TypeText("hi");
    h.PressKey(KeyCode::Backspace);
    h.TypeText("o\n");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "ho");
    EXPECT_EQ(label->text(), "ho");
    EXPECT_EQ(ended, (std::vector<std::string>{"ho"}));
    EXPECT_EQ(submitted, (std::vector<std::string>{"ho"}));
    // One report per change, not per character: "hi" arrives as one entry, and the return key adds
    // none.
    EXPECT_EQ(changed, (std::vector<std::string>{"hi", "h", "ho"}));

    // A press elsewhere also ends editing; typing then goes nowhere.
    h.Tap(field->node());
    h.Tap({10, 10});
    EXPECT_FALSE(field->isFocused());
    // The second end of editing is reported although the text did not change.
    EXPECT_EQ(ended.size(), 2u);
    h.TypeText("zz");
    EXPECT_EQ(field->text(), "ho");
}

TEST_F(InputFieldFixture, CompositionShowsAtTheCaretUntilItIsTyped) {
    EXPECT_EQ(InputField::current(), nullptr);
    ASSERT_TRUE(h.Tap(field->node()));
    EXPECT_EQ(InputField::current(), field);
    h.TypeText("名刺");
    field->caretPosition(1);
    Input::Compose("こうかん", 2);
    h.RunFrames(1);
    EXPECT_EQ(Input::compositionString(), "こうかん");
    EXPECT_EQ(Input::compositionCursor(), 2);
    EXPECT_EQ(label->text(), "名こうかん刺"); // shown, not part of the text
    EXPECT_EQ(field->text(), "名刺");

    Input::Compose("");
    Input::TypeText("交換");
    h.RunFrames(1);
    EXPECT_EQ(field->text(), "名交換刺");
    EXPECT_EQ(label->text(), "名交換刺");

    field->caretPosition(1);
    // The anchor lies after the caret here; the selection covers the characters between 1 and 3 in
    // either direction.
    field->selectionAnchorPosition(3);
    EXPECT_EQ(field->selectedText(), "交換");
    field->caretPosition(3);
    EXPECT_EQ(field->selectedText(), "");

    // Ending the edit drops a composition still on show.
    Input::Compose("き");
    h.RunFrames(1);
    field->DeactivateInputField();
    EXPECT_EQ(label->text(), "名交換刺");
    EXPECT_EQ(InputField::current(), nullptr);
    // The composition is held by Input, not by the fixture, so it is cleared before another test
    // runs.
    Input::Compose("");
}

} // namespace
