#pragma once
// Seeds the design gallery for tests: designs of new or given publishers, each with a real canvas
// file (thumbnails of both sides inside) and side images stored where uploads go, its category,
// brands, idols, age and number of likes.

#include <cstdint>
#include <functional>

#include <nlohmann/json.hpp>

#include "server/Database.h"
#include "server/StorageUrls.h"

namespace Quor::Server {

class GallerySeeder {
public:
    static constexpr int MaxDesigns = 500;

    using Clock = std::function<std::int64_t()>; // unix milliseconds
    GallerySeeder(Database& db, const StorageUrls& urls, Clock clock)
        : _db(db), _urls(urls), _clock(std::move(clock)) {}

    // POST "/admin/seed-designs" {"publishers": n, "designs": [{"publisher": i or "user_id": id,
    // "name", "category_id", "brand_ids", "idol_ids", "likes", "has_both_sides", "minutes_ago",
    // "uploaded"}]}: n new users, then the designs (at most 500; a user_id that does not exist:
    // 404). Answers {"publishers": [user ids], "designs": [ids]} in the body's order.
    nlohmann::json Seed(const nlohmann::json& body);

private:
    Database& _db;
    const StorageUrls& _urls;
    Clock _clock;
};

} // namespace Quor::Server
