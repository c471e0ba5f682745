#include "card/records/NameCardSerializeData.h"

namespace Quor::Model::Data {

NameCardSerializeData::NameCardSerializeData(const NameCardSerializeData& other)
    : width(other.width), height(other.height), sideADataArr(other.sideADataArr), sideBDataArr(other.sideBDataArr),
      hasBothSides(other.hasBothSides), _sideAObjectsData(CopyList(other._sideAObjectsData)),
      _sideBObjectsData(CopyList(other._sideBObjectsData)) {}

NameCardSerializeData& NameCardSerializeData::operator=(const NameCardSerializeData& other) {
    if (this != &other) *this = NameCardSerializeData(other);
    return *this;
}

std::optional<NameCardSerializeData::ObjectList> NameCardSerializeData::CopyList(
    const std::optional<ObjectList>& list) {
    if (!list) return std::nullopt;
    ObjectList copy;
    copy.reserve(list->size());
    for (const auto& record : *list)
        copy.push_back(record ? std::make_shared<NameCardObjectSerializeData>(*record) : nullptr);
    return copy;
}

NameCardSerializeData::ObjectList& NameCardSerializeData::sideAObjectsData() {
    if (!_sideAObjectsData) _sideAObjectsData = ConvertToObjectData(sideADataArr);
    return *_sideAObjectsData;
}

NameCardSerializeData::ObjectList& NameCardSerializeData::sideBObjectsData() {
    if (!_sideBObjectsData) _sideBObjectsData = ConvertToObjectData(sideBDataArr);
    return *_sideBObjectsData;
}

NameCardSerializeData::ObjectList NameCardSerializeData::ConvertToObjectData(const std::vector<std::string>& texts) {
    ObjectList list;
    list.reserve(texts.size());
    for (const std::string& text : texts)
        if (auto record = NameCardObjectSerializeData::FromJson(text))
            list.push_back(std::make_shared<NameCardObjectSerializeData>(std::move(*record)));
    return list;
}

void NameCardSerializeData::ApplySideADataArr(std::vector<std::string> texts) {
    sideADataArr = std::move(texts);
    _sideAObjectsData.reset();
}

void NameCardSerializeData::ApplySideBDataArr(std::vector<std::string> texts) {
    sideBDataArr = std::move(texts);
    _sideBObjectsData.reset();
}

bool NameCardSerializeData::IsEditedSide(bool sideA) {
    for (const auto& record : sideA ? sideAObjectsData() : sideBObjectsData())
        if (record && !record->GetBoolValue("create_first_key", false)) return true;
    return false;
}

bool NameCardSerializeData::WithinBounds() const {
    return sideADataArr.size() <= MaxObjectsPerSide && sideBDataArr.size() <= MaxObjectsPerSide;
}

} // namespace Quor::Model::Data
