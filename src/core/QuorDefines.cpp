/*
 * Builds each lookup table once, on first use, and hands out references to it; also maps profile
 * items to their display titles.
 */
#include "core/QuorDefines.h"

#include "core/StringFormat.h"
#include "core/TextDefines.h"

namespace {

// Slot 0 of the canvas pattern becomes localSave00000 with a title ending in A, slot 8
// localSave00008 with one ending in I. Single letters last for 26 slots, a bound to mind when
// raising maxLocalSaveCount.
std::map<std::string, std::string> SlotTitles(std::string_view slotPattern, std::string_view titleStem) {
    std::map<std::string, std::string> titles;
    for (int slot = 0; slot < QuorDefines::maxLocalSaveCount; ++slot)
        titles.emplace(Quor::Core::StringFormat::Format(slotPattern, slot),
                       std::string(titleStem) + static_cast<char>('A' + slot));
    return titles;
}

} // namespace

const std::map<std::string, std::string>& QuorDefines::canvasDefaultTitle() {
    static const auto titles = SlotTitles(localSaveFileName, "キャンバス");
    return titles;
}

const std::map<std::string, std::string>& QuorDefines::downloadTemplateDefaultTitles() {
    static const auto titles = SlotTitles(downloadDesignFileName, "テンプレート");
    return titles;
}

// Keys are the integer values of ProfileTag. A lookup must allow for a miss, since at() throws for
// UserId and CardId. In Shift_JIS, 30 bytes hold 15 two-byte characters.
const std::map<int, int>& QuorDefines::inputLimitBytes() {
    static const std::map<int, int> limits{
        {static_cast<int>(ProfileTag::None), 0},      {static_cast<int>(ProfileTag::ProducerName), 30},
        {static_cast<int>(ProfileTag::Position), 30}, {static_cast<int>(ProfileTag::Idol), 30},
        {static_cast<int>(ProfileTag::Memo), 120},    {static_cast<int>(ProfileTag::Option), 30},
    };
    return limits;
}

std::string QuorDefines::ToTitleString(ProfileTag tag) {
    switch (tag) {
    case ProfileTag::ProducerName: return TextDefines::NameCard::profileProducerName();
    case ProfileTag::Position: return TextDefines::NameCard::profilePosition();
    case ProfileTag::Idol: return TextDefines::NameCard::profileIdol();
    case ProfileTag::Memo: return TextDefines::NameCard::profileComment();
    case ProfileTag::UserId: return TextDefines::NameCard::profileUserId();
    case ProfileTag::CardId: return TextDefines::NameCard::profileCardId();
    default: return "";
    }
}
