/*
 * Rebuilds one side of a card design as live objects under _baseRect. SetUp sizes the view to the
 * card and passes on to LoadFromData, which clears the old objects and has GenerateObjects create
 * the new ones. Without data the object area is hidden, not emptied.
 */
#include "card/canvas/EditableCanvasView.h"

#include "engine/scene/Scene.h"
#include "engine/scene/UiBuilder.h"

namespace Quor {

EditableCanvasView& EditableCanvasView::BuildTemplate(Engine::Node& root) {
    Engine::Scene::CreationBatch batch(root.scene());
    Engine::UiBuilder view(root);
    Engine::UiBuilder area = view.Child("CanvasRoot");
    Engine::UiBuilder objects = area.Child("BaseRect").Stretch();
    auto& component = view.Add<EditableCanvasView>();
    component._canvasRoot = &area.rect();
    component._baseRect = &objects.rect();
    return component;
}

void EditableCanvasView::SetUp(const NameCardData* nameCardData, bool isFront) {
    // Null data keeps the former size; LoadFromData still runs so that it can hide the objects.
    if (nameCardData) {
        const Engine::Vector2 size = nameCardData->safeAreaSizeDelta();
        rectTransform().sizeDelta(size);
        if (Engine::RectTransform* area = _canvasRoot.get()) area->sizeDelta(size);
    }
    LoadFromData(nameCardData, isFront);
}

void EditableCanvasView::LoadFromData(const NameCardData* nameCardData, bool isFront) {
    Engine::RectTransform* base = _baseRect.get();
    if (!base) return;
    if (!nameCardData || !nameCardData->nameCardSerializeData) {
        base->node().SetActive(false);
        return;
    }
    // Works from a copy of the child list, since destroying a child changes the original.
    // Destruction is immediate so old objects are gone before new ones are made under the same
    // parent.
    const auto previous = base->node().children();
    for (const auto& child : previous) Engine::Node::DestroyImmediate(*child);
    auto& layout = *nameCardData->nameCardSerializeData;
    GenerateObjects(*nameCardData, isFront ? &layout.sideAObjectsData() : &layout.sideBObjectsData());
    base->node().SetActive(true);
}

void EditableCanvasView::GenerateObjects(const NameCardData& nameCardData,
                                         const NameCardObjectHelper::Records* records) {
    Engine::RectTransform* base = _baseRect.get();
    if (!records || !base) return;
    // Worked out once from the whole record list, then shared by each object made below.
    const auto icons = NameCardObjectHelper::GetOptionProfileRelative(records);
    for (const auto& record : *records)
        NameCardObjectHelper::GenerateObject(record, base->node(), _refObjects, &nameCardData.uniqueData, std::nullopt,
                                             &icons);
    // Runs after the loop so that it reaches the objects just generated.
    for (ObjectBase* object : base->node().GetComponentsInChildren<ObjectBase>(true)) object->SetInteractable(false);
}

void EditableCanvasView::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScriptUpdate::VisitReferences(v);
    v(_canvasRoot);
    v(_baseRect);
}

} // namespace Quor
