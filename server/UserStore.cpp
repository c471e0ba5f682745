#include "server/UserStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "server/ApiError.h"
#include "server/Validation.h"

namespace Quor::Server {

using namespace Model::Data;

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

double DistanceMetres(double lat1, double lon1, double lat2, double lon2) {
    constexpr double radius = 6'371'000;
    const double p1 = lat1 * std::numbers::pi / 180, p2 = lat2 * std::numbers::pi / 180;
    const double dp = p2 - p1, dl = (lon2 - lon1) * std::numbers::pi / 180;
    const double a =
        std::sin(dp / 2) * std::sin(dp / 2) + std::cos(p1) * std::cos(p2) * std::sin(dl / 2) * std::sin(dl / 2);
    return 2 * radius * std::atan2(std::sqrt(a), std::sqrt(1 - a));
}

} // namespace

std::shared_ptr<UserInfoData> UserStore::GetUser(std::int64_t userId) {
    auto row = _db.Prepare(
        "SELECT id, rukan, icon_id, group_id, exchange_card_id, twitter_ids, tutorial_finished, "
        "online_tutorial_finished, twitter_tutorial_finished, public_online_exchange FROM users WHERE id=?1");
    row.Bind(1, userId);
    if (!row.Step()) throw ApiError::NotFound("no such user");
    auto user = std::make_shared<UserInfoData>();
    user->id = row.Int(0);
    user->rukan = row.OptionalText(1);
    user->iconId = static_cast<std::int32_t>(row.Int(2));
    user->groupId = static_cast<std::int32_t>(row.Int(3));
    user->exchangeCardId = row.OptionalText(4);
    user->twitterIds = TextList::Empty();
    auto ids = nlohmann::json::parse(row.Text(5), nullptr, false);
    if (ids.is_array())
        for (const auto& id : ids)
            if (id.is_string()) user->twitterIds->push_back(id.get<std::string>());
    user->tutorialFinished = row.Int(6) != 0;
    user->onlineTutorialFinished = row.Int(7) != 0;
    user->twitterTutorialFinished = row.Int(8) != 0;
    user->publicOnlineExchange = row.Int(9) != 0;
    return user;
}

std::shared_ptr<UserInfoData> UserStore::UpdateUser(std::int64_t userId, const UserRegisterInfoData& body) {
    if (body.iconId) {
        _db.Prepare("UPDATE users SET icon_id=?1 WHERE id=?2")
            .Bind(1, static_cast<std::int64_t>(*body.iconId))
            .Bind(2, userId)
            .Run();
    }
    if (body.exchangeCardId) {
        if (body.exchangeCardId->empty()) {
            _db.Prepare("UPDATE users SET exchange_card_id=NULL WHERE id=?1").Bind(1, userId).Run();
        } else {
            const std::string cardId = Validation::Ulid(*body.exchangeCardId, "exchange_card_id");
            if (!_cards.OwnsMycard(userId, cardId))
                throw ApiError::BadRequest("exchange_card_id is not one of your cards");
            _db.Prepare("UPDATE users SET exchange_card_id=?1 WHERE id=?2").Bind(1, cardId).Bind(2, userId).Run();
        }
    }
    if (body.twitterIds) {
        nlohmann::json ids = nlohmann::json::array();
        for (const auto& id : *body.twitterIds) ids.push_back(*id);
        _db.Prepare("UPDATE users SET twitter_ids=?1 WHERE id=?2").Bind(1, ids.dump()).Bind(2, userId).Run();
    }
    const std::pair<const std::optional<bool>*, const char*> flags[] = {
        {&body.tutorialFinished, "UPDATE users SET tutorial_finished=?1 WHERE id=?2"},
        {&body.onlineTutorialFinished, "UPDATE users SET online_tutorial_finished=?1 WHERE id=?2"},
        {&body.twitterTutorialFinished, "UPDATE users SET twitter_tutorial_finished=?1 WHERE id=?2"},
        {&body.publicOnlineExchange, "UPDATE users SET public_online_exchange=?1 WHERE id=?2"},
    };
    for (const auto& [flag, sql] : flags)
        if (*flag) _db.Prepare(sql).Bind(1, **flag ? 1 : 0).Bind(2, userId).Run();
    return GetUser(userId);
}

std::shared_ptr<ProfileListData> UserStore::Profiles(std::int64_t userId) {
    auto rows = _db.Prepare("SELECT number, body FROM profiles WHERE user_id=?1 ORDER BY number");
    rows.Bind(1, userId);
    auto list = std::make_shared<ProfileListData>();
    list->list = RecordList<NumberedProfileInfoData>::Empty();
    while (rows.Step()) {
        auto entry = std::make_shared<NumberedProfileInfoData>();
        entry->number = static_cast<std::int32_t>(rows.Int(0));
        entry->profile = ProfileInfoData::FromJson(rows.Text(1));
        list->list->push_back(entry);
    }
    list->count = static_cast<std::int32_t>(list->list->size());
    return list;
}

std::shared_ptr<ProfileInfoData> UserStore::Profile(std::int64_t userId, std::int64_t number) {
    auto row = _db.Prepare("SELECT body FROM profiles WHERE user_id=?1 AND number=?2");
    row.Bind(1, userId).Bind(2, number);
    if (!row.Step()) throw ApiError::NotFound("no profile in this slot");
    return ProfileInfoData::FromJson(row.Text(0));
}

void UserStore::PutProfile(std::int64_t userId, std::int64_t number, const ProfileInfoData& profile) {
    _db.Prepare("INSERT INTO profiles (user_id, number, body) VALUES (?1, ?2, ?3) "
                "ON CONFLICT (user_id, number) DO UPDATE SET body=excluded.body")
        .Bind(1, userId)
        .Bind(2, number)
        .Bind(3, profile.ToJson())
        .Run();
}

void UserStore::DeleteProfile(std::int64_t userId, std::int64_t number) {
    if (_db.Prepare("DELETE FROM profiles WHERE user_id=?1 AND number=?2").Bind(1, userId).Bind(2, number).Run() == 0)
        throw ApiError::NotFound("no profile in this slot");
}

void UserStore::WordCheck(const ProfileInfoData& profile) const {
    std::vector<std::string> texts;
    for (const auto* text : {&profile.producerName, &profile.officeName, &profile.comment})
        if (*text) texts.push_back(Lower(**text));
    if (profile.sns)
        for (const auto& entry : *profile.sns)
            if (entry && entry->account) texts.push_back(Lower(*entry->account));
    for (const auto& word : _ngWords)
        for (const auto& text : texts)
            if (!word.empty() && text.find(Lower(word)) != std::string::npos)
                throw ApiError::Limit(ErrorCodes::WordCheck, "使用できない言葉が含まれています。");
}

std::shared_ptr<PellumConsentInfosData> UserStore::Consents(std::int64_t userId) {
    auto row = _db.Prepare("SELECT body FROM consents WHERE user_id=?1");
    row.Bind(1, userId);
    if (row.Step()) return PellumConsentInfosData::FromJson(row.Text(0));
    auto consents = std::make_shared<PellumConsentInfosData>();
    consents->details = RecordList<PellumConsentInfoData>::Empty();
    for (std::int32_t type : {1, 2}) {
        auto entry = std::make_shared<PellumConsentInfoData>();
        entry->consentType = type;
        consents->details->push_back(entry);
    }
    return consents;
}

void UserStore::PutConsents(std::int64_t userId, const PellumConsentInfosData& body) {
    _db.Prepare(
           "INSERT INTO consents (user_id, body) VALUES (?1, ?2) ON CONFLICT (user_id) DO UPDATE SET body=excluded.body")
        .Bind(1, userId)
        .Bind(2, body.ToJson())
        .Run();
}

std::shared_ptr<PellumTermsData> UserStore::Terms(const std::string& baseUrl, std::optional<std::int64_t> type) {
    auto terms = std::make_shared<PellumTermsData>();
    terms->list = RecordList<PellumTermData>::Empty();
    for (std::int32_t t : {0, 1, 2}) {
        if (type && *type != t) continue;
        auto entry = std::make_shared<PellumTermData>();
        entry->consentType = t;
        entry->url = baseUrl + "/webview/terms?consent_type=" + std::to_string(t);
        terms->list->push_back(entry);
    }
    terms->count = static_cast<std::int32_t>(terms->list->size());
    return terms;
}

void UserStore::PutPosition(std::int64_t userId, const GpsInfoData& body, std::int64_t nowMs) {
    _db.Prepare("INSERT INTO gps (user_id, latitude, longitude, accuracy, updated_at) VALUES (?1, ?2, ?3, ?4, ?5) "
                "ON CONFLICT (user_id) DO UPDATE SET latitude=excluded.latitude, longitude=excluded.longitude, "
                "accuracy=excluded.accuracy, updated_at=excluded.updated_at")
        .Bind(1, userId)
        .Bind(2, body.latitude)
        .Bind(3, body.longitude)
        .Bind(4, body.accuracy)
        .Bind(5, nowMs)
        .Run();
}

void UserStore::DeletePosition(std::int64_t userId) {
    _db.Prepare("DELETE FROM gps WHERE user_id=?1").Bind(1, userId).Run();
    _db.Prepare("DELETE FROM gps_queries WHERE user_id=?1").Bind(1, userId).Run();
}

std::shared_ptr<GpsInfoData> UserStore::Position(std::int64_t userId) {
    auto row = _db.Prepare("SELECT latitude, longitude, accuracy FROM gps WHERE user_id=?1");
    row.Bind(1, userId);
    if (!row.Step()) throw ApiError::NotFound("no position is registered");
    auto gps = std::make_shared<GpsInfoData>();
    gps->latitude = row.Real(0);
    gps->longitude = row.Real(1);
    gps->accuracy = row.Real(2);
    return gps;
}

bool UserStore::IsNeighbour(std::int64_t userId, std::int64_t otherId, std::int64_t nowMs) {
    auto own = _db.Prepare("SELECT latitude, longitude FROM gps WHERE user_id=?1");
    own.Bind(1, userId);
    if (!own.Step()) return false;
    auto other = _db.Prepare("SELECT latitude, longitude FROM gps WHERE user_id=?1 AND updated_at>=?2");
    other.Bind(1, otherId).Bind(2, nowMs - NeighbourWindowMs);
    return other.Step() &&
           DistanceMetres(own.Real(0), own.Real(1), other.Real(0), other.Real(1)) <= NeighbourRadiusMetres;
}

std::shared_ptr<GpsListData> UserStore::Neighbours(std::int64_t userId, std::optional<std::int64_t> group,
                                                   std::optional<std::int64_t> count, std::int64_t nowMs,
                                                   std::shared_ptr<GpsDetailData> first) {
    auto own = Position(userId);
    // A tab is a group the users choose for the search: the one named in their last query.
    auto remember = _db.Prepare("INSERT INTO gps_queries (user_id, group_id) VALUES (?1, ?2) ON CONFLICT (user_id) "
                                "DO UPDATE SET group_id=excluded.group_id");
    remember.Bind(1, userId);
    if (group)
        remember.Bind(2, *group);
    else
        remember.BindNull(2);
    remember.Run();
    auto rows =
        _db.Prepare("SELECT g.user_id, g.latitude, g.longitude, g.accuracy, u.icon_id, u.group_id FROM gps g "
                    "JOIN users u ON u.id=g.user_id LEFT JOIN gps_queries q ON q.user_id=g.user_id "
                    "WHERE g.user_id<>?1 AND g.updated_at>=?2 AND u.banned=0 AND (?3 IS NULL OR q.group_id=?3)");
    rows.Bind(1, userId).Bind(2, nowMs - NeighbourWindowMs);
    if (group)
        rows.Bind(3, *group);
    else
        rows.BindNull(3);
    std::vector<std::pair<double, std::shared_ptr<GpsDetailData>>> found;
    while (rows.Step()) {
        const double distance = DistanceMetres(own->latitude, own->longitude, rows.Real(1), rows.Real(2));
        if (distance > NeighbourRadiusMetres) continue;
        auto detail = std::make_shared<GpsDetailData>();
        detail->userId = rows.Int(0);
        detail->latitude = rows.Real(1);
        detail->longitude = rows.Real(2);
        detail->accuracy = rows.Real(3);
        detail->iconId = static_cast<std::int32_t>(rows.Int(4));
        detail->groupId = static_cast<std::int32_t>(rows.Int(5));
        found.emplace_back(distance, detail);
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    auto list = std::make_shared<GpsListData>();
    list->list = RecordList<GpsDetailData>::Empty();
    // 0 (or none) asks for the server's own limit.
    const std::size_t limit = static_cast<std::size_t>(count && *count > 0 ? *count : 20);
    if (first) list->list->push_back(std::move(first));
    for (auto& [distance, detail] : found) {
        if (list->list->size() >= limit) break;
        detail->producerName = _cards.ProducerNameOf(detail->userId);
        const std::string card = _cards.ExchangeCardOf(detail->userId);
        if (!card.empty()) detail->exchangeCardId = card;
        list->list->push_back(detail);
    }
    return list;
}

std::optional<UserStore::HomeOverride> UserStore::HomeInformationOverride(std::int64_t userId) {
    auto row = _db.Prepare("SELECT body FROM home_overrides WHERE user_id=?1");
    row.Bind(1, userId);
    if (!row.Step()) return std::nullopt;
    auto json = nlohmann::json::parse(row.Text(0), nullptr, false);
    HomeOverride overrides;
    auto flag = [&](const char* name) -> std::optional<bool> {
        if (json.is_object() && json.contains(name) && json[name].is_boolean()) return json[name].get<bool>();
        return std::nullopt;
    };
    overrides.accepted = flag("accepted");
    overrides.applied = flag("applied");
    overrides.reward = flag("reward");
    return overrides;
}

void UserStore::SetHomeInformationOverride(const nlohmann::json& body) {
    auto user = body.find("user_id");
    if (user == body.end() || !user->is_number_integer()) throw ApiError::BadRequest("user_id must be a number");
    nlohmann::json stored = nlohmann::json::object();
    for (const char* name : {"accepted", "applied", "reward"}) {
        auto it = body.find(name);
        if (it == body.end() || it->is_null()) continue;
        if (!it->is_boolean()) throw ApiError::BadRequest(std::string(name) + " must be a boolean or null");
        stored[name] = it->get<bool>();
    }
    const std::int64_t userId = user->get<std::int64_t>();
    auto exists = _db.Prepare("SELECT 1 FROM users WHERE id=?1");
    exists.Bind(1, userId);
    if (!exists.Step()) throw ApiError::NotFound("no such user");
    _db.Prepare("INSERT INTO home_overrides (user_id, body) VALUES (?1, ?2) ON CONFLICT (user_id) DO UPDATE SET "
                "body=excluded.body")
        .Bind(1, userId)
        .Bind(2, stored.dump())
        .Run();
}

void UserStore::Log(std::int64_t userId, const std::string& kind, const std::string& value, std::int64_t nowMs) {
    _db.Prepare("INSERT INTO logs (user_id, kind, value, at) VALUES (?1, ?2, ?3, ?4)")
        .Bind(1, userId)
        .Bind(2, kind)
        .Bind(3, value)
        .Bind(4, nowMs)
        .Run();
}

} // namespace Quor::Server
