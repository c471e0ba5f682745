#include "engine/testing/Script.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace Engine::Testing {

namespace {

struct Token {
    enum class Kind { Word, Text, Path, Index } kind;
    std::string value;
    std::size_t end = 0; // offset in the line just past the token
};

struct Line {
    std::vector<Token> tokens;
    std::string source;
    std::string raw; // the line as written
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

[[noreturn]] void Fail(const std::string& name, int line, const std::string& reason) {
    throw ScriptError(name + ":" + std::to_string(line) + ": " + reason);
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

Line Tokenize(std::string_view text, const std::string& name, int number) {
    Line line;
    std::size_t i = 0, end = text.size();
    auto quoted = [&](std::size_t& at) {
        std::string out;
        for (++at; at < text.size(); ++at) {
            const char c = text[at];
            if (c == '"') {
                ++at;
                return out;
            }
            if (c == '\\' && at + 1 < text.size()) {
                const char e = text[++at];
                out += e == 'n' ? '\n' : e == 'b' ? '\b' : e;
            } else {
                out += c;
            }
        }
        Fail(name, number, "a text in quotes has no closing quote");
    };
    while (i < text.size()) {
        if (IsSpace(text[i])) {
            ++i;
            continue;
        }
        // "#N" right after a label picks the N-th node; any other '#' starts a comment.
        if (text[i] == '#' && i + 1 < text.size() && IsDigit(text[i + 1]) && !line.tokens.empty() &&
            line.tokens.back().kind == Token::Kind::Text) {
            const std::size_t start = ++i;
            while (i < text.size() && !IsSpace(text[i])) ++i;
            line.tokens.push_back({Token::Kind::Index, std::string(text.substr(start, i - start)), i});
            continue;
        }
        if (text[i] == '#') {
            end = i;
            break;
        }
        if (text[i] == '"') {
            line.tokens.push_back({Token::Kind::Text, quoted(i)});
            line.tokens.back().end = i;
        } else if (text[i] == '@') {
            ++i;
            if (i < text.size() && text[i] == '"') {
                line.tokens.push_back({Token::Kind::Path, quoted(i)});
            } else {
                const std::size_t start = i;
                while (i < text.size() && !IsSpace(text[i])) ++i;
                line.tokens.push_back({Token::Kind::Path, std::string(text.substr(start, i - start))});
            }
            if (line.tokens.back().value.empty()) Fail(name, number, "@ needs a node path");
            line.tokens.back().end = i;
        } else {
            const std::size_t start = i;
            while (i < text.size() && !IsSpace(text[i]) && text[i] != '"') ++i;
            line.tokens.push_back({Token::Kind::Word, std::string(text.substr(start, i - start)), i});
        }
    }
    line.raw = std::string(text.substr(0, end));
    std::string_view source = text.substr(0, end);
    while (!source.empty() && IsSpace(source.back())) source.remove_suffix(1);
    while (!source.empty() && IsSpace(source.front())) source.remove_prefix(1);
    line.source = std::string(source);
    return line;
}

class StepParser {
public:
    StepParser(const Line& line, const std::string& name, int number)
        : _line(line), _tokens(line.tokens), _name(name), _number(number) {}

    ScriptStep Parse() {
        ScriptStep step;
        step.line = _number;
        const std::string verb = Word("a step");
        if (verb == "tap") {
            step.action = ScriptStep::Action::Tap;
            step.target = Target(true);
            if (step.target.kind != ScriptTarget::Kind::Point) Options(step, true, false);
        } else if (verb == "drag") {
            step.action = ScriptStep::Action::Drag;
            step.target = Target(true);
            step.move = {static_cast<float>(Number("x")), static_cast<float>(Number("y"))};
            Options(step, false, true);
        } else if (verb == "pinch") {
            step.action = ScriptStep::Action::Pinch;
            step.target = Target(true);
            step.scale = static_cast<float>(Number("a scale"));
            if (step.scale <= 0) Fail(_name, _number, "a pinch scale must be above 0");
            Options(step, false, true);
        } else if (verb == "hold") {
            step.action = ScriptStep::Action::Hold;
            step.target = Target(true);
            step.seconds = Seconds();
        } else if (verb == "open") {
            step.action = ScriptStep::Action::Open;
            step.text = Word("what to open");
            if (step.text == "editor") {
                step.argument = Word("a canvas slot");
            } else if (step.text == "camera") {
                step.argument = Word("the PNG file for the photo");
            } else if (step.text == "image-edit") {
                step.argument = Word("the PNG file of the picture");
                step.secondArgument = Word("the PNG file for the edited picture");
            } else if (step.text != "gradient") {
                Fail(_name, _number, "open knows editor, gradient, camera and image-edit, not \"" + step.text + "\"");
            }
        } else if (verb == "admin") {
            // The body is the rest of the line as written: JSON keeps its own quotes.
            step.action = ScriptStep::Action::Admin;
            step.text = Word("a method (GET or POST)");
            if (step.text != "GET" && step.text != "POST")
                Fail(_name, _number, "admin takes GET or POST, not \"" + step.text + "\"");
            const Token* path = Next();
            if (!path || path->kind != Token::Kind::Word || !path->value.starts_with("/admin/"))
                Fail(_name, _number, "admin needs a path under /admin/");
            step.argument = path->value;
            std::string body = _line.raw.substr(path->end);
            const auto first = body.find_first_not_of(" \t\r");
            body = first == std::string::npos ? "" : body.substr(first);
            while (!body.empty() && IsSpace(body.back())) body.pop_back();
            if (step.text == "GET" && !body.empty()) Fail(_name, _number, "a GET takes no body");
            step.secondArgument = body;
            _at = _tokens.size();
        } else if (verb == "type") {
            step.action = ScriptStep::Action::Type;
            step.text = Text("the text to type");
        } else if (verb == "back") {
            step.action = ScriptStep::Action::Back;
        } else if (verb == "deeplink") {
            step.action = ScriptStep::Action::DeepLink;
            step.text = Text("the link");
        } else if (verb == "wait") {
            step.action = ScriptStep::Action::Wait;
            step.seconds = Seconds();
        } else if (verb == "until" || verb == "expect") {
            const bool until = verb == "until";
            const std::string what = Word("scene or text");
            if (what == "settled" && until) {
                step.action = ScriptStep::Action::UntilSettled;
            } else if (what == "scene") {
                step.action = until ? ScriptStep::Action::UntilScene : ScriptStep::Action::ExpectScene;
                step.text = Word("a scene name");
            } else if (what == "text") {
                step.action = until ? ScriptStep::Action::UntilText : ScriptStep::Action::ExpectText;
                step.text = Text("the text");
            } else if (what == "no" && !until) {
                if (Word("text") != "text") Fail(_name, _number, "expected: expect no text \"...\"");
                step.action = ScriptStep::Action::ExpectNoText;
                step.text = Text("the text");
            } else {
                Fail(_name, _number, verb + " needs scene or text, not \"" + what + "\"");
            }
            if (until) Options(step, true, false);
        } else if (verb == "screenshot" || verb == "dump") {
            step.action = verb == "dump" ? ScriptStep::Action::Dump : ScriptStep::Action::Screenshot;
            step.text = FileName();
            // A screenshot of one node's rectangle only.
            if (step.action == ScriptStep::Action::Screenshot && Peek() && Peek()->kind == Token::Kind::Path)
                step.target = Target(false);
        } else {
            Fail(_name, _number, "unknown step \"" + verb + "\"");
        }
        if (_at < _tokens.size()) Fail(_name, _number, "unexpected \"" + _tokens[_at].value + "\" at the end");
        return step;
    }

private:
    const Token* Next() { return _at < _tokens.size() ? &_tokens[_at++] : nullptr; }
    const Token* Peek() const { return _at < _tokens.size() ? &_tokens[_at] : nullptr; }

    std::string Word(const std::string& what) {
        const Token* t = Next();
        if (!t || t->kind != Token::Kind::Word) Fail(_name, _number, "expected " + what);
        return t->value;
    }

    std::string Text(const std::string& what) {
        const Token* t = Next();
        if (!t || t->kind != Token::Kind::Text) Fail(_name, _number, "expected " + what + " in double quotes");
        return t->value;
    }

    std::string FileName() {
        const Token* t = Next();
        if (!t || t->kind == Token::Kind::Path || t->value.empty()) Fail(_name, _number, "expected a file name");
        return t->value;
    }

    double Number(const std::string& what) {
        const Token* t = Next();
        if (!t || t->kind != Token::Kind::Word) Fail(_name, _number, "expected " + what + " (a number)");
        char* end = nullptr;
        const double v = std::strtod(t->value.c_str(), &end);
        if (end == t->value.c_str() || *end != '\0' || !std::isfinite(v))
            Fail(_name, _number, "\"" + t->value + "\" is not a number (" + what + ")");
        return v;
    }

    double Seconds() {
        const double v = Number("seconds");
        if (v < 0) Fail(_name, _number, "seconds cannot be negative");
        return v;
    }

    ScriptTarget Target(bool pointAllowed) {
        const Token* t = Peek();
        if (!t) Fail(_name, _number, "expected \"LABEL\", @path or X Y");
        ScriptTarget target;
        if (t->kind == Token::Kind::Text) {
            target.kind = ScriptTarget::Kind::Label;
            target.text = Next()->value;
            if (const Token* index = Peek(); index && index->kind == Token::Kind::Index) {
                ++_at;
                char* end = nullptr;
                const long n = std::strtol(index->value.c_str(), &end, 10);
                if (*end != '\0' || n < 1 || n > 100000)
                    Fail(_name, _number, "#" + index->value + " is not a node number (#1, #2, ...)");
                target.index = static_cast<int>(n);
            }
        } else if (t->kind == Token::Kind::Path) {
            target.kind = ScriptTarget::Kind::Path;
            target.text = Next()->value;
        } else if (pointAllowed) {
            target.point.x = static_cast<float>(Number("x"));
            target.point.y = static_cast<float>(Number("y"));
        }
        return target;
    }

    void Options(ScriptStep& step, bool timeout, bool steps) {
        while (const Token* t = Peek()) {
            if (t->kind != Token::Kind::Word) return;
            if (timeout && t->value == "timeout") {
                ++_at;
                step.timeout = Seconds();
            } else if (steps && t->value == "steps") {
                ++_at;
                const double n = Number("steps");
                if (n < 1 || n > 1000 || n != std::floor(n))
                    Fail(_name, _number, "steps must be a whole number 1..1000");
                step.steps = static_cast<int>(n);
            } else {
                return;
            }
        }
    }

    const Line& _line;
    const std::vector<Token>& _tokens;
    const std::string& _name;
    int _number;
    std::size_t _at = 0;
};

} // namespace

Script Script::Parse(std::string_view text, const std::string& name) {
    Script script;
    script._name = name;
    int number = 0;
    while (!text.empty()) {
        ++number;
        const auto newline = text.find('\n');
        const std::string_view raw = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
        const Line line = Tokenize(raw, name, number);
        if (line.tokens.empty()) continue;
        ScriptStep step = StepParser(line, name, number).Parse();
        step.source = line.source;
        script._steps.push_back(std::move(step));
    }
    return script;
}

Script Script::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ScriptError(file.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw ScriptError(file.string() + ": cannot be read");
    Script script = Parse(text.str(), file.filename().string());
    script._file = file;
    return script;
}

} // namespace Engine::Testing
