#pragma once
// A rectangle of whole pixels of a frame, origin top-left, y down.

namespace Engine::Render {

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

} // namespace Engine::Render
