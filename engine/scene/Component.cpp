/*
 * Drives a component's switch between live and not live, and ties its tasks to that state. Changes
 * of the enabled flag end in SetLive, which acts only on a real transition, keeps the scene's
 * registration in step and then calls the hook.
 */
#include "engine/scene/Component.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneVersion.h"

namespace Engine {

// The node, tasks and lifecycle flags keep their defaults, so a copy starts detached and not yet
// created.
Component::Component(const Component& other)
    : Object(other), _engineKind(other._engineKind), _cloner(other._cloner), _enabled(other._enabled) {}

Component::~Component() = default;

RectTransform& Component::rectTransform() const { return _node->rectTransform(); }

const std::string& Component::name() const { return _node->name(); }

void Component::enabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    // Without a node this passes false, and SetLive returns before it touches _node.
    SetLive(value && _node && _node->activeInHierarchy());
}

RoutineHandle Component::StartTask(Routine routine) {
    if (!_live) return {};
    std::erase_if(_tasks, [](const RoutineHandle& h) { return !h.isRunning(); });
    RoutineHandle handle = Runtime::Current().StartRoutine(std::move(routine));
    if (handle.isRunning()) _tasks.push_back(handle);
    return handle;
}

void Component::StopAllTasks() {
    // The list is emptied before any Stop, so a nested call finds nothing left to stop.
    auto tasks = std::move(_tasks);
    _tasks.clear();
    for (auto& task : tasks) task.Stop();
}

void Component::VisitReferences(ReferenceVisitor&) {}

void Component::SetLive(bool live) {
    live = live && _created && !_destroyed && _enabled;
    if (live == _live) return;
    // Set before the hooks run, so a nested call asking for the same state returns early.
    _live = live;
    // Press targets read only the engine's own kinds; a script switching on or off leaves them.
    if (_engineKind != EngineKind::Other) SceneVersion::StructureChanged();
    Scene& scene = _node->scene();
    if (live) {
        scene.RegisterLive(*this);
        // Queued once per component; later enables skip this.
        if (!_started && !_startQueued) {
            _startQueued = true;
            scene.QueueFirstFrame(*this);
        }
        OnEnabled();
    } else {
        scene.UnregisterLive(*this);
        StopAllTasks();
        OnDisabled();
    }
}

} // namespace Engine
