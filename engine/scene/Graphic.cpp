/*
 * Computes a graphic's draw colour and content size, and fits its rect to that content on request.
 */
#include "engine/scene/Graphic.h"

#include "engine/scene/Canvas.h"
#include "engine/scene/RectTransform.h"

namespace Engine {

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(true); }

Color Graphic::EffectiveColor() const {
    Color c = _color * _rendererColor;
    c.a *= CanvasGroup::GroupAlpha(node());
    return c;
}

void Graphic::SetNativeSize() {
    const Vector2 size = nativeSize();
    if (size.x <= 0 || size.y <= 0) return;
    RectTransform& rt = rectTransform();
    // With both anchors on one point the rect no longer stretches with its parent, so sizeDelta is
    // the size itself.
    rt.anchorMax(rt.anchorMin());
    rt.sizeDelta(size);
}

Vector2 Image::nativeSize() const {
    if (!_sprite) return {};
    return _sprite->rect.size();
}

Vector2 RawImage::nativeSize() const {
    if (!_texture) return {};
    return {_texture->width() * _uvRect.width, _texture->height() * _uvRect.height};
}

} // namespace Engine
