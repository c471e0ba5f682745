/*
 * Tracks the enabled cameras and converts points between pixels and world space for an
 * orthographic view. Enabling and disabling a camera edits a shared list, which main() searches in
 * order of enabling. Both conversions take the view size from the target texture when one is set,
 * else from the screen. Drawing itself is left to an installed hook.
 */
#include "engine/scene/Camera.h"

#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHooks.h"
#include "engine/scene/Screen.h"

namespace Engine {

static std::vector<Handle<Camera>>& EnabledCameras() {
    static std::vector<Handle<Camera>> cameras;
    return cameras;
}

void Camera::OnEnabled() {
    Component::OnEnabled();
    EnabledCameras().emplace_back(this);
}

void Camera::OnDisabled() {
    Component::OnDisabled();
    std::erase_if(EnabledCameras(), [this](const Handle<Camera>& h) { return h.target() == this || !h; });
}

Camera* Camera::main() {
    auto& cameras = EnabledCameras();
    std::erase_if(cameras, [](const Handle<Camera>& h) { return !h; });
    // The tag is compared at each call, so retagging a camera needs no change to the list.
    for (auto& h : cameras)
        if (h->isActiveAndEnabled() && h->_tag == "MainCamera") return h.get();
    return nullptr;
}

int Camera::pixelWidth() const { return _targetTexture ? _targetTexture->width() : Screen::width(); }
int Camera::pixelHeight() const { return _targetTexture ? _targetTexture->height() : Screen::height(); }
float Camera::aspect() const {
    const int h = pixelHeight();
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const RectTransform& t = rectTransform();
    // Undoing the camera's rotation gives view axes; the scale of its node plays no part.
    const Vector3 local = t.rotation().Inverse() * (world - t.position());
    const float halfH = _orthographicSize, halfW = _orthographicSize * aspect();
    const float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
    // With size 540 on a 1920x1080 view halfW is 960, so local x 480 gives (0.5 + 1) * 0.5 * 1920
    // = 1440.
    return {(local.x / halfW + 1) * 0.5f * w, (local.y / halfH + 1) * 0.5f * h, local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const RectTransform& t = rectTransform();
    const float halfH = _orthographicSize, halfW = _orthographicSize * aspect();
    const float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
    const Vector3 local{(screen.x / w * 2 - 1) * halfW, (screen.y / h * 2 - 1) * halfH, screen.z};
    return t.position() + t.rotation() * local;
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    // All rays of one camera are parallel; only the origin varies with the pixel.
    return {ScreenToWorldPoint({screen.x, screen.y, 0}), rectTransform().rotation() * Vector3{0, 0, 1}};
}

void Camera::Render() {
    if (const auto& render = SceneHooks::Installed().renderCamera) render(*this);
}

} // namespace Engine
