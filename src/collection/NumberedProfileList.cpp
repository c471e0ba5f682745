/*
 * Turns whatever profile list the server or the cache holds into numbered slots, and builds the
 * tab row that goes with them. The pointer and cache entry points both end in the list overload,
 * which lays down default slots first and then overwrites profiles in place, so a missing, short
 * or unordered list still gives a full result.
 */
#include "collection/NumberedProfileList.h"

#include "content/UserDataManager.h"
#include "engine/scene/Selectable.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButtonGroup.h"
#include "ui/ScreenTemplates.h"

namespace Quor {

using Model::Data::NumberedProfileInfoData;
using Model::Data::ProfileInfoData;

NumberedProfileList::Slots NumberedProfileList::Fill(const Slots& serverList) {
    const auto placeholder = ProfileInfoData::GetDefault();
    Slots slots;
    for (int number = 0; number < SlotCount; ++number) {
        auto slot = std::make_shared<NumberedProfileInfoData>();
        slot->number = number;
        slot->profile = placeholder->Clone();
        slots.push_back(std::move(slot));
    }
    for (const auto& entry : serverList) {
        if (!entry || entry->number < 0 || entry->number >= SlotCount) continue;
        // Replaces the profile alone; the slot keeps the number given above. An entry without a
        // profile puts the slot back to the default, even after an earlier entry of that number
        // had filled it.
        slots[static_cast<std::size_t>(entry->number)]->profile =
            entry->profile ? entry->profile->Clone() : ProfileInfoData::GetDefault();
    }
    return slots;
}

NumberedProfileList::Slots NumberedProfileList::Fill(const Model::Data::ProfileListData* serverList) {
    return Fill(serverList && serverList->list ? *serverList->list : Slots{});
}

NumberedProfileList::Slots NumberedProfileList::FromCache() {
    return Fill(Model::Data::UserDataManager::profileList().get());
}

CommonButtonGroup& NumberedProfileList::BuildTabs(const Engine::UiBuilder& bar) {
    using ST = ScreenTemplates;
    constexpr float Width = 240, Gap = 10;
    for (int i = 0; i < SlotCount; ++i) {
        Engine::UiBuilder tab = bar.Child("Tab" + std::to_string(i));
        // Centres the row on the bar: with five tabs the factor runs from -2 to 2, so at a step of
        // 250 the tabs sit at -500, -250, 0, 250 and 500.
        tab.Pos((static_cast<float>(i) - (SlotCount - 1) / 2.0f) * (Width + Gap), 0).Size(Width, 80);
        ST::Fill(tab.node(), ST::HeaderBar);
        ST::Label(tab.node(), "Label", "プロフィール" + std::to_string(i + 1), 30, Engine::Color::white());
        tab.node().AddComponent<Engine::Button>();
        tab.Add<TabButton>();
    }
    auto& group = bar.Add<CommonButtonGroup>();
    group.activateFirstOnStart = false;
    return group;
}

} // namespace Quor
