#pragma once
// Canvas: the root of a drawn UI tree, with its render mode and sorting order; CanvasScaler: the
// factor between screen pixels and canvas units; CanvasGroup: alpha and input switches for a
// subtree. A root canvas's rect is the screen in canvas units (screen size / scale factor).

#include "engine/scene/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/SceneVersion.h"

namespace Engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas final : public Component {
public:
    Canvas() { _engineKind = EngineKind::Canvas; }
    Canvas(const Canvas&) = default;
    RenderMode renderMode() const { return _renderMode; }
    void renderMode(RenderMode m);
    Handle<Camera> worldCamera() const { return _worldCamera; }
    void worldCamera(Handle<Camera> c);
    float planeDistance() const { return _planeDistance; }
    void planeDistance(float d) { _planeDistance = d; }

    // The order set on this canvas.
    int sortingOrder() const { return _sortingOrder; }
    void sortingOrder(int order) {
        _sortingOrder = order;
        SceneVersion::StructureChanged();
    }
    // A nested canvas sorts by its own order only when overriding.
    bool overrideSorting() const { return _overrideSorting; }
    void overrideSorting(bool v) {
        _overrideSorting = v;
        SceneVersion::StructureChanged();
    }
    // The order this canvas is drawn with: its own for roots and overriding canvases, else the
    // order of the canvas above.
    int effectiveSortingOrder() const;

    bool isRootCanvas() const;
    Canvas& rootCanvas();
    float scaleFactor() const { return _scaleFactor; }
    // The camera events and screen mapping use: worldCamera for camera and world modes, none
    // for overlays.
    Camera* eventCamera() const;

    // Lays out this root canvas for the current screen.
    void UpdateRootLayout();
    // Lays out every root canvas of the current scene.
    static void ForceUpdateCanvases();

    void VisitReferences(ReferenceVisitor& v) override;

protected:
    void OnEnabled() override;

private:
    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    Handle<Camera> _worldCamera;
    float _planeDistance = 100;
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    float _scaleFactor = 1;
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler final : public Component {
public:
    ScaleMode uiScaleMode() const { return _uiScaleMode; }
    void uiScaleMode(ScaleMode m) { _uiScaleMode = m; }
    Vector2 referenceResolution() const { return _referenceResolution; }
    void referenceResolution(Vector2 r) { _referenceResolution = r; }
    ScreenMatchMode screenMatchMode() const { return _screenMatchMode; }
    void screenMatchMode(ScreenMatchMode m) { _screenMatchMode = m; }
    float matchWidthOrHeight() const { return _match; }
    void matchWidthOrHeight(float v) { _match = Clamp01(v); }
    float scaleFactor() const { return _scaleFactor; }
    void scaleFactor(float v) { _scaleFactor = v; }

    // Screen pixels per canvas unit for a screen of this size.
    float ComputeScaleFactor(Vector2 screen) const;

private:
    ScaleMode _uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 _referenceResolution{1920, 1080};
    ScreenMatchMode _screenMatchMode = ScreenMatchMode::Expand;
    float _match = 0;
    float _scaleFactor = 1;
};

class CanvasGroup final : public Component {
public:
    CanvasGroup() { _engineKind = EngineKind::CanvasGroup; }
    CanvasGroup(const CanvasGroup&) = default;
    float alpha() const { return _alpha; }
    void alpha(float v) { _alpha = Clamp01(v); }
    bool interactable() const { return _interactable; }
    void interactable(bool v) { _interactable = v; }
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void blocksRaycasts(bool v) {
        _blocksRaycasts = v;
        SceneVersion::StructureChanged();
    }
    bool ignoreParentGroups() const { return _ignoreParentGroups; }
    void ignoreParentGroups(bool v) {
        _ignoreParentGroups = v;
        SceneVersion::StructureChanged();
    }

    // Product of the enabled groups' alphas from node upwards (stopping after a group that
    // ignores its parents).
    static float GroupAlpha(const Node& node);
    // False when an enabled group on the way up blocks raycasts off.
    static bool BlocksRaycasts(const Node& node);
    static bool Interactable(const Node& node);

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

} // namespace Engine
