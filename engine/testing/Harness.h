#pragma once
// Engine::Testing::Harness: a headless app frame for tests and scripted runs. It owns a runtime
// on a stepped clock (one frame = frameStep seconds; the desktop window asks for real time
// instead and runs the very same frames), a scene plugged into the runtime's phases,
// a fake screen, a main camera mapping world units to screen pixels and an event system, and
// drives them: frames, touches, keys, typed text, tree snapshots and (when a renderer is
// installed) screenshots. Raw input takes effect in the next frame, as on a device.

#include "engine/runtime/Runtime.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/EventSystem.h"
#include "engine/scene/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoop.h"
#include "engine/scene/Screen.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Engine::Testing {

// The screen point (pixels, origin bottom-left) of the centre of a node's rect.
Vector2 ScreenCenterOf(const Node& node);

struct HarnessOptions {
    ScreenInfo screen{};
    double frameStep = 1.0 / 60.0;
    // The real clock (std::chrono::steady_clock) in place of the stepped one; frameStep is unused.
    bool realTime = false;
};

class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Runtime& runtime() { return *_runtime; }
    Scene& scene() { return *_scene; }
    // The stepped clock; raises std::logic_error on a harness that runs on real time.
    SteppedTimeSource& timeSource();
    bool realTime() const { return _stepped == nullptr; }
    Camera& mainCamera() { return *_camera; }
    EventSystem& eventSystem() { return *_events; }

    // Changes the fake screen; canvases follow in the next frame.
    void SetScreen(const ScreenInfo& screen);

    // A root canvas with a 1920×1080 expand scaler.
    Node& CreateCanvas(std::string name, int sortingOrder = 0, RenderMode mode = RenderMode::ScreenSpaceOverlay);

    void RunFrames(int count = 1);
    // Frames until at least `seconds` of game time passed.
    void RunFor(double seconds);
    // Frames until pred holds (checked after each frame); false when maxFrames ran out.
    bool RunUntil(const std::function<bool()>& pred, int maxFrames = 600);

    // Touches (screen pixels, origin bottom-left); each call is one raw event.
    void Press(Vector2 screen, int finger = 0);
    void MoveTo(Vector2 screen, int finger = 0);
    void Release(int finger = 0);
    // Press, one frame, release, one frame.
    void Tap(Vector2 screen, int finger = 0);
    // Taps the centre of the node's rect; false (and no tap) when the centre is not on screen.
    bool Tap(const Node& node);
    // Press at from, `steps` moves over as many frames to to, release, one frame.
    void Drag(Vector2 from, Vector2 to, int steps = 10, int finger = 0);
    // The screen point of the centre of a node's rect.
    Vector2 ScreenCenterOf(const Node& node) const;

    // Down this frame, up the next (two frames run).
    void PressKey(KeyCode key);
    // The device back button.
    void Back() { PressKey(KeyCode::Escape); }
    // Delivered as typed text in the next frame (one frame runs).
    void TypeText(std::string utf8);

    // One line per node, depth first: "<path>" plus " inactive", " canvas=<order>" for canvases
    // and " alpha=<a>" for canvas groups. Whole scene when root is null.
    std::string Snapshot(const Node* root = nullptr) const;
    // The same lines, each active node's with its screen rectangle: " rect=X,Y,W,H" in pixels from
    // the top-left corner, as screenshots and taps count them.
    std::string SnapshotWithRects(const Node* root = nullptr) const;

    // Screenshot of the screen as PNG through SceneHooks.writeScreenshot, which the render module
    // installs. False when none is installed or it failed.
    bool RenderToPng(const std::filesystem::path& png);

private:
    std::string SnapshotOf(const Node* root, bool rects) const;
    void PlaceCamera();

    std::shared_ptr<TimeSource> _time;
    SteppedTimeSource* _stepped = nullptr;
    std::unique_ptr<Runtime> _runtime;
    std::unique_ptr<Scene> _scene;
    std::unique_ptr<SceneLoop> _loop;
    Camera* _camera = nullptr;
    EventSystem* _events = nullptr;
};

} // namespace Engine::Testing
