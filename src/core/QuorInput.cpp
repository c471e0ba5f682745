/*
 * Turns the engine's touch list, mouse buttons and wheel into answers about gestures. The tap and
 * scroll queries keep their progress in static fields shared by all callers, so an answer depends
 * on which queries were polled before it. Swipes take another path: GroupUpdate() drives
 * SwipeUpdate(), which notes the press, measures at release and runs the listeners of one
 * direction. EnsureCreated() supplies the swipe helper on demand, also after a reset.
 */
#include "core/QuorInput.h"

#include "core/DisplayAdjuster.h"
#include "core/MonoUpdate.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Input.h"

#include <cmath>
#include <memory>

namespace {
std::unique_ptr<QuorInput::QuorInputSwipe>& SwipeSlot() {
    static std::unique_ptr<QuorInput::QuorInputSwipe> swipe;
    return swipe;
}
bool AnyButton(bool (*query)(int)) { return query(0) || query(1) || query(2); }
} // namespace

double QuorInput::Now() { return Engine::Runtime::Current().time().realtimeSinceStartup(); }

void QuorInput::EnsureCreated() {
    if (!SwipeSlot()) SwipeSlot() = std::make_unique<QuorInputSwipe>();
    QuorInputMono::Instance();
}

QuorInput::QuorInputMono& QuorInput::inst() {
    EnsureCreated();
    return QuorInputMono::Instance();
}

QuorInput::QuorInputSwipe& QuorInput::swipeHelper() {
    EnsureCreated();
    return *SwipeSlot();
}

void QuorInput::QuorInputMono::OnEnabled() {
    SceneSingleton::OnEnabled();
    Quor::Core::MonoUpdate::AddUpdatable(this);
}

void QuorInput::QuorInputMono::OnDisabled() {
    Quor::Core::MonoUpdate::RemoveUpdatable(this);
    SceneSingleton::OnDisabled();
}

void QuorInput::QuorInputMono::GroupUpdate() {
    QuorInput::swipeHelper().SwipeUpdate();
    // When several touches begin in one frame, the last in list order wins.
    for (const Engine::Touch& t : Engine::Input::touches())
        if (t.phase == Engine::TouchPhase::Began) storedLastTouchId = t.fingerId;
}

int QuorInput::touchCount() { return Engine::Input::touchCount(); }

Engine::Vector2 QuorInput::touches(int index) { return Engine::Input::GetTouch(index).position; }

// With fingers down this is their average: touches at (100, 200) and (300, 400) give (200, 300).
// The early return for an empty list also keeps the division below from a zero count.
Engine::Vector2 QuorInput::mousePosition() {
    const auto& list = Engine::Input::touches();
    if (list.empty()) return Engine::Input::mousePosition();
    Engine::Vector2 sum{};
    for (const auto& t : list) sum += t.position;
    return sum / static_cast<float>(list.size());
}

int QuorInput::currentTapMaxTouchCount() {
    const double now = Now();
    const int prev = _currentTouchCount;
    const int count = touchCount();
    const bool held = IsAnyMouse();
    int cur = std::max(prev, count);
    if (held) cur = std::max(cur, 1);
    if (count == 0 && !held) cur = 0;
    // Must precede the change check: it unlocks and moves the deadline past now, so a drop from 2
    // to 0 is accepted however long the gesture lasted.
    if (count == 0) {
        _isCurrentTapTransactionLock = false;
        _lastTapCountChangeTime = now + TapCountChangeWindow;
    }
    // Example with frequent polls: one finger at 10.0 is accepted and sets the deadline to 10.5. A
    // second at 10.3 gives 2; at 10.6 it is refused instead, and the lock holds the count at 1
    // until no touch is left.
    if (cur != prev) {
        if (_isCurrentTapTransactionLock) {
            cur = prev;
        } else if (now > _lastTapCountChangeTime) {
            cur = prev;
            _isCurrentTapTransactionLock = true;
        }
        _lastTapCountChangeTime = now + TapCountChangeWindow;
    }
    _currentTouchCount = cur;
    return cur;
}

bool QuorInput::isDoubleTap() {
    // Once locked, the count is not evaluated again. Lifting one of two fingers turns the answer
    // false, and putting it back does not restore it before all fingers have been up.
    if (!_isDoubleTapLock) {
        _isDoubleTap = currentTapMaxTouchCount() == 2;
        if (_isDoubleTap) _isDoubleTapLock = true;
    }
    const int count = touchCount();
    if (_isDoubleTapLock && count != 2) _isDoubleTap = false;
    if (_isDoubleTapLock && count == 0) _isDoubleTapLock = false;
    return _isDoubleTap;
}

bool QuorInput::isSingleDown() { return currentTapMaxTouchCount() == 1 && IsAnyMouseDown(); }
bool QuorInput::IsAnyMouse() { return AnyButton(&Engine::Input::GetMouseButton); }
bool QuorInput::IsAnyMouseDown() { return AnyButton(&Engine::Input::GetMouseButtonDown); }
bool QuorInput::IsAnyMouseUp() { return AnyButton(&Engine::Input::GetMouseButtonUp); }

bool QuorInput::IsScrolling() {
    const float dy = Engine::Input::mouseScrollDelta().y;
    if (dy != 0) scrollY = dy;
    return dy != 0;
}

// Reports the end of a scroll once. It relies on IsScrolling() having stored a non-zero delta
// earlier, and clears that on the first zero delta.
bool QuorInput::IsStopScroll() {
    const float dy = Engine::Input::mouseScrollDelta().y;
    if (dy == 0 && scrollY != 0) {
        scrollY = 0;
        return true;
    }
    return false;
}

Engine::Vector2 QuorInput::lastTapPosition() {
    QuorInputMono& mono = inst();
    // Picks up a touch that began this frame even if the regular update has not run yet. It also
    // runs SwipeUpdate(), so swipe listeners may be called from here.
    mono.GroupUpdate();
    for (const auto& t : Engine::Input::touches())
        if (t.fingerId == mono.storedLastTouchId) return t.position;
    return {};
}

Engine::Vector2 QuorInput::firstTapPosition() {
    QuorInputMono& mono = inst();
    mono.GroupUpdate();
    for (const auto& t : Engine::Input::touches())
        if (t.fingerId != mono.storedLastTouchId) return t.position;
    return {};
}

bool QuorInput::MultiTouchEnabled() { return Engine::Input::multiTouchEnabled(); }
void QuorInput::MultiTouchEnabled(bool enabled) { Engine::Input::multiTouchEnabled(enabled); }

void QuorInput::AddOnSwipeLeftListener(std::function<void()> cb) { swipeHelper().onSwipeLeft.push_back(std::move(cb)); }
void QuorInput::AddOnSwipeRightListener(std::function<void()> cb) {
    swipeHelper().onSwipeRight.push_back(std::move(cb));
}
void QuorInput::AddOnSwipeUpListener(std::function<void()> cb) { swipeHelper().onSwipeUp.push_back(std::move(cb)); }
void QuorInput::AddOnSwipeDownListener(std::function<void()> cb) { swipeHelper().onSwipeDown.push_back(std::move(cb)); }

void QuorInput::RemoveAllSwipeCallback() {
    QuorInputSwipe& s = swipeHelper();
    s.onSwipeLeft.clear();
    s.onSwipeRight.clear();
    s.onSwipeUp.clear();
    s.onSwipeDown.clear();
}

QuorInput::Hooks& QuorInput::hooks() {
    static Hooks table;
    return table;
}

bool QuorInput::IsInputGateOpen() { return !hooks().isInputEnabled || hooks().isInputEnabled(); }

void QuorInput::ResetForTests() {
    _currentTouchCount = 0;
    _isCurrentTapTransactionLock = false;
    _lastTapCountChangeTime = 0;
    _isDoubleTap = false;
    _isDoubleTapLock = false;
    scrollY = 0;
    SwipeSlot().reset();
}

bool QuorInput::QuorInputSwipe::HasListener() const {
    return !onSwipeLeft.empty() || !onSwipeRight.empty() || !onSwipeUp.empty() || !onSwipeDown.empty();
}

void QuorInput::QuorInputSwipe::SwipeUpdate() {
    if (!HasListener() || !QuorInput::IsInputGateOpen() || QuorInput::touchCount() > 1) return;
    const double now = QuorInput::Now();
    if (QuorInput::IsAnyMouseDown()) {
        // _fingerUp keeps the press position, while _fingerDown later takes the release position.
        // A press at 10.0 must be released before 10.25 to count.
        _swipeAvalibleUntilTime = now + SwipeTime;
        _fingerUp = _fingerDown = QuorInput::mousePosition();
    }
    if (QuorInput::IsAnyMouseUp()) {
        _fingerDown = QuorInput::mousePosition();
        if (now < _swipeAvalibleUntilTime) CheckSwipe();
    }
}

void QuorInput::QuorInputSwipe::CheckSwipe() {
    const float threshold = Quor::Core::DisplayAdjuster::minCanvasSize() * SwipeDistanceRate;
    const float vertical = std::fabs(_fingerDown.y - _fingerUp.y);
    const float horizontal = std::fabs(_fingerDown.x - _fingerUp.x);
    // Copies: a callback may change the lists.
    auto run = [](std::vector<std::function<void()>> list) {
        for (auto& cb : list)
            if (cb) cb();
    };
    // Both comparisons are strict, so an exact diagonal runs nothing. With a minCanvasSize() of
    // 1000 the threshold is 200: a move of (50, 260) runs onSwipeUp, and (50, 150) runs nothing.
    if (vertical > threshold && vertical > horizontal) {
        run(_fingerDown.y > _fingerUp.y ? onSwipeUp : onSwipeDown);
    } else if (horizontal > threshold && horizontal > vertical) {
        run(_fingerDown.x > _fingerUp.x ? onSwipeRight : onSwipeLeft);
    }
    // Makes the distance zero, so a second SwipeUpdate() in the same frame does not report the
    // swipe again.
    _fingerUp = _fingerDown;
}
