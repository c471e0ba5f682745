#pragma once
// ButtonManager: the registry of enabled buttons, so that only one button acts at a time. The
// system manager adds the one the app uses to its own node (SystemManager.buttonManager); the
// last one created is the one buttons join.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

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

    // The live registry, or null.
    static ButtonManager* instance() { return _instance.get(); }

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    static inline Engine::Handle<ButtonManager> _instance;
    std::unordered_set<CommonButton*> _managedButtons;
};

} // namespace Quor
