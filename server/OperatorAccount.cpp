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

namespace {
nlohmann::json ReadFixture(const std::filesystem::path& path) {
    const auto text = Engine::Io::ReadFileText(path);
    if (!text) throw std::runtime_error("cannot read " + path.string());
    return nlohmann::json::parse(*text);
}
} // namespace

std::filesystem::path OperatorAccount::FixtureOf(Role role) const {
    return _fixtures / (role == Role::Hub ? "operator.json" : "tutorial_applicant.json");
}

std::string OperatorAccount::Text(Role role, const std::string& key) const {
    return ReadFixture(FixtureOf(role)).value(key, std::string());
}

std::optional<std::int64_t> OperatorAccount::Find(Role role) {
    // The accounts are made in role order, so the n-th system user is the n-th role.
    auto found = _db.Prepare("SELECT user_id FROM system_users ORDER BY user_id LIMIT 1 OFFSET ?1");
    found.Bind(1, static_cast<std::int64_t>(role));
    if (!found.Step()) return std::nullopt;
    return found.Int(0);
}

std::int64_t OperatorAccount::Id(Role role, std::int64_t nowMs) {
    for (int i = 0;; ++i) {
        const auto each = static_cast<Role>(i);
        const auto id = Find(each);
        const std::int64_t made = id ? *id : Make(each, nowMs);
        if (each == role) return made;
    }
}

std::int64_t OperatorAccount::Make(Role role, std::int64_t nowMs) {
    const auto fixture = ReadFixture(FixtureOf(role));
    const std::string profile = ProfileInfoData::FromJson(fixture.at("profile").dump())->ToJson();
    const std::string cardId = Engine::Io::Ulid::NewUlid().ToString();
    const auto variant = static_cast<std::uint32_t>(std::hash<std::string>{}(cardId));
    const auto full =
        FixtureImages::Card(CardSeeder::FullWidth, CardSeeder::FullHeight, variant, CardSeeder::PixelsPerMetre);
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
