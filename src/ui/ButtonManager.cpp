/*
 * Scans the registered buttons for one in mid-click or held down, and keeps the shared handle on
 * the newest registry.
 */
#include "ui/ButtonManager.h"

#include "ui/CommonButton.h"

namespace Quor {

bool ButtonManager::IsNoClickedButtons() const {
    for (const CommonButton* b : _managedButtons)
        if (b->isClick) return false;
    return true;
}

bool ButtonManager::IsNoPressingButtons() const {
    for (const CommonButton* b : _managedButtons)
        if (b->isPressing) return false;
    return true;
}

void ButtonManager::OnCreate() {
    Component::OnCreate();
    _instance.Reset(this);
}

void ButtonManager::OnDestroyed() {
    // A newer registry may have taken the handle over; it must survive this one's end.
    if (_instance.target() == this) _instance.Reset();
    Component::OnDestroyed();
}

} // namespace Quor
