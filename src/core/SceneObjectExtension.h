#pragma once
// Scene object shortcuts: clones placed under a parent, drag-and-drop on an image, layers of a
// subtree, the destroyed test.

#include "core/TransformExtensions.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <utility>

namespace Quor {

namespace CommonUI {
class DragAndDropUI; // the toolkit's drag-and-drop component (ui/DragAndDropUI.h)
}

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
    static Engine::Node& Clone(const Engine::Node& source, Engine::Node* parent, Engine::Vector3 worldPosition,
                               Engine::Quaternion rotation) {
        Engine::Node& copy = source.scene().Instantiate(source, parent, true);
        copy.rectTransform().position(worldPosition);
        copy.rectTransform().rotation(rotation);
        copy.rectTransform().localScale({1, 1, 1});
        return copy;
    }

    // The drag-and-drop component on the image (added when missing), with the image as its
    // placeholder, the begin and end callbacks and a drop event for dropArea; returns the image.
    // A template over the component so that this layer names it without including it: callers
    // include ui/DragAndDropUI.h.
    template <class DragAndDrop = CommonUI::DragAndDropUI>
    static Engine::Image& AddDragAbleEvent(Engine::Image& self, Engine::RectTransform& dropArea,
                                           typename DragAndDrop::PlaceHolderCallback onBeginDrag = {},
                                           typename DragAndDrop::PlaceHolderCallback onEndDrag = {},
                                           typename DragAndDrop::SimpleDropCallback onDropOnArea = {}) {
        auto& dragAndDrop = self.node().template GetOrAddComponent<DragAndDrop>();
        dragAndDrop.SetPlaceHolder(self)
            .SetBeginDrag(std::move(onBeginDrag))
            .SetEndDrag(std::move(onEndDrag))
            .AddDragDropEvent(dropArea, std::move(onDropOnArea));
        return self;
    }
    // Removes every drop event of the image's drag-and-drop component and destroys it at once.
    template <class DragAndDrop = CommonUI::DragAndDropUI>
    static void RemoveAllDragAbleEvent(Engine::Image& self) {
        if (auto* dragAndDrop = self.node().template GetComponent<DragAndDrop>()) {
            dragAndDrop->RemoveAllEvent();
            Engine::Node::DestroyImmediate(*dragAndDrop);
        }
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
