#pragma once
// The three commands of the editor's undo history, each on one live card: adding, removing and
// updating objects. Their data are lists of object records; an object is found on the card by
// its record's "object_ref_key" (-1 when missing, which finds nothing).
//
// Records in a history are shared by its entries and never changed: a record applied to an
// object is applied as a copy, so that the object's later saved records never alias it.

#include "card/records/NameCardObjectSerializeData.h"
#include "editor/UndoRedoStack.h"
#include "engine/scene/Object.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Quor {
class NameCardObject;
class ObjectBase;
} // namespace Quor

namespace Quor::Editor {
using ObjectRecord = Model::Data::NameCardObjectSerializeData;
using ObjectRecords = std::vector<std::shared_ptr<const ObjectRecord>>;
using CanvasCommand = ICommand<ObjectRecords>;
using CanvasHistory = UndoRedoStack<ObjectRecords>;

// The record's "object_ref_key", -1 when missing.
std::int64_t RefKeyOf(const ObjectRecord& record);

// Base of the three: the card they act on and the two halves every one of them is made of.
class CanvasObjectCommandBase : public Quor::Editor::CanvasCommand {
public:
    using Records = Quor::Editor::ObjectRecords;
    explicit CanvasObjectCommandBase(Quor::NameCardObject& nameCard);

protected:
    Quor::NameCardObject* card() const;
    Quor::ObjectBase* Find(const Quor::Editor::ObjectRecord& record) const;
    // Re-creates each record's object that is not on the card (on the shown side, focus cleared).
    void AddMissing(const Records& list) const;
    // Destroys each record's object that exists, clearing the focus first when it has it.
    void DestroyExisting(const Records& list) const;

private:
    Engine::Handle<Quor::NameCardObject> _nameCard;
};
} // namespace Quor::Editor

class CanvasObjectAddCommand final : public Quor::Editor::CanvasObjectCommandBase {
public:
    using CanvasObjectCommandBase::CanvasObjectCommandBase;
    Records Do(Records input) override;
    Records Undo(Records input) override;
};

class CanvasObjectRemoveCommand final : public Quor::Editor::CanvasObjectCommandBase {
public:
    using CanvasObjectCommandBase::CanvasObjectCommandBase;
    Records Do(Records input) override;
    Records Undo(Records input) override;
};

class CanvasObjectUpdateCommand final : public Quor::Editor::CanvasObjectCommandBase {
public:
    using CanvasObjectCommandBase::CanvasObjectCommandBase;
    // Answers the objects' states before the change; an object already equal to its record
    // only takes a fresh saved record.
    Records Do(Records input) override;
    Records Undo(Records input) override;
};
