#pragma once
// FreeTransformUI: the transform knobs of a canvas object (and of the range-selection rectangle
// and the photo crop frame). Four corner knobs resize the object with the opposite corner held;
// a rotate knob above the top edge turns it about its centre and snaps to multiples of 45
// degrees, showing a rotation guide while snapped. Modes: normal, resize-only, restricted (no
// rotate knob), copyright (no knobs ever), single-knob (range selection, mirrors past its
// anchor) and the edit lock (knobs greyed; a drag runs the toast action instead).

#include "core/BaseScript.h"
#include "engine/scene/Collider2D.h"
#include "engine/scene/EventSystem.h"
#include "engine/scene/Math.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "ui/CommonButton.h"

namespace Quor {

class SnapLine;

class FreeTransformUI : public BaseScript {
public:
    using Action = std::function<void()>;
    static constexpr int knobMaxCount = 4;

    // The drag handling both knob kinds share: touch-count changes move the pivot, a third
    // finger cancels, a second finger stops the moves of the gesture.
    class FreeTransformUIInnerBase : public BaseScript,
                                     public Engine::IBeginDragHandler,
                                     public Engine::IDragHandler,
                                     public Engine::IEndDragHandler {
    public:
        Engine::Handle<Engine::RectTransform> targetObject;

        void OnDrag(Engine::PointerEventData& e) override;
        void OnBeginDrag(Engine::PointerEventData& e) override;
        void OnEndDrag(Engine::PointerEventData& e) override;
        virtual void OnDoubleTapWithoutDragUi();
        virtual void ReInitInternal(Engine::PointerEventData&) {}
        virtual void DragInternal(Engine::PointerEventData&) {}
        virtual void EndDragInternal() {}

        // Replays the remembered event through the drag-moved handling.
        void ReDrag();
        // Ends this knob's drag as StopDrag does.
        void ForceEnd();
        bool isDragging() const { return _lastEvent.has_value(); }
        void VisitReferences(Engine::ReferenceVisitor& v) override;

    protected:
        void ReInitTouchState(Engine::PointerEventData& e);
        // The pivot under a screen point, limited to x <= 0.7 and y >= 0.3, object kept in place.
        void PivotToTouch(Engine::Vector2 screen);
        void LimitPivot();

        int _lastTapCount = -1;
        std::optional<Engine::PointerEventData> _lastEvent;
    };

    class FreeTransformUIResize : public FreeTransformUIInnerBase {
    public:
        static constexpr float maxSizeRatio = 3.0f;
        static constexpr float minSize = 30.0f;

        bool isResizeOnlyMode = false;
        Engine::Vector2 basePivot{0, 1};
        Engine::Vector2 pivot{0, 1};
        Engine::Handle<Engine::RectTransform> calKnob; // the measuring frame
        Action onShowLockToast;

        void ReInitInternal(Engine::PointerEventData& e) override;
        void DragInternal(Engine::PointerEventData& e) override;

        void SetScalingIndex(int index) { _scalingIndex = index; }
        int scalingIndex() const { return _scalingIndex; }
        void SetEditLock(bool lock) { _isResizeEditLock = lock; }
        void SetResizeFree(bool free) { _isResizeFree = free; }
        void SetPreserveAspect(bool preserve) { _isPreserveAspect = preserve; }
        void SetInversion(bool inversion) { _isInversion = inversion; }
        void SetMaterialTextureSize(Engine::Vector2 size) { _materialTextureSize = size; }
        void SetCollider(Engine::BoxCollider2D* collider) { _rectCollider = collider; }
        Engine::BoxCollider2D* rectCollider() const { return _rectCollider.get(); }

        void VisitReferences(Engine::ReferenceVisitor& v) override;

    private:
        Engine::Vector2 _initSizeDelta;
        Engine::Vector2 _initMousePosition;
        Engine::Handle<Engine::BoxCollider2D> _rectCollider;
        bool _isInversion = false;
        bool _isResizeFree = false;
        bool _isPreserveAspect = false;
        bool _isResizeEditLock = false;
        Engine::Vector2 _materialTextureSize{0, 0};
        int _scalingIndex = -1;
    };

    class FreeTransformUIRotateAndScale : public FreeTransformUIInnerBase {
    public:
        static constexpr float SnapStep = 45.0f;
        static constexpr float SnapRange = 5.0f;

        Engine::Handle<Engine::Node> snapLineObj;
        Engine::Handle<SnapLine> snapLine;
        Action onShowLockToast;

        void ReInitInternal(Engine::PointerEventData& e) override;
        void DragInternal(Engine::PointerEventData& e) override;
        void EndDragInternal() override;
        void SetEditLock(bool lock) { _isRotateEditLock = lock; }
        // The multiple of 45 degrees a z angle in [0, 360) snaps to, if any.
        static std::optional<float> SnapTarget(float z);

        void VisitReferences(Engine::ReferenceVisitor& v) override;

    private:
        bool PointerOnKnobPlane(const Engine::PointerEventData& e, Engine::Vector3& world) const;

        Engine::Vector3 _startDirectionVector;
        float _initDistance = 0;
        Engine::Vector2 _initSizeDelta;
        Engine::Quaternion _currentRotation;
        bool _isRotateEditLock = false;
    };

    // Template settings.
    Engine::Handle<CommonButton> _knob;
    Engine::Handle<CommonButton> _knobRotate; // may be absent
    Engine::Handle<Engine::Node> _snapLine;
    bool _resizeFree = false;

    // Written by the snapping guides.
    bool isAdsorb = false;
    float adsorbcoolTime = 0;

    bool isDragging() const;
    bool isRotateDragging() const;
    bool isResizeDragging() const { return IsResizeDrag(); }
    bool IsResizeDrag() const;
    bool isSingleToggle() const { return _isSingleToggle; }
    bool isCopyRightMode() const { return _isCopyRightMode; }
    bool isEditLock() const { return _isEditLock; }
    bool isTwitterMode() const { return _isTwitterMode; }

    FreeTransformUI& Show(bool disableRotate);
    void Hide();
    FreeTransformUI& NormalMode();
    FreeTransformUI& ResizeOnlyMode(float pivotX, float pivotY);
    void CopyRightMode() { _isCopyRightMode = true; }
    void TwitterMode() { _isTwitterMode = true; }
    void LockStateChange(bool isLock);
    void SetShowLockToastCallback(Action action) { _onShowLockToast = std::move(action); }
    void OnShowLockToast();
    void UsePreserveAspect(bool preserve);
    void SetDefaultMaterialSize(float w, float h);
    void SetCollider(float w, float h, Engine::BoxCollider2D* collider);
    void SetKnobSingleMode(bool single);
    int KnobCount() const;
    void OnDragSelectBegin(Engine::PointerEventData& e);
    void PivotToColliderUpdate(bool isLeftTop);
    void ReDrag();
    void StopDrag();
    // Bottom-left, top-left, top-right, bottom-right in the parent's coordinates.
    const std::array<Engine::Vector3, 4>& InverseCornerPoints();
    void SetScaleBaseOnParentScale(Engine::RectTransform* baseOn);
    void SetImageSizeBaseOnParentScale(Engine::Vector2 scale);
    void UpdateSortOrder();

    // The built parts.
    const std::vector<Engine::Handle<CommonButton>>& knobButtons() const { return _knobButtons; }
    const std::vector<Engine::Handle<FreeTransformUIResize>>& resizers() const { return _resizers; }
    CommonButton* knobRotateButton() const { return _knobRotateButton.get(); }
    FreeTransformUIRotateAndScale* rotateScale() const { return _rotateScale.get(); }
    SnapLine* snap() const;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

    // Adds the knobs to an object's template: hidden corner-knob, rotate-knob and guide
    // templates under the object, and the component wired to them (built on creation).
    static FreeTransformUI& BuildTemplate(Engine::Node& object, bool withRotateKnob = true);

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    void BuildKnobs();
    void WireToasts();
    void EnableKnob(CommonButton& knob, bool enable);

    std::vector<Engine::Handle<CommonButton>> _knobButtons;
    std::vector<Engine::Handle<FreeTransformUIResize>> _resizers;
    std::array<Engine::Vector3, 4> _cornerLocalPos{};
    Engine::Handle<CommonButton> _knobRotateButton;
    Engine::Handle<Engine::Node> _snap;
    Engine::Handle<FreeTransformUIRotateAndScale> _rotateScale;
    bool _isSingleToggle = false;
    bool _isCopyRightMode = false;
    bool _isEditLock = false;
    Action _onShowLockToast;
    bool _isTwitterMode = false;
};

} // namespace Quor
