/*
 * Lets the user type a text in a popup and hands the result to the caller's function. Open packs
 * its arguments into a SceneParam, InitWithParameter applies them to the input field, and
 * OnClickOk cuts, trims and submits the text. BuildTemplate creates the nodes whose handles those
 * methods use.
 */
#include "ui/TextInputPopup.h"

#include "core/StringExtensions.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonPopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

using Engine::UiBuilder;
using Quor::ScreenTemplates;

namespace {

// Whitespace at both ends, ideographic spaces included (a full-width field is often padded
// with them).
std::string Trim(const std::string& text) {
    auto isSpace = [&](std::size_t at, std::size_t& width) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
            width = 1;
            return true;
        }
        // The wide space takes three bytes in UTF-8. Near the end of the text compare looks only
        // at the bytes that remain, so a shorter tail simply does not match.
        if (text.compare(at, 3, "\xE3\x80\x80") == 0) {
            width = 3;
            return true;
        }
        return false;
    };
    std::size_t begin = 0, width = 0;
    while (begin < text.size() && isSpace(begin, width)) begin += width;
    std::size_t end = text.size();
    // Going backwards, the last byte alone cannot reveal a wide space, so the last three bytes are
    // compared as a group. The length check keeps that from reaching before begin. For a wide
    // space, "ab", a blank and a wide space, begin is 3 and end goes 9, 6, 5, leaving "ab". A text
    // of nothing but spaces ends with begin at its size and gives an empty result.
    while (end > begin) {
        if (isSpace(end - 1, width) && width == 1) {
            --end;
        } else if (end - begin >= 3 && text.compare(end - 3, 3, "\xE3\x80\x80") == 0) {
            end -= 3;
        } else {
            break;
        }
    }
    return text.substr(begin, end - begin);
}

} // namespace

void TextInputPopup::Open(std::string input, std::function<void(const std::string&)> output, int inputLimit,
                          std::string header, Engine::InputField::LineType lineType, int lineLimit,
                          Engine::InputField::ContentType contentType) {
    auto param = std::make_shared<SceneParam>();
    param->header = header.empty() ? std::string("文字入力") : std::move(header);
    param->input = std::move(input);
    param->inputLimit = inputLimit;
    param->output = std::move(output);
    param->lineType = lineType;
    param->lineLimit = lineLimit;
    param->contentType = contentType;
    OnPopupOpen(std::move(param));
}

void TextInputPopup::OnPopupOpen(std::shared_ptr<SceneParam> sceneParam) {
    sceneManager().OpenPopup<TextInputPopup>(std::move(sceneParam), false, true);
}

void TextInputPopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    PopupScene::InitWithParameter(sceneParam);
    auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    auto* input = _input.get();
    // A parameter of another type, or a template without an input field, leaves the popup as it
    // was built.
    if (!param || !input) return;
    if (auto* prompt = _startMessage.get()) prompt->text("テキストを入力して下さい");
    if (auto* header = _header.get()) header->text(param->header);
    input->text(param->input);

    if (param->inputLimit <= 0) {
        // With no positive limit from the caller, the field's own limit stays and is remembered
        // for OnClickOk; the template below sets it to 100.
        _inputLimit = input->characterLimit();
    } else {
        _inputLimit = param->inputLimit;
        // The field counts the whole text, so the limit per line is multiplied and one more
        // character per line is added, leaving room for line breaks: 30 characters on 3 lines give
        // 93. _inputLimit keeps the plain 30, because the truncation takes the line limit
        // separately.
        input->characterLimit(param->lineLimit > 0 ? param->inputLimit * param->lineLimit + param->lineLimit
                                                   : param->inputLimit);
    }
    onSubmit = param->output;
    input->lineType(param->lineType);
    input->lineLimit(param->lineLimit);
    input->contentType(param->contentType);

    const int byteLimit = param->inputLimit;
    const int lineLimit = param->lineLimit;
    Engine::Handle<Engine::InputField> field(input);
    _endEdit = input->onEndEdit.Subscribe([field, byteLimit, lineLimit](const std::string& text) {
        if (auto* f = field.get()) f->text(StringExtensions::TruncateSubstringInByte(text, byteLimit, lineLimit));
    });

    // The field's parent is the area to resize, and only its height changes. The long height needs
    // a multi-line type and at least 3 lines; a single-line field keeps the default even with a
    // larger lineLimit.
    if (Engine::Node* area = input->node().parent()) {
        const bool single = param->lineType == Engine::InputField::LineType::SingleLine;
        const float height = single || param->lineLimit < 3 ? MEMO_DEFAULT_Y : MEMO_LONG_Y;
        auto& rect = area->rectTransform();
        rect.sizeDelta({rect.sizeDelta().x, height});
    }
}

void TextInputPopup::OnClickOk() {
    std::string result;
    if (auto* input = _input.get())
        result = Trim(StringExtensions::TruncateSubstringInByte(input->text(), _inputLimit, input->lineLimit()));
    // The caller gets the result before the base class handles OK. The copy keeps the function
    // alive even if onSubmit is replaced during the call.
    if (auto submit = onSubmit) submit(result);
    PopupScene::OnClickOk();
}

void TextInputPopup::VisitReferences(Engine::ReferenceVisitor& v) {
    PopupScene::VisitReferences(v);
    v(_startMessage);
    v(_header);
    v(_input);
}

void TextInputPopup::BuildTemplate(Engine::Node& root) { BuildLayout(root, root.AddComponent<TextInputPopup>()); }

// Takes the component by reference, so a class derived from TextInputPopup can be given the same
// layout.
void TextInputPopup::BuildLayout(Engine::Node& root, TextInputPopup& popup) {
    Engine::Node& body = ScreenTemplates::Frame(root, false);
    auto& panel = ScreenTemplates::Panel(body, 1200, 700, true, true);
    popup._popupPanel.Reset(&panel);
    popup._header.Reset(panel._label.get());

    UiBuilder prompt = UiBuilder(panel.node()).Child("Prompt");
    // Room for a prompt of two lines above the field.
    prompt.Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Pos(0, -135).Size(-160, 100);
    popup._startMessage.Reset(&ScreenTemplates::Label(prompt.node(), "Label", "", 38, ScreenTemplates::Ink));

    // Input has to stay a direct child of this area, because InitWithParameter finds the node to
    // resize as the field's parent.
    UiBuilder area = UiBuilder(panel.node()).Child("InputArea");
    area.Pos(0, 20).Size(1000, TextInputPopup::MEMO_DEFAULT_Y);
    UiBuilder fieldNode = area.Child("Input");
    fieldNode.Stretch();
    ScreenTemplates::Fill(fieldNode.node(), {0.95f, 0.95f, 0.97f, 1});
    auto& text =
        ScreenTemplates::Label(fieldNode.node(), "Text", "", 40, ScreenTemplates::Ink, Engine::TextAlignment::Left);
    // The insets leave 24 units free on each side, so the text is 952 wide in the 1000 wide area.
    text.rectTransform().offsetMin({24, 0});
    text.rectTransform().offsetMax({-24, 0});
    // What the user types is shown as typed.
    text.richText(false);
    auto& field = fieldNode.Add<Engine::InputField>();
    field.textComponent(Engine::Handle<Engine::TextLabel>(&text));
    field.characterLimit(100);
    popup._input.Reset(&field);
}
