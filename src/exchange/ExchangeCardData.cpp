/*
 * Flattens three kinds of card record into the same plain members, so that pages need not know
 * where a card came from, and turns those members into JSON and back. The source record stays
 * attached in its own pointer.
 */
#include "exchange/ExchangeCardData.h"

ExchangeCardData::ExchangeCardData(std::shared_ptr<Quor::Model::Data::MycardInfoData> card)
    : savePathType(SavePathType::MyCard), mycardInfoData(std::move(card)) {
    // The parameter has been moved from by now, so the member is tested. A null record leaves the
    // defaults, but savePathType is already set.
    if (!mycardInfoData) return;
    const auto& c = *mycardInfoData;
    id = c.id.value_or("");
    name = c.name.value_or("");
    profile = c.profile.shared();
    frontSide = static_cast<int>(c.frontSide);
    hasBothSides = c.hasBothSides;
    isPortrait = c.isPortrait;
}

ExchangeCardData::ExchangeCardData(std::shared_ptr<Quor::Model::Data::CollectionInfoData> card)
    : savePathType(SavePathType::CollectionCard), collectionInfoData(std::move(card)) {
    if (!collectionInfoData) return;
    const auto& c = *collectionInfoData;
    id = c.id.value_or("");
    name = c.name.value_or("");
    profile = c.profile.shared();
    exchangeAt = c.exchangeAt;
    frontSide = static_cast<int>(c.frontSide);
    hasBothSides = c.hasBothSides;
    isPortrait = c.isPortrait;
}

ExchangeCardData::ExchangeCardData(std::shared_ptr<Quor::Model::Data::CardInfoData> card)
    : savePathType(SavePathType::CollectionCard), cardInfoData(std::move(card)) {
    if (!cardInfoData) return;
    const auto& c = *cardInfoData;
    id = c.id.value_or("");
    name = c.name.value_or("");
    profile = c.profile.shared();
    // A looked-up card has its requestedAt shown as the exchange date; an own card leaves
    // exchangeAt at its default.
    exchangeAt = c.requestedAt;
    frontSide = static_cast<int>(c.frontSide);
    hasBothSides = c.hasBothSides;
    isPortrait = c.isPortrait;
}

ExchangeCardData::ExchangeCardData(SavePathType type, std::string cardId) : savePathType(type), id(std::move(cardId)) {}

// With frontSide 1 the reverse is 2, with 2 it is 1. The default 0 is returned unchanged when not
// reversed and gives 1 when reversed.
int ExchangeCardData::GetSide(bool isReverse) const {
    if (!isReverse) return frontSide;
    return frontSide == SideA ? SideB : SideA;
}

std::string ExchangeCardData::ProducerName() const {
    return profile ? profile->producerName.value_or("") : std::string();
}

nlohmann::json ExchangeCardData::ToJson() const {
    return {{"SideA", SideA},
            {"SideB", SideB},
            {"savePathType", static_cast<int>(savePathType)},
            {"id", id},
            {"name", name},
            {"frontSide", frontSide},
            {"hasBothSides", hasBothSides},
            {"isPortrait", isPortrait}};
}

ExchangeCardData ExchangeCardData::FromJson(const nlohmann::json& json) {
    ExchangeCardData data;
    if (!json.is_object()) return data;
    auto read = [&](const char* key, auto& field) { Quor::ReadJsonField(json, key, field); };
    read("id", data.id);
    read("name", data.name);
    read("frontSide", data.frontSide);
    read("hasBothSides", data.hasBothSides);
    read("isPortrait", data.isPortrait);
    // Read as a number so that the range can be checked before the cast: a stored -1 is dropped
    // and the default stays. A kind added after MyUploadCanvasPreview is dropped as well until the
    // upper bound is moved.
    int type = static_cast<int>(data.savePathType);
    read("savePathType", type);
    if (type >= 0 && type <= static_cast<int>(SavePathType::MyUploadCanvasPreview))
        data.savePathType = static_cast<SavePathType>(type);
    // SideA and SideB are constants: what was stored is not read back.
    return data;
}
