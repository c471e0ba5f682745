/*
 * Ties the component's place among the dispatcher's updatables to its being enabled, base hook
 * first.
 */
#include "core/BaseScriptUpdate.h"

#include "core/MonoUpdate.h"

void BaseScriptUpdate::OnEnabled() {
    BaseScript::OnEnabled();
    Quor::Core::MonoUpdate::AddUpdatable(this);
}

void BaseScriptUpdate::OnDisabled() {
    BaseScript::OnDisabled();
    Quor::Core::MonoUpdate::RemoveUpdatable(this);
}
