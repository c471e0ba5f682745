/*
 * Builds and runs one row of the profile form. FillTemplate creates the inputs and, on request,
 * the authorisation parts; Setup then fills them from a Param and connects the callbacks. A
 * finished edit enters through OnFinishedEdit, which updates the authorisation state, then the
 * delete buttons, and last tells the form. The authorisation state rests on _authedId, the text
 * that was last authorised, and the authorise buttons look at the state when they are tapped.
 */
#include "collection/ProfileElementForOption.h"

#include "collection/TextInputObject_ForProfile.h"
#include "core/TextDefines.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/scene/Selectable.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/CopyButton.h"
#include "ui/MessagePopup.h"
#include "ui/QuorColor.h"
#include "ui/ScreenTemplates.h"

namespace Quor {

using Tag = QuorDefines::ProfileTag;
using ST = ScreenTemplates;

// Takes a copy because it cuts the full-width spaces out. They are three bytes each in UTF-8,
// while find_first_not_of compares single bytes, so they can't simply join the list of white
// space. A full-width space followed by a tab leaves only the tab and counts as blank.
bool ProfileElementForOption::IsBlank(std::string text) {
    for (std::size_t at; (at = text.find("\xE3\x80\x80")) != std::string::npos;) text.erase(at, 3);
    return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos;
}

void ProfileElementForOption::FillTemplate(Engine::Node& node, ProfileElementForOption& row, int inputs,
                                           bool withAuth) {
    Engine::UiBuilder self(node);
    self.Size(RowWidth, InputHeight * static_cast<float>(inputs));
    Engine::UiBuilder title = self.Child("Title");
    title.Anchors({0, 1}, {0, 1}).Pivot({0, 1}).Pos(0, 0).Size(300, InputHeight);
    row._title.Reset(&ST::Label(title.node(), "Label", "", 30, ST::Ink, Engine::TextAlignment::Left));
    for (int i = 0; i < inputs; ++i) {
        Engine::UiBuilder field = self.Child("Input" + std::to_string(i));
        field.Anchors({0, 1}, {0, 1})
            .Pivot({0, 1})
            .Pos(320, -InputHeight * static_cast<float>(i))
            .Size(700, InputHeight);
        auto& input = field.Add<TextInputObject_ForProfile>();
        ST::Fill(field.node(), ST::PanelTitle);
        input._text.Reset(&ST::Label(field.node(), "Text", "", 28, ST::Ink, Engine::TextAlignment::Left));
        // The margin of the memo and message fields around the form.
        Engine::UiBuilder(input._text->node()).Stretch(20, 8, 20, 8);
        // The whole field is the edit button; delete and copy sit beside it.
        Engine::UiBuilder edit = field.Child("EditButton");
        edit.Stretch();
        // Fully transparent, so that the button covers the field without hiding its text.
        edit.Add<Engine::Image>().color({1, 1, 1, 0});
        edit.node().AddComponent<Engine::Button>();
        input._button.Reset(&edit.Add<CommonButton>());
        auto& del = ST::Button(field.node(), "DeleteButton", "削除", ST::Negative, 410, 0, 100, 64);
        // Hidden until CheckDelBtnActive finds a reason to show it.
        del.node().SetActive(false);
        input._delButton.Reset(&del);
        Engine::UiBuilder copy = field.Child("CopyButton");
        copy.Pos(520, 0).Size(100, 64);
        ST::Fill(copy.node(), ST::Negative);
        ST::Label(copy.node(), "Label", "コピー", 26, ST::PanelFace);
        copy.node().AddComponent<Engine::Button>();
        auto& copyButton = copy.Add<CopyButton>();
        copyButton.copyDistination = input._text;
        input._copyButton.Reset(&copyButton);
        row._textInputContents.emplace_back(&input);
    }
    // Rows without authorisation keep null handles for the parts below, which is why the other
    // methods test them before use.
    if (!withAuth) return;
    Engine::UiBuilder mark = self.Child("Checkmark");
    mark.Anchors({0, 1}, {0, 1}).Pivot({0, 1}).Pos(260, -20).Size(40, 40);
    row._checkmark.Reset(&ST::Fill(mark.node(), QuorColor::checkmark().NG));
    row._authButton.Reset(&ST::Button(node, "AuthButton", "認証", ST::Positive, 480, 0, 160, 64));
    Engine::UiBuilder expanded = self.Child("AuthExpandedButton");
    expanded.Anchors({0, 1}, {0, 1}).Pivot({0, 1}).Pos(0, 0).Size(300, InputHeight);
    expanded.Add<Engine::Image>().color({1, 1, 1, 0});
    expanded.node().AddComponent<Engine::Button>();
    row._authExpandedButton.Reset(&expanded.Add<CommonButton>());
}

void ProfileElementForOption::Setup(const Param& param) {
    if (auto* title = _title.get()) title->text(param.title);
    _optionalType = param.optionalType;
    _isRequire = param.isRequire;
    _isAuth = param.isAuth;
    _tag = param.tag;
    _authTwitter = param.authTwitter;
    if (auto* auth = _authButton.get()) auth->node().SetActive(param.editable && param.isAuth);
    if (auto* expanded = _authExpandedButton.get()) expanded->node().SetActive(param.editable && param.isAuth);
    // The idol row of an automatic design takes one idol, for good.
    if (param.tag == Tag::Idol && param.openCanvasType == OpenCanvasType::AutoMode && _textInputContents.size() > 1) {
        for (std::size_t i = 1; i < _textInputContents.size(); ++i)
            if (auto* input = _textInputContents[i].get()) input->node().SetActive(false);
        // Done after the hiding, because the row can't reach the extra inputs any more. It also
        // keeps them out of texts, hasContent and the delete count.
        _textInputContents.resize(1);
    }
    Engine::Handle<ProfileElementForOption> self(this);
    for (std::size_t i = 0; i < _textInputContents.size(); ++i) {
        auto* input = _textInputContents[i].get();
        if (!input) continue;
        input->profileTag(param.tag);
        // Inputs beyond the given texts are emptied, so a reused row keeps nothing old: two texts
        // for three inputs clear the third. Texts beyond the inputs are dropped.
        input->text(i < param.textContents.size() ? param.textContents[i] : std::string());
        input->SetFinishedEditCallback([self] {
            if (auto* row = self.get()) row->OnFinishedEdit();
        });
        // A row with authorisation can't be typed into even in an editable form; SetText is the
        // way to change its text from outside.
        input->SetEditButtonActive(param.editable && !param.isAuth);
        if (param.isAuth) input->DeactiveCopyButton();
    }
    _onFinishedEdit = param.onFinishedEdit;
    // Must follow the loop: with true it stores the first input's text as the authorised one, and
    // before the loop that would be the previous text.
    haveAuth(param.haveAuth);
    if (param.editable) CheckDelBtnActive();
}

// Does not touch the authorisation state itself. A caller that puts in a newly authorised name has
// to call haveAuth(true) afterwards, so that _authedId takes the new text.
void ProfileElementForOption::SetText(const std::string& text) {
    if (_textInputContents.empty()) return;
    if (auto* input = _textInputContents.front().get()) input->text(text);
}

void ProfileElementForOption::haveAuth(bool value) {
    if (auto* mark = _checkmark.get()) mark->color(value ? QuorColor::checkmark().OK : QuorColor::checkmark().NG);
    // Stored only for true; losing the state keeps the old text, so OnFinishedEdit can restore it.
    // With "abc" authorised, an edit to "abd" clears the mark and typing "abc" again brings it
    // back.
    if (value) _authedId = firstText();
    BindAuthButtons();
    _haveAuth = value;
}

void ProfileElementForOption::BindAuthButtons() {
    Engine::Handle<ProfileElementForOption> self(this);
    // Authorised: the buttons authorise again at once; otherwise they ask first.
    for (auto* button : {_authButton.get(), _authExpandedButton.get()}) {
        if (!button) continue;
        button->SetOnClick([self] {
            auto* row = self.get();
            if (!row) return;
            // Read at the tap, not when the handler is bound, so haveAuth may set the flag after
            // binding.
            if (row->_haveAuth) {
                if (row->_authTwitter) row->_authTwitter(row->firstText(), *row);
            } else {
                row->OnClickAuthButton();
            }
        });
    }
}

void ProfileElementForOption::OnClickAuthButton() {
    Engine::Handle<ProfileElementForOption> self(this);
    // The row's text is read when the player confirms, not when the popup opens. The handle covers
    // a row that is gone by then.
    MessagePopup::Open(TextDefines::Twitter::confirmPopTitle(), TextDefines::Twitter::confirmPopMessage(), [self] {
        auto* row = self.get();
        if (row && row->_authTwitter) row->_authTwitter(row->firstText(), *row);
    });
}

void ProfileElementForOption::OnFinishedEdit() {
    // Comes before InvokeFinishedEdit, so that the form's callback already sees the new state and
    // delete buttons.
    haveAuth(firstText() == _authedId);
    CheckDelBtnActive();
    InvokeFinishedEdit();
}

void ProfileElementForOption::InvokeFinishedEdit() {
    // Called through a copy: the callback may lead to Setup on this row, which replaces
    // _onFinishedEdit while it would still be running.
    if (auto done = _onFinishedEdit) done();
}

// Keeps at least one idol in the row by offering deletion only while two or more inputs are
// filled. "A", "", "B" gives two, so the first and third get a button; after one is deleted the
// count is one and none is shown. A lone space counts as filled here, unlike in hasContent.
void ProfileElementForOption::CheckDelBtnActive() {
    if (_tag != Tag::Idol) return;
    int filled = 0;
    for (const auto& handle : _textInputContents)
        if (auto* input = handle.get(); input && !input->text().empty()) ++filled;
    for (const auto& handle : _textInputContents) {
        auto* input = handle.get();
        if (!input) continue;
        if (auto* del = input->_delButton.get()) del->node().SetActive(filled > 1 && !input->text().empty());
    }
}

// Empty inputs give "", so positions normally match the inputs; a null handle is skipped and moves
// the later texts forward.
std::vector<std::string> ProfileElementForOption::texts() const {
    std::vector<std::string> out;
    for (const auto& handle : _textInputContents)
        if (auto* input = handle.get()) out.push_back(input->text());
    return out;
}

std::string ProfileElementForOption::firstText() const {
    if (_textInputContents.empty()) return {};
    auto* input = _textInputContents.front().get();
    return input ? input->text() : std::string();
}

bool ProfileElementForOption::hasContent() const {
    for (const auto& text : texts())
        if (!IsBlank(text)) return true;
    return false;
}

void ProfileElementForOption::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_title);
    v(_authButton);
    v(_authExpandedButton);
    v(_checkmark);
    // Visited by reference, so that the visitor can redirect each handle in the list.
    for (auto& input : _textInputContents) v(input);
}

} // namespace Quor
