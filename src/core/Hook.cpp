/*
 * Keeps the process-wide list of hook entries: construction adds an entry, destruction takes it
 * out, and listing, clearing and reporting work on that same state. One mutex guards both the list
 * and the set of names already reported, so each access locks it first.
 */
#include "core/Hook.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <set>

namespace Quor::Core {

namespace {

struct Registry {
    std::mutex mutex;
    std::vector<const HookBase*> hooks;
    std::set<std::string> reported;
};

// Built on the first call, so a hook constructed during static initialisation finds it ready.
Registry& Shared() {
    static Registry registry;
    return registry;
}

} // namespace

HookBase::HookBase(const char* name) : _name(name) {
    Registry& r = Shared();
    std::lock_guard lock(r.mutex);
    r.hooks.push_back(this);
}

HookBase::~HookBase() {
    Registry& r = Shared();
    std::lock_guard lock(r.mutex);
    std::erase(r.hooks, this);
}

std::vector<const HookBase*> HookBase::All() {
    Registry& r = Shared();
    std::lock_guard lock(r.mutex);
    return r.hooks;
}

std::vector<std::string> HookBase::UnsetNames() {
    std::vector<std::string> names;
    // All() hands back a copy, so isSet() runs here without the lock held.
    for (const HookBase* hook : All())
        if (!hook->isSet()) names.emplace_back(hook->name());
    std::sort(names.begin(), names.end());
    return names;
}

void HookBase::ClearAll() {
    Registry& r = Shared();
    std::lock_guard lock(r.mutex);
    for (const HookBase* hook : r.hooks) const_cast<HookBase*>(hook)->Clear();
    // Forgetting the names lets an unset entry be reported again.
    r.reported.clear();
}

void HookBase::ReportUnset() const {
#ifndef NDEBUG
    Registry& r = Shared();
    std::lock_guard lock(r.mutex);
    if (r.reported.insert(_name).second)
        std::fprintf(stderr, "quor: hook %s was called before the composition root set it\n", _name);
#endif
}

} // namespace Quor::Core
