#include "editor/CanvasObjectCommands.h"

#include "card/canvas/FreeTransformUI.h"
#include "card/canvas/NameCardObject.h"
#include "card/canvas/ObjectBase.h"

#include <utility>

using Quor::NameCardObject;
using Quor::ObjectBase;
using Quor::Editor::CanvasObjectCommandBase;
using Quor::Editor::ObjectRecord;

namespace Quor::Editor {

std::int64_t RefKeyOf(const ObjectRecord& record) {
    return record.GetLongValue(ObjectBase::ObjectBaseKey::object_ref_key, -1);
}

} // namespace Quor::Editor

namespace {
std::shared_ptr<ObjectRecord> CopyOf(const ObjectRecord& record) { return std::make_shared<ObjectRecord>(record); }
} // namespace

namespace Quor::Editor {

CanvasObjectCommandBase::CanvasObjectCommandBase(NameCardObject& nameCard) : _nameCard(&nameCard) {}

NameCardObject* CanvasObjectCommandBase::card() const { return _nameCard.get(); }

ObjectBase* CanvasObjectCommandBase::Find(const ObjectRecord& record) const {
    NameCardObject* nameCard = card();
    return nameCard ? nameCard->GetObjectByRefKey(Quor::Editor::RefKeyOf(record)) : nullptr;
}

void CanvasObjectCommandBase::AddMissing(const Records& list) const {
    NameCardObject* nameCard = card();
    if (!nameCard) return;
    for (const auto& record : list)
        if (record && !Find(*record)) nameCard->Add(CopyOf(*record));
}

void CanvasObjectCommandBase::DestroyExisting(const Records& list) const {
    NameCardObject* nameCard = card();
    if (!nameCard) return;
    for (const auto& record : list) {
        ObjectBase* object = record ? Find(*record) : nullptr;
        if (!object) continue;
        if (nameCard->currentFocusObject() == object) nameCard->OnObjectFocus(nullptr, false);
        Engine::Node::Destroy(object->node());
    }
}

} // namespace Quor::Editor

CanvasObjectCommandBase::Records CanvasObjectAddCommand::Do(Records input) {
    AddMissing(input);
    return input;
}

CanvasObjectCommandBase::Records CanvasObjectAddCommand::Undo(Records input) {
    DestroyExisting(input);
    return input;
}

CanvasObjectCommandBase::Records CanvasObjectRemoveCommand::Do(Records input) {
    DestroyExisting(input);
    return input;
}

CanvasObjectCommandBase::Records CanvasObjectRemoveCommand::Undo(Records input) {
    AddMissing(input);
    return input;
}

CanvasObjectCommandBase::Records CanvasObjectUpdateCommand::Do(Records input) {
    Records before;
    NameCardObject* nameCard = card();
    if (!nameCard) return before;
    for (const auto& record : input) {
        ObjectBase* object = record ? Find(*record) : nullptr;
        if (!object) continue;
        before.push_back(object->lastSaveSerializeData());
        if (object->IsChanged(*record))
            nameCard->ResetObject(object, CopyOf(*record), true);
        else
            object->UpdateSerizlizeData();
    }
    return before;
}

CanvasObjectCommandBase::Records CanvasObjectUpdateCommand::Undo(Records input) {
    NameCardObject* nameCard = card();
    if (!nameCard) return input;
    for (const auto& record : input)
        if (ObjectBase* object = record ? Find(*record) : nullptr) nameCard->ResetObject(object, CopyOf(*record), true);
    return input;
}
