#pragma once
// MoveObjectWith2Touch: moves a rectangle (the live card) with a two-finger drag, axis by axis
// only as far as it keeps overlapping the screen: sideways within the screen narrowed by 10 at
// the sides, up and down within the screen narrowed by 10 at top and bottom.

#include "core/BaseScriptUpdate.h"
#include "engine/scene/RectTransform.h"

class MoveObjectWith2Touch : public BaseScriptUpdate {
public:
    static constexpr Engine::Vector2 HorizontalPadding{-10, 500};
    static constexpr Engine::Vector2 VerticalPadding{500, -10};

    Engine::RectTransform* overlapCheckRecttransform();
    void overlapCheckRecttransform(Engine::RectTransform* rect) { _overlapCheckRecttransform = rect; }

    void GroupUpdate() override;
    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    bool PointerOnPlane(Engine::Vector3& world) const;

    bool _dragging = false;
    Engine::Vector3 _mouseOffset;
    Engine::Handle<Engine::RectTransform> _overlapCheckRecttransform;
};
