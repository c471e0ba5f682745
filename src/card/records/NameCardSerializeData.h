#pragma once
// NameCardSerializeData: a canvas's layout: the card size in centimetres (bleed included) and,
// per side, one JSON text per object, bottom layer first. Each side is also kept as parsed
// object records, made from the texts on first use; set-up steps edit those, and the live card
// writes the texts back when it saves.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "card/records/LocalRecordJson.h"
#include "card/records/NameCardObjectSerializeData.h"
#include "core/QuorDefines.h"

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

private:
    static std::optional<ObjectList> CopyList(const std::optional<ObjectList>& list);

    std::optional<ObjectList> _sideAObjectsData;
    std::optional<ObjectList> _sideBObjectsData;
};

} // namespace Quor::Model::Data
