#pragma once
// Engine::Testing::ScriptRunner: runs a Script against a running app through a ScriptDriver
// (the headless harness or the desktop window). Taps, drags and pinches are fed to
// Engine::Input as a finger would, a frame at a time. Every step that waits has a limit in
// wall-clock seconds (taps wait up to tapTimeout for their target to be shown and reachable,
// `until` up to its timeout or untilTimeout), so a script never hangs. The first failed step
// ends the run: the report names the script line, the reason, the open screens and holds a
// tree snapshot, and a screenshot is written into the output folder ("<script>.failed.png"), not
// beside the script, which may lie in a source tree.

#include "engine/testing/Script.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Node;
}

namespace Engine::Testing {

class ScriptDriver {
public:
    virtual ~ScriptDriver() = default;
    // One frame of the app (on a window also its events and presentation).
    virtual void RunFrame() = 0;
    // The app's clock in seconds: what `wait` counts.
    virtual double now() = 0;
    virtual bool Screenshot(const std::filesystem::path& png) = 0;
    // The screen's part under the node's rectangle only; false when this driver cannot.
    virtual bool ScreenshotOf(const Node& /*node*/, const std::filesystem::path& /*png*/) { return false; }
    virtual std::string Snapshot() = 0;
    // What `dump` writes: the snapshot with each active node's screen rectangle.
    virtual std::string Dump() { return Snapshot(); }
    // Class names of the open screens, the one in front first.
    virtual std::vector<std::string> screens() = 0;
    // The user asked the app to quit (closed the window): the script stops at once.
    virtual bool quitRequested() { return false; }
    // The device opens the app with a link; the reason when it cannot, "" when it was given.
    virtual std::string DeepLink(const std::string&) { return "this driver takes no links"; }
    // A developer step `open WHAT ARGUMENT`; the reason when it cannot, "" when it was done.
    virtual std::string Open(const std::string& what, const std::string& /*argument*/,
                             const std::string& /*secondArgument*/) {
        return "this driver cannot open " + what;
    }
    // `admin METHOD PATH BODY` against the app's server; the reason when it failed, "" when it answered 200.
    virtual std::string Admin(const std::string& /*method*/, const std::string& /*path*/, const std::string& /*body*/) {
        return "this driver reaches no server's admin calls";
    }
};

struct ScriptFailure {
    int line = 0;
    std::string source;
    std::string reason;
    std::vector<std::string> screens;
    std::string snapshot;
    std::filesystem::path screenshot; // empty when none could be written
};

class ScriptRunner {
public:
    struct Options {
        double tapTimeout = 5;
        double untilTimeout = 10;
        // Where relative screenshot and dump files and the failure's screenshot go; the working
        // directory when empty.
        std::filesystem::path outputDir;
        // Longest wait of a screenshot for the running transitions to end.
        double settleTimeout = 10;
    };

    explicit ScriptRunner(ScriptDriver& driver) : ScriptRunner(driver, Options{}) {}
    ScriptRunner(ScriptDriver& driver, Options options) : _driver(driver), _options(std::move(options)) {}

    // True when every step passed; otherwise failure() tells why.
    bool Run(const Script& script);
    const std::optional<ScriptFailure>& failure() const { return _failure; }
    // The failure as the app prints it (several lines, ending in the snapshot).
    static std::string Report(const Script& script, const ScriptFailure& failure);

    // The visible text labels' nodes whose text (without rich-text tags) contains `text`
    // (`whole`: equals it), in drawing order of the tree walk.
    static std::vector<Node*> FindVisibleText(const std::string& text, bool whole);
    // No tween or fade is running (ones that repeat for ever and bare delays do not count).
    static bool Settled();
    // The node of a path as `dump` writes it, or of a unique path ending; null with the reason.
    static Node* FindPath(const std::string& path, std::string* reason = nullptr);

private:
    // Reason of the failure, or "" when the step passed.
    std::string RunStep(const ScriptStep& step);
    std::string Tap(const ScriptStep& step);
    std::string Hold(const ScriptStep& step);
    std::string Drag(const ScriptStep& step);
    std::string Pinch(const ScriptStep& step);
    // The screen point (origin bottom-left) a step's target stands for, waiting for it to show.
    std::string Locate(const ScriptStep& step, double timeout, Vector2& point);
    bool RunUntil(const std::function<bool()>& done, double timeout);
    void Frames(int n);
    std::filesystem::path Output(const std::string& file) const;

    ScriptDriver& _driver;
    Options _options;
    std::optional<ScriptFailure> _failure;
};

} // namespace Engine::Testing
