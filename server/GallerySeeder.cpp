/*
 * Fills the users, designs and likes tables from one JSON request and stores the matching canvas
 * and image files. Seed checks the outer shape first, then opens a transaction, adds the new users
 * and works through the designs one by one, validating each as it goes. A bad value throws before
 * the commit is reached. Files are written during the loop, ahead of that commit.
 */
#include "server/GallerySeeder.h"

#include "card/records/NameCardSaveData.h"
#include "engine/io/Ulid.h"
#include "server/ApiError.h"
#include "server/FixtureImages.h"

namespace Quor::Server {

namespace {

// The fallback applies only to an absent key and is not held against the range; an explicit null
// or a fraction such as 2.0 is refused.
std::int64_t IntOr(const nlohmann::json& j, const char* key, std::int64_t fallback, std::int64_t lo, std::int64_t hi) {
    const auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_number_integer()) throw ApiError::BadRequest(std::string(key) + " must be a number");
    const auto v = it->get<std::int64_t>();
    if (v < lo || v > hi) throw ApiError::BadRequest(std::string(key) + " is out of range");
    return v;
}

// An absent key means an empty list. Each element is checked, so what is stored as JSON holds
// integers only.
nlohmann::json IdsOr(const nlohmann::json& j, const char* key) {
    const auto it = j.find(key);
    if (it == j.end()) return nlohmann::json::array();
    if (!it->is_array()) throw ApiError::BadRequest(std::string(key) + " must be an array");
    for (const auto& v : *it)
        if (!v.is_number_integer()) throw ApiError::BadRequest(std::string(key) + " must hold numbers");
    return *it;
}

} // namespace

nlohmann::json GallerySeeder::Seed(const nlohmann::json& body) {
    const auto publishers = IntOr(body, "publishers", 0, 0, 100);
    const auto designs = body.find("designs");
    if (designs == body.end() || !designs->is_array() || designs->size() > MaxDesigns)
        throw ApiError::BadRequest("designs must be an array of at most " + std::to_string(MaxDesigns));
    // Read once, so that the ages of all designs count back from the same instant.
    const std::int64_t now = _clock();

    // The publishers list doubles as the lookup from a design's publisher index to the new user
    // id.
    nlohmann::json answer{{"publishers", nlohmann::json::array()}, {"designs", nlohmann::json::array()}};
    Database::Transaction transaction(_db);
    for (std::int64_t i = 0; i < publishers; ++i) {
        _db.Prepare("INSERT INTO users (icon_id, created_at) VALUES (1, ?1)").Bind(1, now).Run();
        answer["publishers"].push_back(_db.LastInsertId());
    }
    // Counts down across the whole request and is not reset per design: three likes on the first
    // use -1 to -3, two on the next -4 and -5.
    std::int64_t liker = 0;
    int index = 0;
    for (const auto& d : *designs) {
        if (!d.is_object()) throw ApiError::BadRequest("a design must be an object");
        std::int64_t userId = 0;
        if (d.contains("publisher")) {
            // The index starts at 0. With no publishers asked for, the upper bound is -1 and any
            // index is refused.
            const auto p = IntOr(d, "publisher", 0, 0, publishers - 1);
            userId = answer["publishers"][static_cast<std::size_t>(p)].get<std::int64_t>();
        } else {
            // With neither key given this yields 0, and the lookup below decides as for any other
            // id.
            userId = IntOr(d, "user_id", 0, 1, INT64_MAX);
            auto row = _db.Prepare("SELECT 1 FROM users WHERE id=?1");
            row.Bind(1, userId);
            if (!row.Step()) throw ApiError::NotFound("no such user");
        }
        const std::string id = Engine::Io::Ulid::NewUlid().ToString();
        // The default is built before value() runs, so `index` advances for named designs too. It
        // therefore always equals the design's place in the request, from 1, and can serve as the
        // colour variant.
        const std::string name = d.value("name", "デザイン" + std::to_string(++index));
        const bool bothSides = d.value("has_both_sides", true);
        const bool uploaded = d.value("uploaded", true);
        const nlohmann::json profile{{"producer_name", "P" + std::to_string(userId)},
                                     {"idol_ids", IdsOr(d, "idol_ids")}};
        const auto variant = static_cast<std::uint32_t>(index);
        auto thumbA = FixtureImages::Card(500, 302, variant);
        // Seven variants on shifts the hue by 329 degrees, so the sides differ in colour: 47 and
        // 16 for the first design.
        auto thumbB = bothSides ? FixtureImages::Card(500, 302, variant + 7) : Model::Data::Bytes{};
        Model::Data::NameCard::NameCardSaveData canvas(name, thumbA, thumbB, thumbA, thumbB, nullptr);
        const std::string text = Model::Data::NameCard::NameCardSaveData::WriteRecordText(canvas);
        // With "uploaded" false no file is written and the row says so, which imitates a design
        // whose upload has not finished.
        if (uploaded) {
            _urls.Write("designs/" + id + "/canvas",
                        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), false);
            _urls.Write("designs/" + id + "/side_a", thumbA, false);
            if (bothSides) _urls.Write("designs/" + id + "/side_b", thumbB, false);
        }
        // Minutes become milliseconds here: 90 puts created_at 5,400,000 before `now`.
        _db.Prepare(
               "INSERT INTO designs (id, user_id, name, category_id, brand_ids, profile, created_at, has_both_sides, "
               "is_portrait, card_texts, uploaded) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, 0, '[]', ?9)")
            .Bind(1, id)
            .Bind(2, userId)
            .Bind(3, name)
            .Bind(4, IntOr(d, "category_id", 1, 0, INT32_MAX))
            .Bind(5, IdsOr(d, "brand_ids").dump())
            .Bind(6, profile.dump())
            .Bind(7, now - IntOr(d, "minutes_ago", 0, 0, 10'000'000) * 60'000)
            .Bind(8, bothSides ? 1 : 0)
            .Bind(9, uploaded ? 1 : 0)
            .Run();
        // Likes are dated `now` whatever the age of the design, so they fall into a recent-likes
        // window even for an old one.
        for (std::int64_t n = IntOr(d, "likes", 0, 0, 1000); n > 0; --n)
            _db.Prepare("INSERT INTO likes (design_id, user_id, liked_at) VALUES (?1, ?2, ?3)")
                .Bind(1, id)
                .Bind(2, --liker) // likers that are nobody's account
                .Bind(3, now)
                .Run();
        answer["designs"].push_back(id);
    }
    transaction.Commit();
    return answer;
}

} // namespace Quor::Server
