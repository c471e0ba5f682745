#pragma once
// BaseScriptUpdate: a component that gets GroupUpdate from the dispatcher every frame exactly
// while it is enabled (and its node active). Subclasses that override OnEnabled or OnDisabled
// call the base, or they lose their per-frame call.

#include "core/BaseScript.h"
#include "core/IUpdatable.h"

class BaseScriptUpdate : public BaseScript, public Quor::Core::IUpdatable {
public:
    void GroupUpdate() override {}

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};
