#pragma once
// ExchangeCardData: one card as every exchange page shows it, built from an own card, a received
// card or a card looked up by id. Only its plain members go to JSON (the online-exchange tutorial
// keeps the exchange page's parameter in the preferences); the profile, the date and the source
// records do not survive that round trip.

#include "api/records/CollectionRecords.h"
#include "api/records/MycardRecords.h"
#include "api/records/ProfileRecords.h"
#include "core/CardStorageKinds.h"
#include "core/DateTime.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace Quor {
// Reads json[key] into field when present and of the field's type; otherwise field is kept.
template <class T>
void ReadJsonField(const nlohmann::json& json, const char* key, T& field) {
    auto it = json.find(key);
    if (it == json.end() || it->is_null()) return;
    try {
        field = it->get<T>();
    } catch (const nlohmann::json::exception&) {}
}
} // namespace Quor

struct ExchangeCardData {
    using SavePathType = Quor::CardSavePathType;

    int SideA = 1;
    int SideB = 2;
    SavePathType savePathType = SavePathType::MyCard;
    std::string id;
    std::string name;
    std::shared_ptr<Quor::Model::Data::ProfileInfoData> profile;
    Quor::DateTime exchangeAt;
    int frontSide = 0;
    bool hasBothSides = false;
    bool isPortrait = false;
    std::shared_ptr<Quor::Model::Data::MycardInfoData> mycardInfoData;
    std::shared_ptr<Quor::Model::Data::CollectionInfoData> collectionInfoData;
    std::shared_ptr<Quor::Model::Data::CardInfoData> cardInfoData;

    ExchangeCardData() = default;
    explicit ExchangeCardData(std::shared_ptr<Quor::Model::Data::MycardInfoData> card);
    explicit ExchangeCardData(std::shared_ptr<Quor::Model::Data::CollectionInfoData> card);
    explicit ExchangeCardData(std::shared_ptr<Quor::Model::Data::CardInfoData> card);
    ExchangeCardData(SavePathType type, std::string cardId);

    // The card's front side, or the other side when reversed.
    int GetSide(bool isReverse) const;
    Quor::Model::Data::FrontSide GetFrontSide(bool isReverse) const {
        return static_cast<Quor::Model::Data::FrontSide>(GetSide(isReverse));
    }
    std::string ProducerName() const;

    nlohmann::json ToJson() const;
    // Missing or broken members keep their defaults.
    static ExchangeCardData FromJson(const nlohmann::json& json);
};
