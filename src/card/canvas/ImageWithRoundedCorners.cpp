/*
 * Keeps the plate's material in step with its radius, face sprite and rect; a new face or a resize
 * ends in SetMaterial, which rewrites size and tiling.
 */
#include "card/canvas/ImageWithRoundedCorners.h"

#include "engine/scene/RectTransform.h"

namespace Quor {

Engine::Material& ImageWithRoundedCorners::OwnMaterial() {
    if (!_material)
        _material = std::make_shared<Engine::Material>("RoundedCorners", "UI/RoundedCorners");
    else if (!_material->isInstance())
        _material = _material->Instance();
    return *_material;
}

void ImageWithRoundedCorners::SetRadius(float radius) { OwnMaterial().SetFloat(Radius, radius); }

// Does not go through OwnMaterial, so asking for the radius creates no material.
float ImageWithRoundedCorners::GetRadius() const { return _material ? _material->GetFloat(Radius, 0) : 0; }

void ImageWithRoundedCorners::facesprite(std::shared_ptr<Engine::Sprite> sprite) {
    _facesprite = std::move(sprite);
    OwnMaterial().SetTexture(MainTex, _facesprite ? _facesprite->texture : nullptr);
    // A fresh copy, so that a material shared before the change keeps its texture.
    _material = std::make_shared<Engine::Material>(*_material);
    SetMaterial();
}

void ImageWithRoundedCorners::SetMaterial() {
    Engine::Material& m = OwnMaterial();
    const Engine::Rect r = rectTransform().rect();
    m.SetFloat(Width, r.width);
    m.SetFloat(Height, r.height);
    // The check prevents a division by zero; without a usable sprite the last tiling stays. A 200
    // x 100 plate with a 50 x 50 sprite gets 4 x 2 tiles.
    if (_facesprite && _facesprite->rect.width > 0 && _facesprite->rect.height > 0) {
        _tile = {r.width / _facesprite->rect.width, r.height / _facesprite->rect.height};
        m.SetFloat(ScaleX, _tile.x);
        m.SetFloat(ScaleY, _tile.y);
    }
}

void ImageWithRoundedCorners::OnRectTransformDimensionsChange() {
    Engine::Image::OnRectTransformDimensionsChange();
    SetMaterial();
}

} // namespace Quor
