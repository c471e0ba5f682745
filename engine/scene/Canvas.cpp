/*
 * Fits root canvases to the screen or to a camera's view, finds the canvas or camera that governs
 * a nested canvas, and combines group settings up the tree. Layout runs when a root canvas is
 * enabled, when its mode or camera changes, or when ForceUpdateCanvases() walks the scene. The
 * setters of CanvasScaler and planeDistance() only store their value, which shows at the next
 * layout.
 */
#include "engine/scene/Canvas.h"

#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"

#include <cmath>

namespace Engine {

void Canvas::renderMode(RenderMode m) {
    _renderMode = m;
    SceneVersion::StructureChanged();
    if (isRootCanvas()) UpdateRootLayout();
}

void Canvas::worldCamera(Handle<Camera> c) {
    _worldCamera = c;
    SceneVersion::StructureChanged();
    if (isRootCanvas()) UpdateRootLayout();
}

bool Canvas::isRootCanvas() const {
    const Node* p = node().parent();
    return !p || !p->GetComponentInParent<Canvas>(true);
}

Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    for (Node* p = node().parent(); p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>()) root = c;
    return *root;
}

int Canvas::effectiveSortingOrder() const {
    if (_overrideSorting || isRootCanvas()) return _sortingOrder;
    // Not being a root means a canvas exists above, so the result needs no null check. The
    // recursion ends at the first overriding canvas or at the root: order 9 without override under
    // a root of order 5 gives 5.
    return node().parent()->GetComponentInParent<Canvas>(true)->effectiveSortingOrder();
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = this;
    // The loop runs to the top without a break, so the last canvas found, the outermost, decides
    // mode and camera.
    for (Node* p = node().parent(); p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>()) root = c;
    if (root->_renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (Camera* c = root->_worldCamera.get()) return c;
    // Camera mode without a camera answers null like an overlay, which matches how
    // UpdateRootLayout() places it.
    return root->_renderMode == RenderMode::WorldSpace ? Camera::main() : nullptr;
}

void Canvas::OnEnabled() {
    Component::OnEnabled();
    if (isRootCanvas()) UpdateRootLayout();
}

void Canvas::UpdateRootLayout() {
    if (_renderMode == RenderMode::WorldSpace || !isRootCanvas()) return;
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    auto* scaler = GetComponent<CanvasScaler>();
    _scaleFactor = scaler ? scaler->ComputeScaleFactor(screen) : 1.0f;
    // ConstantPixelSize hands back its stored factor unchecked, and the size below is divided by
    // it.
    if (_scaleFactor <= 0) _scaleFactor = 1;
    RectTransform& rt = rectTransform();
    // Equal anchors make sizeDelta the full size. A 1280x720 screen with a 1920x1080 reference has
    // factor 0.667, so the rect is 1920x1080 units, scaled by 0.667 back to the screen.
    rt.anchorMin({0, 0});
    rt.anchorMax({0, 0});
    rt.pivot({0.5f, 0.5f});
    rt.sizeDelta(screen / _scaleFactor);
    Camera* camera = _renderMode == RenderMode::ScreenSpaceCamera ? _worldCamera.get() : nullptr;
    if (!camera) {
        rt.localRotation(Quaternion::identity());
        rt.localPosition({screen.x / 2, screen.y / 2, 0});
        rt.localScale({_scaleFactor, _scaleFactor, 1});
        return;
    }
    // Fill the camera's view at planeDistance in front of it.
    const RectTransform& ct = camera->rectTransform();
    // The view is 2 * orthographicSize world units high: size 5 over 1000 pixels gives 0.01 units
    // per pixel.
    const float worldPerPixel = camera->pixelHeight() > 0 ? 2 * camera->orthographicSize() / camera->pixelHeight() : 1;
    const float s = _scaleFactor * worldPerPixel;
    rt.localRotation(ct.rotation());
    rt.localPosition(ct.position() + ct.rotation() * Vector3{0, 0, _planeDistance});
    rt.localScale({s, s, s});
}

void Canvas::ForceUpdateCanvases() {
    Scene* scene = Scene::TryCurrent();
    if (!scene) return;
    // Root canvases can sit below plain nodes (screens under their manager's node); the walk
    // stops at the first canvas of each branch, whose nested canvases follow it.
    for (const auto& root : scene->roots())
        root->Walk(
            [](Node& n) {
                auto* c = n.GetComponent<Canvas>();
                if (!c) return true;
                // A disabled canvas is not laid out but still ends its branch.
                if (c->isActiveAndEnabled()) c->UpdateRootLayout();
                return false;
            },
            false);
}

void Canvas::VisitReferences(ReferenceVisitor& v) { v(_worldCamera); }

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    if (_uiScaleMode == ScaleMode::ConstantPixelSize) return _scaleFactor;
    // The ratios and logarithms below need positive sizes.
    if (_referenceResolution.x <= 0 || _referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    const float sx = screen.x / _referenceResolution.x, sy = screen.y / _referenceResolution.y;
    switch (_screenMatchMode) {
    // The smaller ratio keeps the whole reference area visible. A 1280x1024 screen against
    // 1920x1080 has ratios 0.667 and 0.948: Expand gives a canvas of 1920x1536 units, Shrink one
    // of 1350x1080.
    case ScreenMatchMode::Expand: return std::min(sx, sy);
    case ScreenMatchMode::Shrink: return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight:
        // Blending logarithms treats doubling and halving alike: ratios 2 and 0.5 with match 0.5
        // give 1, where a plain average would give 1.25.
        return std::pow(2.0f, std::log2(sx) * (1 - _match) + std::log2(sy) * _match);
    }
    return 1;
}

float CanvasGroup::GroupAlpha(const Node& node) {
    float alpha = 1;
    for (const Node* n = &node; n; n = n->parent())
        for (CanvasGroup* g : n->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            // The group's own alpha counts before the stop below, so 0.5 under 0.5 gives 0.25, or
            // 0.5 if the lower group ignores its parents.
            alpha *= g->_alpha;
            if (g->_ignoreParentGroups) return alpha;
        }
    return alpha;
}

bool CanvasGroup::BlocksRaycasts(const Node& node) {
    for (const Node* n = &node; n; n = n->parent())
        for (CanvasGroup* g : n->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            // Tested before the ignore flag, so a group that is switched off wins even when it
            // ignores its parents.
            if (!g->_blocksRaycasts) return false;
            if (g->_ignoreParentGroups) return true;
        }
    return true;
}

bool CanvasGroup::Interactable(const Node& node) {
    for (const Node* n = &node; n; n = n->parent())
        for (CanvasGroup* g : n->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->_interactable) return false;
            if (g->_ignoreParentGroups) return true;
        }
    return true;
}

} // namespace Engine
