#pragma once
// Scene: the tree's top-level nodes and the lifecycle machinery (creation batches, enabled
// components, first-frame queue, deferred destruction). One scene is current at a time; the
// frame phases call RunFirstFrame, RunUpdate, RunLateUpdate and RunDeferredDestroy in order.

#include "engine/scene/Node.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene new nodes go into; throws std::logic_error when there is none.
    static Scene& Current();
    static Scene* TryCurrent();

    const std::vector<std::shared_ptr<Node>>& roots() const { return _roots; }
    // Top-level node by name, or a path "Root/Child".
    Node* Find(std::string_view path) const;

    // First component of type T that is enabled on an active node (depth-first over the roots).
    template <class T>
    T* FindFirstObjectOfType() const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // Deep copy of source's subtree with all components; references into the subtree point at
    // the copy. The copy goes under parent (top level when null) as its last child.
    Node& Instantiate(const Node& source, Node* parent = nullptr, bool worldPositionStays = false);

    // While a batch is open, new components wait for OnCreate until the outermost batch closes:
    // then every OnCreate runs in creation order, followed by OnEnabled where due.
    class CreationBatch {
    public:
        explicit CreationBatch(Scene& scene);
        ~CreationBatch();
        CreationBatch(const CreationBatch&) = delete;
        CreationBatch& operator=(const CreationBatch&) = delete;

    private:
        Scene& _scene;
    };

    // Frame phases.
    void RunFirstFrame();
    void RunUpdate();
    void RunLateUpdate();
    void RunDeferredDestroy();

    // Destroys every top-level node that is not persistent (a scene replacement).
    void UnloadAll();

    std::size_t liveComponentCount() const { return _liveCount; }
    long frameCount() const { return _frameCount; }

private:
    friend class Node;
    friend class Component;

    void AddRoot(std::shared_ptr<Node> node, std::size_t index);
    std::shared_ptr<Node> TakeRoot(Node& node);
    void ComponentAttached(Component& component);
    void RegisterLive(Component& component);
    void UnregisterLive(Component& component);
    void LeaveFrameList(Component& component);
    void QueueFirstFrame(Component& component);
    void QueueDestroy(Object& object);
    void Bury(std::shared_ptr<Object> object) { _graveyard.push_back(std::move(object)); }
    void FlushCreation();
    void Compact();

    Scene* _previous = nullptr;
    std::vector<std::shared_ptr<Node>> _roots;
    // The live components with a frame hook to call; null slots are compacted between phases.
    std::vector<Component*> _live;
    std::size_t _liveCount = 0;
    bool _liveHoles = false;
    std::vector<Handle<Component>> _firstFrameQueue;
    std::vector<Handle<Object>> _destroyQueue;
    std::vector<std::shared_ptr<Object>> _graveyard;
    std::vector<Handle<Component>> _pendingCreation;
    int _batchDepth = 0;
    bool _flushing = false;
    long _frameCount = 0;
};

template <class T>
T* Scene::FindFirstObjectOfType() const {
    for (const auto& root : _roots)
        for (T* t : root->GetComponentsInChildren<T>(false))
            if (static_cast<const Component*>(t)->enabled()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& root : _roots)
        for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

} // namespace Engine
