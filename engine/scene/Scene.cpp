/*
 * Takes components from attachment through creation, first frame, updates and destruction, and
 * feeds deep copies of subtrees into the same path. A component gets OnCreate at once, or from
 * FlushCreation when a batch was open, and may then go live. RunFirstFrame marks it started, and
 * the update phases skip whatever has not started. Those phases walk _live by index while hooks
 * add and remove entries, so removal only nulls a slot and Compact closes the gaps between walks.
 * The queues hold handles, because a queued object may be gone when its turn comes.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneVersion.h"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>
#include <unordered_map>

namespace Engine {

namespace {
Scene* g_current = nullptr;
} // namespace

// Scenes nest: the newest becomes current and remembers the one before it, which the destructor
// makes current again.
Scene::Scene() : _previous(g_current) {
    g_current = this;
    SceneVersion::StructureChanged();
}

// _live is emptied first, so an UnregisterLive that still arrives during teardown finds its index
// past the end and touches no slot.
Scene::~Scene() {
    // Tear down without hooks: components see no lifecycle calls after their scene is gone.
    _live.clear();
    _firstFrameQueue.clear();
    _destroyQueue.clear();
    _pendingCreation.clear();
    for (auto& root : _roots) root->MarkDestroyed();
    _roots.clear();
    _graveyard.clear();
    if (g_current == this) g_current = _previous;
    SceneVersion::StructureChanged();
}

Scene& Scene::Current() {
    if (!g_current) throw std::logic_error("no current scene");
    return *g_current;
}

Scene* Scene::TryCurrent() { return g_current; }

// For "Menu/Panel/Title", head is "Menu" and that root's own Find gets "Panel/Title". The first
// root with the name decides: if the rest is not found below it, later roots of the same name are
// not tried.
Node* Scene::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& root : _roots)
        if (!root->destroyed() && root->name() == head)
            return slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
    return nullptr;
}

void Scene::AddRoot(std::shared_ptr<Node> node, std::size_t index) {
    // An index past the end appends.
    index = std::min(index, _roots.size());
    _roots.insert(_roots.begin() + static_cast<std::ptrdiff_t>(index), std::move(node));
    SceneVersion::StructureChanged();
}

void Scene::ComponentAttached(Component& component) {
    if (_batchDepth > 0) {
        _pendingCreation.emplace_back(&component);
        return;
    }
    component._created = true;
    component.OnCreate();
    component.SetLive(component._enabled && component._node->activeInHierarchy());
}

Scene::CreationBatch::CreationBatch(Scene& scene) : _scene(scene) { ++_scene._batchDepth; }

Scene::CreationBatch::~CreationBatch() {
    if (--_scene._batchDepth == 0) _scene.FlushCreation();
}

// The batch depth is already 0 here, so a component that a hook attaches without a batch is
// created at once by ComponentAttached; only those made inside a batch land in _pendingCreation.
void Scene::FlushCreation() {
    // Hooks may create more components, also through batches of their own (a clone made in
    // OnCreate); those join the running flush instead of starting another over the same list.
    if (_flushing) return;
    _flushing = true;
    std::size_t done = 0;
    while (done < _pendingCreation.size()) {
        // Each round covers [done, end) as it stood at its start. With 3 entries pending and a
        // hook that clones 2 more, entries 0 to 2 get both passes first, then 3 and 4 get theirs.
        // Access is by index because the vector may reallocate during a hook.
        const std::size_t end = _pendingCreation.size();
        for (std::size_t i = done; i < end; ++i)
            if (Component* c = _pendingCreation[i].get()) {
                c->_created = true;
                c->OnCreate();
            }
        // The handles are looked up again, since an OnCreate in the first pass may have destroyed
        // a component later in the round.
        for (std::size_t i = done; i < end; ++i)
            if (Component* c = _pendingCreation[i].get()) c->SetLive(c->_enabled && c->_node->activeInHierarchy());
        done = end;
    }
    _pendingCreation.clear();
    _flushing = false;
}

void Scene::RegisterLive(Component& component) {
    // Counts every live component, also those without a frame hook that never enter _live.
    ++_liveCount;
    if (component._noUpdate && component._noLateUpdate) return; // nothing to call in a frame
    component._liveIndex = _live.size();
    _live.push_back(&component);
}

void Scene::UnregisterLive(Component& component) {
    --_liveCount;
    LeaveFrameList(component);
}

void Scene::LeaveFrameList(Component& component) {
    // The index may be stale, or never set for a component that was not listed, so the slot must
    // still hold this component before it is cleared.
    const std::size_t i = component._liveIndex;
    if (i >= _live.size() || _live[i] != &component) return;
    _live[i] = nullptr;
    _liveHoles = true;
}

void Scene::Compact() {
    if (!_liveHoles) return;
    // Erasing keeps the call order but shifts entries, so each index is rewritten: [A, null, B]
    // becomes [A, B] and B moves from 2 to 1. This must not run while a phase is walking the list.
    std::erase(_live, nullptr);
    for (std::size_t i = 0; i < _live.size(); ++i) _live[i]->_liveIndex = i;
    _liveHoles = false;
    // Room for as many again, so that the components switched on in a frame (rows scrolling into
    // view) never make the list grow while the frame runs.
    if (_live.capacity() < 2 * _live.size()) _live.reserve(2 * _live.size());
}

void Scene::QueueFirstFrame(Component& component) { _firstFrameQueue.emplace_back(&component); }

void Scene::QueueDestroy(Object& object) { _destroyQueue.emplace_back(&object); }

void Scene::RunFirstFrame() {
    ++_frameCount;
    // Components that become enabled during these calls wait for the next frame.
    auto queue = std::move(_firstFrameQueue);
    _firstFrameQueue.clear();
    for (auto& handle : queue) {
        Component* c = handle.get();
        if (!c) continue;
        // Cleared before the checks below, so that a component skipped here is no longer marked as
        // queued.
        c->_startQueued = false;
        if (c->_started) continue;
        if (!c->_live) continue; // disabled before its first frame: it starts when enabled again
        c->_started = true;
        c->OnFirstFrame();
    }
}

void Scene::RunUpdate() {
    Compact();
    const std::size_t count = _live.size(); // components enabled during the phase start next frame
    for (std::size_t i = 0; i < count; ++i)
        if (Component* c = _live[i]; c && c->_started && !c->_noUpdate) {
            // The hook may append to _live and reallocate it, so the loop keeps no iterator. The
            // component is read again afterwards, so its memory must outlast a destruction
            // requested inside its own hook.
            c->OnUpdate();
            // With both flags set nothing is left to call, so the slot is given up; the component
            // stays live and counted.
            if (c->_noUpdate && c->_noLateUpdate) LeaveFrameList(*c);
        }
}

void Scene::RunLateUpdate() {
    Compact();
    // Taken anew after RunUpdate: an already started component that was registered during that
    // phase gets its OnLateUpdate in this same frame.
    const std::size_t count = _live.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Component* c = _live[i]; c && c->_started && !c->_noLateUpdate) {
            c->OnLateUpdate();
            if (c->_noUpdate && c->_noLateUpdate) LeaveFrameList(*c);
        }
}

void Scene::RunDeferredDestroy() {
    // Destruction hooks may ask for more destruction: those happen in this same phase.
    while (!_destroyQueue.empty()) {
        // Moved out so that hooks calling QueueDestroy append to a fresh queue, not to the one
        // being iterated.
        auto queue = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (auto& handle : queue) {
            Object* object = handle.get();
            if (!object) continue;
            if (auto* node = dynamic_cast<Node*>(object))
                Node::DestroyImmediate(*node);
            else if (auto* component = dynamic_cast<Component*>(object))
                Node::DestroyImmediate(*component);
        }
    }
    Compact();
    // Released only after the last hook has returned, since buried objects may still be on the
    // call stack until then.
    _graveyard.clear();
}

void Scene::UnloadAll() {
    // Iterates over a copy, which stays intact while destruction changes _roots and holds each
    // node until the loop ends.
    auto roots = _roots;
    for (auto& root : roots)
        if (!root->persistent()) Node::DestroyImmediate(*root);
}

// ---- Deep clone ----

namespace {

class CloneMap final : public ReferenceVisitor {
public:
    std::unordered_map<const Object*, Object*> map;

protected:
    // Null means the source object has no counterpart in the copy, that is, the reference leads
    // out of the subtree.
    Object* Map(Object* source) override {
        auto it = map.find(source);
        return it == map.end() ? nullptr : it->second;
    }
};

std::shared_ptr<Component> CopyComponent(const Component& source, Component::CloneFunction cloner) {
    if (!cloner)
        throw std::logic_error(std::string("component cannot be cloned (not copyable): ") + typeid(source).name());
    return cloner(source);
}

} // namespace

class SubtreeCloner {
public:
    // Copies parents before children and a node's components before its child nodes; created
    // records that order, which later becomes the OnCreate order. Destroyed components and
    // children are left out.
    static std::shared_ptr<Node> CopyTree(const Node& source, Scene& scene, CloneMap& map,
                                          std::vector<Component*>& created) {
        auto copy = std::make_shared<Node>(source._name, scene);
        map.map[&source] = copy.get();
        copy->_layer = source._layer;
        copy->_decoration = source._decoration;
        copy->_activeSelf = source._activeSelf;
        copy->_activeInHierarchy = false; // set when attached
        for (const auto& component : source._components) {
            if (component->destroyed()) continue;
            auto c = CopyComponent(*component, component->_cloner);
            map.map[component.get()] = c.get();
            if (component.get() == source._rectTransform) copy->_rectTransform = static_cast<RectTransform*>(c.get());
            c->_node = copy.get();
            created.push_back(c.get());
            copy->_components.push_back(std::move(c));
        }
        for (const auto& child : source._children) {
            if (child->destroyed()) continue;
            auto c = CopyTree(*child, scene, map, created);
            c->_parent = copy.get();
            copy->_children.push_back(std::move(c));
        }
        return copy;
    }

    // Sets the flags without calling hooks. FlushCreation reads them later to decide which
    // components go live.
    static void ResolveActive(Node& node, bool parentActive) {
        node._activeInHierarchy = parentActive && node._activeSelf;
        for (auto& child : node._children) ResolveActive(*child, node._activeInHierarchy);
    }
};

Node& Scene::Instantiate(const Node& source, Node* parent, bool worldPositionStays) {
    // Declared first so that it closes last. If it is the outermost batch, the creation hooks have
    // run by the time the caller gets the node; inside another batch they still wait.
    CreationBatch batch(*this);
    CloneMap map;
    std::vector<Component*> created;
    const Matrix4x4 sourceWorld = source.rectTransform().localToWorldMatrix();
    const Quaternion sourceRotation = source.rectTransform().rotation();
    const Vector3 sourceScale = source.rectTransform().lossyScale();
    auto copy = SubtreeCloner::CopyTree(source, *this, map, created);
    // Needs the complete map: a component may refer to a node that the walk copied after it.
    for (Component* c : created) c->VisitReferences(map);
    Node& ref = *copy;
    if (parent) {
        copy->_parent = parent;
        parent->_children.push_back(std::move(copy));
        SceneVersion::StructureChanged();
    } else {
        AddRoot(std::move(copy), _roots.size());
    }
    SubtreeCloner::ResolveActive(ref, parent ? parent->activeInHierarchy() : true);
    if (worldPositionStays) {
        RectTransform& rt = ref.rectTransform();
        const Vector3 worldPos = sourceWorld.GetColumn3(3);
        if (parent) {
            RectTransform& prt = parent->rectTransform();
            rt.localPosition(prt.InverseTransformPoint(worldPos));
            rt.localRotation(prt.rotation().Inverse() * sourceRotation);
            const Vector3 ps = prt.lossyScale();
            // Divides out the parent's scale: a source world scale of 2 under a parent scaled by 4
            // needs a local 0.5. A parent scale of 0 gives 0 instead of a division by zero.
            auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
            rt.localScale({div(sourceScale.x, ps.x), div(sourceScale.y, ps.y), div(sourceScale.z, ps.z)});
        } else {
            rt.localPosition(worldPos);
            rt.localRotation(sourceRotation);
            rt.localScale(sourceScale);
        }
    }
    // Queued last, so that hooks see the copy with its references, parent, activity and placement
    // settled.
    for (Component* c : created) _pendingCreation.emplace_back(c);
    return ref;
}

} // namespace Engine
