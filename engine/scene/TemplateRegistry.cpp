/*
 * Maps class names to builder functions and builds node trees from them, either at once or through
 * a queue that RunPending drains. The map and the queue are static, so they are shared by all
 * scenes and keep their contents until cleared.
 */
#include "engine/scene/TemplateRegistry.h"

#include "engine/scene/Scene.h"

#include <map>
#include <vector>

namespace Engine {

namespace {

struct Pending {
    std::string className;
    Handle<Node> parent;
    // Tells a request made without a parent, which builds at top level, from one whose parent has
    // since gone, which yields null.
    bool hadParent;
    std::function<void(Node*)> done;
};

// A function-local static is constructed on first call, so templates can be registered during
// static initialisation of other source files.
std::map<std::string, TemplateBuilder>& Builders() {
    static std::map<std::string, TemplateBuilder> builders;
    return builders;
}

std::vector<Pending>& Queue() {
    static std::vector<Pending> queue;
    return queue;
}

} // namespace

void TemplateRegistry::Register(std::string className, TemplateBuilder builder) {
    // Registering a name again replaces its builder.
    Builders()[std::move(className)] = std::move(builder);
}

bool TemplateRegistry::Has(const std::string& className) { return Builders().contains(className); }

Node* TemplateRegistry::Instantiate(const std::string& className, Node* parent) {
    auto it = Builders().find(className);
    if (it == Builders().end()) return nullptr;
    Scene& scene = parent ? parent->scene() : Scene::Current();
    Scene::CreationBatch batch(scene);
    Node& root = Node::Create(className, parent);
    it->second(root);
    return &root;
}

void TemplateRegistry::InstantiateAsync(std::string className, Handle<Node> parent, std::function<void(Node*)> done) {
    // Must be read before parent is moved into the queue.
    const bool hadParent = static_cast<bool>(parent.target());
    Queue().push_back({std::move(className), std::move(parent), hadParent, std::move(done)});
}

void TemplateRegistry::RunPending() {
    // Takes the whole batch out first: a callback may queue further requests without disturbing
    // this loop, and those wait for the next call.
    auto queue = std::move(Queue());
    Queue().clear();
    for (auto& p : queue) {
        Node* parent = p.parent.get();
        Node* root = (p.hadParent && !parent) ? nullptr : Instantiate(p.className, parent);
        if (p.done) p.done(root);
    }
}

void TemplateRegistry::ClearPending() { Queue().clear(); }

void TemplateRegistry::Clear() {
    Builders().clear();
    Queue().clear();
}

} // namespace Engine
