#pragma once
// Camera: an orthographic view of the scene. The view is centred on the camera's position, looks
// along its local +z, and spans orthographicSize world units from the centre to the top edge.
// Screen points are pixels with the origin at the bottom left. The harness's main camera sits at
// the screen centre with orthographicSize = half the screen height, so world units are pixels.

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Texture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Engine {

struct Ray {
    Vector3 origin;
    Vector3 direction;
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera final : public Component {
public:
    // The first enabled camera tagged "MainCamera" in the current scene, else null.
    static Camera* main();

    const std::string& tag() const { return _tag; }
    void tag(std::string value) { _tag = std::move(value); }
    float orthographicSize() const { return _orthographicSize; }
    void orthographicSize(float v) { _orthographicSize = v; }
    float depth() const { return _depth; }
    void depth(float v) { _depth = v; }
    Color backgroundColor() const { return _backgroundColor; }
    void backgroundColor(Color c) { _backgroundColor = c; }
    // Bit n set: nodes on layer n are drawn. All layers by default.
    std::uint32_t cullingMask() const { return _cullingMask; }
    void cullingMask(std::uint32_t mask) { _cullingMask = mask; }
    // Renders into this texture instead of the screen (screenshots, captures). Rendering into a
    // texture is a capture: nodes marked as decorations are left out.
    std::shared_ptr<Texture2D> targetTexture() const { return _targetTexture; }
    void targetTexture(std::shared_ptr<Texture2D> t) { _targetTexture = std::move(t); }

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // z of the result is the distance along the view direction.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // screen.z is the distance along the view direction.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Ray ScreenPointToRay(Vector2 screen) const;

    // Draws the scene into targetTexture (or the screen image) through SceneHooks.renderCamera.
    void Render();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    std::string _tag = "Untagged";
    float _orthographicSize = 540;
    float _depth = 0;
    Color _backgroundColor = Color::black();
    std::uint32_t _cullingMask = ~0u;
    std::shared_ptr<Texture2D> _targetTexture;
};

} // namespace Engine
