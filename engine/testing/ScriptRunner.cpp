#include "engine/testing/ScriptRunner.h"

#include "engine/io/Files.h"
#include "engine/scene/EventSystem.h"
#include "engine/scene/Input.h"
#include "engine/scene/InputField.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Text.h"
#include "engine/testing/Harness.h"
#include "engine/tween/TweenManager.h"

#include <chrono>
#include <cstdio>
#include <sstream>

namespace Engine::Testing {

namespace {

using Clock = std::chrono::steady_clock;

// Thrown out of a step when the app is quitting under the script.
struct QuitDuringStep {};

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

std::string Seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g s", s);
    return buf;
}

// What the label shows: its text without rich-text tags.
std::string ShownText(const TextLabel& label) {
    if (!label.richText()) return label.text();
    std::string out;
    const std::string& t = label.text();
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '<') {
            const auto close = t.find('>', i);
            if (close != std::string::npos) {
                i = close;
                continue;
            }
        }
        out += t[i];
    }
    return out;
}

std::string Trimmed(std::string s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

bool OnScreen(Vector2 p) {
    return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(Screen::width()) &&
           p.y <= static_cast<float>(Screen::height());
}

// The node a finger on `node` reaches: the nearest one up the tree that takes presses or clicks.
bool TakesPress(const Node& node) {
    for (const auto& c : node.components())
        if (dynamic_cast<IPointerClickHandler*>(c.get()) || dynamic_cast<IPointerDownHandler*>(c.get())) return true;
    return false;
}

Node& PressTarget(Node& node) {
    for (Node* n = &node; n; n = n->parent())
        if (TakesPress(*n)) return *n;
    return node;
}

// A press at the centre of `target` lands on it: input is on and nothing covers it. A caption
// that takes no press itself may lie under its cell's own button (a sibling of one of its
// ancestors): a finger on the caption presses that button, so the tap goes there too.
bool Reachable(Node& target, Vector2 point) {
    EventSystem* events = EventSystem::current();
    if (!events || !events->enabled()) return false;
    Node* hit = events->Raycast(point).node.get();
    if (!hit) return false;
    if (hit->IsChildOf(target) || target.IsChildOf(*hit)) return true;
    if (TakesPress(PressTarget(target))) return false;
    Node& press = PressTarget(*hit);
    return TakesPress(press) && press.parent() && target.IsChildOf(*press.parent());
}

std::string Join(const std::vector<std::string>& names) {
    if (names.empty()) return "none";
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

} // namespace

std::vector<Node*> ScriptRunner::FindVisibleText(const std::string& text, bool whole) {
    std::vector<Node*> found;
    Scene* scene = Scene::TryCurrent();
    if (!scene) return found;
    for (const auto& root : scene->roots())
        root->Walk(
            [&](Node& n) {
                for (TextLabel* label : n.GetComponents<TextLabel>()) {
                    if (!label->enabled() || label->EffectiveColor().a <= 0.001f) continue;
                    const std::string shown = Trimmed(ShownText(*label));
                    const bool match = whole ? shown == text : shown.find(text) != std::string::npos;
                    if (match && OnScreen(ScreenCenterOf(n))) {
                        found.push_back(&n);
                        break;
                    }
                }
                return true;
            },
            false);
    return found;
}

bool ScriptRunner::Settled() { return TweenManager::Instance().transitionCount() == 0; }

Node* ScriptRunner::FindPath(const std::string& path, std::string* reason) {
    Scene* scene = Scene::TryCurrent();
    std::vector<Node*> exact, ending;
    if (scene)
        for (const auto& root : scene->roots())
            root->Walk([&](Node& n) {
                const std::string p = n.path();
                if (p == path)
                    exact.push_back(&n);
                else if (p.size() > path.size() && p.ends_with(path) && p[p.size() - path.size() - 1] == '/')
                    ending.push_back(&n);
                return true;
            });
    const auto& hits = exact.empty() ? ending : exact;
    if (hits.size() == 1) return hits.front();
    if (reason)
        *reason = hits.empty() ? "no node @" + path
                               : std::to_string(hits.size()) + " nodes match @" + path + " (give more of the path)";
    return nullptr;
}

bool ScriptRunner::Run(const Script& script) {
    _failure.reset();
    for (const ScriptStep& step : script.steps()) {
        std::string reason;
        try {
            reason = RunStep(step);
        } catch (const QuitDuringStep&) {
            reason = "the app was asked to quit";
        } catch (const std::exception& e) {
            reason = std::string("the step raised: ") + e.what();
        }
        if (reason.empty()) continue;
        ScriptFailure failure{step.line, step.source, reason, _driver.screens(), _driver.Snapshot(), {}};
        if (!script.file().empty()) {
            std::error_code ec;
            std::filesystem::path shot =
                std::filesystem::absolute(Output(script.file().filename().string() + ".failed.png"), ec);
            if (!ec && _driver.Screenshot(shot)) failure.screenshot = shot;
        }
        _failure = std::move(failure);
        return false;
    }
    return true;
}

std::string ScriptRunner::Report(const Script& script, const ScriptFailure& failure) {
    std::ostringstream out;
    out << script.name() << ":" << failure.line << ": " << failure.source << "\n";
    out << "  failed: " << failure.reason << "\n";
    out << "  current scene: " << Join(failure.screens) << "\n";
    if (!failure.screenshot.empty()) out << "  screenshot: " << failure.screenshot.string() << "\n";
    out << "  snapshot:\n";
    std::istringstream lines(failure.snapshot);
    for (std::string line; std::getline(lines, line);) out << "    " << line << "\n";
    return out.str();
}

std::string ScriptRunner::RunStep(const ScriptStep& step) {
    using A = ScriptStep::Action;
    const double timeout = step.timeout.value_or(_options.untilTimeout);
    switch (step.action) {
    case A::Tap: return Tap(step);
    case A::Drag: return Drag(step);
    case A::Pinch: return Pinch(step);
    case A::Type:
        if (!InputField::current()) return "no text field is being edited (tap one first)";
        {
            // "\b" is the backspace key, so that a prefilled field can be emptied first.
            std::string pending;
            auto flush = [&] {
                if (pending.empty()) return;
                Input::TypeText(pending);
                Frames(2);
                pending.clear();
            };
            for (char c : step.text) {
                if (c != '\b') {
                    pending += c;
                    continue;
                }
                flush();
                Input::KeyDown(KeyCode::Backspace);
                Frames(1);
                Input::KeyUp(KeyCode::Backspace);
                Frames(1);
            }
            flush();
            return "";
        }
    case A::Back:
        Input::KeyDown(KeyCode::Escape);
        Frames(1);
        Input::KeyUp(KeyCode::Escape);
        Frames(1);
        return "";
    case A::DeepLink: {
        std::string reason = _driver.DeepLink(step.text);
        Frames(1);
        return reason;
    }
    case A::Open: {
        std::string reason = _driver.Open(step.text, step.argument, step.secondArgument);
        Frames(1);
        return reason;
    }
    case A::Hold: return Hold(step);
    case A::Wait: {
        const double start = _driver.now();
        const auto wallStart = Clock::now();
        while (_driver.now() - start < step.seconds - 1e-9) {
            // The app clock can stand still (a stalled frame source); the wall clock cannot.
            if (SecondsSince(wallStart) > step.seconds + 30) return "the app's clock did not advance";
            Frames(1);
        }
        return "";
    }
    case A::UntilScene:
    case A::ExpectScene: {
        auto open = [&] {
            for (const auto& name : _driver.screens())
                if (name == step.text) return true;
            return false;
        };
        if (step.action == A::ExpectScene)
            return open() ? "" : "the open screens are " + Join(_driver.screens()) + ", not " + step.text;
        return RunUntil(open, timeout) ? "" : "scene " + step.text + " did not come within " + Seconds(timeout);
    }
    case A::UntilText:
        return RunUntil([&] { return !FindVisibleText(step.text, false).empty(); }, timeout)
                   ? ""
                   : "no visible text \"" + step.text + "\" within " + Seconds(timeout);
    case A::ExpectText: return FindVisibleText(step.text, false).empty() ? "no visible text \"" + step.text + "\"" : "";
    case A::ExpectNoText:
        return FindVisibleText(step.text, false).empty() ? "" : "the text \"" + step.text + "\" is shown";
    case A::UntilSettled:
        return RunUntil(Settled, timeout) ? "" : "the screen did not settle within " + Seconds(timeout);
    case A::Admin: {
        std::string reason = _driver.Admin(step.text, step.argument, step.secondArgument);
        Frames(1);
        return reason;
    }
    case A::Screenshot: {
        if (!RunUntil(Settled, _options.settleTimeout))
            return "the screen did not settle within " + Seconds(_options.settleTimeout);
        const auto path = Output(step.text);
        if (step.target.kind == ScriptTarget::Kind::Path) {
            std::string missing;
            Node* node = FindPath(step.target.text, &missing);
            if (!node) return missing;
            if (!node->activeInHierarchy()) return "@" + step.target.text + " is inactive";
            return _driver.ScreenshotOf(*node, path) ? "" : "could not write " + path.string();
        }
        return _driver.Screenshot(path) ? "" : "could not write " + path.string();
    }
    case A::Dump: {
        const auto path = Output(step.text);
        const auto written = Io::AtomicWriteFile(path, _driver.Dump(), {.sync = false});
        return written ? "" : "could not write " + path.string() + ": " + written.error;
    }
    }
    return "unknown step";
}

std::string ScriptRunner::Locate(const ScriptStep& step, double timeout, Vector2& point) {
    const ScriptTarget& t = step.target;
    if (t.kind == ScriptTarget::Kind::Point) {
        point = {t.point.x, static_cast<float>(Screen::height()) - t.point.y};
        return OnScreen(point) ? "" : "the point is off the screen";
    }
    // Taps aim at what takes the press; drags and pinches at the node itself.
    const bool press = step.action == ScriptStep::Action::Tap;
    std::string missing;
    bool covered = false;
    auto find = [&] {
        std::vector<Node*> candidates;
        if (t.kind == ScriptTarget::Kind::Label) {
            candidates = FindVisibleText(t.text, true);
            missing = "no visible \"" + t.text + "\"";
            if (t.index > 0) {
                // The N-th one, whether or not an earlier one can be reached.
                if (candidates.size() < static_cast<std::size_t>(t.index)) {
                    missing = std::to_string(candidates.size()) + " visible \"" + t.text + "\", not #" +
                              std::to_string(t.index);
                    candidates.clear();
                } else {
                    candidates = {candidates[static_cast<std::size_t>(t.index) - 1]};
                }
            }
        } else if (Node* node = FindPath(t.text, &missing); node && node->activeInHierarchy()) {
            candidates.push_back(node);
        } else if (node) {
            missing = "@" + t.text + " is inactive";
        }
        covered = !candidates.empty();
        for (Node* node : candidates) {
            Node& target = press ? PressTarget(*node) : *node;
            const Vector2 p = ScreenCenterOf(target);
            if (OnScreen(p) && (!press || Reachable(target, p))) {
                point = p;
                return true;
            }
        }
        return false;
    };
    if (RunUntil(find, timeout)) return "";
    if (covered)
        return (t.kind == ScriptTarget::Kind::Label ? "\"" + t.text + "\"" : "@" + t.text) +
               " is shown but cannot be reached (covered, off screen or input switched off) within " + Seconds(timeout);
    return missing + " within " + Seconds(timeout);
}

std::string ScriptRunner::Tap(const ScriptStep& step) {
    Vector2 p;
    if (auto reason = Locate(step, step.timeout.value_or(_options.tapTimeout), p); !reason.empty()) return reason;
    Input::FingerDown(0, p);
    Frames(1);
    Input::FingerUp(0);
    Frames(1);
    return "";
}

std::string ScriptRunner::Hold(const ScriptStep& step) {
    Vector2 p;
    if (auto reason = Locate(step, _options.tapTimeout, p); !reason.empty()) return reason;
    Input::FingerDown(0, p);
    const double start = _driver.now();
    const auto wallStart = Clock::now();
    do {
        if (SecondsSince(wallStart) > step.seconds + 30) return "the app's clock did not advance";
        Frames(1);
    } while (_driver.now() - start < step.seconds - 1e-9);
    Input::FingerUp(0);
    Frames(1);
    return "";
}

std::string ScriptRunner::Drag(const ScriptStep& step) {
    Vector2 from;
    if (auto reason = Locate(step, _options.tapTimeout, from); !reason.empty()) return reason;
    const Vector2 to = step.target.kind == ScriptTarget::Kind::Point
                           ? Vector2{step.move.x, static_cast<float>(Screen::height()) - step.move.y}
                           : Vector2{from.x + step.move.x, from.y - step.move.y};
    Input::FingerDown(0, from);
    Frames(1);
    for (int i = 1; i <= step.steps; ++i) {
        Input::FingerMove(0, Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(step.steps)));
        Frames(1);
    }
    Input::FingerUp(0);
    Frames(1);
    return "";
}

std::string ScriptRunner::Pinch(const ScriptStep& step) {
    Vector2 c;
    if (auto reason = Locate(step, _options.tapTimeout, c); !reason.empty()) return reason;
    constexpr float kHalfSpan = 100;
    auto place = [&](float half, bool down) {
        const Vector2 a{c.x - half, c.y}, b{c.x + half, c.y};
        if (down) {
            Input::FingerDown(0, a);
            Input::FingerDown(1, b);
        } else {
            Input::FingerMove(0, a);
            Input::FingerMove(1, b);
        }
    };
    place(kHalfSpan, true);
    Frames(1);
    for (int i = 1; i <= step.steps; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(step.steps);
        place(kHalfSpan * (1 + (step.scale - 1) * k), false);
        Frames(1);
    }
    Input::FingerUp(0);
    Input::FingerUp(1);
    Frames(1);
    return "";
}

bool ScriptRunner::RunUntil(const std::function<bool()>& done, double timeout) {
    const auto start = Clock::now();
    for (;;) {
        if (done()) return true;
        if (SecondsSince(start) >= timeout) return false;
        Frames(1);
    }
}

void ScriptRunner::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        if (_driver.quitRequested()) throw QuitDuringStep{};
        _driver.RunFrame();
    }
}

std::filesystem::path ScriptRunner::Output(const std::string& file) const {
    const std::filesystem::path path(file);
    return path.is_absolute() || _options.outputDir.empty() ? path : _options.outputDir / path;
}

} // namespace Engine::Testing
