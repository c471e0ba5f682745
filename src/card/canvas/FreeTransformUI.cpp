/*
 * Puts drag knobs on a canvas object: four at the corners that resize it and an optional one above
 * it that turns and scales it. OnCreate clones the knobs from templates and gives each a handler
 * that holds the object as its target. A handler's base class follows the number of touches, moves
 * the object's pivot to suit and takes new start values when that number changes; the derived
 * class then turns pointer movement into size or rotation. The outer class shows, hides and locks
 * the knobs, and can feed events to knob 0 itself for the selection rectangle.
 */
#include "card/canvas/FreeTransformUI.h"

#include "card/canvas/SnapLine.h"
#include "core/QuorInput.h"
#include "core/RectTransformExtensions.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/RectTransformUtility.h"
#include "engine/scene/Scene.h"
#include "engine/scene/UiBuilder.h"
#include "ui/ButtonManager.h"
#include "ui/CommonButton.h"

#include <algorithm>
#include <cmath>

namespace Quor {

using Engine::PointerEventData;
using Engine::Quaternion;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

namespace {

constexpr int KnobSortingOrder = 1;
constexpr float KnobSize = 60;
constexpr float RotateKnobOffsetY = 82;
// The two limits keep a touch pivot away from the (1, 0) corner, where knob 0 sits: a touch at
// (0.9, 0.1) gives the pivot (0.7, 0.3).
constexpr float PivotLimitX = 0.7f;
constexpr float PivotLimitY = 0.3f;
const Vector2 CenterPivot{0.5f, 0.5f};

// In each row basePivot is the corner diagonally opposite to corner, so the object grows away from
// a fixed point.
struct KnobRow {
    Vector2 corner;
    float angle;
    Vector2 basePivot;
};
// Index: the corner the knob sits on, its image's turn and the corner held while it drags.
constexpr std::array<KnobRow, FreeTransformUI::knobMaxCount> KnobTable{{
    {{1, 0}, 0, {0, 1}},
    {{1, 1}, 90, {0, 0}},
    {{0, 1}, 180, {1, 0}},
    {{0, 0}, 270, {1, 1}},
}};

void SetPivotInPlace(RectTransform& rt, Vector2 pivot) { RectTransformExtensions::SetPivot(&rt, pivot); }

// The shortest rotation turning direction a into direction b.
Quaternion FromToRotation(Vector3 a, Vector3 b) {
    a = a.normalized();
    b = b.normalized();
    const float d = Vector3::Dot(a, b);
    if (d > 0.999999f) return Quaternion::identity();
    // Opposite directions have no usable cross product, so an axis at right angles to a is picked:
    // from z, or from x when a itself lies along z.
    if (d < -0.999999f) {
        Vector3 axis = Vector3::Cross({0, 0, 1}, a);
        if (axis.magnitude() < 1e-6f) axis = Vector3::Cross({1, 0, 0}, a);
        return Quaternion::AngleAxis(180, axis);
    }
    // The cross product with 1 + d as the fourth part, once normalised, is the half-angle form.
    // From (1, 0, 0) to (0, 1, 0) it is (0, 0, 1, 1) before normalising, a turn of 90 degrees
    // about z.
    const Vector3 c = Vector3::Cross(a, b);
    return Quaternion{c.x, c.y, c.z, 1 + d}.normalized();
}

// A clone of a knob must never block other buttons: the registry lets only one act at a time,
// and a button adds itself again whenever it is enabled.
void KeepOutOfRegistry(CommonButton& button) {
    if (ButtonManager* registry = ButtonManager::instance()) registry->RemoveButton(&button);
}

// A canvas of its own with overrideSorting lets the knob be ordered apart from the object it
// belongs to. Repeated calls reuse that canvas.
void SetDrawingOrder(Engine::Node& node, int order) {
    auto& canvas = node.GetOrAddComponent<Engine::Canvas>();
    canvas.overrideSorting(true);
    canvas.sortingOrder(order);
}

} // namespace

// ---- inner base ----

void FreeTransformUI::FreeTransformUIInnerBase::OnBeginDrag(PointerEventData& e) {
    // A third finger ends the drag before any state is stored.
    if (QuorInput::touchCount() > 2) {
        if (auto* events = Engine::EventSystem::current()) events->CancelDrag(e.pointerId);
        return;
    }
    _lastEvent = e;
    ReInitTouchState(e);
}

void FreeTransformUI::FreeTransformUIInnerBase::OnDrag(PointerEventData& e) {
    // Only the pointer that began the drag refreshes the event ReDrag replays, and this comes
    // before the early exit so the newest position is kept.
    if (_lastEvent && _lastEvent->pointerId == e.pointerId) _lastEvent = e;
    if (QuorInput::currentTapMaxTouchCount() >= 2) return;
    // New start values are taken before the movement is applied; otherwise a finger added or
    // lifted would make the object jump.
    ReInitTouchState(e);
    DragInternal(e);
}

void FreeTransformUI::FreeTransformUIInnerBase::OnEndDrag(PointerEventData&) {
    _lastEvent.reset();
    // -1 stands for no drag, so the next one differs from any real touch count and is initialised
    // afresh.
    _lastTapCount = -1;
    // The pivot is recentred only when at most one touch is left; with more, it stays where the
    // touches put it.
    if (QuorInput::touchCount() <= 1)
        if (RectTransform* target = targetObject.get()) SetPivotInPlace(*target, CenterPivot);
    EndDragInternal();
}

// Acts only when the touch count changes, and not above two. From -1 to 1 limits the present
// pivot, from -1 to 2 uses the first touch, from 1 to 2 the latest one, and from 2 to 1 recentres.
// ReInitInternal runs last because it reads the pivot chosen here.
void FreeTransformUI::FreeTransformUIInnerBase::ReInitTouchState(PointerEventData& e) {
    const int t = QuorInput::touchCount();
    const int last = _lastTapCount;
    if (t > 2 || t == last) return;
    if (RectTransform* target = targetObject.get()) {
        if (t < last) {
            SetPivotInPlace(*target, CenterPivot);
        } else if (t == 2 && last == 1) {
            OnDoubleTapWithoutDragUi();
        } else if (t == 2 && last == -1) {
            PivotToTouch(QuorInput::firstTapPosition());
        } else {
            LimitPivot();
        }
    }
    _lastTapCount = t;
    ReInitInternal(e);
}

void FreeTransformUI::FreeTransformUIInnerBase::OnDoubleTapWithoutDragUi() {
    PivotToTouch(QuorInput::lastTapPosition());
}

void FreeTransformUI::FreeTransformUIInnerBase::PivotToTouch(Vector2 screen) {
    RectTransform* target = targetObject.get();
    if (!target) return;
    Vector2 pivot = RectTransformExtensions::GetPivotFromScreenPoint(*target, screen);
    pivot.x = std::min(pivot.x, PivotLimitX);
    pivot.y = std::max(pivot.y, PivotLimitY);
    SetPivotInPlace(*target, pivot);
}

void FreeTransformUI::FreeTransformUIInnerBase::LimitPivot() {
    RectTransform* target = targetObject.get();
    if (!target) return;
    Vector2 pivot = target->pivot();
    pivot.x = std::min(pivot.x, PivotLimitX);
    pivot.y = std::max(pivot.y, PivotLimitY);
    // Skipped when the limits changed nothing, as with the centre pivot (0.5, 0.5).
    if (pivot != target->pivot()) SetPivotInPlace(*target, pivot);
}

void FreeTransformUI::FreeTransformUIInnerBase::ReDrag() {
    if (!_lastEvent) return;
    // Replays a copy, because OnDrag takes its event by reference and assigns it to _lastEvent.
    PointerEventData replay = *_lastEvent;
    OnDrag(replay);
}

void FreeTransformUI::FreeTransformUIInnerBase::ForceEnd() {
    // The pointer id is needed for the cancel, so the stored event is cleared only afterwards.
    if (_lastEvent)
        if (auto* events = Engine::EventSystem::current()) events->CancelDrag(_lastEvent->pointerId);
    _lastEvent.reset();
    _lastTapCount = -1;
}

void FreeTransformUI::FreeTransformUIInnerBase::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(targetObject);
}

// ---- corner knob ----

void FreeTransformUI::FreeTransformUIResize::ReInitInternal(PointerEventData& e) {
    if (_isResizeEditLock) return;
    RectTransform* target = targetObject.get();
    if (!target) return;
    // Only a centred pivot is replaced by the held corner; one placed at a touch stays. Outside
    // resize-only mode the two pivots are multiplied part by part, so knob 2 with (1, 0) and (1,
    // 0) holds (1, 0), while in resize-only mode the caller's pivot is used as given.
    if (target->pivot() == CenterPivot) {
        const Vector2 held = isResizeOnlyMode ? pivot : Vector2::Scale(pivot, basePivot);
        SetPivotInPlace(*target, held);
    }
    _initSizeDelta = target->sizeDelta();
    Vector2 local;
    // If the pointer cannot be mapped to the frame, the earlier grab point remains in use.
    if (RectTransform* frame = calKnob.get())
        if (Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*frame, e.position, e.pressEventCamera(),
                                                                             local))
            _initMousePosition = local;
}

// Works out the new size from how far the pointer has left the grab point, measured in the frame
// that hangs on the knob. A locked knob still receives drags, and answers them with the toast
// alone.
void FreeTransformUI::FreeTransformUIResize::DragInternal(PointerEventData& e) {
    if (_isResizeEditLock) {
        if (onShowLockToast) onShowLockToast();
        return;
    }
    RectTransform* target = targetObject.get();
    RectTransform* frame = calKnob.get();
    if (!target || !frame) return;
    Vector2 p;
    if (!Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*frame, e.position, e.pressEventCamera(), p))
        return;
    const float dx = p.x - _initMousePosition.x, dy = p.y - _initMousePosition.y;
    const float w0 = _initSizeDelta.x, h0 = _initSizeDelta.y;
    const float sx = basePivot.x == 0 ? 1.0f : -1.0f;
    const float sy = basePivot.y == 1 ? 1.0f : -1.0f;
    float w = 0, h = 0;
    // A side grows as the pointer moves away from the held corner, hence the different signs. For
    // knob 0 at 100 by 80, a move of (10, -5) gives 110 by 85. With _isPreserveAspect one pointer
    // axis drives both sides by the same step, here 110 by 90. An unknown index leaves 0 by 0,
    // which minSize then raises.
    switch (_scalingIndex) {
    case 0:
        w = w0 + sx * dx;
        h = _isPreserveAspect ? h0 + sy * dx : h0 - sy * dy;
        break;
    case 1:
        w = _isPreserveAspect ? w0 + dy : w0 + dx;
        h = h0 + dy;
        break;
    case 2:
        w = _isPreserveAspect ? w0 + dy : w0 - dx;
        h = h0 + dy;
        break;
    case 3:
        w = w0 - dx;
        h = _isPreserveAspect ? h0 - dx : h0 - dy;
        break;
    default: break;
    }
    // The upper limit follows the material's size and is skipped for free resizing.
    if (!_isResizeFree) {
        w = std::min(w, maxSizeRatio * _materialTextureSize.x);
        h = std::min(h, maxSizeRatio * _materialTextureSize.y);
    }
    // Applied after the upper limit, so minSize wins when they conflict: a limit of 40 with a
    // minSize of 50 gives 50.
    w = std::max(w, minSize);
    h = std::max(h, minSize);
    target->sizeDelta({w, h});
    // The frame has moved along with the corner, so the next offset is counted from the size just
    // set. The start size therefore advances with each event while the grab point stays.
    _initSizeDelta = {w, h};
    // Keeps the contact area equal to the visible rectangle.
    if (Engine::BoxCollider2D* collider = _rectCollider.get()) collider->size({w, h});

    if (_isInversion) {
        // Once a side is down to minSize and the pointer has gone past it, the object is turned
        // half a circle about the other axis. Its frame turns too, so pulling further in that
        // direction now makes the side grow.
        const float ex = _initMousePosition.x - p.x, ey = _initMousePosition.y - p.y;
        if (ex > 0 && w <= minSize)
            target->localRotation(target->localRotation() * Quaternion::AngleAxis(180, {0, 1, 0}));
        if (ey < 0 && h <= minSize)
            target->localRotation(target->localRotation() * Quaternion::AngleAxis(180, {1, 0, 0}));
    }
}

void FreeTransformUI::FreeTransformUIResize::VisitReferences(Engine::ReferenceVisitor& v) {
    FreeTransformUIInnerBase::VisitReferences(v);
    v(calKnob);
    v(_rectCollider);
}

// ---- rotate knob ----

bool FreeTransformUI::FreeTransformUIRotateAndScale::PointerOnKnobPlane(const PointerEventData& e,
                                                                        Vector3& world) const {
    return Engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(rectTransform(), e.position,
                                                                            e.pressEventCamera(), world);
}

// Records where the gesture starts: direction and distance from pointer to object, size and
// rotation. DragInternal computes each result from these, so small errors do not add up.
void FreeTransformUI::FreeTransformUIRotateAndScale::ReInitInternal(PointerEventData& e) {
    if (_isRotateEditLock) return;
    RectTransform* target = targetObject.get();
    if (!target) return;
    Vector3 q;
    if (PointerOnKnobPlane(e, q)) {
        const Vector3 toObject = target->position() - q;
        _startDirectionVector = toObject.normalized();
        _initDistance = toObject.magnitude();
    }
    _initSizeDelta = target->sizeDelta();
    _currentRotation = target->rotation();
}

void FreeTransformUI::FreeTransformUIRotateAndScale::DragInternal(PointerEventData& e) {
    if (_isRotateEditLock) {
        if (onShowLockToast) onShowLockToast();
        return;
    }
    RectTransform* target = targetObject.get();
    if (!target) return;
    Vector3 q;
    if (PointerOnKnobPlane(e, q)) {
        const Vector3 toObject = target->position() - q;
        // The turn since the start is put on top of the start rotation: beginning at 10 degrees
        // and moving the pointer 30 degrees round the object gives 40.
        target->rotation(FromToRotation(_startDirectionVector, toObject) * _currentRotation);
        const Vector3 euler = target->localEulerAngles();
        // Only the turn about z is kept, so the object stays flat on the canvas.
        if (euler.x != 0 || euler.y != 0) target->localEulerAngles({0, 0, euler.z});
        const Vector2 pivot = target->pivot();
        // Scaling needs a pivot off centre on both axes, as two touches can produce; with a
        // centred pivot the knob only rotates. A distance going from 100 to 150 makes 200 by 100
        // into 300 by 150. The test on _initDistance prevents a division by zero.
        if (pivot.x != 0.5f && pivot.y != 0.5f && _initDistance > 0)
            target->sizeDelta(_initSizeDelta * (toObject.magnitude() / _initDistance));
    }

    const Vector3 euler = target->localEulerAngles();
    // Brings the angle into 0 to 360 for SnapTarget: -10 becomes 350.
    float z = std::fmod(euler.z, 360.0f);
    if (z < 0) z += 360.0f;
    const std::optional<float> snapTo = SnapTarget(z);
    const bool snapped = snapTo.has_value();
    // The snapped angle is not fed back into the start values, so the object comes free as soon as
    // the pointer's own angle leaves the range.
    if (snapped) target->localEulerAngles({euler.x, euler.y, *snapTo});

    SnapLine* guide = snapLine.get();
    Engine::Node* guideNode = snapLineObj.get();
    // The guide is touched only when snapping begins or ends, not on each drag event.
    if (guide && guideNode && snapped != guideNode->activeSelf()) {
        guide->SetRoateMode();
        guide->View(Vector2{0, 0}, SnapLine::LineMode::Cross);
        guideNode->SetActive(snapped);
    }
}

std::optional<float> FreeTransformUI::FreeTransformUIRotateAndScale::SnapTarget(float z) {
    // 360 is no candidate: just below it nothing snaps.
    for (int k = 0; k < 8; ++k) {
        const float angle = SnapStep * static_cast<float>(k);
        // Both bounds are exclusive, so an angle exactly SnapRange away does not snap.
        if (z > angle - SnapRange && z < angle + SnapRange) return angle;
    }
    return std::nullopt;
}

void FreeTransformUI::FreeTransformUIRotateAndScale::EndDragInternal() {
    // Without this the guide would stay visible after a release at a snapped angle.
    if (SnapLine* guide = snapLine.get()) guide->Hide();
}

void FreeTransformUI::FreeTransformUIRotateAndScale::VisitReferences(Engine::ReferenceVisitor& v) {
    FreeTransformUIInnerBase::VisitReferences(v);
    v(snapLineObj);
    v(snapLine);
}

// ---- the knobs ----

FreeTransformUI& FreeTransformUI::BuildTemplate(Engine::Node& object, bool withRotateKnob) {
    // Makes the inactive patterns that OnCreate clones; the patterns themselves get no drag
    // handler. Without the rotate knob _knobRotate stays unset and OnCreate leaves that part out.
    Engine::Scene::CreationBatch batch(object.scene());
    Engine::UiBuilder root(object);
    auto knobTemplate = [&](const char* name) -> CommonButton& {
        Engine::UiBuilder knob = root.Child(name).Size(KnobSize, KnobSize);
        knob.node().decoration(true);
        knob.Add<Engine::Image>().color({0.2f, 0.6f, 1.0f, 1.0f});
        auto& button = knob.Add<CommonButton>();
        button.clickSe.reset();
        knob.node().SetActive(false);
        return button;
    };
    auto& ui = root.Add<FreeTransformUI>();
    ui._knob = &knobTemplate("KnobTemplate");
    if (withRotateKnob) ui._knobRotate = &knobTemplate("KnobRotateTemplate");
    Engine::Node& guide = root.Child("SnapLineTemplate").node();
    SnapLine::BuildTemplate(guide);
    ui._snapLine = &guide;
    return ui;
}

void FreeTransformUI::OnCreate() {
    BaseScript::OnCreate();
    // A clone of a built object already holds copies of its knobs (remapped to the copies); it
    // only has to point their toast actions at itself.
    const bool built = !_knobButtons.empty() || _rotateScale.target() != nullptr;
    if (built) {
        WireToasts();
        return;
    }
    BuildKnobs();

    Engine::Scene& scene = node().scene();
    // The guide is made before the rotate knob, whose handler is given _snap and its SnapLine
    // below.
    if (Engine::Node* guideTemplate = _snapLine.get()) {
        Engine::Node& guide = scene.Instantiate(*guideTemplate, &node());
        guide.decoration(true);
        guide.rectTransform().localPosition({0, 0, 0});
        guide.SetActive(false);
        _snap = &guide;
    }

    if (CommonButton* rotateTemplate = _knobRotate.get()) {
        Engine::Node& knob = scene.Instantiate(rotateTemplate->node(), &node());
        knob.decoration(true);
        auto& handler = knob.AddComponent<FreeTransformUIRotateAndScale>();
        RectTransform& rt = knob.rectTransform();
        // Anchored to the middle of the top edge, so the knob keeps its distance of 82 above the
        // object at any height.
        rt.anchorMin({0.5f, 1});
        rt.anchorMax({0.5f, 1});
        rt.anchoredPosition({0, RotateKnobOffsetY});
        handler.targetObject = &rectTransform();
        handler.snapLineObj = _snap;
        if (Engine::Node* guide = _snap.get()) handler.snapLine = guide->GetComponent<SnapLine>();
        Engine::Handle<FreeTransformUI> self(this);
        handler.onShowLockToast = [self] {
            if (FreeTransformUI* ui = self.get()) ui->OnShowLockToast();
        };
        SetDrawingOrder(knob, KnobSortingOrder);
        knob.SetActive(false);
        _knobRotateButton = knob.GetComponent<CommonButton>();
        _rotateScale = &handler;
    }
}

void FreeTransformUI::WireToasts() {
    // A handle captured in a std::function is out of reach of VisitReferences, so a copied action
    // would still point to the object it was cloned from.
    Engine::Handle<FreeTransformUI> self(this);
    auto toast = [self] {
        if (FreeTransformUI* ui = self.get()) ui->OnShowLockToast();
    };
    for (auto& r : _resizers)
        if (r) r->onShowLockToast = toast;
    if (auto* r = _rotateScale.get()) r->onShowLockToast = toast;
}

void FreeTransformUI::BuildKnobs() {
    CommonButton* knobTemplate = _knob.get();
    // With no template both lists stay empty, and the fixed indices used after the loop are not
    // reached.
    if (!knobTemplate) return;
    Engine::Scene& scene = node().scene();
    Engine::Handle<FreeTransformUI> self(this);
    for (int index = 0; index < knobMaxCount; ++index) {
        const KnobRow& row = KnobTable[static_cast<std::size_t>(index)];
        Engine::Node& knob = scene.Instantiate(knobTemplate->node(), &node());
        knob.decoration(true);
        knob.name("Knob" + std::to_string(index));
        CommonButton* button = knob.GetComponent<CommonButton>();
        if (button) KeepOutOfRegistry(*button);
        RectTransform& rt = knob.rectTransform();
        rt.anchorMin(row.corner);
        rt.anchorMax(row.corner);
        rt.anchoredPosition({0, 0});
        rt.localEulerAngles({0, 0, row.angle});
        if (button) EnableKnob(*button, !_isEditLock);

        // Hangs on the knob, so it follows the corner, but keeps the object's axes.
        Engine::Node& frame = Engine::Node::Create("_knobtoggleTmp", &node());
        RectTransform& frameRect = frame.rectTransform();
        frameRect.anchorMin(row.corner);
        frameRect.anchorMax(row.corner);
        frameRect.anchoredPosition({0, 0});
        frameRect.sizeDelta(rt.rect().size());
        // Moved under the knob only after being laid out under the object. Created there directly,
        // it would take on the knob's turn, and at knob 1's 90 degrees the drag axes would be
        // swapped.
        frame.SetParent(&knob, true);
        frame.SetActive(false);

        SetDrawingOrder(knob, KnobSortingOrder);
        knob.SetActive(false);
        // Added even when null, so that one index means the same corner in _knobButtons and
        // _resizers.
        _knobButtons.emplace_back(button);

        auto& resizer = knob.AddComponent<FreeTransformUIResize>();
        resizer.targetObject = &rectTransform();
        resizer.SetScalingIndex(index);
        resizer.calKnob = &frameRect;
        resizer.basePivot = row.basePivot;
        resizer.SetEditLock(_isEditLock);
        resizer.onShowLockToast = [self] {
            if (FreeTransformUI* ui = self.get()) ui->OnShowLockToast();
        };
        _resizers.emplace_back(&resizer);
    }
    // ReInitInternal multiplies these by basePivot, and for both knobs the product is the held
    // corner itself.
    _resizers[2]->pivot = {1, 0};
    _resizers[3]->pivot = {1, 1};
    // Applies a setting that may have been made before the knobs existed.
    if (_resizeFree)
        for (auto& r : _resizers) r->SetResizeFree(true);
}

// The removal has to come second, since enabling the button can put it back in the registry.
void FreeTransformUI::EnableKnob(CommonButton& knob, bool enable) {
    knob.SetButtonEnable(enable, true);
    KeepOutOfRegistry(knob);
}

void FreeTransformUI::OnDestroyed() {
    _onShowLockToast = nullptr;
    BaseScript::OnDestroyed();
}

bool FreeTransformUI::isRotateDragging() const {
    const auto* r = _rotateScale.get();
    return r && r->isDragging();
}

bool FreeTransformUI::IsResizeDrag() const {
    return std::any_of(_resizers.begin(), _resizers.end(), [](const auto& r) { return r && r->isDragging(); });
}

bool FreeTransformUI::isDragging() const { return isRotateDragging() || IsResizeDrag(); }

SnapLine* FreeTransformUI::snap() const {
    Engine::Node* guide = _snap.get();
    return guide ? guide->GetComponent<SnapLine>() : nullptr;
}

// Single mode answers 1 even when no knob was built, which is why callers also limit the count by
// the list's size.
int FreeTransformUI::KnobCount() const { return _isSingleToggle ? 1 : static_cast<int>(_knobButtons.size()); }

FreeTransformUI& FreeTransformUI::Show(bool disableRotate) {
    if (_isCopyRightMode) return *this;
    const int count = std::min(KnobCount(), static_cast<int>(_knobButtons.size()));
    for (int i = 0; i < count; ++i)
        if (CommonButton* knob = _knobButtons[static_cast<std::size_t>(i)].get()) {
            // The node is activated first; EnableKnob then takes out the registry entry that this
            // may have caused.
            knob->node().SetActive(true);
            EnableKnob(*knob, !_isEditLock);
        }
    if (CommonButton* rotate = _knobRotateButton.get()) {
        rotate->node().SetActive(!_isTwitterMode && !disableRotate);
        rotate->SetButtonEnable(!_isEditLock, true);
    }
    return *this;
}

void FreeTransformUI::Hide() {
    for (auto& knob : _knobButtons)
        if (CommonButton* k = knob.get()) k->node().SetActive(false);
    if (Engine::Node* guide = _snap.get()) guide->SetActive(false);
    if (CommonButton* rotate = _knobRotateButton.get()) rotate->node().SetActive(false);
}

FreeTransformUI& FreeTransformUI::NormalMode() {
    if (_isCopyRightMode) return *this;
    for (std::size_t i = 0; i < _knobButtons.size(); ++i) {
        CommonButton* knob = _knobButtons[i].get();
        FreeTransformUIResize* resizer = i < _resizers.size() ? _resizers[i].get() : nullptr;
        // Undoes ResizeOnlyMode for just the knobs that it marked, giving them their btn back.
        if (resizer && resizer->isResizeOnlyMode) {
            resizer->isResizeOnlyMode = false;
            if (knob && knob->btn()) knob->btn()->enabled(true);
        }
        if (knob) EnableKnob(*knob, !_isEditLock);
    }
    if (CommonButton* rotate = _knobRotateButton.get()) {
        rotate->SetButtonEnable(!_isEditLock, true);
        rotate->node().SetActive(!_isTwitterMode);
    }
    return *this;
}

FreeTransformUI& FreeTransformUI::ResizeOnlyMode(float pivotX, float pivotY) {
    for (std::size_t i = 0; i < _knobButtons.size() && i < _resizers.size(); ++i) {
        CommonButton* knob = _knobButtons[i].get();
        FreeTransformUIResize* resizer = _resizers[i].get();
        // Knobs whose btn is already off are passed over, so a second call keeps the first call's
        // pivot as long as they stay off.
        if (!knob || !resizer || !knob->btn() || !knob->btn()->enabled()) continue;
        resizer->pivot = {pivotX, pivotY};
        resizer->isResizeOnlyMode = true;
        knob->btn()->enabled(false);
    }
    if (CommonButton* rotate = _knobRotateButton.get()) rotate->node().SetActive(false);
    return *this;
}

// Locks the buttons and the drag handlers separately, because a handler must know of the lock to
// show the toast instead of changing the object.
void FreeTransformUI::LockStateChange(bool isLock) {
    _isEditLock = isLock;
    for (auto& knob : _knobButtons)
        if (CommonButton* k = knob.get()) EnableKnob(*k, !isLock);
    if (CommonButton* rotate = _knobRotateButton.get()) rotate->SetButtonEnable(!isLock, true);
    for (auto& r : _resizers)
        if (r) r->SetEditLock(isLock);
    if (auto* r = _rotateScale.get()) r->SetEditLock(isLock);
}

void FreeTransformUI::OnShowLockToast() {
    if (_isEditLock && _onShowLockToast) _onShowLockToast();
}

void FreeTransformUI::UsePreserveAspect(bool preserve) {
    for (auto& r : _resizers)
        if (r) r->SetPreserveAspect(preserve);
}

void FreeTransformUI::SetDefaultMaterialSize(float w, float h) {
    for (auto& r : _resizers)
        if (r) r->SetMaterialTextureSize({w, h});
}

void FreeTransformUI::SetCollider(float w, float h, Engine::BoxCollider2D* collider) {
    if (!collider) return;
    // Each resizer gets the collider, so whichever knob is dragged keeps its size in step. A null
    // collider changes nothing.
    for (auto& r : _resizers)
        if (r) r->SetCollider(collider);
    collider->size({w, h});
}

void FreeTransformUI::SetKnobSingleMode(bool single) {
    _isSingleToggle = single;
    // Leaving single mode does not bring the other knobs back; that takes a call to Show.
    if (!single) return;
    for (std::size_t i = 1; i < _knobButtons.size(); ++i)
        if (CommonButton* k = _knobButtons[i].get()) k->node().SetActive(false);
}

// Drives knob 0 with a drag that began elsewhere. The knob gets no OnBeginDrag, so its start
// values are taken by the touch check inside OnDrag. It works only in single mode with knob 0
// present.
void FreeTransformUI::OnDragSelectBegin(PointerEventData& e) {
    if (!_isSingleToggle || _resizers.empty() || !_resizers[0]) return;
    _resizers[0]->SetInversion(true);
    _resizers[0]->OnDrag(e);
}

void FreeTransformUI::PivotToColliderUpdate(bool isLeftTop) {
    if (!_isSingleToggle || _resizers.empty() || !_resizers[0]) return;
    FreeTransformUIResize& knob = *_resizers[0];
    knob.SetInversion(true);
    Engine::BoxCollider2D* collider = knob.rectCollider();
    const Vector2 size = collider ? collider->size() : Vector2{};
    // The collider's offset is counted from the pivot. With the pivot at the top left, a 200 by
    // 100 collider needs the offset (100, -50) to cover the rectangle; with a centred pivot it
    // needs none.
    if (isLeftTop) {
        SetPivotInPlace(rectTransform(), {0, 1});
        if (collider) collider->offset({size.x / 2, -size.y / 2});
    } else {
        SetPivotInPlace(rectTransform(), CenterPivot);
        if (collider) collider->offset({0, 0});
    }
}

// Applies the last pointer position again for a knob in use, for when the object or its
// surroundings changed while the finger stood still.
void FreeTransformUI::ReDrag() {
    for (auto& r : _resizers)
        if (r && r->isDragging()) r->ReDrag();
    if (auto* r = _rotateScale.get(); r && r->isDragging()) r->ReDrag();
}

void FreeTransformUI::StopDrag() {
    for (auto& r : _resizers)
        if (r) r->ForceEnd();
    if (auto* r = _rotateScale.get()) r->ForceEnd();
}

// The result refers to a member that the next call overwrites, so callers that keep the points
// must copy them.
const std::array<Vector3, 4>& FreeTransformUI::InverseCornerPoints() {
    // The rectangle's own corners through its local transform: the same points as its world
    // corners brought back into the parent, without a matrix inverse (the snapping guides ask for
    // every object of a side every frame).
    const RectTransform& rt = rectTransform();
    const Engine::Matrix4x4 toParent = Engine::Matrix4x4::TRS(rt.localPosition(), rt.localRotation(), rt.localScale());
    _cornerLocalPos = rt.GetLocalCorners();
    for (Vector3& corner : _cornerLocalPos) corner = toParent.MultiplyPoint(corner);
    return _cornerLocalPos;
}

void FreeTransformUI::SetScaleBaseOnParentScale(RectTransform* baseOn) {
    Engine::Node* guide = _snap.get();
    if (!baseOn || !guide || _isEditLock) return;
    const Vector3 s = baseOn->localScale();
    // The inverse cancels the parent's zoom: a scale of 2 gives 0.5. No part of the scale may be
    // zero.
    const Vector3 inverse{1 / s.x, 1 / s.y, 1 / s.z};
    const int count = std::min(KnobCount(), static_cast<int>(_knobButtons.size()));
    for (int i = 0; i < count; ++i) {
        CommonButton* knob = _knobButtons[static_cast<std::size_t>(i)].get();
        if (!knob || !knob->node().activeInHierarchy() || !knob->enabled()) continue;
        if (!guide->activeSelf()) continue;
        guide->rectTransform().localScale(inverse);
        knob->rectTransform().localScale(inverse);
    }
}

void FreeTransformUI::SetImageSizeBaseOnParentScale(Vector2 scale) {
    const int count = std::min(KnobCount(), static_cast<int>(_knobButtons.size()));
    for (int i = 0; i < count; ++i) {
        CommonButton* knob = _knobButtons[static_cast<std::size_t>(i)].get();
        Engine::Image* image = knob ? knob->image() : nullptr;
        if (!image) continue;
        RectTransform& rt = image->rectTransform();
        const Vector2 size = rt.sizeDelta();
        // The larger side is noted before the image is shrunk. The division works on the present
        // size, so calls add up: 60 at scale 2 becomes 30, and 15 after a second call.
        knob->fixMaxSize = std::max(size.x, size.y);
        rt.sizeDelta({size.x / scale.x, size.y / scale.y});
    }
}

void FreeTransformUI::UpdateSortOrder() {
    const Engine::Canvas* canvas = GetComponentInParent<Engine::Canvas>(true);
    // One above the canvas the object is drawn in, so 5 gives 6, which keeps the knobs in front of
    // it; with no canvas found the order is 1.
    const int order = canvas ? canvas->effectiveSortingOrder() + 1 : 1;
    auto apply = [order](CommonButton* knob) {
        if (knob) SetDrawingOrder(knob->node(), order);
    };
    apply(_knobRotateButton.get());
    for (auto& knob : _knobButtons) apply(knob.get());
}

// The built knobs and handlers are listed along with the templates, because OnCreate relies on a
// clone's handles pointing to its own copies.
void FreeTransformUI::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_knob);
    v(_knobRotate);
    v(_snapLine);
    v(_knobButtons);
    v(_resizers);
    v(_knobRotateButton);
    v(_snap);
    v(_rotateScale);
}

} // namespace Quor
