/*
 * Turns edits on a card into two undo histories, one per side, which the undo and redo buttons
 * step through. Adds and deletes arrive as events; other changes are found by polling. On a mouse
 * release or when forceCheck is set, GroupUpdate asks the selected and focused objects whether
 * they differ from their last check. A changed object is recorded through the update command, held
 * back while it is still tweening. The keys of an object being added or just deleted keep it out
 * of these checks. Init must run first, since it builds the commands from the card.
 */
#include "editor/CreateNameCardUndoRedoCompo.h"

#include "card/canvas/DragSelectController.h"
#include "card/canvas/FreeTransformUI.h"
#include "card/canvas/NameCardObject.h"
#include "card/canvas/ObjectBase.h"
#include "core/QuorInput.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/TweenManager.h"
#include "ui/CommonButton.h"

#include <algorithm>
#include <utility>

using Quor::NameCardObject;
using Quor::ObjectBase;
using Quor::CommonUI::DragSelectController;

namespace {
double Now() { return Engine::Runtime::Current().time().unscaledTime(); }
} // namespace

// The buttons are wired before a card is set; until Init stores one, both click handlers return at
// once.
void CreateNameCardUndoRedoCompo::OnCreate() {
    BaseScriptUpdate::OnCreate();
    if (auto* undo = _undoBtn.get()) undo->SetOnClick([this] { OnClickUndo(); });
    if (auto* redo = _redoBtn.get()) redo->SetOnClick([this] { OnClickRedo(); });
}

void CreateNameCardUndoRedoCompo::Init(NameCardObject* nameCard,
                                       const std::vector<std::shared_ptr<History>>& initStack) {
    if (!nameCard) return;
    _nameCard = nameCard;
    _isShowingFront = nameCard->isShowingFront();
    _sideAUndoRedoStack->SetOnChangedStackEvent([this] { OnChangedUndoRedoStack(); });
    _sideBUndoRedoStack->SetOnChangedStackEvent([this] { OnChangedUndoRedoStack(); });
    OnChangedUndoRedoStack();
    _addCommand = std::make_shared<CanvasObjectAddCommand>(*nameCard);
    _updateCommand = std::make_shared<CanvasObjectUpdateCommand>(*nameCard);
    _removeCommand = std::make_shared<CanvasObjectRemoveCommand>(*nameCard);
    // Only a list of exactly two histories is taken over, index 0 for side A and index 1 for side
    // B; a null entry leaves that side as it is. The commands must exist by now, because
    // ReplaceData is given this card's own commands along with the old data.
    if (initStack.size() == 2) {
        const std::vector<History::Command> commands{_addCommand, _updateCommand, _removeCommand};
        if (initStack[0]) _sideAUndoRedoStack->ReplaceData(*initStack[0], commands);
        if (initStack[1]) _sideBUndoRedoStack->ReplaceData(*initStack[1], commands);
    }
}

// Hands out the live histories, not copies, in the order Init expects them back.
std::vector<std::shared_ptr<CreateNameCardUndoRedoCompo::History>> CreateNameCardUndoRedoCompo::GetUndoRedoStacks()
    const {
    return {_sideAUndoRedoStack, _sideBUndoRedoStack};
}

// Without a card this falls back to side A, so a caller gets a valid history even before Init.
CreateNameCardUndoRedoCompo::History& CreateNameCardUndoRedoCompo::currentUndoRedoStack() const {
    const NameCardObject* card = _nameCard.get();
    return (!card || card->isShowingFront()) ? *_sideAUndoRedoStack : *_sideBUndoRedoStack;
}

DragSelectController* CreateNameCardUndoRedoCompo::dragSelectCtrl() const {
    const NameCardObject* card = _nameCard.get();
    return (!card || card->isShowingFront()) ? _sideADragSelectCtrl.get() : _sideBDragSelectCtrl.get();
}

// From here until the added event, IsValidateObject rejects this key, so changes made while the
// object is being set up are not recorded as an update ahead of its add.
void CreateNameCardUndoRedoCompo::OnPreObjectAddEvent(const RecordPtr& record) {
    _addObjectRef = record ? Quor::Editor::RefKeyOf(*record) : -1;
    _addObjectSince = Now();
}

void CreateNameCardUndoRedoCompo::OnObjectAddedEvent(const RecordPtr& record) {
    if (record && _addCommand) currentUndoRedoStack().Do(_addCommand, Records{record});
    _addObjectRef = -1;
}

void CreateNameCardUndoRedoCompo::OnObjectDeleteEvent(const RecordPtr& record) {
    if (!record || !_removeCommand) return;
    // The key stays set after the delete, so a mouse release that follows without a new press does
    // not record an update for the removed object. GroupUpdate clears it on the next press.
    _deleteObjectRef = Quor::Editor::RefKeyOf(*record);
    currentUndoRedoStack().Do(_removeCommand, Records{record});
}

void CreateNameCardUndoRedoCompo::OnClickUndo() {
    if (!_nameCard.get()) return;
    // A group move still in progress is ended before the history changes the objects under it.
    if (auto* ctrl = dragSelectCtrl()) ctrl->ForceEndMove();
    currentUndoRedoStack().Undo();
}

void CreateNameCardUndoRedoCompo::OnClickRedo() {
    if (!_nameCard.get()) return;
    if (auto* ctrl = dragSelectCtrl()) ctrl->ForceEndMove();
    currentUndoRedoStack().Redo();
}

// Both histories report here, but the buttons show only the visible side's counts, so GroupUpdate
// must also call this when the card is turned.
void CreateNameCardUndoRedoCompo::OnChangedUndoRedoStack() {
    const History& current = currentUndoRedoStack();
    if (auto* undo = _undoBtn.get()) undo->SetButtonEnable(current.undoCount() > 0);
    if (auto* redo = _redoBtn.get()) redo->SetButtonEnable(current.redoCount() > 0);
}

bool CreateNameCardUndoRedoCompo::IsValidateObject(ObjectBase* object) const {
    if (!object) return false;
    const std::int64_t key = object->objectRefKey();
    return key != _deleteObjectRef && key != _addObjectRef;
}

// Only gathers the selected objects that may be checked; whether they changed is asked later, in
// CheckAndInvokeChange.
bool CreateNameCardUndoRedoCompo::IsChangedCollectMoveObject() {
    _collectMoveObjList.clear();
    DragSelectController* ctrl = dragSelectCtrl();
    if (!ctrl) return false;
    for (ObjectBase* object : ctrl->GetHitObjects())
        if (IsValidateObject(object)) _collectMoveObjList.emplace_back(object);
    return !_collectMoveObjList.empty();
}

void CreateNameCardUndoRedoCompo::ForgetUnsettledAdd() {
    // A material whose picture never comes never raises its added event; without this its object
    // would stay out of every check.
    if (_addObjectRef == -1) return;
    const NameCardObject* card = _nameCard.get();
    // The wait also ends early when the card is gone or no longer finds an object with this key.
    if (Now() - _addObjectSince >= AddSettleLimit || !card || !card->GetObjectByRefKey(_addObjectRef))
        _addObjectRef = -1;
}

void CreateNameCardUndoRedoCompo::GroupUpdate() {
    NameCardObject* card = _nameCard.get();
    if (!card) return;
    if (card->isShowingFront() != _isShowingFront) {
        _isShowingFront = card->isShowingFront();
        OnChangedUndoRedoStack();
    }
    if (_deleteObjectRef > 0 && QuorInput::IsAnyMouseDown()) _deleteObjectRef = -1;
    ForgetUnsettledAdd();
    ObjectBase* focused = card->currentFocusObject();
    const bool focusValid = IsValidateObject(focused);
    const bool rangeValid = IsChangedCollectMoveObject();
    const bool trigger = forceCheck || QuorInput::IsAnyMouseUp();
    if ((focusValid || rangeValid) && trigger) {
        // The side's history is picked now and passed along, so a change reported after a tween
        // still lands on the side where it was made, even if the card has been turned since.
        const std::shared_ptr<History> history = card->isShowingFront() ? _sideAUndoRedoStack : _sideBUndoRedoStack;
        if (rangeValid) {
            const bool focusedAmong =
                std::any_of(_collectMoveObjList.begin(), _collectMoveObjList.end(),
                            [&](const Engine::Handle<ObjectBase>& o) { return focused && o.get() == focused; });
            OnCollectObjectChangedEvent(history);
            // The focused object was already checked with the group, so it must not be checked
            // again. With A and B selected and A focused, one group step is recorded; with C
            // focused instead, C is checked separately afterwards.
            if (focusedAmong) {
                forceCheck = false;
                return;
            }
        }
        if (focusValid) OnObjectChangedEvent(*focused, history);
    }
    forceCheck = false;
}

void CreateNameCardUndoRedoCompo::OnObjectChangedEvent(ObjectBase& object, const std::shared_ptr<History>& history) {
    Engine::Handle<CreateNameCardUndoRedoCompo> self(this);
    CheckAndInvokeChange(
        object,
        [self, history](RecordPtr record) {
            if (auto* compo = self.get(); compo && compo->_updateCommand)
                history->Do(compo->_updateCommand, Records{std::move(record)});
        },
        nullptr);
}

// Joins the answers of all selected objects into one undo step. Of three objects, say two changed
// and one did not: the counter goes 3, 2, 1, 0, and the last answer records both changes with a
// single Do. If none changed, nothing is recorded. The group is shared because answers may come
// after this method has returned.
void CreateNameCardUndoRedoCompo::OnCollectObjectChangedEvent(const std::shared_ptr<History>& history) {
    struct Group {
        std::size_t counter = 0;
        Records moved;
    };
    auto group = std::make_shared<Group>();
    group->counter = _collectMoveObjList.size();
    Engine::Handle<CreateNameCardUndoRedoCompo> self(this);
    auto answered = [self, history, group] {
        if (--group->counter > 0 || group->moved.empty()) return;
        if (auto* compo = self.get(); compo && compo->_updateCommand) history->Do(compo->_updateCommand, group->moved);
    };
    const auto objects = _collectMoveObjList; // the check may run a callback at once
    for (const auto& handle : objects) {
        ObjectBase* object = handle.get();
        if (!object) {
            // A vanished object must still answer, or the counter would never reach zero and the
            // others' changes would be lost.
            answered();
            continue;
        }
        CheckAndInvokeChange(
            *object,
            [group, answered](RecordPtr record) {
                // The record goes in before answering, since the last answer is the one that
                // writes the step.
                group->moved.push_back(std::move(record));
                answered();
            },
            answered);
    }
}

bool CreateNameCardUndoRedoCompo::IsTweening(ObjectBase& object) {
    const auto& tweens = Engine::TweenManager::Instance();
    return tweens.IsTweening(&object.rectTransform()) || tweens.IsTweening(&object.node());
}

// Answers through one of the two callbacks, either at once or after the object's tweens end. A
// record taken during a tween is dropped, and the coroutine asks for a new one when the object has
// come to rest.
void CreateNameCardUndoRedoCompo::CheckAndInvokeChange(ObjectBase& object, std::function<void(RecordPtr)> changed,
                                                       std::function<void()> unchanged) {
    std::shared_ptr<Quor::Editor::ObjectRecord> fresh;
    if (!object.IsChangedFromLastCheck(fresh)) {
        if (unchanged) unchanged();
        return;
    }
    if (IsTweening(object)) {
        ++_pendingTweenWaits;
        StartTask(
            CoWaitForEndOfTweenAnime(Engine::Handle<ObjectBase>(&object), std::move(changed), std::move(unchanged)));
        return;
    }
    if (changed) changed(std::move(fresh));
}

// The parameters are taken by value because the coroutine outlives its caller, and the object by
// handle because it may be destroyed during the wait. In that case unchanged is called, which
// keeps a group's counter right.
Engine::Routine CreateNameCardUndoRedoCompo::CoWaitForEndOfTweenAnime(Engine::Handle<ObjectBase> object,
                                                                      std::function<void(RecordPtr)> changed,
                                                                      std::function<void()> unchanged) {
    while (object.get() && IsTweening(*object.get())) co_yield nullptr;
    --_pendingTweenWaits;
    std::shared_ptr<Quor::Editor::ObjectRecord> fresh;
    ObjectBase* target = object.get();
    if (target && target->IsChangedFromLastCheck(fresh)) {
        if (changed) changed(std::move(fresh));
    } else if (unchanged) {
        unchanged();
    }
}

void CreateNameCardUndoRedoCompo::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScriptUpdate::VisitReferences(v);
    v(_undoBtn);
    v(_redoBtn);
    v(_sideADragSelectCtrl);
    v(_sideBDragSelectCtrl);
    v(_nameCard);
}
