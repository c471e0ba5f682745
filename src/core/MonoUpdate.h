#pragma once
// MonoUpdate: the one per-frame dispatcher. Every frame (update phase) it calls GroupUpdate on
// each registered IUpdatable in slot order: registration order until something unregisters;
// then the last registered object moves into the freed slot. The slot array and the tail are
// read afresh for every slot, so objects registered during the dispatch are called in the same
// frame and a removal during the dispatch compacts at once.
//
// The system manager adds the dispatcher to its own node; it is never created on demand, and a
// second one destroys its own node. Registering an object twice gives it two slots;
// RemoveUpdatable empties the first. An object that is destroyed, or whose component is
// destroyed, leaves no slot behind and is never called again. Main thread only.

#include "core/BaseScript.h"
#include "core/IUpdatable.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Scheduler.h"
#include "engine/scene/Object.h"

#include <cstddef>
#include <vector>

namespace Quor::Core {

class MonoUpdate : public BaseScript {
public:
    static constexpr int InitialSize = 128;

    MonoUpdate();

    // A null updatable, or no dispatcher, does nothing.
    static void AddUpdatable(IUpdatable* updatable);
    static void RemoveUpdatable(IUpdatable* updatable);
    static void RefreshUpdatableArray();
    static bool ReduceArraySizeWhenNeed();
    static void ReduceArraySizeWhenNeed(bool value);
    // Starts routine as a task of the dispatcher's component; an empty handle without one.
    static Engine::RoutineHandle StartTask(Engine::Routine routine);

    // The dispatcher in use, else the first active one in the loaded scene (kept), else null.
    static MonoUpdate* manager();

    // Slot view, for inspection.
    int tail() const { return _tail; }
    std::size_t arrayLength() const { return _updatableArray.size(); }
    IUpdatable* updatableAt(std::size_t slot) const {
        return slot < _updatableArray.size() ? _updatableArray[slot].updatable : nullptr;
    }
    bool reduceArraySizeWhenNeed() const { return _reduceArraySizeWhenNeed; }
    void reduceArraySizeWhenNeed(bool value) { _reduceArraySizeWhenNeed = value; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    friend class IUpdatable;
    struct Slot {
        IUpdatable* updatable = nullptr;
        // The same object seen as a scene object (null for plain objects): a destroyed one is
        // skipped and dropped.
        const Engine::Object* object = nullptr;
    };

    void Add(IUpdatable* updatable);
    void Remove(IUpdatable* updatable);
    void RemoveEverySlotOf(const IUpdatable* updatable);
    void Compact();
    void Dispatch();

    std::vector<Slot> _updatableArray;
    int _tail = 0;
    bool _reduceArraySizeWhenNeed = false;

    static inline Engine::Handle<MonoUpdate> _manager;
};

} // namespace Quor::Core
