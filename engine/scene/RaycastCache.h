#pragma once
// The raycast targets of the current scene, topmost first, with their world placement and, for
// graphics flat on an overlay canvas, their bounding box on screen. The list is rebuilt only when
// the scene's structure changed (SceneVersion::structure) and its placements refreshed only for
// targets whose rect transform was recomputed, so a raycast into an unchanged tree tests a flat
// array of boxes and stops at the first hit. A target inside a scroll viewport is hit only
// within that viewport, as drawing clips it. Main thread only.

#include "engine/scene/Math.h"
#include "engine/scene/Object.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Camera;
class Canvas;
class Graphic;
class Node;
class RectTransform;
class Scene;

class RaycastCache {
public:
    struct Hit {
        Node* node = nullptr;
        Graphic* graphic = nullptr;
        int sortingOrder = 0;
        int depth = 0; // draw order, higher on top
        Vector3 worldPosition;
    };

    // A scroll viewport that clips the targets inside it; parent is the next one out (-1: none).
    struct Clip {
        const RectTransform* rect = nullptr;
        int parent = -1;
    };

    RaycastCache() = default;
    // A copy starts empty: it belongs to another object.
    RaycastCache(const RaycastCache&) {}
    RaycastCache& operator=(const RaycastCache&) {
        _scene = nullptr;
        return *this;
    }

    // Calls visit(hit) for each hit at the screen point, topmost first, until it returns false.
    template <class Visit>
    void ForEachHit(Scene& scene, Vector2 screen, Visit&& visit);

private:
    struct Target {
        Node* node = nullptr;
        Graphic* graphic = nullptr;
        const RectTransform* transform = nullptr;
        std::uint32_t canvas = 0; // index into _canvases: the outermost canvas above
        int sortingOrder = 0;
        int depth = 0;
        std::uint64_t stamp = 0; // of the world placement the box was made from
        bool flat = false;       // flat in the screen plane (else the box spans everything)
        int clip = -1;           // innermost scroll viewport around it, into _clips
    };
    struct Box {
        float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    };

    void Update(Scene& scene);
    void Rebuild(Scene& scene);
    void Place(Target& target, Box& box);
    bool Test(const Target& target, Vector2 screen, const Camera* camera, Vector3& worldPoint) const;
    // The graphic's own further test (Graphic::IsRaycastLocationValid).
    bool Accepts(const Target& target, Vector2 screen) const;

    Scene* _scene = nullptr;
    std::uint64_t _structure = 0;
    std::uint64_t _transforms = 0;
    std::vector<Target> _targets; // hit order: higher sorting order first, then later drawn first
    std::vector<Box> _boxes;      // parallel to _targets, kept apart so that a miss reads 16 bytes
    std::vector<Canvas*> _canvases;
    std::vector<Clip> _clips;
    std::vector<Camera*> _cameras; // per canvas, looked up at each raycast (cameras change freely)
    bool _anyCamera = false;
};

template <class Visit>
void RaycastCache::ForEachHit(Scene& scene, Vector2 screen, Visit&& visit) {
    Update(scene);
    for (std::size_t i = 0; i < _targets.size(); ++i) {
        const Box& b = _boxes[i];
        const bool outside = screen.x < b.xMin || screen.x > b.xMax || screen.y < b.yMin || screen.y > b.yMax;
        // Boxes hold for overlay canvases only; a canvas seen through a camera is tested in full.
        if (outside && (!_anyCamera || !_cameras[_targets[i].canvas])) continue;
        const Target& t = _targets[i];
        Vector3 worldPoint;
        if (!Test(t, screen, _cameras[t.canvas], worldPoint) || !Accepts(t, screen)) continue;
        if (!visit(Hit{t.node, t.graphic, t.sortingOrder, t.depth, worldPoint})) return;
    }
}

} // namespace Engine
