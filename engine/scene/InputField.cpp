/*
 * Edits a UTF-8 string by code points: an edit decodes the text, changes the code points and
 * encodes them back, since caret and anchor index code points, not bytes. While focused, OnUpdate
 * polls the input, hands keys to ProcessKey and typed text to ProcessText, which feeds characters
 * to Append. Append and DeleteSelection alter just the text and caret; their callers then run
 * Changed, which refreshes the label before raising the event. Assigned text comes in through
 * SetText instead. ActivateInputField and DeactivateInputField keep the focus flag and the shared
 * g_current in step.
 */
#include "engine/scene/InputField.h"

#include "engine/io/Utf8.h"
#include "engine/scene/EventSystem.h"

#include <algorithm>

namespace Engine {

namespace {

// A stray, truncated or broken sequence becomes U+FFFD and decoding resumes one byte later, so the
// bytes E2 41 42 give U+FFFD, 'A', 'B'.
std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte tells how many continuation bytes follow: 110xxxxx has 1, 1110xxxx has 2,
        // 11110xxx has 3. -1 marks a byte that can't start a character.
        const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(0xFFFD); // stray or truncated byte
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits. For C3 A9, C3 & 1F is 3, and 3 << 6 | 29
        // gives E9 (all hex).
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        i += ok ? extra + 1 : 1;
    }
    return out;
}

std::string Encode(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) Io::AppendUtf8(out, c);
    return out;
}

// Code points from 0x10000 up take a surrogate pair in UTF-16.
int Utf16Units(char32_t c) { return c >= 0x10000 ? 2 : 1; }

int Utf16Length(const std::u32string& s) {
    int n = 0;
    for (char32_t c : s) n += Utf16Units(c);
    return n;
}

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// Beyond ASCII every non-space character counts as a letter for names.
bool IsLetter(char32_t c) { return IsAsciiLetter(c) || (c > 0x7F && c != 0x3000 && c != 0xA0); }

Handle<InputField> g_current;

} // namespace

InputField* InputField::current() { return g_current.get(); }

std::string InputField::selectedText() const {
    if (_caret == _anchor) return "";
    const std::u32string t = Decode(_text);
    const auto lo = static_cast<std::size_t>(std::clamp(std::min(_caret, _anchor), 0, static_cast<int>(t.size())));
    const auto hi = static_cast<std::size_t>(std::clamp(std::max(_caret, _anchor), 0, static_cast<int>(t.size())));
    return Encode(t.substr(lo, hi - lo));
}

void InputField::characterLimit(int limit) {
    _characterLimit = std::max(0, limit);
    // Sending the current text through SetText again trims it to the new limit, and raises
    // onValueChanged only if that changed it.
    SetText(_text, true);
}

void InputField::lineType(LineType t) {
    _lineType = t;
    SetText(_text, true);
}

void InputField::contentType(ContentType t) {
    _contentType = t;
    switch (t) {
    case ContentType::Standard:
    case ContentType::Autocorrected:
    case ContentType::Password: _characterValidation = CharacterValidation::None; break;
    case ContentType::IntegerNumber:
    case ContentType::Pin: _characterValidation = CharacterValidation::Integer; break;
    case ContentType::DecimalNumber: _characterValidation = CharacterValidation::Decimal; break;
    case ContentType::Alphanumeric: _characterValidation = CharacterValidation::Alphanumeric; break;
    case ContentType::Name: _characterValidation = CharacterValidation::Name; break;
    case ContentType::EmailAddress: _characterValidation = CharacterValidation::EmailAddress; break;
    // Custom keeps whatever validation and line type are already set.
    case ContentType::Custom: return;
    }
    if (t != ContentType::Standard && t != ContentType::Autocorrected) _lineType = LineType::SingleLine;
    UpdateLabel();
}

int InputField::length() const { return static_cast<int>(Decode(_text).size()); }

void InputField::caretPosition(int p) { _caret = _anchor = std::clamp(p, 0, length()); }

// Moves the anchor alone, so set the caret first: caretPosition(5) then selectionAnchorPosition(2)
// selects 2 to 5, while the reverse order collapses the selection.
void InputField::selectionAnchorPosition(int p) { _anchor = std::clamp(p, 0, length()); }

void InputField::SelectAll() {
    _anchor = 0;
    _caret = length();
}

void InputField::SetText(std::string value, bool notify) {
    std::u32string cps = Decode(value);
    // Line breaks go before the limit is counted, so they use up none of it.
    if (_lineType == LineType::SingleLine) std::erase_if(cps, [](char32_t c) { return c == '\n' || c == '\r'; });
    if (_characterLimit > 0) {
        int units = 0;
        // Keeps whole code points while their UTF-16 units fit. With a limit of 3, 'a', 'b' and an
        // emoji need 4 units, so the emoji is dropped rather than split.
        std::size_t keep = 0;
        while (keep < cps.size() && units + Utf16Units(cps[keep]) <= _characterLimit) units += Utf16Units(cps[keep++]);
        cps.resize(keep);
    }
    std::string result = Encode(cps);
    const bool changed = result != _text;
    _text = std::move(result);
    _caret = std::min(_caret, static_cast<int>(cps.size()));
    _anchor = std::min(_anchor, static_cast<int>(cps.size()));
    UpdateLabel();
    if (changed && notify) onValueChanged.Invoke(_text);
}

// Returns the character to insert, possibly with its case changed, or 0 to refuse it. The
// insertion point is the lower end of the selection.
char32_t InputField::Validate(char32_t c) const {
    const std::u32string t = Decode(_text);
    const int pos = std::min(_caret, _anchor);
    switch (_characterValidation) {
    case CharacterValidation::None: return c;
    case CharacterValidation::Integer:
        // A digit can't go in front of a leading minus: with the caret at 0 in "-5" it is refused.
        if (IsDigit(c)) return (pos == 0 && !t.empty() && t[0] == '-') ? 0 : c;
        if (c == '-' && pos == 0 && (t.empty() || t[0] != '-')) return c;
        return 0;
    case CharacterValidation::Decimal:
        if (IsDigit(c)) return (pos == 0 && !t.empty() && t[0] == '-') ? 0 : c;
        if (c == '-' && pos == 0 && (t.empty() || t[0] != '-')) return c;
        // One separator in total, dot or comma: "1.5" refuses both.
        if ((c == '.' || c == ',') && t.find('.') == std::u32string::npos && t.find(',') == std::u32string::npos)
            return c;
        return 0;
    case CharacterValidation::Alphanumeric: return IsAsciiLetter(c) || IsDigit(c) ? c : 0;
    case CharacterValidation::Name: {
        // The start of the text counts as following a space, so the first letter becomes a
        // capital. Typing "jOHN sMITH" gives "John Smith".
        const char32_t prev = pos > 0 ? t[static_cast<std::size_t>(pos - 1)] : U' ';
        if (IsLetter(c)) {
            if (c < 0x80) {
                const bool start = prev == ' ';
                if (start && c >= 'a' && c <= 'z') return c - 'a' + 'A';
                if (!start && c >= 'A' && c <= 'Z') return c - 'A' + 'a';
            }
            return c;
        }
        if (c == '\'') return prev != ' ' && prev != '\'' && t.find('\'') == std::u32string::npos ? c : 0;
        if (c == ' ') return pos > 0 && prev != ' ' && prev != '\'' ? c : 0;
        return 0;
    }
    case CharacterValidation::EmailAddress: {
        static const std::u32string special = U"!#$%&'*+-/=?^_`{|}~";
        if (IsAsciiLetter(c) || IsDigit(c) || special.find(c) != std::u32string::npos) return c;
        if (c == '@') return t.find('@') == std::u32string::npos ? c : 0;
        if (c == '.') {
            // The defaults stand in for the text's edges: '.' as the previous character refuses a
            // dot at the start, while '\n' as the next one accepts a dot at the end.
            const char32_t prev = pos > 0 ? t[static_cast<std::size_t>(pos - 1)] : U'.';
            const char32_t next = static_cast<std::size_t>(pos) < t.size() ? t[static_cast<std::size_t>(pos)] : U'\n';
            return prev != '.' && next != '.' ? c : 0;
        }
        return 0;
    }
    }
    return c;
}

// Updates neither label nor listeners; the caller has to follow up with Changed().
void InputField::DeleteSelection() {
    if (_caret == _anchor) return;
    std::u32string t = Decode(_text);
    const int lo = std::min(_caret, _anchor), hi = std::max(_caret, _anchor);
    t.erase(static_cast<std::size_t>(lo), static_cast<std::size_t>(hi - lo));
    _text = Encode(t);
    _caret = _anchor = lo;
}

bool InputField::Append(char32_t c) {
    if (_readOnly) return false;
    if (c == '\r') c = '\n';
    if (c == '\n') {
        if (_lineType != LineType::MultiLineNewline) return false;
    } else {
        c = Validate(c);
        if (c == 0) return false;
    }
    // The custom validator sees the result of the built-in one and may swap it for another
    // character, which still has to pass the limits below.
    if (onValidateInput) {
        c = onValidateInput(_text, std::min(_caret, _anchor), c);
        if (c == 0) return false;
    }
    std::u32string t = Decode(_text);
    const int lo = std::min(_caret, _anchor), hi = std::max(_caret, _anchor);
    // The limits are tested on a copy without the selection, so a full field can still replace a
    // selected character, and a refusal leaves text and selection as they were.
    std::u32string rest = t;
    rest.erase(static_cast<std::size_t>(lo), static_cast<std::size_t>(hi - lo));
    // A text has one more line than it has newlines: with a limit of 3, two newlines already
    // refuse a third.
    if (c == '\n' && _lineLimit > 0 && std::count(rest.begin(), rest.end(), U'\n') + 1 >= _lineLimit) return false;
    if (_characterLimit > 0 && Utf16Length(rest) + Utf16Units(c) > _characterLimit) return false;
    rest.insert(rest.begin() + lo, c);
    _text = Encode(rest);
    _caret = _anchor = lo + 1;
    return true;
}

void InputField::Changed() {
    UpdateLabel();
    onValueChanged.Invoke(_text);
}

// A batch raises onValueChanged once, not per character. "ab\ncd" typed into an empty single-line
// field raises onValueChanged and then onSubmit with "ab", ends editing and drops "cd".
void InputField::ProcessText(const std::string& utf8) {
    if (!_focused || _readOnly) return;
    bool changed = false;
    for (char32_t c : Decode(utf8)) {
        if ((c == '\n' || c == '\r') && _lineType != LineType::MultiLineNewline) {
            if (changed) Changed();
            changed = false;
            onSubmit.Invoke(_text);
            DeactivateInputField();
            return;
        }
        changed |= Append(c);
    }
    if (changed) Changed();
}

void InputField::ProcessKey(KeyCode key) {
    if (!_focused) return;
    switch (key) {
    case KeyCode::Backspace:
        if (_readOnly) return;
        if (_caret != _anchor) {
            DeleteSelection();
            Changed();
        } else if (_caret > 0) {
            std::u32string t = Decode(_text);
            t.erase(static_cast<std::size_t>(_caret - 1), 1);
            _text = Encode(t);
            _caret = _anchor = _caret - 1;
            Changed();
        }
        break;
    // ProcessText decides by the line type whether this submits or adds a line.
    case KeyCode::Return: ProcessText("\n"); break;
    case KeyCode::Escape: DeactivateInputField(); break;
    case KeyCode::LeftArrow: caretPosition(_caret - 1); break;
    case KeyCode::RightArrow: caretPosition(_caret + 1); break;
    default: break;
    }
}

void InputField::ActivateInputField() {
    if (_focused || !isActiveAndEnabled() || !IsInteractable()) return;
    _focused = true;
    g_current.Reset(this);
    _activatedThisFrame = true;
    _caret = _anchor = length();
    onSelect.Invoke(_text);
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    // Cleared before the events, so a handler that calls this method again returns at once.
    // UpdateLabel also needs it false to drop the composition.
    _focused = false;
    // If another field has become current since, its entry must stay.
    if (g_current.target() == this) g_current.Reset();
    _anchor = _caret;
    if (!_shownComposition.empty()) UpdateLabel();
    onEndEdit.Invoke(_text);
    onDeselect.Invoke(_text);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnUpdate() {
    if (!_focused) return;
    // The first update after activation skips the press check, so a press seen in that update
    // can't end the editing it began.
    if (_activatedThisFrame) {
        _activatedThisFrame = false;
    } else if (Input::GetMouseButtonDown(0)) {
        // A press elsewhere ends editing.
        bool onField = false;
        // Without an event system nothing counts as hit, and a press anywhere ends editing.
        if (EventSystem* events = EventSystem::current())
            if (Node* hit = events->Raycast(Input::mousePosition()).node.get()) onField = hit->IsChildOf(node());
        if (!onField) {
            DeactivateInputField();
            return;
        }
    }
    for (KeyCode key : {KeyCode::Backspace, KeyCode::Return, KeyCode::Escape, KeyCode::LeftArrow, KeyCode::RightArrow})
        if (Input::GetKeyDown(key)) ProcessKey(key);
    // Return or Escape may have ended editing just above; this frame's typed text is then ignored.
    if (!_focused) return;
    if (!Input::inputString().empty()) ProcessText(Input::inputString());
    // UpdateLabel stores the composition it shows, so this refreshes the label only when the
    // composition changes.
    if (_focused && Input::compositionString() != _shownComposition) UpdateLabel();
}

void InputField::OnDisabled() {
    Selectable::OnDisabled();
    // A focused field that gets disabled still raises onEndEdit and onDeselect.
    DeactivateInputField();
}

void InputField::UpdateLabel() {
    _shownComposition = _focused ? Input::compositionString() : std::string();
    std::u32string shown = Decode(_text);
    if (!_shownComposition.empty()) {
        const auto at = static_cast<std::size_t>(std::clamp(_caret, 0, static_cast<int>(shown.size())));
        shown.insert(at, Decode(_shownComposition));
    }
    if (TextLabel* label = _textComponent.get()) {
        // Masking gives one asterisk per code point, composition included.
        const bool hide = _contentType == ContentType::Password || _contentType == ContentType::Pin;
        label->text(hide ? std::string(shown.size(), '*') : Encode(shown));
    }
    // Tests the text with the composition in it, so the placeholder goes as soon as a composition
    // starts.
    if (Graphic* p = _placeholder.get()) p->enabled(shown.empty());
}

void InputField::VisitReferences(ReferenceVisitor& v) {
    Selectable::VisitReferences(v);
    v(_textComponent);
    v(_placeholder);
}

} // namespace Engine
