#pragma once
// Seeds a user's albums for tests: own cards, and received cards each from a sender of its own,
// with real PNG images stored where uploads go (full images 1364 x 868 with pHYs at 350 ppi,
// thumbnails 500 x 302), groups of four cards sharing one date, a Twitter account on every third
// profile and a game ID on the next, the chosen number of received favourites, and the
// recent-operation ids that make the app's caches reload.

#include <cstdint>
#include <functional>

#include <nlohmann/json.hpp>

#include "server/CardStore.h"
#include "server/Database.h"
#include "server/StorageUrls.h"

namespace Quor::Server {

class CardSeeder {
public:
    static constexpr int FullWidth = 1364, FullHeight = 868;
    static constexpr int ThumbnailWidth = 500, ThumbnailHeight = 302;
    static constexpr std::uint32_t PixelsPerMetre = 13779;

    using Clock = std::function<std::int64_t()>; // unix milliseconds
    CardSeeder(Database& db, const StorageUrls& urls, CardStore& cards, Clock clock)
        : _db(db), _urls(urls), _cards(cards), _clock(std::move(clock)) {}

    // POST "/admin/seed-cards" {"user_id", "own", "received", "favorites"}: at most 100 own and 2,000
    // received cards in all (a 400 beyond, or for a user that does not exist: 404). Answers
    // {"own": [ids], "received": [ids], "senders": [user ids]} in album order. The cards' names
    // ("マイ名刺N", "名刺N") and producers' names count on from those an earlier seeding gave.
    nlohmann::json Seed(const nlohmann::json& body);

private:
    Database& _db;
    const StorageUrls& _urls;
    CardStore& _cards;
    Clock _clock;
};

} // namespace Quor::Server
