/*
 * Opens and shuts the UI's touch input through one event system component kept on a singleton's
 * node. The static calls look up the live instance and do nothing when there is none. Both they
 * and the tap-lock routine go through SetEventSystemEnabled, which records the wanted state in
 * _gateOpen and applies it at once or, during the Input phase, at the end of the frame.
 */
#include "ui/EventSystemManager.h"

#include "core/QuorInput.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen.h"
#include "ui/UiHooks.h"

#include <algorithm>

bool EventSystemManager::isEnable() {
    EventSystemManager* m = instance();
    if (!m) return false;
    return m->_gateOpen;
}

void EventSystemManager::SetEventSystemEnabled(bool on) {
    // The wanted state is stored at once even when the switch itself waits, so isEnable may
    // already answer false while the event system is still on.
    _gateOpen = on;
    Engine::Runtime& runtime = Engine::Runtime::Current();
    if (runtime.currentPhase() != Engine::FramePhase::Input) {
        _deferredSwitch.Reset();
        eventSystem().enabled(on);
        return;
    }
    Engine::Handle<EventSystemManager> self(this);
    // The handler reads _gateOpen when it runs instead of capturing the argument, so Disable
    // followed by Enable within one Input phase ends with input on. The handle covers a manager
    // destroyed before the frame ends.
    _deferredSwitch = runtime.AddPhaseHandler(Engine::FramePhase::EndOfFrame, [self] {
        if (EventSystemManager* m = self.get()) {
            m->eventSystem().enabled(m->_gateOpen);
            m->_deferredSwitch.Reset();
        }
    });
}

Engine::EventSystem& EventSystemManager::eventSystem() { return node().GetOrAddComponent<Engine::EventSystem>(); }

void EventSystemManager::OnCreate() {
    BaseScript::OnCreate();
    // One manager survives: a newcomer that is not primary destroys its own node and leaves
    // _instance alone, while a primary one destroys the older manager and takes its place.
    if (EventSystemManager* existing = _instance.get(); existing && existing != this) {
        if (!isPrimary) {
            Engine::Node::Destroy(node());
            return;
        }
        Engine::Node::Destroy(existing->node());
    }
    _instance.Reset(this);
    SetEventSystemEnabled(true);
    if (auto& root = Quor::UiHooks::hooks().rootObject)
        if (Engine::Node* parent = root(); parent && parent != &node()) node().SetParent(parent, false);
    ApplyDragThreshold();
}

void EventSystemManager::OnDestroyed() {
    // A replaced manager may be torn down after its successor has registered, so the handle is
    // cleared only if it still points here.
    if (_instance.target() == this) _instance.Reset();
    BaseScript::OnDestroyed();
}

void EventSystemManager::ApplyDragThreshold() {
    Engine::EventSystem& es = eventSystem();
    if (!_dragThreshold) {
        const int t = es.pixelDragThreshold();
        const float dpi = Engine::Screen::dpi();
        // With a threshold of 10, 320 dpi gives 20; 120 dpi would give 7, so max keeps 10. A dpi
        // of 0 leaves the value alone. The result is kept, because scaling the event system's
        // already scaled value again would double it twice.
        _dragThreshold = dpi > 0 ? std::max(t, static_cast<int>(static_cast<float>(t) * dpi / BaseDpi)) : t;
    }
    es.pixelDragThreshold(*_dragThreshold);
}

void EventSystemManager::StopTapLock() {
    _currentTapInterVal.Stop();
    _currentTapInterVal = {};
}

Engine::Routine EventSystemManager::CoTapInterval(double time) {
    co_yield Engine::WaitForSecondsRealtime{time};
    SetEventSystemEnabled(true);
    // The routine is at its end here, so its handle is just dropped, not stopped.
    _currentTapInterVal = {};
}

void EventSystemManager::TapInterval(double time) {
    EventSystemManager* m = instance();
    if (!m) return;
    m->SetEventSystemEnabled(false);
    // A lock still running is stopped before the new one starts; otherwise its earlier end would
    // reopen input in the middle of the new interval.
    m->StopTapLock();
    m->_currentTapInterVal = m->StartTask(m->CoTapInterval(time));
}

void EventSystemManager::Disable() {
    if (EventSystemManager* m = instance()) {
        // The lock goes first, since its routine would otherwise turn input back on after this
        // call.
        m->StopTapLock();
        m->SetEventSystemEnabled(false);
    }
}

void EventSystemManager::Enable() {
    if (EventSystemManager* m = instance()) {
        m->StopTapLock();
        m->SetEventSystemEnabled(true);
    }
}
