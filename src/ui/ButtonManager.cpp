#include "ui/ButtonManager.h"

#include "app/SystemManager.h"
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

ButtonManager* ButtonManager::FromSystemManager() {
    if (!SystemManager::hasInstance()) return nullptr;
    return SystemManager::Instance().node().GetComponent<ButtonManager>();
}

} // namespace Quor
