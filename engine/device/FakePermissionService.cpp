/*
 * Answers permission requests from a table of entries, one per known permission, made on first
 * use. Immediate answers are written during the request. Delayed ones mark the entry as waiting
 * and take the focus away through AppFocus, whose change event later brings OnFocusChanged to
 * settle them.
 */
#include "engine/device/FakePermissionService.h"

#include "engine/device/AppFocus.h"

#include <algorithm>
#include <mutex>

namespace Engine::Device {

namespace {

std::mutex g_mutex;
std::shared_ptr<IPermissionService>& Installed() {
    static std::shared_ptr<IPermissionService> service = std::make_shared<FakePermissionService>();
    return service;
}

} // namespace

bool Permission::IsKnown(std::string_view name) { return std::ranges::find(All, name) != All.end(); }

std::shared_ptr<IPermissionService> IPermissionService::Current() {
    std::lock_guard lock(g_mutex);
    return Installed();
}

// Null installs a new default fake, which starts with no grants and no recorded requests.
void IPermissionService::Install(std::shared_ptr<IPermissionService> service) {
    std::lock_guard lock(g_mutex);
    Installed() = service ? std::move(service) : std::make_shared<FakePermissionService>();
}

// The subscription is the last member, so the entries exist before it starts and outlive it.
FakePermissionService::FakePermissionService()
    : _focusChanged(AppFocus::changed().Subscribe([this](bool focused) { OnFocusChanged(focused); })) {}

// Unknown names give null and are never stored. The pointer stays valid when other entries are
// added, as map nodes do not move.
FakePermissionService::Entry* FakePermissionService::Find(std::string_view permission) {
    if (!Permission::IsKnown(permission)) return nullptr;
    auto it = _entries.find(permission);
    if (it == _entries.end()) it = _entries.emplace(std::string(permission), Entry{}).first;
    return &it->second;
}

// Adds nothing: a permission not touched yet gives null, which the callers read as neither granted
// nor waiting.
const FakePermissionService::Entry* FakePermissionService::Find(std::string_view permission) const {
    const auto it = _entries.find(permission);
    return it == _entries.end() ? nullptr : &it->second;
}

bool FakePermissionService::HasUserAuthorizedPermission(std::string_view permission) const {
    const Entry* entry = Find(permission);
    return entry != nullptr && entry->granted;
}

void FakePermissionService::RequestUserPermission(std::string_view permission) {
    // Recorded before the name is checked, so requests for unknown permissions are listed too.
    _requests.emplace_back(permission);
    Entry* entry = Find(permission);
    if (entry == nullptr) return;
    switch (entry->answer) {
    case PermissionAnswer::Grant: entry->granted = true; break;
    case PermissionAnswer::Deny: entry->granted = false; break;
    case PermissionAnswer::GrantOnFocusReturn:
    case PermissionAnswer::DenyOnFocusReturn:
        // Set before the focus goes, so a return of the focus during that call already finds the
        // request. Until then granted keeps its earlier value.
        entry->waiting = true;
        AppFocus::Set(false); // the dialog is in front of the app
        break;
    }
}

void FakePermissionService::SetAnswer(std::string_view permission, PermissionAnswer answer) {
    if (Entry* entry = Find(permission)) entry->answer = answer;
}

void FakePermissionService::SetGranted(std::string_view permission, bool granted) {
    if (Entry* entry = Find(permission)) entry->granted = granted;
}

void FakePermissionService::OnFocusChanged(bool focused) {
    if (!focused) return;
    for (auto& [name, entry] : _entries) {
        if (!entry.waiting) continue;
        entry.waiting = false;
        // The answer is read now, not at the request, so a SetAnswer made in between counts.
        entry.granted = entry.answer == PermissionAnswer::GrantOnFocusReturn;
    }
}

bool FakePermissionService::isWaiting(std::string_view permission) const {
    const Entry* entry = Find(permission);
    return entry != nullptr && entry->waiting;
}

} // namespace Engine::Device
