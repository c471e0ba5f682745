/*
 * Builds sprites from a whole texture or a part of one, and measures a font face on demand,
 * keeping the result.
 */
#include "engine/scene/Sprite.h"

#include "engine/scene/SceneHooks.h"

namespace Engine {

Sprite::Sprite(std::shared_ptr<Texture2D> tex, std::string spriteName)
    : name(std::move(spriteName)), texture(std::move(tex)) {
    if (texture) rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
}

Sprite::Sprite(std::shared_ptr<Texture2D> tex, Rect r, Vector2 p, float ppu)
    : texture(std::move(tex)), rect(r), pivot(p), pixelsPerUnit(ppu) {}

FontFaceInfo FontAsset::faceInfo() const {
    if (_faceInfo) return *_faceInfo;
    const FontFaceMeasurer& measure = SceneHooks::Installed().measureFace;
    // This empty result is not cached, so a measurer installed later still takes effect.
    if (!measure) return {};
    _faceInfo = measure(*this);
    return *_faceInfo;
}

} // namespace Engine
