/*
 * Shows or hides the selection mark of one palette swatch; the mark node's own active flag is the
 * only record of the selection, so without that node selected() returns false.
 */
#include "editor/tools/DefaultColorPreset.h"

#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"

void DefaultColorPreset::Select() {
    if (auto* icon = _selectIcon.get()) icon->SetActive(true);
}

void DefaultColorPreset::CancelSelect() {
    if (auto* icon = _selectIcon.get()) icon->SetActive(false);
}

bool DefaultColorPreset::selected() const {
    auto* icon = _selectIcon.get();
    return icon && icon->activeSelf();
}

void DefaultColorPreset::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_pallet);
    v(_selectIcon);
}
