/*
 * Opens the text input popup, types or pastes into its field and checks what confirming,
 * cancelling and leaving the field produce. Each test starts from a finished change to scene A,
 * and Shown must return before the popup is used, since it waits until the popup is current and
 * input is on. The byte limit counts a full-width character as two, so 30 bytes hold 15 of them.
 * The last test places a TextInputObject in front of the popup and follows the accepted text back
 * into it.
 */
#include "UiTestSupport.h"

#include "engine/scene/UiBuilder.h"
#include "ui/TextInputObject.h"
#include "ui/TextInputPopup.h"

using namespace UiTest;
using LineType = Engine::InputField::LineType;
using Quor::ScreenTemplates;

namespace {

class TextInputPopupTest : public UiFixture {
protected:
    void SetUp() override {
        manager->ChangeScene<A>();
        ASSERT_TRUE(Until([&] { return !manager->isChangingScene(); }));
    }
    // Returns null when the popup does not come up in time. The current popup is looked up again
    // after the extra frames, so the result is the one present at the end of the wait.
    TextInputPopup* Shown() {
        if (!Until([&] { return dynamic_cast<TextInputPopup*>(manager->currentPopup()) && inputOn(); })) return nullptr;
        Settle(20);
        return dynamic_cast<TextInputPopup*>(manager->currentPopup());
    }
    // Types into the focused field, as the keyboard would.
    void Type(TextInputPopup& popup, const std::string& text) {
        // Text goes to the focused field, so the field is activated and given a frame before
        // anything is typed.
        popup._input->ActivateInputField();
        harness.RunFrames(1);
        harness.TypeText(text);
    }
    static std::string Repeat(const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    }
};

TEST_F(TextInputPopupTest, ConfirmCutsToBytesAndLinesAndTrims) {
    struct Case {
        const char* name;
        // The limit holds for each line. The field's own character limit follows as (inputLimit +
        // 1) times the lines: 31 for one line of 30, 82 for two lines of 40.
        int inputLimit;
        LineType lineType;
        int lineLimit;
        std::string typed;
        std::string expected;
        int characterLimit;
        bool pasted = false; // set as a whole, past the field's own line handling
    };
    // In the wrapping case, 25 characters are 50 bytes: 20 fill the first line of 40, the other 5
    // move to the second, and the typed second line "x" becomes a third and is dropped. Trimming
    // removes both the ideographic space in front and the plain one behind.
    const std::vector<Case> cases = {
        {"defaults, 20 full-width", 30, LineType::SingleLine, 1, Repeat("あ", 20), Repeat("あ", 15), 31},
        {"three lines pasted into two", 40, LineType::MultiLineNewline, 2, "abc\ndef\nghi", "abc\ndef", 82, true},
        {"wide line wraps into the limit", 40, LineType::MultiLineNewline, 2, Repeat("い", 25) + "\nx",
         Repeat("い", 20) + "\n" + Repeat("い", 5), 82, true},
        {"only spaces", 30, LineType::SingleLine, 1, "   ", "", 31},
        {"ideographic padding", 30, LineType::SingleLine, 1, "\xE3\x80\x80名前 ", "名前", 31},
    };
    for (const auto& c : cases) {
        // An optional tells a callback that never ran from one that got an empty string, which is
        // the expected result for the spaces.
        std::optional<std::string> result;
        TextInputPopup::Open(
            "", [&](const std::string& r) { result = r; }, c.inputLimit, "", c.lineType, c.lineLimit);
        TextInputPopup* popup = Shown();
        ASSERT_NE(popup, nullptr) << c.name;
        EXPECT_EQ(popup->_input->characterLimit(), c.characterLimit) << c.name;
        if (c.pasted)
            popup->_input->SetTextWithoutNotify(c.typed);
        else
            Type(*popup, c.typed);
        popup->OnClickOk();
        Settle();
        ASSERT_TRUE(result.has_value()) << c.name;
        EXPECT_EQ(*result, c.expected) << c.name;
        EXPECT_EQ(manager->currentPopup(), nullptr) << c.name;
    }
}

TEST_F(TextInputPopupTest, EndOfEditShowsTheCutText) {
    TextInputPopup::Open("", nullptr, 10);
    TextInputPopup* popup = Shown();
    ASSERT_NE(popup, nullptr);
    Type(*popup, Repeat("う", 8));
    // Leaving the field is enough for the cut, without OK: 10 bytes keep 5 of the 8 characters.
    popup->_input->DeactivateInputField();
    EXPECT_EQ(popup->_input->text(), Repeat("う", 5));
}

TEST_F(TextInputPopupTest, ZeroLimitKeepsTheFieldsOwnLimit) {
    std::optional<std::string> result;
    TextInputPopup::Open(
        "", [&](const std::string& r) { result = r; }, 0);
    TextInputPopup* popup = Shown();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_input->characterLimit(), 100) << "the template's limit stays";
    EXPECT_EQ(popup->inputLimit(), 100);
    const std::string typed = Repeat("え", 60); // 120 bytes, 60 characters
    Type(*popup, typed);
    // With a limit of 0 the two cuts differ. Leaving the field keeps all 60 characters, which are
    // within the field's 100; confirming counts bytes and keeps 100 of the 120, so 50 characters.
    popup->_input->DeactivateInputField();
    EXPECT_EQ(popup->_input->text(), typed) << "the end-of-edit cut leaves it";
    popup->OnClickOk();
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, Repeat("え", 50)) << "the template limit is the byte limit at confirmation";
}

TEST_F(TextInputPopupTest, HeaderPromptAndInputAreaHeight) {
    struct Case {
        std::string header;
        LineType lineType;
        int lineLimit;
        std::string shownHeader;
        float height;
    };
    // An empty header gives the standard title. The input area keeps its height of 148 for one and
    // two lines and grows to 250 for three, while the width stays the same.
    const std::vector<Case> cases = {
        {"", LineType::SingleLine, 1, "文字入力", 148},
        {"メモ", LineType::MultiLineNewline, 2, "メモ", 148},
        {"メモ", LineType::MultiLineNewline, 3, "メモ", 250},
    };
    for (const auto& c : cases) {
        TextInputPopup::Open("初期", nullptr, 40, c.header, c.lineType, c.lineLimit);
        TextInputPopup* popup = Shown();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->_header->text(), c.shownHeader);
        EXPECT_EQ(popup->_startMessage->text(), "テキストを入力して下さい");
        EXPECT_EQ(popup->_input->text(), "初期");
        EXPECT_FLOAT_EQ(popup->_input->node().parent()->rectTransform().sizeDelta().y, c.height);
        EXPECT_FLOAT_EQ(popup->_input->node().parent()->rectTransform().sizeDelta().x, 1000);
        popup->OnClickCancel();
        Settle();
    }
}

TEST_F(TextInputPopupTest, TwoQuickTapsOnOkSubmitOnce) {
    int submits = 0;
    TextInputPopup::Open("名前", [&](const std::string&) { ++submits; });
    TextInputPopup* popup = Shown();
    ASSERT_NE(popup, nullptr);
    // The point is taken once, before the first tap, so the second tap lands on the same spot even
    // if the popup has begun to close.
    const auto ok = harness.ScreenCenterOf(popup->_popupPanel->ok()->node());
    // The second tap comes one frame (17 ms) after the first one's release.
    harness.Tap(ok);
    harness.Tap(ok);
    Settle();
    EXPECT_EQ(submits, 1);
    EXPECT_EQ(manager->currentPopup(), nullptr);
}

TEST_F(TextInputPopupTest, TextFieldShowsAcceptedResultAndPlaceholder) {
    // Built like a template: the field's creation hook sees its settings.
    std::optional<Engine::Scene::CreationBatch> batch(std::in_place, harness.scene());
    auto& fieldNode = Engine::Node::Create("Field", &manager->currentScene()->node().GetChild(0).GetChild(0));
    Engine::UiBuilder(fieldNode).Size(800, 100);
    auto& text = ScreenTemplates::Label(fieldNode, "Text", "", 40, ScreenTemplates::Ink);
    auto& placeholder = ScreenTemplates::Label(fieldNode, "Placeholder", "", 40, ScreenTemplates::Negative);
    auto& edit = ScreenTemplates::Button(fieldNode, "Edit", "編集", ScreenTemplates::Positive, 300, 0, 160, 90);
    auto& expanded = ScreenTemplates::Button(fieldNode, "Expanded", "", {1, 1, 1, 0.01f}, 0, 0, 600, 90);
    auto& field = fieldNode.AddComponent<Quor::TextInputObject>();
    field._text.Reset(&text);
    field._placeholderTxt.Reset(&placeholder);
    field._button.Reset(&edit);
    field._expandedEditButton.Reset(&expanded);
    // Ending the batch lets the creation hook run, so the references above must be set by now.
    batch.reset();
    Settle(2);
    field.placeholder("名前を入力");
    EXPECT_TRUE(placeholder.node().activeSelf());
    EXPECT_FALSE(text.richText()) << "the user's text is shown as typed";
    int edits = 0;
    field.SetFinishedEditCallback([&] { ++edits; });

    // Both the wide, almost invisible button over the text and the edit button open the popup; the
    // test uses each of them.
    expanded.Invoke();
    TextInputPopup* popup = Shown();
    ASSERT_NE(popup, nullptr);
    // Markup must come back unchanged and be shown as plain characters, which is why rich text is
    // off for this label.
    Type(*popup, "<b>Ｐ</b>");
    popup->OnClickOk();
    Settle();
    EXPECT_EQ(field.text(), "<b>Ｐ</b>");
    EXPECT_FALSE(placeholder.node().activeSelf());
    EXPECT_EQ(edits, 1);

    edit.Invoke();
    popup = Shown();
    ASSERT_NE(popup, nullptr);
    popup->OnClickCancel();
    Settle();
    EXPECT_EQ(field.text(), "<b>Ｐ</b>") << "cancel leaves the field";
    // Cancelling must not call the finished callback, so the count stays at 1.
    EXPECT_EQ(edits, 1);

    edit.Invoke();
    popup = Shown();
    ASSERT_NE(popup, nullptr);
    // Spaces are trimmed to an empty text on OK. That still counts as a finished edit, so the
    // callback runs again and the placeholder returns.
    popup->_input->text("   ");
    popup->OnClickOk();
    Settle();
    EXPECT_EQ(field.text(), "");
    EXPECT_TRUE(placeholder.node().activeSelf());
    EXPECT_EQ(edits, 2);
}

} // namespace
