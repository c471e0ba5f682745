/*
 * Lists a user's missions, records which are cleared and received, and hands out their rewards.
 * Everything starts from Table, which picks either the user's own stored missions or the common
 * ones built into the code; progress is kept apart in mission_progress, joined by mission id. A
 * missing progress row means open, a cleared_at means cleared, and a received_at means the rewards
 * were taken. Missions cleared by the server's own reckoning are brought up to date before
 * progress is read. SetUserMissions replaces a user's table and progress together in one
 * transaction.
 */
#include "server/MissionStore.h"

#include <set>

#include "server/ApiError.h"
#include "server/FixtureImages.h"
#include "server/Validation.h"

namespace Quor::Server {

using namespace Model::Data;

namespace {

// Counted in UTF-8 bytes, not characters: at three bytes each, 341 kana or kanji fit.
constexpr std::size_t MaxMissionText = 1024;
// 2099-12-31 23:59:59 in Japan.
constexpr std::int64_t FarEndMs = 4'102'412'399'000;

// A missing member and null both read as "", so callers can't tell them from an empty text.
// Another type or too long a text is a bad request.
std::string TextMember(const nlohmann::json& json, const char* name) {
    auto it = json.find(name);
    if (it == json.end() || it->is_null()) return {};
    if (!it->is_string() || it->get<std::string>().size() > MaxMissionText)
        throw ApiError::BadRequest(std::string(name) + " must be a text of at most 1024 bytes");
    return it->get<std::string>();
}

// Missing and null read as false, but there is no conversion: 1 or "true" is refused.
bool Flag(const nlohmann::json& json, const char* name) {
    auto it = json.find(name);
    if (it == json.end() || it->is_null()) return false;
    if (!it->is_boolean()) throw ApiError::BadRequest(std::string(name) + " must be a boolean");
    return it->get<bool>();
}

} // namespace

// This is the body stored in user_missions, and FromJson must read the same keys. An absent end is
// left out instead of being written as null, because FromJson tests only whether the key is there.
nlohmann::json MissionStore::Mission::ToJson() const {
    nlohmann::json json{{"id", id},
                        {"type", type},
                        {"condition", condition},
                        {"reward", reward},
                        {"reward_ids", rewardIds},
                        {"detail", detail},
                        {"thumbnail", thumbnailKey},
                        {"banner", bannerKey}};
    if (endAtMs) json["end_at"] = *endAtMs;
    return json;
}

// Apart from "end_at", each key is required and at() throws without it. A field added later needs
// a fallback here, or rows stored before it can no longer be read.
MissionStore::Mission MissionStore::Mission::FromJson(const nlohmann::json& json) {
    Mission mission;
    mission.id = json.at("id").get<std::int32_t>();
    mission.type = json.at("type").get<std::string>();
    mission.condition = json.at("condition").get<std::string>();
    mission.reward = json.at("reward").get<std::string>();
    mission.rewardIds = json.at("reward_ids").get<std::vector<std::int32_t>>();
    mission.detail = json.at("detail").get<std::string>();
    mission.thumbnailKey = json.at("thumbnail").get<std::string>();
    mission.bannerKey = json.at("banner").get<std::string>();
    if (json.contains("end_at")) mission.endAtMs = json.at("end_at").get<std::int64_t>();
    return mission;
}

std::vector<MissionStore::Mission> MissionStore::Table(std::int64_t userId, bool* common) {
    // A table of the user's own may be empty: the list then says there are no missions.
    auto marked = _db.Prepare("SELECT 1 FROM user_mission_tables WHERE user_id=?1");
    marked.Bind(1, userId);
    // The marker row decides, not the number of missions found. That is how a user with an empty
    // table of their own differs from one who uses the common table.
    const bool own = marked.Step();
    if (common) *common = !own;
    std::vector<Mission> missions;
    if (own) {
        auto rows = _db.Prepare("SELECT body FROM user_missions WHERE user_id=?1 ORDER BY position");
        rows.Bind(1, userId);
        while (rows.Step()) missions.push_back(Mission::FromJson(nlohmann::json::parse(rows.Text(0))));
    }
    if (own) return missions;
    // A std::string, because ImageFolder is a plain character pointer and could not be joined to
    // the literals below with +.
    const std::string folder = ImageFolder;
    return {
        {1,
         "twitter_post",
         "名刺をツイートしよう",
         "限定素材",
         {101},
         std::nullopt,
         "名刺をTwitterに投稿すると限定素材がもらえます。",
         folder + "thumb_1.png",
         folder + "banner_1.png"},
        {2,
         "others_twitter_access",
         "他のプロデューサーのTwitterを見よう",
         "限定素材",
         {102},
         FarEndMs,
         "他のプロデューサーのTwitterを見ると限定素材がもらえます。",
         folder + "thumb_2.png",
         folder + "banner_2.png"},
        // No detail text: its detail is the banner.
        {3,
         "",
         "名刺を交換しよう",
         "限定素材",
         {103},
         std::nullopt,
         "",
         folder + "thumb_3.png",
         folder + "banner_3.png"},
    };
}

Text MissionStore::ImageUrl(const std::string& key) const {
    // Checking that the file exists gives the client no address at all instead of one that leads
    // nowhere.
    if (key.empty() || !_urls.Exists(key)) return std::nullopt;
    return _urls.DownloadUrl(key);
}

// Clears common mission 3 once the user has collected at least one card. That mission has an empty
// type, so Fulfill cannot clear it.
void MissionStore::RefreshComputedMissions(std::int64_t userId, std::int64_t nowMs) {
    bool common = false;
    Table(userId, &common);
    // The insert names mission id 3 directly, which has this meaning in the common table alone; in
    // a user's own table, id 3 can be any mission. OR IGNORE leaves a row that already exists
    // under the same key as it is, including its received_at.
    if (common && _cards.CountCollections(userId)->count > 0)
        _db.Prepare("INSERT OR IGNORE INTO mission_progress (user_id, mission_id, cleared_at) VALUES (?1, 3, ?2)")
            .Bind(1, userId)
            .Bind(2, nowMs)
            .Run();
}

std::shared_ptr<MissionListData> MissionStore::Missions(std::int64_t userId, std::int64_t listType) {
    // Has to come before the progress queries below, or a card exchange made since the last call
    // would still show as uncleared.
    RefreshComputedMissions(userId, 0);
    auto list = std::make_shared<MissionListData>();
    list->list = RecordList<MissionInfoData>::Empty();
    for (const auto& mission : Table(userId)) {
        auto row =
            _db.Prepare("SELECT cleared_at, received_at FROM mission_progress WHERE user_id=?1 AND mission_id=?2");
        row.Bind(1, userId).Bind(2, static_cast<std::int64_t>(mission.id));
        const bool known = row.Step();
        // Columns may be read only after a step that found a row, so `known` is tested first.
        const bool cleared = known && !row.IsNull(0);
        const bool received = known && !row.IsNull(1);
        // For list type 1, a received mission gives true == true and is skipped. For type 2, an
        // unreceived one gives false == false and is skipped. A value other than 1 behaves like
        // the history.
        if ((listType == 1) == received) continue; // open missions, or the receipt history
        auto info = std::make_shared<MissionInfoData>();
        info->id = mission.id;
        info->conditionText = mission.condition;
        info->rewardText = mission.reward;
        info->rewardIds = IntList(mission.rewardIds);
        if (mission.endAtMs) info->endAt = Detail::FormatDateTime(DateTime::FromUnixMilliseconds(*mission.endAtMs));
        info->cleared = cleared;
        info->received = received;
        info->thumbnailUrl = ImageUrl(mission.thumbnailKey);
        // Left unset instead of "" when there is no text, as with common mission 3, which has only
        // its banner to show.
        if (!mission.detail.empty()) info->detailText = mission.detail;
        info->bannerUrl = ImageUrl(mission.bannerKey);
        list->list->push_back(info);
    }
    list->count = static_cast<std::int32_t>(list->list->size());
    return list;
}

// Reads granted rewards without looking at the mission table, so rewards from missions the user no
// longer has are still listed.
std::shared_ptr<MissionRewardIdsData> MissionStore::Rewards(std::int64_t userId) {
    auto rows = _db.Prepare("SELECT reward_id FROM rewards WHERE user_id=?1 ORDER BY reward_id");
    rows.Bind(1, userId);
    auto rewards = std::make_shared<MissionRewardIdsData>();
    rewards->list = IntList::Empty();
    while (rows.Step()) rewards->list->push_back(static_cast<std::int32_t>(rows.Int(0)));
    rewards->count = static_cast<std::int32_t>(rewards->list->size());
    return rewards;
}

// Clears all missions that share the posted type, since a user's own table may hold several. The
// mission type in the body must be set, as it is dereferenced unchecked.
void MissionStore::Fulfill(std::int64_t userId, const MissionFulfillRequestData& body, std::int64_t nowMs) {
    bool found = false;
    for (const auto& mission : Table(userId)) {
        // The test for an empty type stops a posted "" from matching missions that the server
        // clears itself.
        if (mission.type.empty() || *body.missionType != mission.type) continue;
        // Set on a match and not on an insert, so fulfilling the same type twice succeeds quietly.
        found = true;
        _db.Prepare("INSERT OR IGNORE INTO mission_progress (user_id, mission_id, cleared_at) VALUES (?1, ?2, ?3)")
            .Bind(1, userId)
            .Bind(2, static_cast<std::int64_t>(mission.id))
            .Bind(3, nowMs)
            .Run();
    }
    if (!found) Validation::Fail("unknown mission_type");
}

// Marks cleared missions as received, stores their rewards and returns the ids handed out by this
// call.
std::shared_ptr<MissionRewardIdsData> MissionStore::ReceiveRewards(std::int64_t userId,
                                                                   std::optional<std::int64_t> missionId,
                                                                   std::int64_t nowMs) {
    RefreshComputedMissions(userId, nowMs);
    auto received = std::make_shared<MissionRewardIdsData>();
    received->list = IntList::Empty();
    bool any = false;
    for (const auto& mission : Table(userId)) {
        if (missionId && *missionId != mission.id) continue;
        any = true;
        // The conditions make the update itself decide whether anything is due. For a cleared
        // common mission 1, the first call changes one row and returns 101; a second call changes
        // none and returns an empty list.
        const int changed = _db.Prepare("UPDATE mission_progress SET received_at=?1 WHERE user_id=?2 AND mission_id=?3 "
                                        "AND cleared_at IS NOT NULL AND received_at IS NULL")
                                .Bind(1, nowMs)
                                .Bind(2, userId)
                                .Bind(3, static_cast<std::int64_t>(mission.id))
                                .Run();
        if (!changed) continue;
        for (auto reward : mission.rewardIds) {
            _db.Prepare("INSERT OR IGNORE INTO rewards (user_id, reward_id) VALUES (?1, ?2)")
                .Bind(1, userId)
                .Bind(2, static_cast<std::int64_t>(reward))
                .Run();
            // Added even if the insert was ignored because the user already held this reward, for
            // example through another mission.
            received->list->push_back(reward);
        }
    }
    // Only an id outside the user's table is an error. A mission that is still open or already
    // received has set `any`, and gives an empty list.
    if (missionId && !any) throw ApiError::NotFound("no such mission");
    received->count = static_cast<std::int32_t>(received->list->size());
    return received;
}

// Uses the same cleared-but-not-received condition as the update in ReceiveRewards; the two must
// change together, or the answer will promise rewards that can't be collected.
bool MissionStore::HasRewardToReceive(std::int64_t userId) {
    RefreshComputedMissions(userId, 0);
    for (const auto& mission : Table(userId)) {
        auto row = _db.Prepare("SELECT 1 FROM mission_progress WHERE user_id=?1 AND mission_id=?2 AND cleared_at IS "
                               "NOT NULL AND received_at IS NULL");
        row.Bind(1, userId).Bind(2, static_cast<std::int64_t>(mission.id));
        if (row.Step()) return true;
    }
    return false;
}

// Works in three stages: check the whole body and collect the entries, write the generated
// pictures, then replace the rows. A bad entry, even the last one, is thus refused before anything
// is stored.
void MissionStore::SetUserMissions(const nlohmann::json& body, std::int64_t nowMs) {
    auto user = body.find("user_id");
    if (user == body.end() || !user->is_number_integer()) throw ApiError::BadRequest("user_id must be a number");
    const std::int64_t userId = user->get<std::int64_t>();
    auto list = body.find("missions");
    // null and [] differ: null returns the user to the common table, while [] gives a table of
    // their own with no missions. Leaving the member out is refused, so neither happens by
    // accident.
    if (list == body.end() || (!list->is_null() && !list->is_array()))
        throw ApiError::BadRequest("missions must be a list, or null for the common table");
    if (list->is_array() && list->size() > MaxUserMissions)
        throw ApiError::BadRequest("missions holds more than " + std::to_string(MaxUserMissions) + " entries");

    // The flags sit beside the mission because they go to mission_progress and are not part of the
    // stored body.
    struct Entry {
        Mission mission;
        bool cleared, received;
    };
    std::vector<Entry> entries;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> pictures;
    std::set<std::int32_t> ids;
    if (list->is_array()) {
        for (const auto& item : *list) {
            if (!item.is_object()) throw ApiError::BadRequest("each mission must be an object");
            Entry entry{};
            auto& m = entry.mission;
            auto id = item.find("id");
            // The range is checked at 64 bits before narrowing, as 4294967297 could otherwise pass
            // for 1. The insert comes last because it records the id; its result is false for a
            // duplicate. Ids must be unique because progress is looked up by them.
            if (id == item.end() || !id->is_number_integer() || id->get<std::int64_t>() < 0 ||
                id->get<std::int64_t>() > INT32_MAX || !ids.insert(id->get<std::int32_t>()).second)
                throw ApiError::BadRequest("each mission needs an id of its own from 0 to 2147483647");
            m.id = id->get<std::int32_t>();
            m.type = TextMember(item, "mission_type");
            m.condition = TextMember(item, "condition_text");
            m.reward = TextMember(item, "reward_text");
            m.detail = TextMember(item, "detail_text");
            if (auto rewards = item.find("reward_ids"); rewards != item.end() && !rewards->is_null()) {
                if (!rewards->is_array() || rewards->size() > 16)
                    throw ApiError::BadRequest("reward_ids must be a list of at most 16 numbers");
                for (const auto& reward : *rewards) {
                    if (!reward.is_number_integer() || reward.get<std::int64_t>() < 0 ||
                        reward.get<std::int64_t>() > INT32_MAX)
                        throw ApiError::BadRequest("reward_ids must hold numbers from 0 to 2147483647");
                    m.rewardIds.push_back(reward.get<std::int32_t>());
                }
            }
            // Missing, null and "" all mean that the mission has no end.
            if (const std::string end = TextMember(item, "end_at"); !end.empty()) {
                auto at = DateTime::ParseIso8601(end);
                if (!at) throw ApiError::BadRequest("end_at must be an ISO 8601 date and time");
                m.endAtMs = at->ToUnixMilliseconds();
            }
            // Handles both pictures with the same steps; the pointer says which key of this entry
            // to fill. false, null and a missing member leave the key empty, so ImageUrl gives no
            // address.
            for (const auto& [name, size, key] : {std::tuple{"thumbnail", std::pair{64, 64}, &m.thumbnailKey},
                                                  std::tuple{"banner", std::pair{480, 120}, &m.bannerKey}}) {
                auto image = item.find(name);
                if (image == item.end() || image->is_null() || (image->is_boolean() && !image->get<bool>())) continue;
                if (image->is_boolean()) {
                    // A picture of this mission's own, so that a test can tell the missions apart.
                    *key = std::string(ImageFolder) + "u" + std::to_string(userId) + "_" + std::to_string(m.id) + "_" +
                           name + ".png";
                    // The last argument varies with mission and picture: mission 2 passes 6 for
                    // its thumbnail and 7 for its banner, mission 3 passes 9 and 10.
                    pictures.emplace_back(*key, FixtureImages::Card(size.first, size.second,
                                                                    static_cast<std::uint32_t>(m.id) * 3 +
                                                                        (std::string(name) == "banner" ? 1 : 0)));
                    continue;
                }
                // A value that is neither boolean nor text becomes "" and is refused by the check
                // below. Names with a slash are refused too, which keeps the key directly inside
                // the image folder.
                const std::string file = image->is_string() ? image->get<std::string>() : std::string();
                *key = std::string(ImageFolder) + file;
                if (file.empty() || file.find('/') != std::string::npos || !_urls.Exists(*key))
                    throw ApiError::BadRequest(std::string(name) + " must name a file under " + ImageFolder +
                                               " or be true");
            }
            entry.received = Flag(item, "received");
            // Received implies cleared. Without this, an entry marked only as received would be
            // skipped as open further down, and its receipt lost.
            entry.cleared = Flag(item, "cleared") || entry.received;
            entries.push_back(std::move(entry));
        }
    }
    // Done ahead of the transaction, so the files are written before rows that name their keys are
    // committed.
    for (const auto& [key, bytes] : pictures) _urls.Write(key, bytes);

    Database::Transaction transaction(_db);
    auto exists = _db.Prepare("SELECT 1 FROM users WHERE id=?1");
    exists.Bind(1, userId);
    // Checked before the deletes, so an unknown id ends the call with no rows touched.
    if (!exists.Step()) throw ApiError::NotFound("no such user");
    _db.Prepare("DELETE FROM user_missions WHERE user_id=?1").Bind(1, userId).Run();
    // Old progress must go with the old table: a reused id may now mean another mission, which
    // would otherwise start out cleared. Rows in rewards are left alone.
    _db.Prepare("DELETE FROM mission_progress WHERE user_id=?1").Bind(1, userId).Run();
    _db.Prepare("DELETE FROM user_mission_tables WHERE user_id=?1").Bind(1, userId).Run();
    // Also written for an empty list, where this row is all that tells Table not to fall back to
    // the common missions.
    if (list->is_array()) _db.Prepare("INSERT INTO user_mission_tables (user_id) VALUES (?1)").Bind(1, userId).Run();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The index becomes the position, which Table sorts by, so missions appear in the order
        // they were posted.
        const auto& [mission, cleared, received] = entries[i];
        _db.Prepare("INSERT INTO user_missions (user_id, position, mission_id, body) VALUES (?1, ?2, ?3, ?4)")
            .Bind(1, userId)
            .Bind(2, static_cast<std::int64_t>(i))
            .Bind(3, static_cast<std::int64_t>(mission.id))
            .Bind(4, mission.ToJson().dump())
            .Run();
        // An open mission gets no progress row, which the readers above treat as neither cleared
        // nor received.
        if (!cleared) continue;
        auto progress =
            _db.Prepare("INSERT INTO mission_progress (user_id, mission_id, cleared_at, received_at) VALUES (?1, ?2, "
                        "?3, ?4)");
        progress.Bind(1, userId).Bind(2, static_cast<std::int64_t>(mission.id)).Bind(3, nowMs);
        if (received)
            progress.Bind(4, nowMs);
        else
            progress.BindNull(4);
        progress.Run();
        // Grants the rewards directly, because ReceiveRewards skips a mission whose received_at is
        // already set.
        if (received)
            for (auto reward : mission.rewardIds)
                _db.Prepare("INSERT OR IGNORE INTO rewards (user_id, reward_id) VALUES (?1, ?2)")
                    .Bind(1, userId)
                    .Bind(2, static_cast<std::int64_t>(reward))
                    .Run();
    }
    transaction.Commit();
}

} // namespace Quor::Server
