/*
 * Fills a user's own cards and received album with generated cards, as counted in a JSON body. It
 * checks the request and the room left under a short lock, writes the images with no lock held,
 * then inserts the rows in one transaction. The plan made in the middle step carries ids, times
 * and hashes into the last one. Each received card also gets a new user as its sender, and the
 * answer lists the new card and sender ids.
 */
#include "server/CardSeeder.h"

#include <string>
#include <vector>

#include "api/records/ProfileRecords.h"
#include "engine/io/Ulid.h"
#include "server/ApiError.h"
#include "server/FixtureImages.h"
#include "server/ServerCrypto.h"

namespace Quor::Server {

using namespace Model::Data;

namespace {

constexpr std::int64_t MinuteMs = 60'000;
constexpr int CardsPerDate = 4;
// The two prefixes are also what LastNumber searches for: with a changed text, numbering starts
// again at 1 beside the older cards.
constexpr const char* OwnName = "マイ名刺";
constexpr const char* ReceivedName = "名刺";

// A card whose images are already written but whose row is not: it holds what the insert needs
// besides owner and name.
struct Planned {
    std::string id;
    std::int64_t at = 0;
    bool bothSides = false;
    std::string profile;
    std::string hash;
};

// An absent or null member counts as 0. A string, a fraction, a negative number or one above `max`
// is a 400.
std::int64_t Count(const nlohmann::json& body, const char* name, std::int64_t max) {
    auto it = body.find(name);
    if (it == body.end() || it->is_null()) return 0;
    if (!it->is_number_integer() || it->get<std::int64_t>() < 0 || it->get<std::int64_t>() > max)
        throw ApiError::BadRequest(std::string(name) + " must be a number from 0 to " + std::to_string(max));
    return it->get<std::int64_t>();
}

// The highest number a seeded name of `prefix` carries among the cards the query lists, so that a
// later seeding counts on and every card keeps a name of its own.
std::int64_t LastNumber(Database& db, const char* cards, std::int64_t userId, const char* prefix) {
    // For "名刺12" the prefix has 2 characters, so the text from the third, "12", is cast. A name
    // with no digits there casts to 0, and COALESCE gives 0 when no card matches. `cards` is
    // spliced into the SQL, so it must be fixed text that binds the user as ?1 and names the
    // mycards table m.
    auto row = db.Prepare(std::string("SELECT COALESCE(MAX(CAST(substr(m.name, length(?2) + 1) AS INTEGER)), 0) ") +
                          cards + " AND m.name LIKE ?2 || '%'");
    row.Bind(1, userId).Bind(2, prefix);
    return row.Step() ? row.Int(0) : 0;
}

// Varies the profile by the zero-based `n`: 4 gives producer number 5, office 5, idol 5 and an
// account of type 2, "100004". Every third profile (n = 2, 5, 8) has an empty account list.
std::string Profile(std::int64_t n, bool received) {
    ProfileInfoData profile;
    profile.producerName = (received ? "シードP" : "マイP") + std::to_string(n + 1);
    profile.officeName = "事務所" + std::to_string(n % 5 + 1);
    profile.idolIds = IntList(std::vector<std::int32_t>{static_cast<std::int32_t>(n % 8 + 1)});
    profile.sns = RecordList<SnsAccountData>::Empty();
    if (n % 3 != 2) {
        auto account = std::make_shared<SnsAccountData>();
        account->typeId = n % 3 == 0 ? 1 : 2;
        account->account = n % 3 == 0 ? "seed_p" + std::to_string(n + 1) : std::to_string(100000 + n);
        profile.sns->push_back(account);
    }
    profile.comment = "よろしくお願いします";
    return profile.ToJson();
}

} // namespace

nlohmann::json CardSeeder::Seed(const nlohmann::json& body) {
    auto user = body.find("user_id");
    if (user == body.end() || !user->is_number_integer()) throw ApiError::BadRequest("user_id must be a number");
    const std::int64_t userId = user->get<std::int64_t>();
    const auto own = Count(body, "own", CardStore::MycardLimit);
    const auto received = Count(body, "received", CardStore::CollectionLimit);
    // Bounded by `received`, which the spreading of favourites below relies on.
    const auto favorites = Count(body, "favorites", received);
    std::int64_t ownBefore = 0, receivedBefore = 0;
    // Throws unless the user exists and both lists can take the new cards; reaching a limit
    // exactly is allowed.
    auto requireRoom = [&] {
        auto row = _db.Prepare("SELECT 1 FROM users WHERE id=?1");
        row.Bind(1, userId);
        if (!row.Step()) throw ApiError::NotFound("no such user");
        if (_cards.CountMycards(userId)->count + own > CardStore::MycardLimit)
            throw ApiError::BadRequest("own cards would pass " + std::to_string(CardStore::MycardLimit));
        if (_cards.CountCollections(userId)->count + received > CardStore::CollectionLimit)
            throw ApiError::BadRequest("received cards would pass " + std::to_string(CardStore::CollectionLimit));
    };
    {
        // Held only to the end of this block, so it is released before the images are written.
        auto lock = _db.Lock();
        requireRoom();
        ownBefore = LastNumber(_db, "FROM mycards m WHERE m.user_id=?1", userId, OwnName);
        receivedBefore = LastNumber(_db, "FROM collections c JOIN mycards m ON m.id=c.card_id WHERE c.user_id=?1",
                                    userId, ReceivedName);
    }

    // Images first, outside the transaction: no request waits while thousands are written.
    const std::int64_t now = _clock();
    // Writes the images of `count` cards and returns their plans; `before` makes the profile
    // numbers go on from earlier seedings.
    auto plan = [&](std::int64_t count, bool receivedCards, std::int64_t before) {
        std::vector<Planned> cards;
        for (int n = 0; n < count; ++n) {
            Planned card;
            card.id = Engine::Io::Ulid::NewUlid().ToString();
            // Integer division puts four cards on one time: 0 to 3 get `now`, 4 to 7 a minute
            // earlier.
            card.at = now - (n / CardsPerDate) * MinuteMs;
            card.bothSides = n % 4 == 1;
            card.profile = Profile(before + n, receivedCards);
            // Taken from the new id, so colours differ from card to card; the second side uses the
            // next value.
            const auto variant = static_cast<std::uint32_t>(std::hash<std::string>{}(card.id));
            for (const char* side : {"side_a", "side_b"}) {
                if (std::string(side) == "side_b" && !card.bothSides) break;
                const auto colours = std::string(side) == "side_a" ? variant : variant + 1;
                const auto full = FixtureImages::Card(FullWidth, FullHeight, colours, PixelsPerMetre);
                const std::string folder = "cards/" + card.id + "/" + side + "/";
                _urls.Write(folder + "card", full, false);
                _urls.Write(folder + "thumbnail", FixtureImages::Card(ThumbnailWidth, ThumbnailHeight, colours), false);
                // Set on the first pass only, so the hash is that of the full-size front even for
                // a two-sided card.
                if (card.hash.empty()) card.hash = ServerCrypto::Md5Hex(full);
            }
            cards.push_back(std::move(card));
        }
        return cards;
    };
    const auto ownCards = plan(own, false, ownBefore);
    const auto receivedCards = plan(received, true, receivedBefore);

    nlohmann::json answer{
        {"own", nlohmann::json::array()}, {"received", nlohmann::json::array()}, {"senders", nlohmann::json::array()}};
    Database::Transaction transaction(_db);
    requireRoom(); // again: requests may have added cards while the images were written
    auto insertCard = [&](std::int64_t owner, const Planned& card, const std::string& name) {
        _db.Prepare("INSERT INTO mycards (id, user_id, name, profile, created_at, uploaded, has_both_sides, hash, "
                    "card_texts) VALUES (?1, ?2, ?3, ?4, ?5, 1, ?6, ?7, '[]')")
            .Bind(1, card.id)
            .Bind(2, owner)
            .Bind(3, name)
            .Bind(4, card.profile)
            .Bind(5, card.at)
            .Bind(6, card.bothSides ? 1 : 0)
            .Bind(7, card.hash)
            .Run();
    };
    for (std::size_t i = 0; i < ownCards.size(); ++i) {
        // With 7 as the highest earlier number, the first new card is number 8.
        insertCard(userId, ownCards[i], OwnName + std::to_string(ownBefore + i + 1));
        answer["own"].push_back(ownCards[i].id);
    }
    for (std::size_t i = 0; i < receivedCards.size(); ++i) {
        const auto& card = receivedCards[i];
        // The sender comes first because the card row needs its id as owner. The card's id is
        // known from the plan, so it can be named here before its row exists.
        _db.Prepare("INSERT INTO users (icon_id, exchange_card_id, created_at) VALUES (?1, ?2, ?3)")
            .Bind(1, static_cast<std::int64_t>(i % 3 + 1))
            .Bind(2, card.id)
            .Bind(3, card.at)
            .Run();
        const std::int64_t sender = _db.LastInsertId();
        insertCard(sender, card, ReceivedName + std::to_string(receivedBefore + i + 1));
        // Favourites spread over the album rather than bunched at its start.
        const bool favourite = favorites > 0 && (static_cast<std::int64_t>(i) * favorites / received) !=
                                                    (static_cast<std::int64_t>(i + 1) * favorites / received);
        _db.Prepare("INSERT INTO collections (user_id, card_id, exchange_user_id, is_favorite, exchange_at) "
                    "VALUES (?1, ?2, ?3, ?4, ?5)")
            .Bind(1, userId)
            .Bind(2, card.id)
            .Bind(3, sender)
            .Bind(4, favourite ? 1 : 0)
            .Bind(5, card.at)
            .Run();
        // Matches the single exchange just recorded for this card.
        _db.Prepare("UPDATE mycards SET exchange_count=1 WHERE id=?1").Bind(1, card.id).Run();
        answer["received"].push_back(card.id);
        answer["senders"].push_back(sender);
    }
    // Recorded only for a list that gained cards, and before the commit, so that the record and
    // the cards are saved together.
    if (own > 0) _cards.RecordOperation(userId, CardStore::Mycards, "");
    if (received > 0) _cards.RecordOperation(userId, CardStore::Collections, "");
    transaction.Commit();
    return answer;
}

} // namespace Quor::Server
