#pragma once
// CanvasObjectTemplate: the parts every canvas object's template shares, so that each kind adds
// only its own: the object's rectangle, the content root with its canvas group (flips, content
// scale and raycast blocking act on it) and an invisible touch area, the focus frame, the plate
// of the kinds that have one (RoundCornerBgObjectBase), the knobs, the drag component and the box collider that the
// range selection touches.

#include "card/canvas/ObjectBase.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <type_traits>

namespace Quor {

class CanvasObjectTemplate {
public:
    struct Options {
        Engine::Vector2 size{200, 100};
        bool withRotateKnob = true;
        bool resizeFree = false;
        bool draggable = true;
    };

    // Builds the shared parts on root with the kind's component, and returns it.
    template <class Kind>
    static Kind& Build(Engine::Node& root, const Options& options = {}) {
        static_assert(std::is_base_of_v<ObjectBase, Kind>, "canvas objects derive from ObjectBase");
        Engine::Scene::CreationBatch batch(root.scene());
        Kind& object = root.AddComponent<Kind>();
        BuildParts(object, options);
        return object;
    }

private:
    static void BuildParts(ObjectBase& object, const Options& options);
};

} // namespace Quor
