/*
 * Applies single edits to whichever object the card reports as focused. Each call looks up the
 * card and its focus afresh, so a change of focus between two calls needs no notice here. The four
 * arrange methods differ just in axis and animation and share Arrange.
 */
#include "card/canvas/CreateNameCardHelper.h"

#include "engine/tween/SceneTweens.h"

namespace Quor {

// A card that no longer exists counts as having no focus, so callers need one null check for both
// cases.
ObjectBase* CreateNameCardHelper::focused() const {
    const NameCardObject* card = _nameCard.get();
    return card ? card->currentFocusObject() : nullptr;
}

ObjectBase* CreateNameCardHelper::CopyPast() {
    NameCardObject* card = _nameCard.get();
    return card ? card->DuplicateObject(card->currentFocusObject()) : nullptr;
}

ObjectBase* CreateNameCardHelper::ReplaceCurrentObject(const NameCardObject::RecordPtr& record) {
    NameCardObject* card = _nameCard.get();
    return card ? card->Replace(card->currentFocusObject(), record) : nullptr;
}

void CreateNameCardHelper::InverseHorizontal() {
    if (ObjectBase* object = focused()) object->InverseHorizontal();
}

void CreateNameCardHelper::InverseVertical() {
    if (ObjectBase* object = focused()) object->InverseVertical();
}

void CreateNameCardHelper::ResetRotation() {
    if (ObjectBase* object = focused()) object->ResetRotation();
}

void CreateNameCardHelper::ResetContentScale() {
    if (ObjectBase* object = focused())
        if (Engine::RectTransform* content = object->contentRectTransform()) content->localScale({1, 1, 1});
}

// Clears one local coordinate and keeps the others: from (120, -45, 0), horizontal gives (0, -45,
// 0) and vertical gives (120, 0, 0).
void CreateNameCardHelper::Arrange(bool horizontal, bool animate) {
    ObjectBase* object = focused();
    if (!object) return;
    Engine::RectTransform& rt = object->rectTransform();
    Engine::Vector3 to = rt.localPosition();
    (horizontal ? to.x : to.y) = 0;
    if (animate)
        Engine::SceneTweens::LocalMove(rt, to, ArrangeTime);
    else
        rt.localPosition(to);
}

void CreateNameCardHelper::ArrangeHorizontal() { Arrange(true, false); }
void CreateNameCardHelper::ArrangeVertical() { Arrange(false, false); }
void CreateNameCardHelper::ArrangeHorizontalWithAnimation() { Arrange(true, true); }
void CreateNameCardHelper::ArrangeVerticalWithAnimation() { Arrange(false, true); }

} // namespace Quor
