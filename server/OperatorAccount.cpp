#include "server/OperatorAccount.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "api/records/ProfileRecords.h"
#include "engine/io/Files.h"
#include "engine/io/Ulid.h"
#include "server/CardSeeder.h"
#include "server/FixtureImages.h"
#include "server/ServerCrypto.h"

namespace Quor::Server {

using namespace Model::Data;

std::int64_t OperatorAccount::Id(std::int64_t nowMs) {
    auto found = _db.Prepare("SELECT user_id FROM system_users ORDER BY user_id LIMIT 1");
    if (found.Step()) return found.Int(0);

    const auto text = Engine::Io::ReadFileText(_fixture);
    if (!text) throw std::runtime_error("cannot read " + _fixture.string());
    const auto fixture = nlohmann::json::parse(*text);
    const std::string profile = ProfileInfoData::FromJson(fixture.at("profile").dump())->ToJson();
    const std::string cardId = Engine::Io::Ulid::NewUlid().ToString();
    const auto variant = static_cast<std::uint32_t>(std::hash<std::string>{}(cardId));
    const auto full = FixtureImages::Card(CardSeeder::FullWidth, CardSeeder::FullHeight, variant,
                                          CardSeeder::PixelsPerMetre);
    const std::string folder = "cards/" + cardId + "/side_a/";
    _urls.Write(folder + "card", full, false);
    _urls.Write(folder + "thumbnail",
                FixtureImages::Card(CardSeeder::ThumbnailWidth, CardSeeder::ThumbnailHeight, variant), false);

    _db.Prepare("INSERT INTO users (icon_id, group_id, exchange_card_id, tutorial_finished, online_tutorial_finished, "
                "created_at) VALUES (?1, ?2, ?3, 1, 1, ?4)")
        .Bind(1, fixture.value("icon_id", std::int64_t{1}))
        .Bind(2, Group)
        .Bind(3, cardId)
        .Bind(4, nowMs)
        .Run();
    const std::int64_t userId = _db.LastInsertId();
    _db.Prepare("INSERT INTO mycards (id, user_id, name, profile, created_at, uploaded, hash, card_texts) "
                "VALUES (?1, ?2, ?3, ?4, ?5, 1, ?6, '[]')")
        .Bind(1, cardId)
        .Bind(2, userId)
        .Bind(3, fixture.value("card_name", std::string()))
        .Bind(4, profile)
        .Bind(5, nowMs)
        .Bind(6, ServerCrypto::Md5Hex(full))
        .Run();
    _db.Prepare("INSERT INTO system_users (user_id) VALUES (?1)").Bind(1, userId).Run();
    return userId;
}

std::shared_ptr<GpsDetailData> OperatorAccount::Neighbour(const GpsInfoData& at, std::int64_t nowMs) {
    const std::int64_t userId = Id(nowMs);
    auto entry = std::make_shared<GpsDetailData>();
    entry->userId = userId;
    entry->iconId = _cards.IconIdOf(userId);
    entry->producerName = _cards.ProducerNameOf(userId);
    entry->latitude = at.latitude;
    entry->longitude = at.longitude;
    entry->accuracy = at.accuracy;
    const std::string card = _cards.ExchangeCardOf(userId);
    if (!card.empty()) entry->exchangeCardId = card;
    entry->groupId = static_cast<std::int32_t>(Group);
    return entry;
}

} // namespace Quor::Server
