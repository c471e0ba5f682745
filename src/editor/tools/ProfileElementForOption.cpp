/*
 * Keeps a copy of the row's set-up record and shows its first text, or nothing, in the label.
 */
#include "editor/tools/ProfileElementForOption.h"

#include "engine/scene/Text.h"

namespace Quor {

void ProfileElementForOption::Setup(const Param& param) {
    _param = param;
    if (auto* label = _label.get()) label->text(firstText());
}

void ProfileElementForOption::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_label);
}

} // namespace Quor
