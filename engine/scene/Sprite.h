#pragma once
// Sprite: a rectangle of a texture with a pivot and nine-slice borders; FontAsset: a font face
// the text layout resolves by family or file, with its default material. Both plain data.

#include "engine/scene/Material.h"
#include "engine/scene/Math.h"
#include "engine/scene/Texture.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine {

struct FontAsset;

struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
};

class Sprite {
public:
    Sprite() = default;
    // The whole texture, pivot at the centre.
    explicit Sprite(std::shared_ptr<Texture2D> texture, std::string name = "");
    Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);

    std::string name;
    std::shared_ptr<Texture2D> texture;
    Rect rect;                 // in texture pixels, origin bottom-left
    Vector2 pivot{0.5f, 0.5f}; // normalised within rect
    float pixelsPerUnit = 100;
    SpriteBorder border;
};

// Metrics of a font face at a reference size, so that two faces compare in the 1/100-em units of
// line spacing.
struct FontFaceInfo {
    float pointSize = 100; // pixels
    float lineHeight = 0;  // ascent + descent at pointSize; 0 when no measurer is installed
};

using FontFaceMeasurer = std::function<FontFaceInfo(const FontAsset&)>;

struct FontAsset {
    std::string name;
    std::string family;   // fontconfig family name, when the face is a system font
    std::string filePath; // font file, when it ships with the app
    std::shared_ptr<Material> material;

    // Measured on first use through the text module's measurer (SceneHooks.measureFace).
    FontFaceInfo faceInfo() const;

private:
    mutable std::optional<FontFaceInfo> _faceInfo;
};

} // namespace Engine
