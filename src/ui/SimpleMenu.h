#pragma once
// SimpleMenu: the two-level side menu on a fixed set of level-1 and level-2 buttons (the image
// editor). Everything but the layout of its entries is SideMenuBase; no selection state.
// Entries at indexes past the fixed buttons are never shown.

#include "ui/SideMenuBase.h"

#include <string>
#include <utility>
#include <vector>

namespace Quor {

class SimpleMenu : public SideMenuBase {
public:
    // Template settings.
    std::vector<Engine::Handle<CommonButton>> _btnMain;
    std::vector<Engine::Handle<LockIcon>> _lockIconMainBtns;
    std::vector<Engine::Handle<CommonButton>> _btnSub;

    SimpleMenu& SetUpLv1(const std::vector<Lv1Param>& lv1Params);
    SimpleMenu& SetUpLv1(const std::vector<std::pair<std::string, Action>>& lv1Params);
    SimpleMenu& SetUpLv2Action(Action a, const std::string& label, const std::string& labelFont, Index index);
    SimpleMenu& SetUpLv2Action(Action a, const std::string& label, const std::string& labelFont, bool isEnable,
                               bool isTab, bool isStartProcess, Index index);
    void Initialize();
    void OnClickLv1Button(int index);
    bool SetSub(int lv1);

    std::pair<int, int> actionSize() const {
        return {static_cast<int>(_btnMain.size()), static_cast<int>(_btnSub.size())};
    }

    void VisitReferences(Engine::ReferenceVisitor& v) override;
};

} // namespace Quor
