#pragma once
// Automatic layout: LayoutElement (explicit min/preferred/flexible sizes), horizontal and
// vertical layout groups that place (and optionally size) their children, and ContentSizeFitter
// that sizes its rect to its min or preferred size. Layout runs after the late update of every
// frame and on demand (LayoutRebuilder::ForceRebuildLayoutImmediate). Preferred size of a rect:
// its enabled LayoutElement's when set (≥ 0), else its layout group's, else its text label's,
// else its image's sprite size; otherwise 0.

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace Engine {

class RectTransform;

class LayoutElement final : public Component {
public:
    // -1 = not set.
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    bool ignoreLayout = false;
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    // Axis 0 = horizontal, 1 = vertical.
    float PreferredSize(int axis) const;
    float MinSize(int axis) const;
    void Arrange();

protected:
    explicit LayoutGroup(int mainAxis) : _mainAxis(mainAxis) {}
    void OnEnabled() override;
    void OnDisabled() override;

private:
    float Size(int axis, bool preferred) const;
    int _mainAxis;
};

class HorizontalLayoutGroup final : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(0) {}
};

class VerticalLayoutGroup final : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(1) {}
};

class ContentSizeFitter final : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Apply();

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

class LayoutUtility {
public:
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
    static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
};

class LayoutRebuilder {
public:
    // Lays out the subtree at once: fitters bottom-up, groups top-down, fitters again.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    // Every enabled layout group and fitter of the current scene (end of each frame).
    static void RebuildAll();
};

} // namespace Engine
