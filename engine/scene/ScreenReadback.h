#pragma once
// ScreenReadback: reads a block of the screen as it was drawn. Call it at the end of a frame
// (WaitForEndOfFrame) to see the frame fully drawn. The render module installs the reader in
// SceneHooks (a render of the screen, which is what the window shows); without one, reads answer
// null.

#include "engine/scene/Texture.h"

#include <functional>
#include <memory>

namespace Engine {

class ScreenReadback {
public:
    // Screen pixels, origin bottom-left; texture pixel (i, j) is screen pixel (x + i, y + j).
    using Reader = std::function<std::shared_ptr<Texture2D>(int x, int y, int width, int height)>;
    // A width×height texture of the screen at (x, y); null without a reader or for an empty
    // block. Parts of the block off the screen read transparent black.
    static std::shared_ptr<Texture2D> ReadPixels(int x, int y, int width, int height);
};

} // namespace Engine
