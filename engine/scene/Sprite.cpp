#include "engine/scene/Sprite.h"

namespace Engine {

Sprite::Sprite(std::shared_ptr<Texture2D> tex, std::string spriteName)
    : name(std::move(spriteName)), texture(std::move(tex)) {
    if (texture) rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
}

Sprite::Sprite(std::shared_ptr<Texture2D> tex, Rect r, Vector2 p, float ppu)
    : texture(std::move(tex)), rect(r), pivot(p), pixelsPerUnit(ppu) {}

namespace {
FontFaceMeasurer& FaceMeasurer() {
    static FontFaceMeasurer measurer;
    return measurer;
}
} // namespace

void FontAsset::SetFaceMeasurer(FontFaceMeasurer measurer) { FaceMeasurer() = std::move(measurer); }

FontFaceInfo FontAsset::faceInfo() const {
    if (_faceInfo) return *_faceInfo;
    if (!FaceMeasurer()) return {};
    _faceInfo = FaceMeasurer()(*this);
    return *_faceInfo;
}

} // namespace Engine
