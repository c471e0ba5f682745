#pragma once
// SceneSingleton<T>: the process-wide instance of a component class T, found in the loaded
// scene or created on demand, and kept for the life of the process. T derives from
// SceneSingleton<T> and names itself as the system spells its full name (C++ has no
// reflection):
//   class DownloadManager : public Quor::Core::SceneSingleton<DownloadManager> {
//   public:
//       static constexpr std::string_view FullName = "Quor.DownloadManager";
//   };
// A node made by Instance() is named "Singleton_" + FullName and persists for the process.
// When a second instance is created while one is live, the older one's node is destroyed at
// the end of the frame; until then Instance() keeps returning the older one. Main thread only.

#include "core/BaseScript.h"
#include "engine/scene/Node.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

#include <string>
#include <string_view>

namespace Quor::Core {

template <class T>
class SceneSingleton : public BaseScript {
public:
    // The live instance: registered, else the first active T in the loaded scene, else a new one.
    static T& Instance() {
        if (T* live = _instance.get()) return *live;
        Engine::Scene& scene = Engine::Scene::Current();
        _instance.Reset(scene.FindFirstObjectOfType<T>());
        if (T* found = _instance.get()) return *found;
        Engine::Node& node = Engine::Node::Create("Singleton_" + std::string(std::string_view(T::FullName)));
        T& created = node.template AddComponent<T>();
        _instance.Reset(&created);
        node.PersistForProcess();
        return created;
    }

    // A live instance is registered. Never searches and never creates.
    static bool hasInstance() { return _instance.alive(); }

protected:
    void OnDestroyed() override {
        BaseScript::OnDestroyed();
        _instance.Reset(); // whichever instance goes: the next access searches again
    }

    void OnCreate() override {
        BaseScript::OnCreate();
        T* self = static_cast<T*>(this);
        T* live = _instance.get();
        if (live && live != self) Engine::Node::Destroy(live->node());
        // Registers the first active instance (this one, unless an earlier one is found). An
        // instance created inactive registers nothing, and a creation hook never creates.
        if (!_instance.get()) _instance.Reset(Engine::Scene::Current().FindFirstObjectOfType<T>());
    }

private:
    static inline Engine::Handle<T> _instance;
};

} // namespace Quor::Core
