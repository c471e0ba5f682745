#pragma once
// ObjectsDisposition: the snapping guides of the editor. While the focused object is dragged it
// shows up to two guide lines (never two of one mode) where the object's corners come near the
// card's edges or other objects' corners, where its position comes near another object's, and
// where its centre comes near the card's centre; within snap distance it pulls the object onto
// the edge or line and holds it there for a few fixed simulation steps before the finger takes
// over again. It also keeps the copyright notice of the shown side on top and inside the card.
//
// The card frame, the objects' parents and the guide lines share one coordinate system with the
// card's centre at the origin.

#include "card/canvas/SnapLine.h"
#include "core/BaseScriptUpdate.h"
#include "engine/scene/Math.h"

#include <array>

namespace Quor {

namespace CommonUI {
class DragAbleUI;
}
class FreeTransformUI;
class NameCardObject;
class ObjectBase;

class ObjectsDisposition : public BaseScriptUpdate {
public:
    static constexpr float adsorbLength = 15.0f;
    static constexpr float supportLength = 50.0f;
    static constexpr float centerMargin = 15.0f;
    static constexpr int guideMax = 2;
    static constexpr int cornerMax = 4;
    static constexpr float resetTime = 0.025f;
    static constexpr const char* GuideLineName = "FrameGuideLine";

    enum class ChkType { Adsorb = 0, GuideLine = 1 };

    struct Limits {
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    // Template settings.
    Engine::Handle<Engine::RectTransform> _baseRect;
    Engine::Handle<SnapLine> _snapGuideLineTemplate;

    // The component on root, with a hidden guide-line template under it, for the card frame.
    static ObjectsDisposition& BuildTemplate(Engine::Node& root, Engine::RectTransform& baseRect);

    // Binds the card: two guide lines under the card frame, the notices of both sides, the
    // frame's edges; not running.
    void Init(NameCardObject& nameCardObject);
    void Run(bool isRunning);
    bool isRunning() const { return _isRunning; }
    static bool CheckLength(ChkType chk, float distance);

    const std::array<Engine::Handle<SnapLine>, guideMax>& guideLines() const { return _guideLines; }
    const Limits& copyRightLimitPos() const { return _copyRightLimitPos; }

    void GroupUpdate() override;
    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    using Corners = std::array<Engine::Vector3, cornerMax>;

    void CheckVelkTextRangeOver();
    // The notice of the shown side put back on top of its side; null when the side has none.
    ObjectBase* KeepNoticeOnTop();
    // targetCorners: the target's corners (null for the frame, or a target without knobs).
    void ShowGuideLine(ObjectBase& focused, ObjectBase* target, const Corners* targetCorners, bool isFrame);
    void RotateAdsorb(ObjectBase& focused, FreeTransformUI& knobs, CommonUI::DragAbleUI& drag, ObjectBase* target,
                      const Corners* targetCorners, bool isFrame);
    // A line not shown yet in this frame's guides: line 0, else line 1 when line 0 is not of the
    // mode; -1 for none.
    int AvailableGuideIndex(SnapLine::LineMode mode) const;
    SnapLine* AvailableGuideforFrame(SnapLine::LineMode mode) const;
    bool AnyGuideAvailable() const;
    void HideGuides();
    void HideUnshownGuides();
    Limits FrameEdges() const;
    void ShowLine(SnapLine::Anchor anchor, SnapLine::LineMode mode, bool isCenter);
    void ShowLine(Engine::Vector2 position, SnapLine::LineMode mode);
    void Hold(ObjectBase& focused, FreeTransformUI& knobs, CommonUI::DragAbleUI& drag, float x, float y);

    std::array<Engine::Handle<SnapLine>, guideMax> _guideLines;
    Engine::Handle<NameCardObject> _nameCardObject;
    Engine::Handle<ObjectBase> _sideACopyRightObj;
    Engine::Handle<ObjectBase> _sideBCopyRightObj;
    Limits _copyRightLimitPos;
    bool _isRunning = false;
    // The focused object's corners in this frame, taken again whenever a snap moves it.
    Corners _corners{};
    std::array<bool, guideMax> _shownThisFrame{};
};

} // namespace Quor
