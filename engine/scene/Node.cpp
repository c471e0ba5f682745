/*
 * Keeps the scene tree in order while nodes are created, moved, switched on and off, and
 * destroyed. A node is owned by its parent's child list or the scene's roots, and passes through
 * the scene's graveyard whenever it leaves one, so a move is always DetachFromParent followed by
 * AttachTo. Afterwards RefreshActive carries the new parent's activity down the subtree. Changes
 * to structure or activity are reported through SceneVersion::StructureChanged. Hooks run in the
 * middle of these operations and may change the tree, so flags are set before them and lists are
 * looked at again after them.
 */
#include "engine/scene/Node.h"

#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneVersion.h"

#include <algorithm>

namespace Engine {

// The scene comes from the parent, or is the current one for a top-level node. The rect transform
// is attached before anything else, which makes it the first component.
Node& Node::Create(std::string name, Node* parent) {
    Scene& scene = parent ? parent->scene() : Scene::Current();
    auto node = std::make_shared<Node>(std::move(name), scene);
    Node& ref = *node;
    auto rect = std::make_shared<RectTransform>();
    // The cast restores the concrete type, so a copy made through a Component reference is a full
    // RectTransform. AddComponent sets up the same for other copyable types.
    rect->_cloner = [](const Component& source) -> std::shared_ptr<Component> {
        return std::make_shared<RectTransform>(static_cast<const RectTransform&>(source));
    };
    ref._rectTransform = rect.get();
    ref.AttachComponent(std::move(rect));
    if (parent) {
        parent->_children.push_back(std::move(node));
        SceneVersion::StructureChanged();
        ref._parent = parent;
        // A node starts out active in the hierarchy, so this only has an effect under an inactive
        // parent.
        ref.RefreshActive(parent->_activeInHierarchy);
    } else {
        scene.AddRoot(std::move(node), scene._roots.size());
    }
    // Records the starting size as already notified, once the node has its place in the tree.
    ref._rectTransform->_lastNotifiedSize = ref._rectTransform->rect().size();
    return ref;
}

Node::Node(std::string name, Scene& scene) : _name(std::move(name)), _scene(&scene) {}

Node::~Node() = default;

RectTransform& Node::rectTransform() const { return *_rectTransform; }

Node& Node::root() {
    Node* n = this;
    while (n->_parent) n = n->_parent;
    return *n;
}

Node& Node::GetChild(std::size_t index) const {
    if (index >= _children.size()) throw std::out_of_range("child index " + std::to_string(index) + " of " + _name);
    return *_children[index];
}

namespace {
// The list that holds the node: its parent's children, or the given roots when it has no parent.
// Callers edit the list in place, hence the cast, so it must be fetched before _parent changes.
std::vector<std::shared_ptr<Node>>& SiblingsOf(Node& node, std::vector<std::shared_ptr<Node>>& roots) {
    return node.parent() ? const_cast<std::vector<std::shared_ptr<Node>>&>(node.parent()->children()) : roots;
}
} // namespace

// Linear search; -1 means the node is in neither list, as while it is parked in the graveyard.
int Node::siblingIndex() const {
    const auto& siblings = _parent ? _parent->_children : _scene->_roots;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

void Node::siblingIndex(int index) {
    auto& siblings = SiblingsOf(*this, _scene->_roots);
    const int from = siblingIndex();
    if (from < 0) return;
    // The target is the index after removal: in A B C D, moving A to 2 gives B C A D. That is why
    // the upper limit is size - 1.
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to) return;
    auto self = siblings[from];
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(self));
    SceneVersion::StructureChanged();
}

// Passes one past the last index and relies on the setter's clamping.
void Node::SetAsLastSibling() { siblingIndex(static_cast<int>(SiblingsOf(*this, _scene->_roots).size())); }

void Node::SetAsFirstSibling() { siblingIndex(0); }

bool Node::IsChildOf(const Node& ancestor) const {
    for (const Node* n = this; n; n = n->_parent)
        if (n == &ancestor) return true;
    return false;
}

void Node::DetachFromParent() {
    auto& siblings = SiblingsOf(*this, _scene->_roots);
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& p) { return p.get() == this; });
    if (it == siblings.end()) return;
    // Ownership is taken out before the erase, which could otherwise free this node in the middle
    // of its own method.
    auto self = std::move(*it);
    siblings.erase(it);
    _parent = nullptr;
    SceneVersion::StructureChanged();
    _rectTransform->MarkWorldDirty();
    _scene->_graveyard.push_back(std::move(self)); // kept alive until re-attached below or buried
}

// Callers run this before they detach anything, so a refused move leaves the tree as it was. Only
// _destroyed counts; a pending destruction passes.
void Node::RefuseDestroyed(const Node& child, const Node* parent) {
    if (child._destroyed) throw std::logic_error("cannot move " + child._name + ": it was destroyed");
    if (parent && parent->_destroyed)
        throw std::logic_error("cannot move " + child._name + " under " + parent->_name + ": it was destroyed");
}

void Node::AttachTo(Node* parent, std::size_t index) {
    // The node was parked in the graveyard by DetachFromParent: take it back from there.
    auto& grave = _scene->_graveyard;
    // Searched from the back, where DetachFromParent has just put the node.
    auto it = std::find_if(grave.rbegin(), grave.rend(), [this](auto& p) { return p.get() == this; });
    if (it == grave.rend()) throw std::logic_error("node " + _name + " is not in its scene and cannot be attached");
    std::shared_ptr<Node> self = std::static_pointer_cast<Node>(*it);
    // base() of a reverse iterator points one element further on, so stepping once first makes it
    // name the element that was found.
    grave.erase(std::next(it).base());
    if (parent) {
        index = std::min(index, parent->_children.size());
        parent->_children.insert(parent->_children.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
        _parent = parent;
    } else {
        _scene->AddRoot(std::move(self), index);
    }
    SceneVersion::StructureChanged();
    _rectTransform->MarkWorldDirty();
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    RefuseDestroyed(*this, parent);
    if (parent && parent->IsChildOf(*this))
        throw std::logic_error("cannot parent " + _name + " under its own descendant");
    // World values depend on the parent chain, so they are read before the node is detached.
    const Matrix4x4 world = _rectTransform->localToWorldMatrix();
    const Quaternion worldRotation = _rectTransform->rotation();
    const Vector3 worldScale = _rectTransform->lossyScale();
    DetachFromParent();
    AttachTo(parent, parent ? parent->_children.size() : _scene->_roots.size());
    if (worldPositionStays) {
        RectTransform& rt = *_rectTransform;
        const Vector3 worldPos = world.GetColumn3(3);
        if (parent) {
            RectTransform& prt = parent->rectTransform();
            rt.localPosition(prt.InverseTransformPoint(worldPos));
            // World rotation is parent rotation times local rotation, so the local one is the
            // parent's inverse times the world one.
            rt.localRotation(prt.rotation().Inverse() * worldRotation);
            const Vector3 ps = prt.lossyScale();
            // World scale 2 under a parent scale of 4 becomes local 0.5. An axis the parent
            // flattens to 0 cannot be restored and gets 0 instead of infinity.
            auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
            rt.localScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
        } else {
            rt.localPosition(worldPos);
            rt.localRotation(worldRotation);
            rt.localScale(worldScale);
        }
    }
    // A top-level node counts as having an active parent.
    RefreshActive(parent ? parent->_activeInHierarchy : true);
    _rectTransform->NotifyIfSizeChanged();
}

void Node::InsertChild(std::size_t index, Node& child) {
    RefuseDestroyed(child, this);
    // IsChildOf is also true for the node itself, so inserting a node into itself is refused here
    // too.
    if (IsChildOf(child)) throw std::logic_error("cannot insert " + child._name + " under its own descendant");
    child.DetachFromParent();
    // The index counts the children left after the detach: with children A B C, inserting A at 1
    // gives B A C. Unlike SetParent, this also reorders within the same parent.
    child.AttachTo(this, index);
    child.RefreshActive(_activeInHierarchy);
    child._rectTransform->NotifyIfSizeChanged();
}

// Goes down one name per round and takes the first live child that matches; there is no
// backtracking into a later sibling of the same name. Inactive nodes are found too, and an empty
// path gives this node.
Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty() && current) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (const auto& child : current->_children)
            if (!child->_destroyed && child->_name == part) {
                next = child.get();
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(current);
}

// Starts with the topmost node's name, while Find expects names below the node it is called on.
std::string Node::path() const { return _parent ? _parent->path() + "/" + _name : _name; }

void Node::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActive(_parent ? _parent->_activeInHierarchy : true);
}

void Node::RefreshActive(bool parentActive) {
    const bool active = parentActive && _activeSelf && !_destroyed;
    // A child's state depends only on its parent's state and its own flags, so when nothing
    // changes here the whole subtree can be skipped.
    if (active == _activeInHierarchy) return;
    _activeInHierarchy = active;
    SceneVersion::StructureChanged();
    // Components of a parent hear about it before those of its children. Plain pointers: what a
    // hook removes or destroys waits in the graveyard until the frame ends. A hook that removed
    // or inserted an entry shifts the rest, so the walk starts over (what is already switched
    // is left as it is); the state it switches to is read again, as a hook may switch this node.
    for (std::size_t i = 0; i < _components.size();) {
        Component* c = _components[i].get();
        c->SetLive(_activeInHierarchy && c->_enabled);
        i = i < _components.size() && _components[i].get() == c ? i + 1 : 0;
    }
    for (std::size_t i = 0; i < _children.size();) {
        Node* child = _children[i].get();
        child->RefreshActive(_activeInHierarchy);
        i = i < _children.size() && _children[i].get() == child ? i + 1 : 0;
    }
}

// The back pointer is set before the scene hears of the component, so the scene can already reach
// its node.
Component& Node::AttachComponent(std::shared_ptr<Component> component) {
    component->_node = this;
    Component& ref = *component;
    _components.push_back(std::move(component));
    SceneVersion::StructureChanged();
    _scene->ComponentAttached(ref);
    return ref;
}

// Sets flags only and calls no hooks. Walk and GetComponent skip whatever is marked, so anything
// still needed from the subtree must be collected first.
void Node::MarkDestroyed() {
    _destroyed = true;
    SceneVersion::StructureChanged();
    for (auto& c : _components) c->_destroyed = true;
    for (auto& child : _children) child->MarkDestroyed();
}

void Node::Destroy(Node& node) {
    if (node._destroyed || node._destroyPending) return;
    // Makes a second call before the end of the frame do nothing, so the node is queued once.
    node._destroyPending = true;
    node._scene->QueueDestroy(node);
}

void Node::DestroyImmediate(Node& node) {
    if (node._destroyed) return;
    // OnDisabled for the whole subtree first, then OnDestroyed, both parent before children.
    node._activeSelf = false;
    node.RefreshActive(false);
    // Gathered after the disabling hooks, so components they removed are not included, and before
    // MarkDestroyed, after which Walk would skip the node. The shared pointers keep each component
    // alive through the loop below.
    std::vector<std::shared_ptr<Component>> all;
    node.Walk([&](Node& n) {
        for (auto& c : n._components) all.push_back(c);
        return true;
    });
    node.MarkDestroyed();
    for (auto& c : all) {
        c->StopAllTasks();
        // Components that never reached creation get no OnDestroyed.
        if (c->_created) c->OnDestroyed();
    }
    node.DetachFromParent(); // parks the node in the graveyard until the end of the frame
}

void Node::Destroy(Component& component) {
    if (component._destroyed || component._destroyPending) return;
    // rectTransform() dereferences this pointer unchecked, so every node has to keep its rect
    // transform.
    if (&component == component._node->_rectTransform)
        throw std::logic_error("a node's rect transform cannot be removed");
    component._destroyPending = true;
    component._node->_scene->QueueDestroy(component);
}

void Node::DestroyImmediate(Component& component) {
    if (component._destroyed) return;
    Node& node = *component._node;
    if (&component == node._rectTransform) throw std::logic_error("a node's rect transform cannot be removed");
    component.SetLive(false);
    // Set before OnDestroyed, so a hook that destroys the same component again returns at the top.
    component._destroyed = true;
    component.StopAllTasks();
    if (component._created) component.OnDestroyed();
    // Looked up only now, because the hooks above may have shifted the list.
    auto it =
        std::find_if(node._components.begin(), node._components.end(), [&](auto& p) { return p.get() == &component; });
    if (it != node._components.end()) {
        // Ownership goes to the scene before the emptied slot is erased, so pointers further up
        // the call stack stay valid for now.
        node._scene->Bury(std::move(*it));
        node._components.erase(it);
        SceneVersion::StructureChanged();
    }
}

} // namespace Engine
