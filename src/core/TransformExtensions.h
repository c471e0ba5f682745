#pragma once
// Transform shortcuts.

#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"

#include <optional>

namespace Quor {

struct TransformExtensions {
    TransformExtensions() = delete;

    static void SetDefault(Engine::RectTransform& self) {
        self.localPosition({0, 0, 0});
        self.localRotation(Engine::Quaternion::identity());
        self.localScale({1, 1, 1});
    }
    static void SetLocalPosition(Engine::RectTransform& self, std::optional<float> x = {}, std::optional<float> y = {},
                                 std::optional<float> z = {}) {
        Engine::Vector3 p = self.localPosition();
        if (x) p.x = *x;
        if (y) p.y = *y;
        if (z) p.z = *z;
        self.localPosition(p);
    }
    // Gone, or never there: handles cannot raise the platform's missing-reference errors.
    template <class T>
    static bool IsDestroiedObject(const Engine::Handle<T>& self) {
        T* object = self.get();
        if (!object) return true;
        if constexpr (std::is_base_of_v<Engine::Component, T>) return object->node().destroyed();
        return false;
    }
};

} // namespace Quor
