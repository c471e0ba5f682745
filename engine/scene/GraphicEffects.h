#pragma once
// Mesh effects on the graphic of the same node, drawn by the renderer: a colour/blur effect or a
// dissolve, a four-colour gradient, an outline and a shadow. The graphic's colour, its effects
// and its gradient make one picture; outline and shadow copies of that picture's alpha shape
// lie beneath it. Distances are in the node's units with y up. Factors are clamped to 0..1.

#include "engine/scene/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace Engine {

enum class EffectMode { None, Grayscale, Sepia, Negative, Pixel };
enum class BlurMode { None, Fast, Medium, Detail };
// Stored in records: the numbers bind.
enum class ColorMode { Multiply = 0, Fill = 1, Add = 2, Subtract = 3 };
enum class OutlineStyle { None, Outline, Outline8 };
enum class ShadowStyle { None, Shadow, Outline, Outline8, Shadow3 };

// The common base the renderer looks for; no behaviour of its own.
class GraphicEffectBase : public Component {};

// Grayscale lerp(rgb, luma, f); sepia lerp(rgb, luma x (1.07, 0.74, 0.43), f); negative
// lerp(rgb, 1 - rgb, f); pixelate samples block centres, max(2, (1 - 0.95 f) x texture size)
// blocks per axis; blur is Gaussian with a radius growing with its factor. Then the colour:
// Multiply lerp(rgb, rgb x c, k), Fill lerp(rgb, c, k), Add rgb + c x k, Subtract rgb - c x k.
class GraphicEffect final : public GraphicEffectBase {
public:
    EffectMode effectMode() const { return _effectMode; }
    void effectMode(EffectMode m) { _effectMode = m; }
    float effectFactor() const { return _effectFactor; }
    void effectFactor(float f) { _effectFactor = Clamp01(f); }
    BlurMode blurMode() const { return _blurMode; }
    void blurMode(BlurMode m) { _blurMode = m; }
    float blurFactor() const { return _blurFactor; }
    void blurFactor(float f) { _blurFactor = Clamp01(f); }
    ColorMode colorMode() const { return _colorMode; }
    void colorMode(ColorMode m) { _colorMode = m; }
    // Its alpha is ignored; colorFactor is the strength.
    Color effectColor() const { return _effectColor; }
    void effectColor(Color c) { _effectColor = c; }
    float colorFactor() const { return _colorFactor; }
    void colorFactor(float f) { _colorFactor = Clamp01(f); }

private:
    EffectMode _effectMode = EffectMode::None;
    float _effectFactor = 1;
    BlurMode _blurMode = BlurMode::None;
    float _blurFactor = 1;
    ColorMode _colorMode = ColorMode::Multiply;
    Color _effectColor = Color::white();
    float _colorFactor = 1;
};

// Dissolves the picture along a fixed seeded noise; the edge of what is left takes the edge
// colour by the colour mode. 0 dissolves nothing, 1 everything.
class GraphicDissolve final : public GraphicEffectBase {
public:
    float effectFactor() const { return _effectFactor; }
    void effectFactor(float f) { _effectFactor = Clamp01(f); }
    Color color() const { return _color; }
    void color(Color c) { _color = c; }
    ColorMode colorMode() const { return _colorMode; }
    void colorMode(ColorMode m) { _colorMode = m; }

private:
    float _effectFactor = 0;
    Color _color = Color::white();
    ColorMode _colorMode = ColorMode::Multiply;
};

// Four corners blended bilinearly over the rect, turned by rotation (degrees, counter-clockwise)
// about its centre, the offset added to the normalised coordinates; multiplies the graphic's
// colour. Off while the component is disabled.
class GraphicGradient final : public GraphicEffectBase {
public:
    Color color1() const { return _color1; } // bottom left
    void color1(Color c) { _color1 = c; }
    Color color2() const { return _color2; } // bottom right
    void color2(Color c) { _color2 = c; }
    Color color3() const { return _color3; } // top left
    void color3(Color c) { _color3 = c; }
    Color color4() const { return _color4; } // top right
    void color4(Color c) { _color4 = c; }
    float rotation() const { return _rotation; }
    void rotation(float degrees) { _rotation = degrees; }
    Vector2 offset() const { return _offset; }
    void offset(Vector2 o) { _offset = o; }

private:
    Color _color1 = Color::white(), _color2 = Color::white(), _color3 = Color::white(), _color4 = Color::white();
    float _rotation = 0;
    Vector2 _offset;
};

// Outline: four diagonal copies at (+-x, +-y); Outline8 adds (+-x, 0) and (0, +-y).
class GraphicOutline final : public GraphicEffectBase {
public:
    OutlineStyle style() const { return _style; }
    void style(OutlineStyle s) { _style = s; }
    Vector2 effectDistance() const { return _distance; }
    void effectDistance(Vector2 d) { _distance = d; }
    Color effectColor() const { return _color; }
    void effectColor(Color c) { _color = c; }

private:
    OutlineStyle _style = OutlineStyle::None;
    Vector2 _distance{1, -1};
    Color _color = Color::black();
};

// Shadow: one copy at (x, y); Outline and Outline8 as GraphicOutline; Shadow3: copies at (x, y),
// (x, 0) and (0, y).
class GraphicShadow final : public GraphicEffectBase {
public:
    ShadowStyle style() const { return _style; }
    void style(ShadowStyle s) { _style = s; }
    Vector2 effectDistance() const { return _distance; }
    void effectDistance(Vector2 d) { _distance = d; }
    Color effectColor() const { return _color; }
    void effectColor(Color c) { _color = c; }

private:
    ShadowStyle _style = ShadowStyle::None;
    Vector2 _distance{1, -1};
    Color _color{0, 0, 0, 0.5f};
};

} // namespace Engine
