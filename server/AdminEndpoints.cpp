/*
 * Registers the "/admin/" routes, with which a test changes server state and fills the database.
 * Guarded wraps each action: it checks the token, parses the body, runs the action and turns
 * exceptions into error answers, so an action just returns JSON or throws. The helpers before
 * Register read body fields and throw ApiError on bad input. RequireUser and SetExchangeCard open
 * no transaction themselves; the actions here call them inside one and commit last, so that a
 * throw leaves the block before the commit.
 */
#include "server/AdminEndpoints.h"

#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/io/Ulid.h"
#include "server/ServerCrypto.h"

namespace Quor::Server {

namespace {

// The answer body of an action; null answers "{}".
using Action = std::function<nlohmann::json(const nlohmann::json& body)>;

// Wraps one action as an HTTP handler. The routes share one token string through the pointer, so
// it lives as long as a handler does. With withBody false the request body is not looked at and
// the action gets an empty object.
httplib::Server::Handler Guarded(std::shared_ptr<const std::string> token, bool withBody, Action action) {
    return [token, withBody, action = std::move(action)](const httplib::Request& req, httplib::Response& res) {
        // A request without the header reads as an empty value, which would equal an empty token;
        // the empty token is therefore refused before the comparison.
        if (token->empty() || !ServerCrypto::ConstantTimeEquals(req.get_header_value("X-Admin-Token"), *token)) {
            ApiRouter::WriteError(res, ApiError::NotFound("no such resource"));
            return;
        }
        try {
            nlohmann::json body = nlohmann::json::object();
            if (withBody) {
                // Text that is not JSON throws here and ends in the last catch clause as a bad
                // request. Valid JSON of another kind, such as [1], is refused by the next line,
                // so actions can rely on having an object.
                body = nlohmann::json::parse(req.body);
                if (!body.is_object()) throw ApiError::BadRequest("a JSON object body is required");
            }
            const nlohmann::json answer = action(body);
            res.set_content(answer.is_null() ? "{}" : answer.dump(), "application/json");
        } catch (const ApiError& e) {
            ApiRouter::WriteError(res, e);
        } catch (const DatabaseError&) {
            // Clauses are tried in order, so the specific ones stand before std::exception, which
            // would answer a bad request for whatever derives from it. The client gets a fixed
            // text here, without the details of the database error.
            ApiRouter::WriteError(res, ApiError(500, ErrorCodes::Internal, "storage error", "Internal"));
        } catch (const std::exception& e) {
            ApiRouter::WriteError(res, ApiError::BadRequest(std::string("malformed body: ") + e.what()));
        }
    };
}

// Accepts integers only: 12 passes, while "12" and 12.0 are refused. Whether such a user exists is
// a separate question, answered by RequireUser.
std::int64_t UserId(const nlohmann::json& body) {
    const auto user = body.find("user_id");
    if (user == body.end() || !user->is_number_integer()) throw ApiError::BadRequest("user_id must be a number");
    return user->get<std::int64_t>();
}

void RequireUser(Database& db, std::int64_t userId) {
    auto user = db.Prepare("SELECT 1 FROM users WHERE id=?1");
    user.Bind(1, userId);
    if (!user.Step()) throw ApiError::NotFound("no user " + std::to_string(userId));
}

// Has three results: nullopt when the key is absent or null, otherwise true or false. Callers use
// nullopt as "leave the stored value alone".
std::optional<bool> Flag(const nlohmann::json& body, const char* key) {
    const auto value = body.find(key);
    if (value == body.end() || value->is_null()) return std::nullopt;
    if (!value->is_boolean()) throw ApiError::BadRequest(std::string(key) + " must be a boolean");
    return value->get<bool>();
}

// The user's newest own card, "" when it has none.
std::string NewestOwnCard(Database& db, std::int64_t userId) {
    // The id breaks ties between cards created at the same time, so the choice does not vary
    // between calls.
    auto card = db.Prepare("SELECT id FROM mycards WHERE user_id=?1 ORDER BY created_at DESC, id DESC LIMIT 1");
    card.Bind(1, userId);
    return card.Step() ? card.Text(0) : "";
}

// Makes `card` (default: the newest own card) the user's exchange card; answers its id.
std::string SetExchangeCard(Database& db, std::int64_t userId, std::string card, std::optional<bool> open) {
    // The user is checked first, so that an unknown user is reported as such and not as a user
    // without cards.
    RequireUser(db, userId);
    if (card.empty()) card = NewestOwnCard(db, userId);
    if (card.empty()) throw ApiError::NotFound("user " + std::to_string(userId) + " has no own card");
    // Also run for a card picked by NewestOwnCard. For a card named by the caller it is what keeps
    // another user's card from being set.
    auto owned = db.Prepare("SELECT 1 FROM mycards WHERE id=?1 AND user_id=?2");
    owned.Bind(1, card).Bind(2, userId);
    if (!owned.Step())
        throw ApiError::NotFound("card " + card + " is not an own card of user " + std::to_string(userId));
    db.Prepare("UPDATE users SET exchange_card_id=?1 WHERE id=?2").Bind(1, card).Bind(2, userId).Run();
    // Tests whether a value was given, not what it is: an explicit false still runs the update and
    // stores 0.
    if (open)
        db.Prepare("UPDATE users SET public_online_exchange=?1 WHERE id=?2")
            .Bind(1, *open ? 1 : 0)
            .Bind(2, userId)
            .Run();
    return card;
}

// Reads an optional whole number from 0 to `most`, both included. The fallback is returned without
// a range check, so callers must pass one that fits. A null value is refused here, unlike in Flag.
std::int64_t Count(const nlohmann::json& body, const char* key, std::int64_t fallback, std::int64_t most) {
    const auto value = body.find(key);
    if (value == body.end()) return fallback;
    // The type is tested first because get throws on a text. A number too large for 64 signed
    // bits, such as 18446744073709551615, converts to -1 and fails the test for negatives.
    if (!value->is_number_integer() || value->get<std::int64_t>() < 0 || value->get<std::int64_t>() > most)
        throw ApiError::BadRequest(std::string(key) + " must be a whole number 0.." + std::to_string(most));
    return value->get<std::int64_t>();
}

} // namespace

void AdminEndpoints::Register(httplib::Server& server, std::string adminToken, const AdminServices& services) {
    const auto token = std::make_shared<const std::string>(std::move(adminToken));
    auto post = [&](const char* path, Action action) { server.Post(path, Guarded(token, true, std::move(action))); };
    // Copying the struct copies its references, not the services, so the services must outlive the
    // server's handlers. Each action below captures its own copy.
    auto s = services;

    post("/admin/maintenance", [s](const nlohmann::json& body) -> nlohmann::json {
        const auto enabled = body.find("enabled");
        if (enabled == body.end() || !enabled->is_boolean()) throw ApiError::BadRequest("enabled must be a boolean");
        std::string message = "ただいまメンテナンス中です。";
        // A message that is absent or not a text is passed over, and the default stays.
        if (auto m = body.find("message"); m != body.end() && m->is_string()) message = m->get<std::string>();
        s.router.SetMaintenance(enabled->get<bool>(), message);
        return nullptr;
    });
    post("/admin/ban", [s](const nlohmann::json& body) -> nlohmann::json {
        const auto banned = body.find("banned");
        if (banned == body.end() || !banned->is_boolean()) throw ApiError::BadRequest("banned must be a boolean");
        Database::Transaction transaction(s.db);
        // UserId may throw while the transaction is open; Commit is then not reached.
        s.auth.SetBanned(UserId(body), banned->get<bool>());
        transaction.Commit();
        return nullptr;
    });
    post("/admin/account", [s](const nlohmann::json& body) -> nlohmann::json {
        s.pages.Configure(body);
        return nullptr;
    });
    post("/admin/home-information", [s](const nlohmann::json& body) -> nlohmann::json {
        Database::Transaction transaction(s.db);
        s.users.SetHomeInformationOverride(body);
        transaction.Commit();
        return nullptr;
    });
    post("/admin/versions", [s](const nlohmann::json& body) -> nlohmann::json {
        // An absent key leaves its version as it was, so a request may set one of the two or both.
        auto take = [&body](const char* key, std::atomic<std::int32_t>& version) {
            const auto value = body.find(key);
            if (value == body.end()) return;
            // The range is checked on the 64-bit value, before it is narrowed: 2147483647 is
            // accepted and 2147483648 refused.
            if (!value->is_number_integer() || value->get<std::int64_t>() < 0 || value->get<std::int64_t>() > INT32_MAX)
                throw ApiError::BadRequest(std::string(key) + " must be a whole number");
            version = value->get<std::int32_t>();
        };
        take("master_data_required", s.requiredVersions.masterData);
        take("contents_required", s.requiredVersions.contents);
        return nullptr;
    });
    post("/admin/tutorials", [s](const nlohmann::json& body) -> nlohmann::json {
        const std::int64_t user = UserId(body);
        Database::Transaction transaction(s.db);
        RequireUser(s.db, user);
        // A column name cannot be bound as a parameter, so it is joined into the SQL text. It
        // comes from this fixed list, never from the body, and must stay that way.
        for (const char* key : {"tutorial_finished", "online_tutorial_finished", "twitter_tutorial_finished"}) {
            if (const auto flag = Flag(body, key))
                s.db.Prepare(std::string("UPDATE users SET ") + key + "=?1 WHERE id=?2")
                    .Bind(1, *flag ? 1 : 0)
                    .Bind(2, user)
                    .Run();
        }
        // Commits the flags together: if the third one has a wrong type, the first two are not
        // committed either.
        transaction.Commit();
        return nullptr;
    });
    post("/admin/exchange-card", [s](const nlohmann::json& body) -> nlohmann::json {
        std::string card;
        // An absent or null card_id leaves `card` empty, which makes SetExchangeCard take the
        // newest own card.
        if (const auto id = body.find("card_id"); id != body.end() && !id->is_null()) {
            if (!id->is_string()) throw ApiError::BadRequest("card_id must be a text");
            card = id->get<std::string>();
        }
        const std::int64_t user = UserId(body);
        Database::Transaction transaction(s.db);
        card = SetExchangeCard(s.db, user, card, Flag(body, "public_online_exchange"));
        transaction.Commit();
        return {{"card_id", card}};
    });
    // Other producers past the tutorials, each with one own card open to the online search (user
    // icons 2, 3, ...); the first `applicants` of them apply for the user's exchange card.
    post("/admin/seed-exchange", [s](const nlohmann::json& body) -> nlohmann::json {
        const std::int64_t user = UserId(body);
        const std::int64_t producers = Count(body, "producers", 2, 20);
        // The number of producers is the upper limit here, as each applicant is one of them: with
        // 3 producers, 4 applicants are refused.
        const std::int64_t applicants = Count(body, "applicants", 0, producers);
        std::string message = "はじめまして！";
        if (auto m = body.find("message"); m != body.end() && m->is_string()) message = m->get<std::string>();
        std::string target;
        {
            Database::Transaction transaction(s.db);
            RequireUser(s.db, user);
            auto exchange = s.db.Prepare("SELECT exchange_card_id FROM users WHERE id=?1");
            exchange.Bind(1, user);
            // A user without an exchange card has NULL in this column; `target` then stays empty
            // and the request ends in a conflict before any producer is made.
            if (exchange.Step() && !exchange.IsNull(0)) target = exchange.Text(0);
            transaction.Commit();
        }
        if (target.empty()) throw ApiError::Conflict("the user has no exchange card (POST /admin/exchange-card)");
        nlohmann::json answer = {{"producers", nlohmann::json::array()}, {"applicants", nlohmann::json::array()}};
        for (std::int64_t i = 0; i < producers; ++i) {
            std::int64_t peer = 0;
            {
                // The new user is committed before the seeder runs, and the card is set in a
                // transaction of its own afterwards. A failure in a later round therefore leaves
                // the producers of earlier rounds in place.
                Database::Transaction transaction(s.db);
                s.db.Prepare("INSERT INTO users (icon_id, tutorial_finished, online_tutorial_finished, "
                             "public_online_exchange, created_at) VALUES (?1, 1, 1, 1, ?2)")
                    .Bind(1, i + 2)
                    .Bind(2, s.clock())
                    .Run();
                peer = s.db.LastInsertId();
                transaction.Commit();
            }
            s.seeder.Seed({{"user_id", peer}, {"own", 1}});
            const std::string card = [&] {
                Database::Transaction transaction(s.db);
                std::string id = SetExchangeCard(s.db, peer, "", true);
                transaction.Commit();
                return id;
            }();
            answer["producers"].push_back(peer);
            // With producers 3 and applicants 1, the round for i = 0 goes on to apply, while i = 1
            // and i = 2 stop here, having made a user with icon 3 and one with icon 4.
            if (i >= applicants) continue;
            Model::Data::OnlineExchangeSendRequestData apply;
            apply.selectUserId = user;
            apply.selectCardId = target;
            apply.exchangeCardId = card;
            apply.frontSide = Model::Data::FrontSide::A;
            apply.message = message;
            Database::Transaction transaction(s.db);
            // The new producer is the sender and offers its own card for the user's. There is no
            // client request to take an operation id from, so a fresh one is made.
            s.exchanges.OnlineSend(peer, Engine::Io::Ulid::NewUlid().ToString(), apply, s.clock());
            transaction.Commit();
            answer["applicants"].push_back(peer);
        }
        return answer;
    });
    post("/admin/seed-cards", [s](const nlohmann::json& body) { return s.seeder.Seed(body); });
    post("/admin/seed-designs", [s](const nlohmann::json& body) { return s.gallerySeeder.Seed(body); });
    post("/admin/faults", [s](const nlohmann::json& body) -> nlohmann::json {
        s.router.faults().Add(body);
        return nullptr;
    });
    post("/admin/missions", [s](const nlohmann::json& body) -> nlohmann::json {
        s.missions.SetUserMissions(body, s.clock());
        return nullptr;
    });
    post("/admin/twitter", [s](const nlohmann::json& body) -> nlohmann::json {
        s.twitter.Configure(body);
        return nullptr;
    });
    // Registered without the `post` helper because a GET carries no JSON body to parse.
    server.Get("/admin/twitter/tweets",
               Guarded(token, false, [s](const nlohmann::json&) { return s.twitter.Tweets(); }));
}

} // namespace Quor::Server
