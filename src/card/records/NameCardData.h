#pragma once
// NameCardData: a canvas as it is held while it is edited or previewed: which file it came from,
// its title, layout and pictures, the side shown and the profile in use. Never written as such.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "api/records/IdolMasterRecords.h"
#include "api/records/ProfileRecords.h"
#include "card/records/NameCardSaveData.h"
#include "card/records/NameCardSerializeData.h"
#include "core/Generator.h"
#include "engine/scene/Math.h"

namespace Quor::Model::Data {

class NameCardData {
public:
    // The single-precision bleed of 0.8 cm, widened.
    static constexpr double Bleed = static_cast<double>(QuorDefines::SAFE_PADDING);

    NameCardData() = default;
    // The defaults, then (when other is given) a copy of its file name, title, base area, side
    // shown and profile, a deep copy of its layout and a new array of the same picture entries.
    // The folder keeps its default.
    explicit NameCardData(const NameCardData* other);
    NameCardData(const NameCardData&) = delete;
    NameCardData& operator=(const NameCardData&) = delete;

    std::string fileName;
    std::string titleText;
    std::string folder = "canvas/local/";
    double baseArea = 0.6;
    std::shared_ptr<NameCardSerializeData> nameCardSerializeData = std::make_shared<NameCardSerializeData>();
    std::vector<std::shared_ptr<NameCard::NameCardSaveData::UniqueData>> uniqueData;
    bool isShowingFront = true;
    std::shared_ptr<ProfileInfoData> profile;

    // Centimetres; a stored value not above zero reads as the bleed size.
    double width() const;
    void width(double value);
    double height() const;
    void height(double value);
    // Pixels at 350 dpi: the card with bleed, the trim area and the base guide.
    Engine::Vector2 sizeDelta() const;
    Engine::Vector2 safeAreaSizeDelta() const;
    Engine::Vector2 baseSizeDelta() const;
    bool landscape() const { return width() > height(); }
    bool hasBothSides() const { return nameCardSerializeData && nameCardSerializeData->hasBothSides; }
    // Two sides, and the user put something on side B.
    bool exportBothSides() const;

    // Records of side A then side B, bottom first, showing an idol illustration usable for
    // automatic design.
    Core::Generator<std::shared_ptr<NameCardObjectSerializeData>> GetUsingIllustIdolObjects() const;
    // (object_ref_key, idol) of each such record whose material names an idol.
    Core::Generator<std::pair<std::int64_t, std::shared_ptr<IdolsData>>> GetUsingIdolAndRefKeyList() const;
};

} // namespace Quor::Model::Data
