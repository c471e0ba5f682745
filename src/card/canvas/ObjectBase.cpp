/*
 * Turns touches on a canvas object into focus, click, double-click and long-press calls on the
 * card above it, and converts the object's state to and from a record. A tap runs through
 * OnPointerDown, OnPointerUp and OnPointerClick: the press moves the focus and starts the
 * long-press wait, and the click chooses between double tap, pass-through and plain click. The
 * last click position and last focused object are shared by all objects, so a press on one ends a
 * tap series on another. Change detection builds a fresh record and compares it with a kept one.
 */
#include "card/canvas/ObjectBase.h"

#include "card/canvas/DragAbleUI.h"
#include "card/canvas/FreeTransformUI.h"
#include "core/DateTime.h"
#include "core/QuorInput.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen.h"
#include "engine/tween/SceneTweens.h"
#include "engine/tween/TweenManager.h"
#include "ui/EventSystemManager.h"

#include <algorithm>
#include <cmath>

namespace Quor {

using Data = Model::Data::NameCardObjectSerializeData::Data;
using Engine::Vector3;

// ---- identity

std::int64_t ObjectBase::NewObjectRefKey() {
    static std::int64_t last = 0;
    const std::int64_t now = DateTime::Now().ticks();
    // With last at 100, a clock reading of 100 or of 90 gives 101, while a reading of 250 is taken
    // as it is.
    last = std::max(now, last + 1);
    return last;
}

std::int64_t ObjectBase::objectRefKey() {
    if (_objRefKey == 0) _objRefKey = NewObjectRefKey();
    return _objRefKey;
}

void ObjectBase::isLockedObject(bool locked) {
    _isLockObject = locked;
    if (FreeTransformUI* knobs = freeTransform()) knobs->LockStateChange(locked);
    if (CommonUI::DragAbleUI* drag = dragableUI()) drag->enabled(_draggable && !locked);
}

std::function<bool()> ObjectBase::lockStateQuery() {
    Engine::Handle<ObjectBase> self(this);
    return [self] {
        const ObjectBase* object = self.get();
        return object && object->isLockedObject();
    };
}

// ---- companions

void ObjectBase::OnCreate() {
    BaseScript::OnCreate();
    dragableUI();
    cvg();
}

CommonUI::DragAbleUI* ObjectBase::dragableUI() {
    // The flag, not an empty handle, ends the search, so an object without these components is
    // searched only once. Components added after the first call are not picked up.
    if (!_companionsSearched) {
        _companionsSearched = true;
        _dragableUI = GetComponent<CommonUI::DragAbleUI>();
        _freeTransform = GetComponent<FreeTransformUI>();
    }
    return _dragableUI.get();
}

FreeTransformUI* ObjectBase::freeTransform() {
    dragableUI();
    return _freeTransform.get();
}

Engine::CanvasGroup* ObjectBase::cvg() {
    if (!_cvg)
        if (Engine::RectTransform* content = _contentRoot.get())
            _cvg = &content->node().GetOrAddComponent<Engine::CanvasGroup>();
    return _cvg.get();
}

ObjectBase::ILiveCard* ObjectBase::namecardObj() {
    // The interface pointer can't tell when its component dies, so the component's handle guards
    // it: an empty handle drops the pointer and starts a new walk up the parents, which ends at
    // the nearest live card. While that component lives the cached answer stands, even after a
    // change of parent.
    if (!_namecardComponent) {
        _namecardObj = nullptr;
        for (Engine::Node* n = node().parent(); n && !_namecardObj; n = n->parent())
            for (const auto& c : n->components())
                if (auto* card = dynamic_cast<ILiveCard*>(c.get()); card && !c->destroyed()) {
                    _namecardObj = card;
                    _namecardComponent = c.get();
                    break;
                }
    }
    return _namecardComponent ? _namecardObj : nullptr;
}

// ---- record

std::shared_ptr<ObjectBase::SerializeData> ObjectBase::GenerateSerializeData(DataList& list) {
    list.push_back(Data::Create(ObjectBaseKey::object_ref_key, objectRefKey()));
    list.push_back(Data::Create(ObjectBaseKey::object_lock_key, _isLockObject));
    list.push_back(Data::Create(ObjectBaseKey::create_first_key, _isCopyRightLock));
    list.push_back(Data::Create(ObjectBaseKey::object_editable_key, _isMasterEditable));
    list.push_back(Data::Create(ObjectBaseKey::object_master_id_key, _refMasterId));
    list.push_back(Data::Create(ObjectBaseKey::object_master_kind_key, _refMasterKind));
    list.push_back(Data::Create(ObjectBaseKey::object_master_view_type_key, _masterViewType));
    list.push_back(
        Data::Create(ObjectBaseKey::object_sibling_index_key, static_cast<std::int32_t>(node().siblingIndex())));

    auto record = std::make_shared<SerializeData>();
    const Engine::RectTransform& rt = rectTransform();
    record->localPosition = rt.localPosition();
    record->localRotation = rt.localRotation();
    record->localScale = rt.localScale();
    record->sizeDelta = rt.sizeDelta();
    if (const Engine::RectTransform* content = _contentRoot.get()) record->contentLocalScale = content->localScale();
    record->dataArray = list;
    return record;
}

void ObjectBase::Generate(std::shared_ptr<SerializeData> record, Engine::Node* parent) {
    if (!record) return;
    _lastSaveSerializeData = record;
    // The parent comes first: the local values that follow are relative to it, and the sibling
    // index at the end counts among its children.
    node().SetParent(parent);
    Engine::RectTransform& rt = rectTransform();
    rt.localPosition(record->localPosition);
    rt.localRotation(record->localRotation);
    rt.localScale(record->localScale);
    rt.sizeDelta(record->sizeDelta);
    if (Engine::RectTransform* content = _contentRoot.get()) content->localScale(record->contentLocalScale);

    const SerializeData& r = *record;
    // An empty string value marks a record without a key, and the object then gets a new one. A
    // stored key is kept, so code that compares keys sees the same object.
    _objRefKey = r.GetStringValue(ObjectBaseKey::object_ref_key, "").empty()
                     ? NewObjectRefKey()
                     : r.GetLongValue(ObjectBaseKey::object_ref_key, 0);
    isLockedObject(r.GetBoolValue(ObjectBaseKey::object_lock_key, false));
    _isCopyRightLock = r.GetBoolValue(ObjectBaseKey::create_first_key, false);
    _isMasterEditable = r.GetBoolValue(ObjectBaseKey::object_editable_key, false);
    _masterViewType = r.GetIntValue(ObjectBaseKey::object_master_view_type_key, -1);
    _refMasterId = r.GetIntValue(ObjectBaseKey::object_master_id_key, -1);
    _refMasterKind = r.GetStringValue(ObjectBaseKey::object_master_kind_key, "");
    // Past the child count the object goes last (the sibling index is clamped).
    if (const std::int32_t index = r.GetIntValue(ObjectBaseKey::object_sibling_index_key, -1); index >= 0)
        node().siblingIndex(index);
}

std::string ObjectBase::GenerateJson() {
    _dataList.clear();
    return GenerateSerializeData(_dataList)->ToJson();
}

// Makes the present state the baseline for IsChangedFromLastCheck. GenerateJson and both change
// checks build a record too, but leave the baseline alone.
std::shared_ptr<ObjectBase::SerializeData> ObjectBase::UpdateSerizlizeData() {
    _dataList.clear();
    _lastSaveSerializeData = GenerateSerializeData(_dataList);
    return _lastSaveSerializeData;
}

bool ObjectBase::IsChangedFromLastCheck(std::shared_ptr<SerializeData>& newRecord) {
    _dataList.clear();
    newRecord = GenerateSerializeData(_dataList);
    // Without a baseline the object counts as changed. The caller receives the new record and can
    // make it the baseline through SetLastSaveSerializeData.
    return !_lastSaveSerializeData || !newRecord->Equals(_lastSaveSerializeData.get());
}

bool ObjectBase::IsChanged(const SerializeData& record) {
    _dataList.clear();
    return !GenerateSerializeData(_dataList)->Equals(&record);
}

// ---- state

void ObjectBase::SetInteractable(bool b) {
    _interactable = b;
    if (CommonUI::DragAbleUI* drag = dragableUI()) drag->enabled(b);
    if (FreeTransformUI* knobs = freeTransform()) knobs->enabled(b);
    if (!b) UnFocus();
}

void ObjectBase::UnFocus() {
    if (Engine::Image* frame = _activeImage.get()) frame->node().SetActive(false);
    if (FreeTransformUI* knobs = freeTransform()) knobs->Hide();
}

void ObjectBase::UpdateKnob() {
    FreeTransformUI* knobs = freeTransform();
    ILiveCard* card = namecardObj();
    if (knobs && card) knobs->SetScaleBaseOnParentScale(card->cardRect());
}

void ObjectBase::PointerDownWithoutEvent() {
    Engine::PointerEventData none;
    OnPointerDown(none);
}

void ObjectBase::EditMode() {
    _isEditMode = true;
    PointerDownWithoutEvent();
}

void ObjectBase::CropMode() {
    // With this flag set OnPointerDown returns before it touches the frame or the knobs, so
    // UnFocus has to hide them here.
    _isCropMode = true;
    UnFocus();
    PointerDownWithoutEvent();
}

void ObjectBase::EditTextureMode() {
    _isEditMode = true;
    _isCropMode = true;
    UnFocus();
    PointerDownWithoutEvent();
}

void ObjectBase::FocusAnimation(bool isUp) {
    // A second bounce started midway would take the swollen scale as the resting one and leave the
    // object there. The test finds a running sequence by the target set below.
    if (Engine::TweenManager::Instance().IsTweening(this)) return;
    Engine::RectTransform& rt = rectTransform();
    const Vector3 s = rt.localScale();
    _beforeFocusAnimationScale = s;
    const float d = isUp ? FocusBounce : -FocusBounce;
    auto sequence = Engine::Tweens::MakeSequence();
    // The step is added, not multiplied: upwards, a scale of 0.5 goes to 0.6 and back, in 0.07 s
    // each way.
    sequence->Append(Engine::SceneTweens::LocalScale(rt, s + Vector3{d, d, 0}, FocusBounceHalfTime));
    sequence->Append(Engine::SceneTweens::LocalScale(rt, s, FocusBounceHalfTime));
    sequence->SetEase(Engine::Ease::Linear);
    sequence->SetTarget(Engine::SceneTweens::TargetOf(*this));
    Engine::Handle<Engine::RectTransform> target(&rt);
    sequence->OnComplete([target, s] {
        if (Engine::RectTransform* t = target.get()) t->localScale(s);
    });
}

void ObjectBase::ResetRotation() { rectTransform().localEulerAngles({0, 0, -baseRotation().eulerAngles().z}); }

void ObjectBase::Flip(bool horizontal) {
    Engine::RectTransform* content = _contentRoot.get();
    if (!content) return;
    // On a kind turned by a quarter turn the card's horizontal is the content's y axis, so both
    // flips look the same on the card for every kind.
    const float z = std::fmod(std::fabs(baseRotation().eulerAngles().z) + 0.5f, 180.0f) - 0.5f;
    // Turns of 90 and 270 degrees both fold to 90, while 0 and 180 fold to 0. The half degree
    // added and taken off again puts 179.9 near 0 instead of near 180.
    const bool quarterTurn = std::fabs(z - 90.0f) < 1.0f;
    const bool negateX = horizontal != quarterTurn;
    Engine::TweenManager::Instance().Complete(content); // a flip still running counts as done
    // Read after Complete, so this is a full scale. Halfway through a flip from 1 to -1 it could
    // be 0.2, and its negative would become the object's lasting size.
    Vector3 to = content->localScale();
    (negateX ? to.x : to.y) *= -1;
    Engine::SceneTweens::LocalScale(*content, to, FlipTime);
}

void ObjectBase::InverseHorizontal() { Flip(true); }
void ObjectBase::InverseVertical() { Flip(false); }

void ObjectBase::StopLongPress() {
    _longPress.Stop();
    _longPress = {};
    _longPressExec = false;
}

void ObjectBase::ResetRaycast() {
    // Pass-through switches off rays on each object it leaves; this gives them back to those still
    // alive and ends the tap series.
    _lastClickPosi.reset();
    for (auto& object : _disableRaycastObjectList)
        if (ObjectBase* o = object.get())
            if (Engine::CanvasGroup* group = o->cvg()) group->blocksRaycasts(true);
    _disableRaycastObjectList.clear();
}

void ObjectBase::ResetAll() {
    _lastFocusObject = nullptr;
    ResetRaycast();
}

void ObjectBase::OnRectTransformDimensionsChange() {
    BaseScript::OnRectTransformDimensionsChange();
    OnRectSizeChanged();
}

// ---- touches

void ObjectBase::OnPointerDown(Engine::PointerEventData&) {
    if (!_interactable || QuorInput::touchCount() > 2) return;
    _isDragging = false;
    if (_isCropMode) return;
    if (ILiveCard* card = namecardObj()) card->OnObjectFocus(this, false);
    if (Engine::Image* frame = _activeImage.get()) frame->node().SetActive(true);
    const double now = QuorInput::Now();
    // Taps form a series only on the same object and within 2 s of its last click. The test must
    // come before _lastFocusObject is overwritten on the next line, or a change of object would go
    // unnoticed.
    if (_lastFocusObject.get() != this || now - _lastClick > PassThroughTime) _lastClickPosi.reset();
    _lastFocusObject = this;
    UpdateKnob();
    if (FreeTransformUI* knobs = freeTransform()) {
        if (_isEditMode)
            knobs->Show(false).ResizeOnlyMode(0.5f, 0.5f);
        else
            knobs->Show(false).NormalMode();
    }
    StopLongPress();
    if (QuorInput::touchCount() <= 1) _longPress = StartTask(CoLongPress());
}

Engine::Routine ObjectBase::CoLongPress() {
    const double deadline = QuorInput::Now() + LongPressTime;
    while (QuorInput::Now() < deadline) {
        if (QuorInput::touchCount() > 1) co_return;
        co_yield nullptr;
    }
    // The object can have been destroyed, switched off or dragged during the wait, so its state is
    // tested again before the card is told.
    if (destroyed() || !node().activeInHierarchy() || _isDragging) co_return;
    if (ILiveCard* card = namecardObj()) card->OnObjectLongPress(*this);
    // Makes the release skip its bounce and the click count for nothing; the click then clears it.
    _longPressExec = true;
}

void ObjectBase::OnDrag(Engine::PointerEventData&) {
    if (!_interactable) return;
    StopLongPress();
    _isDragging = true;
    _lastClickPosi.reset();
}

void ObjectBase::OnPointerUp(Engine::PointerEventData&) {
    if (!_interactable) return;
    if (!_isDragging && QuorInput::currentTapMaxTouchCount() == 1 && !_longPressExec) FocusAnimation(true);
    // The click of this release comes next and must still see that a long press ran.
    _longPress.Stop();
    _longPress = {};
    _isDragging = false;
}

void ObjectBase::OnPointerClick(Engine::PointerEventData& e) {
    if (!_interactable || QuorInput::touchCount() > 2) return;
    if (!_isDragging && !_longPressExec) {
        const double now = QuorInput::Now();
        // Tested before pass-through, as a fast second tap fits both rules. A tap 0.1 s after the
        // last is a double click; one after 0.5 s, less than 0.2 of the screen height away (200 on
        // a height of 1000), goes to the object below; otherwise it is a plain click that starts a
        // new series.
        if (now - _lastClick < DoubleTapTime) {
            if (ILiveCard* card = namecardObj()) card->OnObjectDoubleClick(*this);
            _lastClickPosi.reset();
        } else if (!_isEditMode && _lastClickPosi &&
                   Engine::Vector2::Distance(*_lastClickPosi, e.position) <
                       PassThroughDistanceRate * static_cast<float>(Engine::Screen::height())) {
            PassThrough(e);
        } else {
            if (ILiveCard* card = namecardObj()) card->OnObjectClick(*this);
            _lastClickPosi = e.position;
        }
        _lastClick = now;
    }
    _longPressExec = false;
}

bool ObjectBase::PassThrough(Engine::PointerEventData& e) {
    // Emptied before the tap is handed on: the object below then finds no last position in its
    // OnPointerClick and can't pass the same tap further down.
    _lastClickPosi.reset();
    // Off before the raycast, or this object's content would be hit again. ResetRaycast turns it
    // back on from the list filled next; until then a new tap here can land on the object below
    // directly.
    if (Engine::CanvasGroup* group = cvg()) group->blocksRaycasts(false);
    _disableRaycastObjectList.emplace_back(this);

    ObjectBase* next = nullptr;
    if (Engine::EventSystem* events = Engine::EventSystem::current())
        for (const Engine::RaycastResult& hit : events->RaycastAll(e.position)) {
            Engine::Node* n = hit.node.get();
            ObjectBase* below = n ? n->GetComponentInParent<ObjectBase>() : nullptr;
            // Its own knobs and frame still take rays; they are no object below.
            if (below && below != this) {
                next = below;
                break;
            }
        }
    if (!next) {
        if (ILiveCard* card = namecardObj()) card->OnObjectFocus(nullptr, false);
        EventSystemManager::TapInterval(PassThroughInputBlockTime);
        UnFocus();
        return false;
    }
    Engine::Handle<ObjectBase> below(next);
    // The press comes first, as it focuses the object and clears the drag flag that the click
    // tests. Each call reaches the card, which could destroy the object, hence the handle test
    // before the next one.
    next->OnPointerDown(e);
    if (below) below->OnPointerClick(e);
    if (below) below->OnPointerUp(e);
    return true;
}

void ObjectBase::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_contentRoot);
    v(_activeImage);
    v(_dragableUI);
    v(_freeTransform);
    v(_cvg);
}

} // namespace Quor
