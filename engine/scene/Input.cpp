/*
 * Queues raw input events and turns them into one steady state per frame. The feeding calls append
 * to the queue; BeginFrame drops what lasted a single frame, replays the queue in order and
 * derives pointer button 0 from the touches, and the getters read the result. All of it shares one
 * static State without locking, so feeding, BeginFrame and reading belong on one thread.
 * BeginFrame has to run before each frame's reads, or presses and typed text from the last frame
 * are seen again.
 */
#include "engine/scene/Input.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace Engine {

namespace {

// A scroll carries its delta in position. Kinds without a finger leave it at 0, a possible finger
// id, so code that matches on finger must check the kind as well.
struct RawEvent {
    enum class Kind { Down, Move, Up, KeyDown, KeyUp, Text, Compose, Scroll } kind;
    int finger = 0;
    Vector2 position;
    KeyCode key = KeyCode::None;
    std::string text;
    int cursor = 0;
};

struct State {
    std::vector<RawEvent> queue;
    std::vector<Touch> touches;
    bool buttonHeld = false, buttonDown = false, buttonUp = false;
    Vector2 mouse;
    Vector2 scroll;
    std::set<KeyCode> keys, keysDown, keysUp;
    std::string typed;
    std::string composition;
    int compositionCursor = 0;
    bool multiTouch = true;
};

State& S() {
    static State s;
    return s;
}

// The pointer goes stale as soon as a touch is added or removed.
Touch* FindTouch(int finger) {
    for (auto& t : S().touches)
        if (t.fingerId == finger) return &t;
    return nullptr;
}

} // namespace

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

// The reference points into the live list; copy the touch to keep it past the next BeginFrame.
const Touch& Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) throw std::out_of_range("touch index " + std::to_string(index));
    return S().touches[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches() { return S().touches; }
bool Input::GetMouseButton(int button) { return button == 0 && S().buttonHeld; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && S().buttonDown; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().buttonUp; }
Vector2 Input::mousePosition() { return S().mouse; }
Vector2 Input::mouseScrollDelta() { return S().scroll; }
bool Input::GetKey(KeyCode key) { return S().keys.contains(key); }
bool Input::GetKeyDown(KeyCode key) { return S().keysDown.contains(key); }
bool Input::GetKeyUp(KeyCode key) { return S().keysUp.contains(key); }
const std::string& Input::inputString() { return S().typed; }
const std::string& Input::compositionString() { return S().composition; }
int Input::compositionCursor() { return S().compositionCursor; }
bool Input::multiTouchEnabled() { return S().multiTouch; }
void Input::multiTouchEnabled(bool enabled) { S().multiTouch = enabled; }

void Input::FingerDown(int fingerId, Vector2 position) {
    S().queue.push_back({RawEvent::Kind::Down, fingerId, position});
}
void Input::FingerMove(int fingerId, Vector2 position) {
    S().queue.push_back({RawEvent::Kind::Move, fingerId, position});
}
void Input::FingerUp(int fingerId) { S().queue.push_back({RawEvent::Kind::Up, fingerId, {}}); }
void Input::KeyDown(KeyCode key) { S().queue.push_back({RawEvent::Kind::KeyDown, 0, {}, key}); }
void Input::KeyUp(KeyCode key) { S().queue.push_back({RawEvent::Kind::KeyUp, 0, {}, key}); }
void Input::TypeText(std::string utf8) {
    S().queue.push_back({RawEvent::Kind::Text, 0, {}, KeyCode::None, std::move(utf8)});
}
void Input::Compose(std::string utf8, int cursor) {
    S().queue.push_back({RawEvent::Kind::Compose, 0, {}, KeyCode::None, std::move(utf8), cursor});
}
void Input::Scroll(Vector2 delta) { S().queue.push_back({RawEvent::Kind::Scroll, 0, delta}); }

void Input::BeginFrame() {
    State& s = S();
    // Finished touches are removed one frame late, so readers get a whole frame in which to see
    // the end.
    std::erase_if(s.touches,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // Taken between the removal and the replay, so it means that a finger was still down when the
    // last frame ended.
    const bool wasHeld = !s.touches.empty();
    s.buttonDown = s.buttonUp = false;
    s.keysDown.clear();
    s.keysUp.clear();
    s.typed.clear();
    s.scroll = {};

    std::vector<RawEvent> later;
    std::set<int> releasedLater;
    auto queue = std::move(s.queue);
    // A moved-from vector has unspecified contents, so it is emptied explicitly.
    s.queue.clear();
    for (auto& e : queue) {
        if (releasedLater.contains(e.finger) &&
            (e.kind == RawEvent::Kind::Down || e.kind == RawEvent::Kind::Move || e.kind == RawEvent::Kind::Up)) {
            later.push_back(std::move(e)); // keep a finger's events in order behind its deferred release
            continue;
        }
        switch (e.kind) {
        case RawEvent::Kind::Down:
            if (Touch* t = FindTouch(e.finger)) {
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
            } else if (s.multiTouch || s.touches.empty()) {
                // With multi-touch off, a second finger is not recorded, so its moves and release
                // find no touch and are dropped.
                s.touches.push_back({e.finger, e.position, {}, TouchPhase::Began});
            }
            break;
        case RawEvent::Kind::Move:
            if (Touch* t = FindTouch(e.finger)) {
                // Moves within a frame add up: x going from 10 to 13 to 17 leaves a delta of 7.
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                // A new touch that moves at once stays Began, or the press would be missed; its
                // motion still shows in the delta.
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            }
            break;
        case RawEvent::Kind::Up:
            if (Touch* t = FindTouch(e.finger)) {
                // The finger went down in this very frame, so its release is queued again. By the
                // next BeginFrame the touch is Stationary and can end.
                if (t->phase == TouchPhase::Began) {
                    releasedLater.insert(e.finger);
                    later.push_back(std::move(e));
                } else {
                    t->phase = TouchPhase::Ended;
                }
            }
            break;
        case RawEvent::Kind::KeyDown:
            // Repeated key-down events for a held key do not count as new presses.
            if (!s.keys.contains(e.key)) s.keysDown.insert(e.key);
            s.keys.insert(e.key);
            break;
        case RawEvent::Kind::KeyUp:
            // A release counts only if the key was held. Down and up within one frame set both
            // GetKeyDown and GetKeyUp, while GetKey stays false.
            if (s.keys.erase(e.key)) s.keysUp.insert(e.key);
            break;
        case RawEvent::Kind::Text: s.typed += e.text; break;
        case RawEvent::Kind::Compose:
            s.composition = std::move(e.text);
            s.compositionCursor = s.composition.empty() ? 0 : e.cursor;
            break;
        case RawEvent::Kind::Scroll: s.scroll += e.position; break;
        }
    }
    // Deferred events go in first, so whatever is fed before the next frame lines up behind them.
    s.queue = std::move(later);

    const bool held = std::any_of(s.touches.begin(), s.touches.end(), [](const Touch& t) {
        return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    });
    // Button 0 stands for all fingers together: a second finger does not press it again, and it is
    // released only when no finger remains down.
    s.buttonDown = !wasHeld && !s.touches.empty();
    s.buttonUp = wasHeld && !held;
    s.buttonHeld = held;
    // The oldest listed touch drives the pointer; with none left, the last position is kept.
    if (!s.touches.empty()) s.mouse = s.touches.front().position;
}

// This also turns multi-touch back on, its default.
void Input::Reset() { S() = State{}; }

} // namespace Engine
