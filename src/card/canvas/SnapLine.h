#pragma once
// SnapLine: a thin guide line (a cross, a vertical or a horizontal line) shown at an edge, a
// corner or the centre of its parent rectangle, or at a given local position. The snapping
// guides show it while an object is dragged; the transform knobs use one as the rotation guide.

#include "core/BaseScript.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Math.h"
#include "engine/scene/Sprite.h"

#include <memory>

namespace Quor {

class SnapLine : public BaseScript {
public:
    enum class LineMode { Cross = 0, Vertical = 1, Horizontal = 2, None = 3 };
    enum class Anchor {
        LeftTop = 0,
        Top = 1,
        RightTop = 2,
        Left = 3,
        Center = 4,
        Right = 5,
        LeftBottom = 6,
        Bottom = 7,
        RightBottom = 8
    };

    // Template settings.
    Engine::Handle<Engine::Image> _virticalLine;
    Engine::Handle<Engine::Image> _horizontalLine;
    std::shared_ptr<Engine::Sprite> _centerSprite;
    std::shared_ptr<Engine::Sprite> _rotateSprite;

    // At an edge, a corner or the centre of the parent's rectangle.
    void View(Anchor pos, LineMode mode, bool isCenter);
    // At a local position; never a centre line.
    void View(Engine::Vector2 position, LineMode mode);
    // Sets the mode and the line images.
    void View(LineMode mode);
    void Hide();
    // One-way: the cross takes the rotate sprite from now on.
    void SetRoateMode() { _isRotateMode = true; }

    bool isEnable() const;
    LineMode lineMode() const { return _lineMode; }
    bool isRotateMode() const { return _isRotateMode; }

    void VisitReferences(Engine::ReferenceVisitor& v) override;

    // The guide-line template on root: two thin line images with their own canvases; hidden.
    static SnapLine& BuildTemplate(Engine::Node& root);

protected:
    void OnCreate() override;

private:
    LineMode _lineMode = LineMode::None;
    std::shared_ptr<Engine::Sprite> _defaultSprite;
    bool _isRotateMode = false;
    bool _isCenter = false;
};

} // namespace Quor
