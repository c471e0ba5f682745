#pragma once
// NameCardSerializeData: a canvas's layout: the card size in centimetres (bleed included) and,
// per side, one JSON text per object, bottom layer first. Each side is also kept as parsed
// object records, made from the texts on first use; set-up steps edit those (the idol, the
// direction, the sides, then the profile), and the live card writes the texts back when it
// saves. Operations on both sides go through side A's parsed list, then side B's.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "api/records/ProfileRecords.h"
#include "card/records/LocalRecordJson.h"
#include "card/records/NameCardObjectSerializeData.h"
#include "core/QuorDefines.h"
#include "engine/runtime/MainThreadQueue.h"

namespace Quor::Model::Data {

class NameCardSerializeData {
public:
    using ObjectList = std::vector<std::shared_ptr<NameCardObjectSerializeData>>;

    // The single-precision bleed sizes widened: 9.90000057220459 and 6.300000190734863.
    static constexpr double LongSide = static_cast<double>(QuorDefines::hMaxSizeNameCard.x);
    static constexpr double ShortSide = static_cast<double>(QuorDefines::hMaxSizeNameCard.y);
    // Bounds on a layout read from a file.
    static constexpr std::size_t MaxObjectsPerSide = 500;

    NameCardSerializeData() = default;
    // A deep copy: new text arrays, and each parsed record copied (its template note too); lists
    // not parsed yet stay unparsed.
    NameCardSerializeData(const NameCardSerializeData& other);
    NameCardSerializeData& operator=(const NameCardSerializeData& other);
    NameCardSerializeData(NameCardSerializeData&&) noexcept = default;
    NameCardSerializeData& operator=(NameCardSerializeData&&) noexcept = default;

    // ---- stored members, in file order
    double width = LongSide;
    double height = ShortSide;
    std::vector<std::string> sideADataArr;
    std::vector<std::string> sideBDataArr;
    bool hasBothSides = false;

    static constexpr auto LocalFields() {
        using T = NameCardSerializeData;
        return std::tuple{Field("width", &T::width), Field("height", &T::height),
                          Field("sideADataArr", &T::sideADataArr), Field("sideBDataArr", &T::sideBDataArr),
                          Field("hasBothSides", &T::hasBothSides)};
    }

    // The parsed records of a side, parsed from its texts on first use and kept.
    ObjectList& sideAObjectsData();
    ObjectList& sideBObjectsData();
    // Each text parsed in order; a text that is not an object record is skipped.
    static ObjectList ConvertToObjectData(const std::vector<std::string>& texts);

    // Replace a side's texts and forget its parsed records.
    void ApplySideADataArr(std::vector<std::string> texts);
    void ApplySideBDataArr(std::vector<std::string> texts);

    // The side holds an object the user placed: one whose "create_first_key" is not set.
    bool IsEditedSide(bool sideA);
    bool isEditedSideB() { return IsEditedSide(false); }

    bool WithinBounds() const;

    // ---- idol, direction and sides (card set-up, in this order)
    // Swaps the idol illustrations of both sides for the material (all usable for automatic
    // design when targetRefKey is not above 0, else the one object with that ref key); nothing
    // when the registry lacks the material or it is not usable for automatic design.
    // onApplied runs once, after every illustration size asked for has arrived or failed: at
    // once when every image was on the device. Build the live card only after it.
    void ApplyIdolData(const std::string& materialKey, std::int64_t targetRefKey, std::function<void()> onApplied = {});
    // Exchanges width and height when the card's orientation is not the one asked for.
    void ApplyDirectionSetting(bool landscape);
    // Two sides: side B parsed again from its stored texts (edits to its parsed list dropped);
    // one side: an empty parsed side B. The stored texts stay, so the back comes back.
    void ApplySideSetting(bool bothSides);

    // ---- profile binding of the tagged texts
    using Accounts = std::span<const std::shared_ptr<SnsAccountData>>;
    // Binds the profile (none: an empty one) into the profile texts of side A, then side B.
    void ApplyProfileData(const ProfileInfoData* profile);
    // One side: tagged texts from the top down take the producer name, office name, the next
    // idol, the comment or the next account; surplus and unknown tags become "".
    static void ReplaceProfileContentByTagId(ObjectList& objects, const ProfileInfoData* profile);
    // The design style of the side's account icons; 0 when it has none.
    static std::int32_t GetSettingIconDesignStyle(const ObjectList& objects);
    // The common-material key of the icon of that account kind in that style; "" when none.
    static std::string GetOptionProfileIconName(DetailProfileType accountType, std::int32_t designStyle);
    // The ref key of the first account icon of that kind; 0 when none.
    std::int64_t FindOptionProfileIconRefkeys(DetailProfileType accountType);
    // Gives a styled account icon the icon of another account kind in the same style.
    void ReplaceOptionProfileIcon(std::int64_t refKey, DetailProfileType accountType);
    // Account text ref key to the ref key of the icon of the account it shows (0: no icon).
    std::map<std::int64_t, std::int64_t> FindOptionProfileTextIconPairRefkeys(Accounts accounts);
    // The kinds of the accounts the account texts show, each once, first met first.
    std::vector<DetailProfileType> FindOptionProfileTextTypes(Accounts accounts);
    // The kind of the account the text with that ref key shows, and (into text) that text.
    DetailProfileType GetOptionProfileTextType(std::int64_t refKey, Accounts accounts, std::string& text);

private:
    static std::optional<ObjectList> CopyList(const std::optional<ObjectList>& list);
    // Records of side A then side B, each parsed on first use.
    template <class Visit>
    void ForEachObject(Visit&& visit);
    // The record is in a parsed list held now (not parsing anything).
    bool HoldsParsed(const NameCardObjectSerializeData& record) const;

    std::optional<ObjectList> _sideAObjectsData;
    std::optional<ObjectList> _sideBObjectsData;
    // Late illustration sizes check it before they look at the lists.
    Engine::Liveness _liveness;
};

} // namespace Quor::Model::Data
