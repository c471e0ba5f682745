#pragma once
// Component shortcuts over nodes and components.

#include "engine/runtime/Routine.h"
#include "engine/runtime/Scheduler.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"

#include <optional>

struct ComponentExtensions {
    ComponentExtensions() = delete;

    template <class T>
    static T& SafeGetComponent(Engine::Node& thisVal) {
        return thisVal.GetOrAddComponent<T>();
    }
    template <class T>
    static T& SafeGetComponent(Engine::Component& thisVal) {
        return thisVal.node().GetOrAddComponent<T>();
    }
    static Engine::RectTransform& GetRectTransform(Engine::Node& thisVal) { return thisVal.rectTransform(); }
    static Engine::RectTransform& GetRectTransform(Engine::Component& thisVal) { return thisVal.rectTransform(); }

    // Starts the task only on a live component whose node is active in the hierarchy.
    static std::optional<Engine::RoutineHandle> StartTaskIfPossible(Engine::Component* component,
                                                                    Engine::Routine routine) {
        if (!component || component->destroyed() || !component->node().activeInHierarchy()) return std::nullopt;
        return component->StartTask(std::move(routine));
    }

    // Destruction is deferred to the end of the frame, so every child is reached.
    static void DestroyAllChildren(Engine::Node& thisValue) {
        const auto children = thisValue.children();
        for (const auto& child : children) Engine::Node::Destroy(*child);
    }
    static void DestroyAllChildren(Engine::Component& thisValue) { DestroyAllChildren(thisValue.node()); }
};
