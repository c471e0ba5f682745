#pragma once
// What the renderer hands the text module for a label: its layout style (font, size, style bits,
// stored alignment flags, spacing, margins, auto-size) and, for rich text, the distance-field
// material roles read from the label's material and vertex gradient.

#include "engine/text/TextLayout.h"

#include <cairo.h>

#include <cstdint>

namespace Engine {
class TextLabel;
class RichText;
} // namespace Engine

namespace Engine::Render {

HorizontalAlignment HorizontalOf(int alignmentFlags);
VerticalAlignment VerticalOf(int alignmentFlags);
TextStyle StyleOf(const TextLabel& label);
// faceTexture: the material's face texture as a surface (or null), kept by the caller, with the
// texture's version.
TextMaterial MaterialOf(const RichText& label, cairo_surface_t* faceTexture, std::uint64_t faceTextureVersion);

} // namespace Engine::Render
