/*
 * Runs registered updatables from an array whose used slots lie at the front, with _tail as the
 * index of the next free one. The static calls find the dispatcher through manager() and pass the
 * work to its private methods. Removal empties a slot and then calls Compact(), which closes the
 * gap; Add() relies on that when it writes at _tail.
 */
#include "core/MonoUpdate.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <stdexcept>

namespace Quor::Core {

IUpdatable::~IUpdatable() {
    // Only the dispatcher in use holds slots; never search the scene from a destructor.
    if (MonoUpdate* dispatcher = MonoUpdate::_manager.get()) dispatcher->RemoveEverySlotOf(this);
}

MonoUpdate::MonoUpdate() : _updatableArray(InitialSize) {}

MonoUpdate* MonoUpdate::manager() {
    if (MonoUpdate* live = _manager.get()) return live;
    Engine::Scene* scene = Engine::Scene::TryCurrent();
    MonoUpdate* found = scene ? scene->FindFirstObjectOfType<MonoUpdate>() : nullptr;
    _manager.Reset(found);
    return found;
}

void MonoUpdate::OnCreate() {
    BaseScript::OnCreate();
    MonoUpdate* current = manager();
    if (current && current != this) Engine::Node::Destroy(node()); // the older dispatcher stays
}

void MonoUpdate::AddUpdatable(IUpdatable* updatable) {
    if (!updatable) return;
    if (MonoUpdate* dispatcher = manager()) dispatcher->Add(updatable);
}

void MonoUpdate::RemoveUpdatable(IUpdatable* updatable) {
    if (!updatable) return;
    if (MonoUpdate* dispatcher = manager()) dispatcher->Remove(updatable);
}

void MonoUpdate::RefreshUpdatableArray() {
    if (MonoUpdate* dispatcher = manager()) dispatcher->Compact();
}

bool MonoUpdate::ReduceArraySizeWhenNeed() {
    MonoUpdate* dispatcher = manager();
    return dispatcher && dispatcher->_reduceArraySizeWhenNeed;
}

void MonoUpdate::ReduceArraySizeWhenNeed(bool value) {
    if (MonoUpdate* dispatcher = manager()) dispatcher->_reduceArraySizeWhenNeed = value;
}

Engine::RoutineHandle MonoUpdate::StartTask(Engine::Routine routine) {
    MonoUpdate* dispatcher = manager();
    if (!dispatcher) return {};
    return dispatcher->Engine::Component::StartTask(std::move(routine));
}

void MonoUpdate::Add(IUpdatable* updatable) {
    // The vector's size is the capacity and _tail is the fill level, so a full array of 128 slots
    // grows to 256.
    if (static_cast<std::size_t>(_tail) == _updatableArray.size()) {
        const std::size_t length = _updatableArray.size();
        // Doubling 2^30 slots would give 2^31, more than the int used for _tail and the loops can
        // hold.
        if (length >= (std::size_t{1} << 30)) throw std::overflow_error("MonoUpdate: too many updatables");
        _updatableArray.resize(length == 0 ? 1 : length * 2);
    }
    _updatableArray[static_cast<std::size_t>(_tail)] = Slot{updatable, dynamic_cast<const Engine::Object*>(updatable)};
    ++_tail;
}

void MonoUpdate::Remove(IUpdatable* updatable) {
    for (auto& slot : _updatableArray)
        if (slot.updatable == updatable) {
            slot = Slot{};
            Compact();
            return;
        }
}

void MonoUpdate::RemoveEverySlotOf(const IUpdatable* updatable) {
    // Pointers are compared and nothing is called on the object, because ~IUpdatable runs this
    // when the derived part is already gone.
    bool removed = false;
    for (auto& slot : _updatableArray)
        if (slot.updatable == updatable) {
            slot = Slot{};
            removed = true;
        }
    if (removed) Compact();
}

// Fills each gap with the last used slot. With A, empty, C, D and _tail 4, D moves to slot 1; at
// slot 3 nothing is left behind it, so _tail becomes 3.
void MonoUpdate::Compact() {
    const int length = static_cast<int>(_updatableArray.size());
    int scan = _tail - 1; // only moves down during one compaction
    for (int i = 0; i < length; ++i) {
        if (_updatableArray[static_cast<std::size_t>(i)].updatable) continue;
        while (scan > i && !_updatableArray[static_cast<std::size_t>(scan)].updatable) --scan;
        if (scan > i) {
            _updatableArray[static_cast<std::size_t>(i)] = _updatableArray[static_cast<std::size_t>(scan)];
            _updatableArray[static_cast<std::size_t>(scan)] = Slot{};
            continue;
        }
        _tail = i;
        break;
    }
    // Shrinks by one halving per call, and only when the used slots fit: 256 slots with 100 in use
    // become 128.
    if (_reduceArraySizeWhenNeed && _tail < length / 2) _updatableArray.resize(static_cast<std::size_t>(length / 2));
}

void MonoUpdate::OnUpdate() { Dispatch(); }

void MonoUpdate::Dispatch() {
    bool sawDestroyed = false;
    for (int i = 0; i < _tail; ++i) {
        // Copied, since GroupUpdate may add or remove objects and so resize the array.
        const Slot slot = _updatableArray[static_cast<std::size_t>(i)];
        if (!slot.updatable) continue;
        if (slot.object && slot.object->destroyed()) {
            // Dropped after the loop, so that this check does not reorder slots in the middle of a
            // dispatch.
            sawDestroyed = true;
            continue;
        }
        slot.updatable->GroupUpdate();
    }
    if (!sawDestroyed) return;
    // The index stays put after a removal, because compaction may have moved another destroyed
    // object into this slot.
    for (int i = 0; i < _tail;) {
        const Slot slot = _updatableArray[static_cast<std::size_t>(i)];
        if (slot.updatable && slot.object && slot.object->destroyed())
            RemoveEverySlotOf(slot.updatable); // compacts: look at slot i again
        else
            ++i;
    }
}

} // namespace Quor::Core
