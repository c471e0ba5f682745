#pragma once
// CreateNameCardUndoRedoCompo: the editor's undo and redo, one history per card side. Edits are
// not reported by the code that makes them: at every frame with a pointer release (or when
// forced) the focused object and the range selection are compared with the records saved at the
// last recording, so one gesture gives one entry. Adds and deletes come from the card's events
// and the editor's delete button. An object still tweening (a layer bounce, a flip) is recorded
// once its tween has ended, into the history that was current when the check began.

#include "core/BaseScriptUpdate.h"
#include "editor/CanvasObjectCommands.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CommonButton;
namespace Quor {
class NameCardObject;
class ObjectBase;
namespace CommonUI {
class DragSelectController;
}
} // namespace Quor

class CreateNameCardUndoRedoCompo : public BaseScriptUpdate {
public:
    using History = Quor::Editor::CanvasHistory;
    using Records = Quor::Editor::ObjectRecords;
    using RecordPtr = std::shared_ptr<Quor::Editor::ObjectRecord>;
    // An add that never settles is forgotten after this many seconds.
    static constexpr double AddSettleLimit = 10;

    // Template settings.
    Engine::Handle<CommonButton> _undoBtn;
    Engine::Handle<CommonButton> _redoBtn;
    Engine::Handle<Quor::CommonUI::DragSelectController> _sideADragSelectCtrl;
    Engine::Handle<Quor::CommonUI::DragSelectController> _sideBDragSelectCtrl;

    // Set: the next frame checks without waiting for a release.
    bool forceCheck = false;

    // Binds the card (nothing for null). initStack: the two histories handed back from the
    // finishing page (side A, side B), copied with this card's commands.
    void Init(Quor::NameCardObject* nameCard, const std::vector<std::shared_ptr<History>>& initStack = {});
    // A new pair (side A's history, side B's).
    std::vector<std::shared_ptr<History>> GetUndoRedoStacks() const;

    void OnPreObjectAddEvent(const RecordPtr& record);
    void OnObjectAddedEvent(const RecordPtr& record);
    // Records the deletion and performs it.
    void OnObjectDeleteEvent(const RecordPtr& record);
    void OnClickUndo();
    void OnClickRedo();
    void OnChangedUndoRedoStack();

    History& currentUndoRedoStack() const;
    History& sideAUndoRedoStack() const { return *_sideAUndoRedoStack; }
    History& sideBUndoRedoStack() const { return *_sideBUndoRedoStack; }
    std::int64_t addObjectRef() const { return _addObjectRef; }
    int pendingTweenWaits() const { return _pendingTweenWaits; }

    void GroupUpdate() override;
    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    void OnCreate() override;

private:
    Quor::CommonUI::DragSelectController* dragSelectCtrl() const;
    bool IsValidateObject(Quor::ObjectBase* object) const;
    bool IsChangedCollectMoveObject();
    void OnObjectChangedEvent(Quor::ObjectBase& object, const std::shared_ptr<History>& history);
    void OnCollectObjectChangedEvent(const std::shared_ptr<History>& history);
    // Runs changed with the fresh record, or unchanged; waits for a running tween first.
    void CheckAndInvokeChange(Quor::ObjectBase& object, std::function<void(RecordPtr)> changed,
                              std::function<void()> unchanged);
    Engine::Routine CoWaitForEndOfTweenAnime(Engine::Handle<Quor::ObjectBase> object,
                                             std::function<void(RecordPtr)> changed, std::function<void()> unchanged);
    void ForgetUnsettledAdd();
    static bool IsTweening(Quor::ObjectBase& object);

    std::shared_ptr<History> _sideAUndoRedoStack = std::make_shared<History>();
    std::shared_ptr<History> _sideBUndoRedoStack = std::make_shared<History>();
    std::shared_ptr<Quor::Editor::CanvasCommand> _addCommand, _updateCommand, _removeCommand;
    Engine::Handle<Quor::NameCardObject> _nameCard;
    bool _isShowingFront = true;
    std::int64_t _addObjectRef = -1;
    double _addObjectSince = 0;
    std::int64_t _deleteObjectRef = -1;
    std::vector<Engine::Handle<Quor::ObjectBase>> _collectMoveObjList;
    int _pendingTweenWaits = 0;
};
