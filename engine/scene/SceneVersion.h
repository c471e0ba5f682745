#pragma once
// Counters that tell caches over the scene tree when they are out of date. `structure` moves with
// anything that changes which nodes and components take part in a walk or in what order (nodes
// added, removed, moved or reordered; activity; components added or destroyed; graphics, canvases,
// canvas groups and scroll rects enabled or disabled) and with the switches raycasts read (raycast
// targets, canvas groups, canvas sorting and modes). `transforms` moves whenever a rect transform's
// world placement goes out of date. Main thread only, like the scene.

#include <cstdint>

namespace Engine {

class SceneVersion {
public:
    static std::uint64_t structure() { return _structure; }
    static std::uint64_t transforms() { return _transforms; }
    static void StructureChanged() { ++_structure; }
    static void TransformsChanged() { ++_transforms; }

private:
    static inline std::uint64_t _structure = 1;
    static inline std::uint64_t _transforms = 1;
};

} // namespace Engine
