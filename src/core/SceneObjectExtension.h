#pragma once
// Scene object shortcuts: clones placed under a parent, layers of a subtree, the destroyed test.

#include "core/TransformExtensions.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace Quor {

struct SceneObjectExtension {
    SceneObjectExtension() = delete;

    static Engine::Node& Clone(const Engine::Node& source, Engine::Node* parent = nullptr,
                               bool isDefaultTransform = true) {
        Engine::Node& copy = source.scene().Instantiate(source, parent, true);
        if (isDefaultTransform) TransformExtensions::SetDefault(copy.rectTransform());
        return copy;
    }
    template <class T>
    static T* Clone(const T& source, Engine::Node* parent = nullptr, bool isDefaultTransform = true) {
        const Engine::Node& node = source.node();
        Engine::Node& copy = Clone(node, parent, isDefaultTransform);
        return copy.GetComponent<T>();
    }
    static Engine::Node& Clone(const Engine::Node& source, Engine::Node* parent, Engine::Vector3 worldPosition) {
        Engine::Node& copy = source.scene().Instantiate(source, parent, true);
        copy.rectTransform().localScale({1, 1, 1});
        copy.rectTransform().localRotation(Engine::Quaternion::identity());
        copy.rectTransform().position(worldPosition);
        return copy;
    }
    template <class T>
    static void RemoveComponent(Engine::Node& self) {
        if (T* c = self.GetComponent<T>()) Engine::Node::Destroy(*c);
    }
    static void SetLayerOnAll(Engine::Node& self, int layer) {
        self.Walk(
            [layer](Engine::Node& n) {
                n.layer(layer);
                return true;
            },
            true);
    }
    static bool IsDestroiedObject(const Engine::Handle<Engine::Node>& go) { return !go.get(); }
};

} // namespace Quor
