#pragma once
// ObjectBase: the base of every object on a card side (plates with text, images, materials,
// photos). It owns the object's identity, lock and master-data flags; its record (the base
// entries and the transform) and change detection; touch handling (focus on press, tap, double
// tap, long press, the focus bounce, and the pass-through rule that lets repeated taps at one
// spot reach the objects underneath); and the focus frame, knobs and drag component.
//
// The pass-through memory is process-wide and main-thread only: ResetAll and ResetRaycast clear it.

#include "card/records/NameCardObjectSerializeData.h"
#include "core/BaseScript.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Scheduler.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/EventSystem.h"
#include "engine/scene/Graphic.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quor::CommonUI {
class DragAbleUI;
}

namespace Quor {

class FreeTransformUI;

class ObjectBase : public BaseScript,
                   public Engine::IPointerDownHandler,
                   public Engine::IPointerClickHandler,
                   public Engine::IDragHandler,
                   public Engine::IPointerUpHandler {
public:
    using SerializeData = Model::Data::NameCardObjectSerializeData;
    using DataList = std::vector<SerializeData::Data>;

    // What the live card hears from its objects; the live card's component implements it.
    class ILiveCard {
    public:
        virtual ~ILiveCard() = default;
        virtual void OnObjectFocus(ObjectBase* object, bool fromCode) = 0;
        virtual void OnObjectClick(ObjectBase& object) = 0;
        virtual void OnObjectDoubleClick(ObjectBase& object) = 0;
        virtual void OnObjectLongPress(ObjectBase& object) = 0;
        // The card's rectangle, whose scale the knobs counter.
        virtual Engine::RectTransform* cardRect() = 0;
    };

    struct ObjectBaseKey {
        static constexpr const char* type = "type";
        static constexpr const char* object_ref_key = "object_ref_key";
        static constexpr const char* object_lock_key = "object_lock_key";
        static constexpr const char* create_first_key = "create_first_key";
        static constexpr const char* object_editable_key = "object_editable_key";
        static constexpr const char* object_master_id_key = "master_id_key";
        static constexpr const char* object_master_kind_key = "master_kind_key";
        static constexpr const char* object_master_view_type_key = "master_view_type_key";
        static constexpr const char* object_sibling_index_key = "object_sibling_index_key";
    };

    static constexpr double DoubleTapTime = 0.2;
    static constexpr double PassThroughTime = 2.0;
    static constexpr float PassThroughDistanceRate = 0.2f;
    static constexpr double PassThroughInputBlockTime = 0.003;
    static constexpr double LongPressTime = 0.9;
    static constexpr float FocusBounce = 0.1f;
    static constexpr double FocusBounceHalfTime = 0.07;
    static constexpr double FlipTime = 0.2;

    // Template settings.
    Engine::Handle<Engine::RectTransform> _contentRoot;
    Engine::Handle<Engine::Image> _activeImage;
    bool _draggable = true;

    // ---- record
    virtual std::shared_ptr<SerializeData> GenerateSerializeData(DataList& list);
    virtual void Generate(std::shared_ptr<SerializeData> record, Engine::Node* parent);
    virtual void OnRectSizeChanged() {}
    // The kind's own turn: identity here; the vertical text kind answers 90 degrees about z.
    virtual Engine::Quaternion baseRotation() const { return Engine::Quaternion::identity(); }

    std::string GenerateJson();
    std::shared_ptr<SerializeData> UpdateSerizlizeData();
    bool IsChangedFromLastCheck(std::shared_ptr<SerializeData>& newRecord);
    bool IsChanged(const SerializeData& record);
    void SetLastSaveSerializeData(std::shared_ptr<SerializeData> record) { _lastSaveSerializeData = std::move(record); }
    const std::shared_ptr<SerializeData>& lastSaveSerializeData() const { return _lastSaveSerializeData; }

    // ---- identity and flags
    std::int64_t objectRefKey();
    void objectRefKey(std::int64_t key) { _objRefKey = key; }
    // A new identity: the local time in ticks, but always above the last key made in this
    // process, so objects made within one tick (or after the clock moved back) stay apart.
    static std::int64_t NewObjectRefKey();
    bool isLockedObject() const { return _isLockObject; }
    void isLockedObject(bool locked);
    // The lock state as a query the menus can keep (false once the object is gone).
    std::function<bool()> lockStateQuery();
    bool isCopyRightLock() const { return _isCopyRightLock; }
    void isCopyRightLock(bool v) { _isCopyRightLock = v; }
    bool isMasterEditable() const { return _isMasterEditable; }
    void isMasterEditable(bool v) { _isMasterEditable = v; }
    std::int32_t masterID() const { return _refMasterId; }
    void masterID(std::int32_t v) { _refMasterId = v; }
    const std::string& masterKind() const { return _refMasterKind; }
    void masterKind(std::string v) { _refMasterKind = std::move(v); }
    std::int32_t masterViewType() const { return _masterViewType; }
    void masterViewType(std::int32_t v) { _masterViewType = v; }
    bool isDraggable() const { return _draggable && !_isLockObject; }
    bool isDragging() const { return _isDragging; }
    bool isEditMode() const { return _isEditMode; }
    bool isCropMode() const { return _isCropMode; }
    bool interactable() const { return _interactable; }

    // ---- companions
    Engine::RectTransform* contentRectTransform() const { return _contentRoot.get(); }
    CommonUI::DragAbleUI* dragableUI();
    FreeTransformUI* freeTransform();
    Engine::CanvasGroup* cvg();
    ILiveCard* namecardObj();

    // ---- state
    void SetInteractable(bool b);
    void UnFocus();
    void UpdateKnob();
    void EditMode();
    void CropMode();
    void EditTextureMode();
    void FocusAnimation(bool isUp);
    Engine::Vector3 beforeFocusAnimationScale() const { return _beforeFocusAnimationScale; }
    void ResetRotation();
    void InverseHorizontal();
    void InverseVertical();
    void StopLongPress();

    static void ResetRaycast();
    static void ResetAll();

    // ---- pointer handlers
    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnPointerClick(Engine::PointerEventData& e) override;
    void OnDrag(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    void OnCreate() override;
    void OnRectTransformDimensionsChange() override;

    DataList _dataList;

private:
    Engine::Routine CoLongPress();
    void PointerDownWithoutEvent();
    // Negates one axis of the content's scale, turned by the base rotation.
    void Flip(bool horizontal);
    bool PassThrough(Engine::PointerEventData& e);

    static inline std::optional<Engine::Vector2> _lastClickPosi;
    static inline Engine::Handle<ObjectBase> _lastFocusObject;
    static inline std::vector<Engine::Handle<ObjectBase>> _disableRaycastObjectList;

    std::int64_t _objRefKey = 0;
    bool _interactable = true;
    std::shared_ptr<SerializeData> _lastSaveSerializeData;
    Engine::RoutineHandle _longPress;
    bool _isDragging = false;
    bool _isEditMode = false;
    bool _isCropMode = false;
    bool _longPressExec = false;
    bool _isCopyRightLock = false;
    bool _isMasterEditable = false;
    std::int32_t _masterViewType = -1;
    bool _isLockObject = false;
    std::string _refMasterKind;
    std::int32_t _refMasterId = -1;
    double _lastClick = -1000;
    Engine::Handle<CommonUI::DragAbleUI> _dragableUI;
    Engine::Handle<FreeTransformUI> _freeTransform;
    Engine::Handle<Engine::CanvasGroup> _cvg;
    ILiveCard* _namecardObj = nullptr;
    Engine::Handle<Engine::Component> _namecardComponent;
    bool _companionsSearched = false;
    Engine::Vector3 _beforeFocusAnimationScale{1, 1, 1};
};

} // namespace Quor
