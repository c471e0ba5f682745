#pragma once
// Node: one object of the scene tree. A node has a name, a parent, ordered children, an active
// flag, a layer and components; its first component is always its RectTransform. Nodes are made
// with Node::Create (or a template builder) and owned by their parent or, at the top, the scene.
// Keep Handle<Node>/Handle<T> across frames; raw pointers and references are for the moment.

#include "engine/scene/Component.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

class Scene;
class RectTransform;
class Graphic;

namespace Detail {
// The component as T, or null. Graphics carry their kind, so a search for a graphic type skips
// every other component without a dynamic_cast (Graphic itself needs none at all).
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (std::is_base_of_v<Graphic, T>) {
        if (c->engineKind() != Component::EngineKind::Graphic) return nullptr;
        if constexpr (std::is_same_v<T, Graphic>) return static_cast<T*>(c);
    }
    return dynamic_cast<T*>(c);
}
} // namespace Detail

class Node final : public Object {
public:
    // A new active node under parent (or at the scene's top level when parent is null).
    static Node& Create(std::string name, Node* parent = nullptr);
    // Destroyed at the end of the frame (deferred); the node and its subtree stay usable until
    // then. DestroyImmediate takes effect at once.
    static void Destroy(Node& node);
    static void DestroyImmediate(Node& node);
    static void Destroy(Component& component);
    static void DestroyImmediate(Component& component);

    Node(std::string name, Scene& scene);
    ~Node() override;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return _name; }
    void name(std::string value) { _name = std::move(value); }
    int layer() const { return _layer; }
    void layer(int value) { _layer = value; }
    // Editing aids (focus frames, knobs, guides): shown on screen, left out of captures with
    // their subtree.
    bool decoration() const { return _decoration; }
    void decoration(bool value) { _decoration = value; }
    Scene& scene() const { return *_scene; }
    Handle<Node> handle() { return Handle<Node>(this); }

    // Hierarchy.
    Node* parent() const { return _parent; }
    Node& root();
    std::size_t childCount() const { return _children.size(); }
    Node& GetChild(std::size_t index) const;
    const std::vector<std::shared_ptr<Node>>& children() const { return _children; }
    int siblingIndex() const;
    void siblingIndex(int index); // clamped to the valid range
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Reparent. With worldPositionStays the world position, rotation and scale are kept by
    // recomputing the local ones; otherwise the local values are kept. Null parent: top level.
    // A destroyed node, or a destroyed parent, raises std::logic_error (a node waiting for its
    // end-of-frame destruction still moves).
    void SetParent(Node* parent, bool worldPositionStays = false);
    // Moves child under this node at index (clamped), keeping its local values; destroyed nodes
    // as for SetParent.
    void InsertChild(std::size_t index, Node& child);
    bool IsChildOf(const Node& ancestor) const; // true for the node itself too
    // Child by path "a/b/c" of names below this node; null when absent.
    Node* Find(std::string_view path) const;
    // "Root/Child/Grandchild".
    std::string path() const;

    // Activity.
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    // Survives Scene::UnloadAll (only meaningful on top-level nodes).
    void PersistForProcess() { _persistent = true; }
    bool persistent() const { return _persistent; }

    // Components.
    RectTransform& rectTransform() const;
    const std::vector<std::shared_ptr<Component>>& components() const { return _components; }

    template <class T, class... A>
    T& AddComponent(A&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T& GetOrAddComponent() {
        if (T* found = GetComponent<T>()) return *found;
        return AddComponent<T>();
    }
    // Depth-first from this node, this node first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This node, then its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Depth-first pre-order walk of this subtree; return false from fn to skip a node's children.
    template <class Fn>
    void Walk(Fn&& fn, bool includeInactive = true);

private:
    // This node's components of type T that are not destroyed, appended to out.
    template <class T>
    void AppendComponents(std::vector<T*>& out) const;

    friend class Scene;
    friend class Component;
    friend class RectTransform;
    friend class SubtreeCloner;

    Component& AttachComponent(std::shared_ptr<Component> component);
    void DetachFromParent();
    void AttachTo(Node* parent, std::size_t index);
    static void RefuseDestroyed(const Node& child, const Node* parent);
    void RefreshActive(bool parentActive);
    void MarkDestroyed();

    std::string _name;
    Scene* _scene;
    Node* _parent = nullptr;
    std::vector<std::shared_ptr<Node>> _children;
    std::vector<std::shared_ptr<Component>> _components;
    RectTransform* _rectTransform = nullptr;
    int _layer = 5;
    bool _decoration = false;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _persistent = false;
};

template <class T, class... A>
T& Node::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Engine::Component");
    auto component = std::make_shared<T>(std::forward<A>(args)...);
    if constexpr (std::is_copy_constructible_v<T>) {
        component->_cloner = [](const Component& source) -> std::shared_ptr<Component> {
            return std::make_shared<T>(static_cast<const T&>(source));
        };
    }
    T& result = *component;
    AttachComponent(std::move(component));
    return result;
}

template <class T>
T* Node::GetComponent() const {
    for (const auto& c : _components)
        if (!c->destroyed())
            if (auto* t = Detail::ComponentAs<T>(c.get())) return t;
    return nullptr;
}

template <class T>
void Node::AppendComponents(std::vector<T*>& out) const {
    for (const auto& c : _components)
        if (!c->destroyed())
            if (auto* t = Detail::ComponentAs<T>(c.get())) out.push_back(t);
}

template <class T>
std::vector<T*> Node::GetComponents() const {
    std::vector<T*> out;
    AppendComponents(out);
    return out;
}

template <class Fn>
void Node::Walk(Fn&& fn, bool includeInactive) {
    if (_destroyed || (!includeInactive && !_activeInHierarchy)) return;
    if (!fn(*this)) return;
    for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->Walk(fn, includeInactive);
}

template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const {
    if (_destroyed || (!includeInactive && !_activeInHierarchy)) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : _children)
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    const_cast<Node*>(this)->Walk(
        [&](Node& n) {
            n.AppendComponents(out);
            return true;
        },
        includeInactive);
    return out;
}

template <class T>
T* Node::GetComponentInParent(bool includeInactive) const {
    for (const Node* n = this; n; n = n->_parent)
        if (includeInactive || n->_activeInHierarchy)
            if (T* t = n->GetComponent<T>()) return t;
    return nullptr;
}

// Component shortcuts, defined here because they need Node.
template <class T>
T* Component::GetComponent() const {
    return _node->GetComponent<T>();
}
template <class T>
T& Component::GetOrAddComponent() {
    return _node->GetOrAddComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _node->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _node->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return _node->GetComponentInParent<T>(includeInactive);
}

} // namespace Engine
