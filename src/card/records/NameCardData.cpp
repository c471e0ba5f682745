#include "card/records/NameCardData.h"

#include <limits>

#include "card/records/NameCardRecordHooks.h"
#include "core/ExClass.h"

namespace Quor::Model::Data {

namespace {
constexpr double Epsilon = static_cast<double>(std::numeric_limits<float>::denorm_min());
constexpr std::string_view IdolMaterialKey = "idol_material_key";

Engine::Vector2 Pixels(double width, double height) {
    return {static_cast<float>(ExClass::CentimeterToPixel(width)),
            static_cast<float>(ExClass::CentimeterToPixel(height))};
}
} // namespace

NameCardData::NameCardData(const NameCardData* other) {
    if (!other) return;
    fileName = other->fileName;
    titleText = other->titleText;
    baseArea = other->baseArea;
    if (other->nameCardSerializeData)
        nameCardSerializeData = std::make_shared<NameCardSerializeData>(*other->nameCardSerializeData);
    uniqueData = other->uniqueData;
    isShowingFront = other->isShowingFront;
    if (other->profile) profile = other->profile->Clone();
}

double NameCardData::width() const {
    const double value = nameCardSerializeData ? nameCardSerializeData->width : 0.0;
    return value < Epsilon ? NameCardSerializeData::LongSide : value;
}

void NameCardData::width(double value) {
    if (!nameCardSerializeData) nameCardSerializeData = std::make_shared<NameCardSerializeData>();
    nameCardSerializeData->width = value;
}

double NameCardData::height() const {
    const double value = nameCardSerializeData ? nameCardSerializeData->height : 0.0;
    return value < Epsilon ? NameCardSerializeData::ShortSide : value;
}

void NameCardData::height(double value) {
    if (!nameCardSerializeData) nameCardSerializeData = std::make_shared<NameCardSerializeData>();
    nameCardSerializeData->height = value;
}

Engine::Vector2 NameCardData::sizeDelta() const { return Pixels(width(), height()); }

Engine::Vector2 NameCardData::safeAreaSizeDelta() const { return Pixels(width() - Bleed, height() - Bleed); }

Engine::Vector2 NameCardData::baseSizeDelta() const {
    return Pixels(width() - Bleed - baseArea, height() - Bleed - baseArea);
}

bool NameCardData::exportBothSides() const { return hasBothSides() && nameCardSerializeData->IsEditedSide(false); }

Core::Generator<std::shared_ptr<NameCardObjectSerializeData>> NameCardData::GetUsingIllustIdolObjects() const {
    if (!nameCardSerializeData) co_return;
    auto layout = nameCardSerializeData;
    for (bool sideA : {true, false}) {
        auto& objects = sideA ? layout->sideAObjectsData() : layout->sideBObjectsData();
        for (const auto& object : objects) {
            if (!object) continue;
            for (const auto& entry : object->dataArray) {
                if (entry.key != IdolMaterialKey || entry.value.empty()) continue;
                auto material = NameCardRecordHooks::FindIdolMaterial(entry.value);
                if (material && material->isAutoDesignUsage) co_yield object;
            }
        }
    }
}

Core::Generator<std::pair<std::int64_t, std::shared_ptr<IdolsData>>> NameCardData::GetUsingIdolAndRefKeyList() const {
    for (const auto& object : GetUsingIllustIdolObjects()) {
        auto material = NameCardRecordHooks::FindIdolMaterial(object->GetStringValue(IdolMaterialKey, ""));
        if (!material || !material->idol) continue;
        co_yield std::pair{object->GetLongValue("object_ref_key", 0), material->idol};
    }
}

} // namespace Quor::Model::Data
