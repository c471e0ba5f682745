#pragma once
// Engine::Device::FakePermissionService: the headless stand-in for runtime permissions. Nothing
// is granted until asked for; each permission answers its requests as set (by default it grants
// at once). An answer "on focus return" behaves like the phone's dialog: the request takes the
// app's focus (AppFocus), and the answer lands when the focus comes back (the user closed the
// dialog).

#include "engine/device/IPermissionService.h"
#include "engine/scene/Event.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Device {

enum class PermissionAnswer { Grant, Deny, GrantOnFocusReturn, DenyOnFocusReturn };

class FakePermissionService final : public IPermissionService {
public:
    FakePermissionService();

    bool HasUserAuthorizedPermission(std::string_view permission) const override;
    void RequestUserPermission(std::string_view permission) override;

    // How later requests of a known permission are answered; an unknown name is ignored.
    void SetAnswer(std::string_view permission, PermissionAnswer answer);
    // The user's standing choice (as if answered before); an unknown name is ignored.
    void SetGranted(std::string_view permission, bool granted);

    // Every request so far, in order.
    const std::vector<std::string>& requests() const { return _requests; }
    // A request waits for the focus to come back.
    bool isWaiting(std::string_view permission) const;

private:
    struct Entry {
        PermissionAnswer answer = PermissionAnswer::Grant;
        bool granted = false;
        bool waiting = false;
    };
    // Answers the requests waiting for the focus when it comes back.
    void OnFocusChanged(bool focused);
    Entry* Find(std::string_view permission);
    const Entry* Find(std::string_view permission) const;

    std::map<std::string, Entry, std::less<>> _entries;
    std::vector<std::string> _requests;
    Subscription _focusChanged;
};

} // namespace Engine::Device
