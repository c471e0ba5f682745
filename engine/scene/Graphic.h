#pragma once
// The graphics model: what the renderer draws. Graphic carries the colour, the material, the
// raycast-target flag and a separate renderer overlay colour (multiplied in at draw time, used
// for tints that must not touch the graphic's own colour). Image draws a sprite (simple, sliced,
// tiled or filled), RawImage a texture.

#include "engine/scene/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Material.h"
#include "engine/scene/SceneVersion.h"
#include "engine/scene/Sprite.h"

#include <memory>

namespace Engine {

class Camera;
class Canvas;

class Graphic : public Component {
public:
    Graphic() { _engineKind = EngineKind::Graphic; }
    Color color() const { return _color; }
    void color(Color c) { _color = c; }
    Color rendererColor() const { return _rendererColor; }
    void rendererColor(Color c) { _rendererColor = c; }
    bool raycastTarget() const { return _raycastTarget; }
    void raycastTarget(bool value) {
        if (value != _raycastTarget) SceneVersion::StructureChanged();
        _raycastTarget = value;
    }

    // The material to draw with: the one set, or null for the default UI material.
    std::shared_ptr<Material> material() const { return _material; }
    void material(std::shared_ptr<Material> m) { _material = std::move(m); }

    // Nearest canvas on this node or above; null outside any canvas.
    Canvas* canvas() const;
    // Colour × renderer colour × the alpha of the canvas groups above.
    Color EffectiveColor() const;

    // A further hit test after the rectangle's, for graphics whose touch area is not their
    // rectangle (screen point, the canvas's event camera or none for overlays).
    virtual bool IsRaycastLocationValid(Vector2 /*screen*/, const Camera* /*eventCamera*/) const { return true; }

    // Size of the graphic's content in its own units (sprite or texture size); zero when none.
    virtual Vector2 nativeSize() const { return {}; }
    void SetNativeSize();

protected:
    Color _color = Color::white();
    Color _rendererColor = Color::white();
    bool _raycastTarget = true;
    std::shared_ptr<Material> _material;
};

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    std::shared_ptr<Sprite> sprite() const { return _sprite; }
    void sprite(std::shared_ptr<Sprite> s) { _sprite = std::move(s); }
    Type type() const { return _type; }
    void type(Type t) { _type = t; }
    FillMethod fillMethod() const { return _fillMethod; }
    void fillMethod(FillMethod m) { _fillMethod = m; }
    int fillOrigin() const { return _fillOrigin; }
    void fillOrigin(int o) { _fillOrigin = o; }
    bool fillClockwise() const { return _fillClockwise; }
    void fillClockwise(bool v) { _fillClockwise = v; }
    float fillAmount() const { return _fillAmount; }
    void fillAmount(float v) { _fillAmount = Clamp01(v); }
    bool preserveAspect() const { return _preserveAspect; }
    void preserveAspect(bool v) { _preserveAspect = v; }

    Vector2 nativeSize() const override;

private:
    std::shared_ptr<Sprite> _sprite;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    float _fillAmount = 1;
    bool _preserveAspect = false;
};

class RawImage : public Graphic {
public:
    std::shared_ptr<Texture2D> texture() const { return _texture; }
    void texture(std::shared_ptr<Texture2D> t) { _texture = std::move(t); }
    // Normalised part of the texture drawn.
    Rect uvRect() const { return _uvRect; }
    void uvRect(Rect r) { _uvRect = r; }

    Vector2 nativeSize() const override;

private:
    std::shared_ptr<Texture2D> _texture;
    Rect _uvRect{0, 0, 1, 1};
};

} // namespace Engine
