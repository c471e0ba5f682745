#include "card/canvas/ObjectsDisposition.h"

#include "card/canvas/DragAbleUI.h"
#include "card/canvas/FreeTransformUI.h"
#include "card/canvas/NameCardObject.h"
#include "card/canvas/ObjectBase.h"
#include "core/QuorInput.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/UiBuilder.h"

#include <cmath>

namespace Quor {

using Engine::Vector2;
using Engine::Vector3;
using LineMode = SnapLine::LineMode;
using Anchor = SnapLine::Anchor;

namespace {

bool Near(ObjectsDisposition::ChkType chk, float a, float b) {
    return ObjectsDisposition::CheckLength(chk, std::fabs(a - b));
}

constexpr auto Guide = ObjectsDisposition::ChkType::GuideLine;
constexpr auto Snap = ObjectsDisposition::ChkType::Adsorb;

// The centre of an object in its parent's coordinates, whatever its pivot.
Vector2 CentreOf(const Engine::RectTransform& rt) {
    // With the pivot at the left edge, x at 10 and a width of 40, the centre is at 10 + 0.5 x 40 =
    // 30; a pivot of 0.5 adds nothing.
    const Vector3 p = rt.localPosition();
    const Engine::Rect r = rt.rect();
    const Vector2 pivot = rt.pivot();
    return {p.x + (0.5f - pivot.x) * r.width, p.y + (0.5f - pivot.y) * r.height};
}

ObjectBase* FirstNotice(const NameCardObject& card, bool sideA) {
    for (ObjectBase* object : card.GetSideObjects<ObjectBase>(sideA, true))
        if (object->isCopyRightLock()) return object;
    return nullptr;
}

} // namespace

ObjectsDisposition& ObjectsDisposition::BuildTemplate(Engine::Node& root, Engine::RectTransform& baseRect) {
    Engine::Scene::CreationBatch batch(root.scene());
    auto& component = root.AddComponent<ObjectsDisposition>();
    component._baseRect = &baseRect;
    component._snapGuideLineTemplate = &SnapLine::BuildTemplate(Engine::UiBuilder(root).Child("SnapGuideLine").node());
    return component;
}

bool ObjectsDisposition::CheckLength(ChkType chk, float distance) {
    return distance <= (chk == ChkType::GuideLine ? supportLength : adsorbLength);
}

void ObjectsDisposition::Init(NameCardObject& nameCardObject) {
    _nameCardObject = &nameCardObject;
    _isRunning = false;
    Engine::RectTransform* frame = _baseRect.get();
    const SnapLine* lineTemplate = _snapGuideLineTemplate.get();
    for (auto& line : _guideLines) {
        // Init may run more than once: the lines of an earlier call are removed before new ones
        // are cloned. With no frame or no template both slots stay empty, and requests for a line
        // are dropped.
        if (SnapLine* old = line.get()) Engine::Node::DestroyImmediate(old->node());
        line = nullptr;
        if (!frame || !lineTemplate) continue;
        Engine::Node& made = frame->node().scene().Instantiate(lineTemplate->node(), &frame->node());
        made.name(GuideLineName);
        made.rectTransform().localPosition({0, 0, 0});
        line = made.GetComponent<SnapLine>();
        if (SnapLine* snap = line.get()) snap->Hide();
    }
    _shownThisFrame = {false, false};
    _sideACopyRightObj = FirstNotice(nameCardObject, true);
    _sideBCopyRightObj = FirstNotice(nameCardObject, false);
    // Read once: a frame resized later counts for the notice only after another Init, while
    // snapping and guides ask FrameEdges anew each time.
    _copyRightLimitPos = FrameEdges();
}

ObjectsDisposition::Limits ObjectsDisposition::FrameEdges() const {
    const Engine::RectTransform* frame = _baseRect.get();
    if (!frame) return {};
    const Engine::Rect r = frame->rect();
    const Vector3 p = frame->localPosition();
    // Takes the frame's position as its middle, with y growing upwards: a frame at 0, 0 of 400 by
    // 200 gives left -200, right 200, top 100 and bottom -100.
    return {p.x - r.width / 2, p.x + r.width / 2, p.y + r.height / 2, p.y - r.height / 2};
}

// ---- per frame

void ObjectsDisposition::GroupUpdate() {
    NameCardObject* card = _nameCardObject.get();
    if (!_isRunning || !card) return;
    // Runs before the focus test, so that the notice stays on top even while nothing is focused.
    CheckVelkTextRangeOver();

    ObjectBase* focused = card->currentFocusObject();
    FreeTransformUI* knobs = focused ? focused->freeTransform() : nullptr;
    CommonUI::DragAbleUI* drag = focused ? focused->dragableUI() : nullptr;
    if (!focused || !knobs || !drag) {
        HideGuides();
        return;
    }

    if ((drag->isDragging() || knobs->isDragging()) && !QuorInput::IsAnyMouseUp()) {
        if (knobs->isRotateDragging()) {
            drag->ResetPivot();
            return;
        }
        if (knobs->isAdsorb) {
            // Fixed steps, not the frame's own time: the hold lasts a number of frames.
            knobs->adsorbcoolTime += static_cast<float>(Engine::Runtime::Current().clock().fixedDeltaTime());
            // With a step of 0.02 and a resetTime of 0.1 a hold would last about five frames. The
            // drag then works again, and the return below leaves the next snap test to a later
            // frame.
            if (knobs->adsorbcoolTime >= resetTime) {
                drag->enabled(true);
                knobs->isAdsorb = false;
                knobs->adsorbcoolTime = 0;
            }
            drag->ResetPivot();
            return;
        }
        knobs->adsorbcoolTime = 0;
        if (focused->isLockedObject()) return;

        // The lines are hidden for the frame's guides, but only switched off at the end if they
        // were not shown again: a line shown frame after frame stays on.
        _shownThisFrame = {false, false};
        // Must be fresh before the calls below, which read _corners rather than ask the knobs;
        // Hold renews it when it moves the object.
        _corners = knobs->InverseCornerPoints();
        // The frame goes before the objects: it gets first pick of the two lines, and once it
        // holds the focused object RotateAdsorb refuses further targets.
        ShowGuideLine(*focused, nullptr, nullptr, true);
        RotateAdsorb(*focused, *knobs, *drag, nullptr, nullptr, true);
        const std::int64_t focusedKey = focused->objectRefKey();
        for (ObjectBase* other : card->GetSideObjects<ObjectBase>(card->isShowingFront(), false)) {
            if (other->objectRefKey() == focusedKey) continue;
            FreeTransformUI* otherKnobs = other->freeTransform();
            const bool guides = AnyGuideAvailable();
            // Without knobs an object is no target; held, with no line free, nothing would look
            // at its corners.
            if (!otherKnobs || (knobs->isAdsorb && !guides)) continue;
            const Corners& otherCorners = otherKnobs->InverseCornerPoints();
            RotateAdsorb(*focused, *knobs, *drag, other, &otherCorners, false);
            if (guides) ShowGuideLine(*focused, other, &otherCorners, false);
        }
        HideUnshownGuides();
        return;
    }

    // Letting go ends a hold at once, without waiting for resetTime, and gives the drag back. A
    // locked object is left out, as its drag has to stay off.
    if (!focused->isLockedObject() && (knobs->isAdsorb || !drag->enabled())) {
        drag->enabled(true);
        knobs->isAdsorb = false;
        knobs->adsorbcoolTime = 0;
    }
    if (drag->isDragging())
        drag->StopDrag();
    else
        drag->ResetPivot();
    HideGuides();
}

// ---- guide lines

int ObjectsDisposition::AvailableGuideIndex(LineMode mode) const {
    const SnapLine* first = _guideLines[0].get();
    const SnapLine* second = _guideLines[1].get();
    // The first line takes any direction, the second only one that differs from the first. Of two
    // vertical matches in a frame the later is thus dropped, while a horizontal one after them
    // still gets the second line.
    if (first && !_shownThisFrame[0]) return 0;
    if (second && !_shownThisFrame[1] && (!first || first->lineMode() != mode)) return 1;
    return -1;
}

SnapLine* ObjectsDisposition::AvailableGuideforFrame(LineMode mode) const {
    const int index = AvailableGuideIndex(mode);
    return index < 0 ? nullptr : _guideLines[static_cast<std::size_t>(index)].get();
}

bool ObjectsDisposition::AnyGuideAvailable() const {
    return AvailableGuideforFrame(LineMode::Horizontal) || AvailableGuideforFrame(LineMode::Vertical);
}

void ObjectsDisposition::HideGuides() {
    _shownThisFrame = {false, false};
    HideUnshownGuides();
}

void ObjectsDisposition::HideUnshownGuides() {
    for (std::size_t i = 0; i < _guideLines.size(); ++i)
        if (SnapLine* snap = _guideLines[i].get(); snap && !_shownThisFrame[i] && snap->isEnable()) snap->Hide();
}

void ObjectsDisposition::ShowLine(Anchor anchor, LineMode mode, bool isCenter) {
    const int index = AvailableGuideIndex(mode);
    // With no line free the request is dropped silently, so the order in which callers ask is the
    // order of preference.
    if (index < 0) return;
    _shownThisFrame[static_cast<std::size_t>(index)] = true;
    _guideLines[static_cast<std::size_t>(index)]->View(anchor, mode, isCenter);
}

void ObjectsDisposition::ShowLine(Vector2 position, LineMode mode) {
    const int index = AvailableGuideIndex(mode);
    if (index < 0) return;
    _shownThisFrame[static_cast<std::size_t>(index)] = true;
    _guideLines[static_cast<std::size_t>(index)]->View(position, mode);
}

void ObjectsDisposition::ShowGuideLine(ObjectBase& focused, ObjectBase* target, const Corners* targetCorners,
                                       bool isFrame) {
    const Corners& corners = _corners;
    if (isFrame) {
        const Limits edges = FrameEdges();
        for (const Vector3& c : corners) {
            if (Near(Guide, edges.right, c.x))
                ShowLine(Anchor::Right, LineMode::Vertical, false);
            else if (Near(Guide, edges.left, c.x))
                ShowLine(Anchor::Left, LineMode::Vertical, false);
            if (Near(Guide, edges.top, c.y))
                ShowLine(Anchor::Top, LineMode::Horizontal, false);
            else if (Near(Guide, edges.bottom, c.y))
                ShowLine(Anchor::Bottom, LineMode::Horizontal, false);
        }
    } else {
        if (!target || !targetCorners) return;
        for (const Vector3& ci : corners)
            for (const Vector3& cj : *targetCorners) {
                if (Near(Guide, ci.x, cj.x)) ShowLine(Vector2{cj.x, cj.y}, LineMode::Vertical);
                if (Near(Guide, ci.y, cj.y)) ShowLine(Vector2{cj.x, cj.y}, LineMode::Horizontal);
            }
        const Vector3 a = focused.rectTransform().localPosition();
        const Vector3 t = target->rectTransform().localPosition();
        if (std::fabs(a.x - t.x) <= centerMargin) ShowLine(Vector2{t.x, t.y}, LineMode::Vertical);
        if (std::fabs(a.y - t.y) <= centerMargin) ShowLine(Vector2{t.x, t.y}, LineMode::Horizontal);
    }

    const Vector2 c = CentreOf(focused.rectTransform());
    // Tested for the frame and for each target alike. The middle is x = 0, y = 0 in the parent's
    // coordinates; when both match, one line in Cross mode takes the place of two.
    const bool onX = std::fabs(c.x) <= centerMargin;
    const bool onY = std::fabs(c.y) <= centerMargin;
    if (onX && onY) {
        ShowLine(Anchor::Center, LineMode::Cross, true);
        return;
    }
    if (onX) ShowLine(Anchor::Center, LineMode::Vertical, true);
    if (onY) ShowLine(Anchor::Center, LineMode::Horizontal, true);
}

// ---- snapping

void ObjectsDisposition::Hold(ObjectBase& focused, FreeTransformUI& knobs, CommonUI::DragAbleUI& drag, float x,
                              float y) {
    // The flag makes GroupUpdate count the hold instead of looking for new matches, and switching
    // the drag off keeps the pointer from pulling the object away meanwhile. The corners are read
    // last, after the move, so that later tests see the new place.
    knobs.isAdsorb = true;
    drag.enabled(false);
    focused.rectTransform().localPosition({x, y, 0});
    _corners = knobs.InverseCornerPoints();
}

void ObjectsDisposition::RotateAdsorb(ObjectBase& focused, FreeTransformUI& knobs, CommonUI::DragAbleUI& drag,
                                      ObjectBase* target, const Corners* targetCorners, bool isFrame) {
    const Vector3 p = focused.rectTransform().localPosition();
    const float a = p.x, b = p.y;
    // A copy: each match below starts from where the object stood when the step began.
    const Corners corners = _corners;
    if (isFrame) {
        // Each match from where the object stood: the last one of the step decides.
        const Limits edges = FrameEdges();
        for (const Vector3& c : corners) {
            // Moves the object by the gap between edge and corner: with the right edge at 200, a
            // corner at 197 and the object at 150, it goes to 153, provided 3 is within
            // adsorbLength. Each Hold sets both axes from a and b, so a later match in y puts x
            // back to a.
            if (Near(Snap, edges.right, c.x))
                Hold(focused, knobs, drag, a + edges.right - c.x, b);
            else if (Near(Snap, edges.left, c.x))
                Hold(focused, knobs, drag, a + edges.left - c.x, b);
            if (Near(Snap, edges.top, c.y))
                Hold(focused, knobs, drag, a, b + edges.top - c.y);
            else if (Near(Snap, edges.bottom, c.y))
                Hold(focused, knobs, drag, a, b + edges.bottom - c.y);
        }
        return;
    }
    // The flag is set by a match with the frame or an earlier object, so at most one target moves
    // the object in a frame.
    if (!target || !targetCorners || knobs.isAdsorb) return;
    // The first match only; an object the frame holds stays where the frame put it.
    for (const Vector3& ci : corners)
        for (const Vector3& cj : *targetCorners) {
            if (Near(Snap, ci.x, cj.x)) {
                Hold(focused, knobs, drag, a + cj.x - ci.x, b);
                return;
            }
            if (Near(Snap, ci.y, cj.y)) {
                Hold(focused, knobs, drag, a, b + cj.y - ci.y);
                return;
            }
        }
    const Vector3 t = target->rectTransform().localPosition();
    // Reached only when no pair of corners matched: now the two positions themselves are lined up,
    // x before y.
    if (Near(Snap, a, t.x))
        Hold(focused, knobs, drag, t.x, b);
    else if (Near(Snap, b, t.y))
        Hold(focused, knobs, drag, a, t.y);
}

// ---- the copyright notice

void ObjectsDisposition::Run(bool isRunning) {
    _isRunning = isRunning;
    NameCardObject* card = _nameCardObject.get();
    if (!card) return;
    if (!isRunning) {
        card->SetOnObjectInserted(nullptr);
        return;
    }
    // On top as an object goes in, not a frame later: the new object's layer is then final when
    // its record is taken (the undo history compares with it).
    Engine::Handle<ObjectsDisposition> self(this);
    card->SetOnObjectInserted([self] {
        // The card can keep this callback longer than this component lives, hence the handle. The
        // card is tested here because KeepNoticeOnTop uses it without a test.
        if (ObjectsDisposition* d = self.get(); d && d->_isRunning && d->_nameCardObject.get()) d->KeepNoticeOnTop();
    });
}

ObjectBase* ObjectsDisposition::KeepNoticeOnTop() {
    NameCardObject* card = _nameCardObject.get();
    const bool front = card->isShowingFront();
    ObjectBase* notice = (front ? _sideACopyRightObj : _sideBCopyRightObj).get();
    Engine::RectTransform* root = front ? card->sideABaseObj() : card->sideBBaseObj();
    if (!notice || !root) return nullptr;
    Engine::Node& n = notice->node();
    // Only a direct child of the side's root is moved, and only when it isn't last yet (index 4
    // among 5 children), so the call made in each frame changes nothing once the order is right.
    if (n.parent() == &root->node() && n.siblingIndex() != static_cast<int>(root->node().childCount()) - 1)
        n.SetAsLastSibling();
    return notice;
}

void ObjectsDisposition::CheckVelkTextRangeOver() {
    NameCardObject* card = _nameCardObject.get();
    ObjectBase* notice = KeepNoticeOnTop();
    // The notice is pushed back inside only while some object has the focus.
    if (!notice || !card->currentFocusObject() || !_baseRect) return;

    Engine::RectTransform& rt = notice->rectTransform();
    const Engine::Rect r = rt.rect();
    const Vector2 pivot = rt.pivot();
    Vector3 at = rt.localPosition();
    const Limits& limit = _copyRightLimitPos;
    bool moved = false;
    // The left edge is x less the pivot's share of the width. With the limit at -200, a width of
    // 100, a pivot of 0.5 and x at -170, the edge is at -220, so x becomes -200 + 50 = -150. The
    // other sides work alike.
    if (at.x - pivot.x * r.width < limit.left) {
        at.x = limit.left + pivot.x * r.width;
        moved = true;
    } else if (at.x + (1 - pivot.x) * r.width > limit.right) {
        at.x = limit.right - (1 - pivot.x) * r.width;
        moved = true;
    }
    if (at.y + (1 - pivot.y) * r.height > limit.top) {
        at.y = limit.top - (1 - pivot.y) * r.height;
        moved = true;
    } else if (at.y - pivot.y * r.height < limit.bottom) {
        at.y = limit.bottom + pivot.y * r.height;
        moved = true;
    }
    if (moved) rt.localPosition({at.x, at.y, 0});
}

void ObjectsDisposition::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScriptUpdate::VisitReferences(v);
    v(_baseRect);
    v(_snapGuideLineTemplate);
    for (auto& line : _guideLines) v(line);
    v(_nameCardObject);
    v(_sideACopyRightObj);
    v(_sideBCopyRightObj);
}

} // namespace Quor
