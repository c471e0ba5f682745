#pragma once
// Built-in templates: builder functions registered by class name that build a node tree.
// Instantiate builds the tree inside a creation batch, so every component's OnCreate runs after
// the builder has set all template fields. InstantiateAsync builds in the next frame's
// first-frame phase and then calls back.

#include "engine/scene/Node.h"

#include <functional>
#include <string>

namespace Engine {

// Fills root (already named after the template) with the template's nodes and components.
using TemplateBuilder = std::function<void(Node& root)>;

class TemplateRegistry {
public:
    static void Register(std::string className, TemplateBuilder builder);
    static bool Has(const std::string& className);
    // The new tree's root under parent (top level when null); null for an unknown name.
    static Node* Instantiate(const std::string& className, Node* parent = nullptr);
    // Built next frame; done gets the root, or null for an unknown name or a parent gone meanwhile.
    static void InstantiateAsync(std::string className, Handle<Node> parent, std::function<void(Node*)> done);
    static void InstantiateAsync(std::string className, std::function<void(Node*)> done) {
        InstantiateAsync(std::move(className), Handle<Node>{}, std::move(done));
    }
    // Runs the asynchronous requests made before this frame (the first-frame phase calls it).
    static void RunPending();
    static void Clear();
    // Drops the asynchronous requests not yet run (between tests).
    static void ClearPending();
};

} // namespace Engine
