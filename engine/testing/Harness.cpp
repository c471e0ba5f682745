/*
 * Builds a complete app around a runtime, a scene and a loop joining them, then plays input into
 * it frame by frame. The input helpers queue raw events through the static Input class, and the
 * compound ones (Tap, Drag, PressKey, TypeText) also run the frames that consume them. Input,
 * Physics2D, Screen and the pending templates are process-wide state, reset on construction and
 * again on destruction so that one harness does not inherit from the last. Snapshots and
 * screenshots read the scene as the latest frame or call left it.
 */
#include "engine/testing/Harness.h"

#include "engine/scene/Canvas.h"
#include "engine/scene/Collider2D.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/RectTransformUtility.h"
#include "engine/scene/SceneHooks.h"
#include "engine/scene/TemplateRegistry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace Engine::Testing {

namespace {
std::shared_ptr<TimeSource> MakeTimeSource(const HarnessOptions& options) {
    if (options.realTime) return std::make_shared<SteadyTimeSource>();
    return std::make_shared<SteppedTimeSource>(options.frameStep);
}
} // namespace

Harness::Harness(HarnessOptions options)
    : _time(MakeTimeSource(options)), _stepped(dynamic_cast<SteppedTimeSource*>(_time.get())) {
    // Leftovers from an earlier run are cleared and the screen is set before anything is created,
    // since PlaceCamera reads the screen size.
    Input::Reset();
    Physics2D::Reset();
    TemplateRegistry::ClearPending();
    Screen::Configure(options.screen);
    _runtime = std::make_unique<Runtime>(_time);
    // Made current before the scene and its nodes are built; Node::Create is given neither a
    // runtime nor a scene here.
    _runtime->MakeCurrent();
    _scene = std::make_unique<Scene>();
    _loop = std::make_unique<SceneLoop>(*_runtime, *_scene);

    Node& cameraNode = Node::Create("Main Camera");
    cameraNode.PersistForProcess();
    _camera = &cameraNode.AddComponent<Camera>();
    _camera->tag("MainCamera");
    PlaceCamera();

    Node& eventNode = Node::Create("EventSystem");
    eventNode.PersistForProcess();
    _events = &eventNode.AddComponent<EventSystem>();
}

Harness::~Harness() {
    // Torn down in reverse order of creation: the loop was built on references to the runtime and
    // the scene, so it goes first. _camera and _events are plain pointers to components in the
    // scene and dangle once it is gone.
    _loop.reset();
    _scene.reset();
    _runtime.reset();
    Screen::Configure({});
    Input::Reset();
    Physics2D::Reset();
    TemplateRegistry::ClearPending();
}

SteppedTimeSource& Harness::timeSource() {
    if (!_stepped) throw std::logic_error("this harness runs on real time: it has no stepped clock");
    return *_stepped;
}

// Centres the camera on the screen and uses half the height as its orthographic size. For
// 1920x1080 it sits at (960, 540) with size 540, so the view spans world y 0 to 1080 and one unit
// is one pixel.
void Harness::PlaceCamera() {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    _camera->rectTransform().position({w / 2, h / 2, -1000});
    _camera->orthographicSize(h / 2);
}

void Harness::SetScreen(const ScreenInfo& screen) {
    Screen::Configure(screen);
    // The camera follows the new size before the canvases update, as some of them may be drawn
    // through it.
    PlaceCamera();
    Canvas::ForceUpdateCanvases();
}

Node& Harness::CreateCanvas(std::string name, int sortingOrder, RenderMode mode) {
    // Lives until the function returns, so the node gets its canvas settings and its scaler within
    // one batch.
    Scene::CreationBatch batch(*_scene);
    Node& node = Node::Create(std::move(name));
    auto& canvas = node.AddComponent<Canvas>();
    canvas.sortingOrder(sortingOrder);
    canvas.renderMode(mode);
    if (mode != RenderMode::ScreenSpaceOverlay) canvas.worldCamera(Handle<Camera>(_camera));
    node.AddComponent<CanvasScaler>();
    return node;
}

void Harness::RunFrames(int count) {
    for (int i = 0; i < count; ++i) _runtime->RunFrame();
}

void Harness::RunFor(double seconds) {
    // The small allowance absorbs rounding in the clock: a target of 0.5 counts as reached at
    // 0.49999999995, where an exact comparison would run one frame more. The loop tests at its
    // end, so even zero seconds runs one frame.
    const double end = _runtime->time().time() + seconds - 1e-9;
    do {
        _runtime->RunFrame();
    } while (_runtime->time().time() < end);
}

// The predicate is not consulted before the first frame, so one that already holds still costs a
// frame. With maxFrames at 0 it is not called at all and the result is false.
bool Harness::RunUntil(const std::function<bool()>& pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        _runtime->RunFrame();
        if (pred()) return true;
    }
    return false;
}

void Harness::Press(Vector2 screen, int finger) { Input::FingerDown(finger, screen); }
void Harness::MoveTo(Vector2 screen, int finger) { Input::FingerMove(finger, screen); }
void Harness::Release(int finger) { Input::FingerUp(finger); }

void Harness::Tap(Vector2 screen, int finger) {
    Press(screen, finger);
    // Press and release each get a frame of their own, so the scene sees the finger held before it
    // is lifted.
    RunFrames(1);
    Release(finger);
    RunFrames(1);
}

Vector2 Harness::ScreenCenterOf(const Node& node) const { return Testing::ScreenCenterOf(node); }

Vector2 ScreenCenterOf(const Node& node) {
    const RectTransform& rt = node.rectTransform();
    const Vector3 world = rt.TransformPoint(rt.rect().center());
    const Canvas* canvas = node.GetComponentInParent<Canvas>(true);
    // The point is converted with the canvas's event camera, or with none when the node has no
    // canvas above it.
    return RectTransformUtility::WorldToScreenPoint(canvas ? canvas->eventCamera() : nullptr, world);
}

// True says the tap was sent, not that the node received it: something in front may have taken it.
// When the centre is off screen no frame runs either.
bool Harness::Tap(const Node& node) {
    const Vector2 p = ScreenCenterOf(node);
    if (p.x < 0 || p.y < 0 || p.x > Screen::width() || p.y > Screen::height()) return false;
    Tap(p);
    return true;
}

void Harness::Drag(Vector2 from, Vector2 to, int steps, int finger) {
    // At least one move is made, so a count of 0 or less still reaches the target, in a single
    // jump.
    steps = std::max(1, steps);
    Press(from, finger);
    RunFrames(1);
    // Counting from 1 to steps makes the last move land exactly on the end point: 4 steps from x =
    // 0 to 100 visit 25, 50, 75 and 100. With the press and release frames, the drag takes steps +
    // 2 frames.
    for (int i = 1; i <= steps; ++i) {
        MoveTo(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)), finger);
        RunFrames(1);
    }
    Release(finger);
    RunFrames(1);
}

void Harness::PressKey(KeyCode key) {
    Input::KeyDown(key);
    RunFrames(1);
    Input::KeyUp(key);
    RunFrames(1);
}

void Harness::TypeText(std::string utf8) {
    Input::TypeText(std::move(utf8));
    RunFrames(1);
}

namespace {

// The screen rectangle of a node's rect, top-left origin.
std::string ScreenRectOf(const Node& node) {
    const Canvas* canvas = node.GetComponentInParent<Canvas>(true);
    const Camera* camera = canvas ? canvas->eventCamera() : nullptr;
    float left = 0, right = 0, bottom = 0, top = 0;
    // The first corner seeds all four bounds; starting from the zeros would stretch each box to
    // include the screen origin. Taking the minimum and maximum of every corner also covers a
    // rotated node, whose box is the upright one around it.
    bool first = true;
    for (const Vector3& corner : node.rectTransform().GetWorldCorners()) {
        const Vector2 p = RectTransformUtility::WorldToScreenPoint(camera, corner);
        left = first ? p.x : std::min(left, p.x);
        right = first ? p.x : std::max(right, p.x);
        bottom = first ? p.y : std::min(bottom, p.y);
        top = first ? p.y : std::max(top, p.y);
        first = false;
    }
    char buf[96];
    // Screen points count y from the bottom, so the top edge is flipped. On a screen 1080 high, a
    // box from x 10 to 310 and y 880 to 980 prints as rect=10,100,300,100.
    std::snprintf(buf, sizeof buf, " rect=%.0f,%.0f,%.0f,%.0f", left, static_cast<float>(Screen::height()) - top,
                  right - left, top - bottom);
    return buf;
}

} // namespace

std::string Harness::Snapshot(const Node* root) const { return SnapshotOf(root, false); }
std::string Harness::SnapshotWithRects(const Node* root) const { return SnapshotOf(root, true); }

std::string Harness::SnapshotOf(const Node* root, bool rects) const {
    std::ostringstream out;
    auto line = [&](Node& n) {
        out << n.path();
        // The mark follows the node's own switch, the rectangle the whole chain of parents. A node
        // left active under an inactive parent therefore shows neither.
        if (!n.activeSelf()) out << " inactive";
        if (rects && n.activeInHierarchy()) out << ScreenRectOf(n);
        if (auto* c = n.GetComponent<Canvas>()) out << " canvas=" << c->effectiveSortingOrder();
        if (auto* g = n.GetComponent<CanvasGroup>()) {
            char buf[32];
            // Two fixed decimals keep snapshot text stable for comparison: half transparent prints
            // as 0.50.
            std::snprintf(buf, sizeof buf, "%.2f", g->alpha());
            out << " alpha=" << buf;
        }
        out << '\n';
        return true;
    };
    if (root) {
        // Walk is not callable on a const node, hence the cast; the visitor itself only reads.
        const_cast<Node*>(root)->Walk(line);
    } else {
        for (const auto& r : _scene->roots()) r->Walk(line);
    }
    return out.str();
}

bool Harness::RenderToPng(const std::filesystem::path& png) {
    const auto& write = SceneHooks::Installed().writeScreenshot;
    if (!write) return false;
    return write(scene(), mainCamera().backgroundColor(), png);
}

} // namespace Engine::Testing
