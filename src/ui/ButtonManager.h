#pragma once
// ButtonManager: the registry of enabled buttons, so that only one button acts at a time.

#include "engine/scene/Component.h"

#include <unordered_set>

class CommonButton;

namespace Quor {

class ButtonManager : public Engine::Component {
public:
    void Initialize() { _managedButtons.clear(); }
    void AddButton(CommonButton* button) {
        if (button) _managedButtons.insert(button);
    }
    void RemoveButton(CommonButton* button) { _managedButtons.erase(button); }
    bool IsNoClickedButtons() const;
    bool IsNoPressingButtons() const;
    std::size_t count() const { return _managedButtons.size(); }

    // The registry on the system manager's node (SystemManager.buttonManager), or null.
    static ButtonManager* FromSystemManager();

private:
    std::unordered_set<CommonButton*> _managedButtons;
};

} // namespace Quor
