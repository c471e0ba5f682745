#pragma once
// SceneHooks: what the scene module asks of the modules above it, the renderer and the text
// layout. It is one table installed by one call; the renderer's InstallSceneRendering fills every
// entry. An empty entry leaves the scene's fallback: cameras draw nothing, images do not decode,
// text measures zero and keeps its size, screen reads and screenshots answer null or false.
// Installed on the main thread before the first frame.

#include "engine/scene/Assets.h"
#include "engine/scene/Color.h"
#include "engine/scene/ScreenReadback.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Text.h"

#include <filesystem>
#include <functional>

namespace Engine {

class Camera;
class Scene;

struct SceneHooks {
    // Camera::Render: draws the scene into the camera's target texture.
    std::function<void(Camera& camera)> renderCamera;
    // Assets::LoadTexture: PNG or JPEG bytes to a texture; null for undecodable bytes.
    ImageDecoder decodeImage;
    // TextLabel::preferredWidth/preferredHeight and ForceMeshUpdate.
    TextMeasurer measureText;
    TextRebuilder rebuildText;
    // FontAsset::faceInfo.
    FontFaceMeasurer measureFace;
    // ScreenReadback::ReadPixels.
    ScreenReadback::Reader readScreen;
    // The headless harness's screenshot: the scene as the screen shows it, over an opaque
    // background, written as PNG; false when it failed.
    std::function<bool(Scene& scene, Color background, const std::filesystem::path& png)> writeScreenshot;

    static const SceneHooks& Installed();
    // Replaces the whole table.
    static void Install(SceneHooks hooks);
};

} // namespace Engine
