#pragma once
// NumberedProfileList: the user's five profile slots as the profile screens use them: a dense
// list whose index is the slot number. A slot the server does not hold shows the default profile;
// each entry has its own copy, so that editing one never changes another.

#include <memory>
#include <vector>

#include "api/records/ProfileRecords.h"

namespace Engine {
class UiBuilder;
}
class CommonButtonGroup;

namespace Quor {

struct NumberedProfileList {
    NumberedProfileList() = delete;

    static constexpr int SlotCount = 5;
    using Slots = std::vector<std::shared_ptr<Model::Data::NumberedProfileInfoData>>;

    // Entries 0 to 4; a later server entry of the same number wins, numbers outside 0 to 4 are
    // ignored.
    static Slots Fill(const Slots& serverList);
    static Slots Fill(const Model::Data::ProfileListData* serverList);
    // The dense list of UserDataManager.profileList.
    static Slots FromCache();

    // The five slot tabs ("プロフィール1" to "プロフィール5") in a row on `bar`; the screen activates
    // its first tab itself.
    static CommonButtonGroup& BuildTabs(const Engine::UiBuilder& bar);
};

} // namespace Quor
