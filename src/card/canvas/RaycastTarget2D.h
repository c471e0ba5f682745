#pragma once
// RaycastTarget2D: an invisible UI target whose touch area is a 2D collider (a circle, a
// polygon) rather than its rectangle. It draws nothing (the renderer draws images, raw images
// and text only); without a collider it takes touches on its whole rectangle like any graphic.

#include "engine/scene/Collider2D.h"
#include "engine/scene/Graphic.h"

namespace Quor {

class RaycastTarget2D : public Engine::Graphic {
public:
    // Template setting; may be absent.
    Engine::Handle<Engine::Collider2D> _collider2D;

    bool IsRaycastLocationValid(Engine::Vector2 screen, const Engine::Camera* eventCamera) const override;

    void VisitReferences(Engine::ReferenceVisitor& v) override;
};

} // namespace Quor
