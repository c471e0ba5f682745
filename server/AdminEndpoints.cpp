#include "server/AdminEndpoints.h"

#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "server/ServerCrypto.h"

namespace Quor::Server {

namespace {

// The answer body of an action; null answers "{}".
using Action = std::function<nlohmann::json(const nlohmann::json& body)>;

httplib::Server::Handler Guarded(std::shared_ptr<const std::string> token, bool withBody, Action action) {
    return [token, withBody, action = std::move(action)](const httplib::Request& req, httplib::Response& res) {
        if (token->empty() || !ServerCrypto::ConstantTimeEquals(req.get_header_value("X-Admin-Token"), *token)) {
            ApiRouter::WriteError(res, ApiError::NotFound("no such resource"));
            return;
        }
        try {
            nlohmann::json body = nlohmann::json::object();
            if (withBody) {
                body = nlohmann::json::parse(req.body);
                if (!body.is_object()) throw ApiError::BadRequest("a JSON object body is required");
            }
            const nlohmann::json answer = action(body);
            res.set_content(answer.is_null() ? "{}" : answer.dump(), "application/json");
        } catch (const ApiError& e) {
            ApiRouter::WriteError(res, e);
        } catch (const DatabaseError&) {
            ApiRouter::WriteError(res, ApiError(500, ErrorCodes::Internal, "storage error", "Internal"));
        } catch (const std::exception& e) {
            ApiRouter::WriteError(res, ApiError::BadRequest(std::string("malformed body: ") + e.what()));
        }
    };
}

std::int64_t UserId(const nlohmann::json& body) {
    const auto user = body.find("user_id");
    if (user == body.end() || !user->is_number_integer()) throw ApiError::BadRequest("user_id must be a number");
    return user->get<std::int64_t>();
}

} // namespace

void AdminEndpoints::Register(httplib::Server& server, std::string adminToken, const AdminServices& services) {
    const auto token = std::make_shared<const std::string>(std::move(adminToken));
    auto post = [&](const char* path, Action action) { server.Post(path, Guarded(token, true, std::move(action))); };
    auto s = services;

    post("/admin/maintenance", [s](const nlohmann::json& body) -> nlohmann::json {
        const auto enabled = body.find("enabled");
        if (enabled == body.end() || !enabled->is_boolean()) throw ApiError::BadRequest("enabled must be a boolean");
        std::string message = "ただいまメンテナンス中です。";
        if (auto m = body.find("message"); m != body.end() && m->is_string()) message = m->get<std::string>();
        s.router.SetMaintenance(enabled->get<bool>(), message);
        return nullptr;
    });
    post("/admin/ban", [s](const nlohmann::json& body) -> nlohmann::json {
        const auto banned = body.find("banned");
        if (banned == body.end() || !banned->is_boolean()) throw ApiError::BadRequest("banned must be a boolean");
        Database::Transaction transaction(s.db);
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
        auto take = [&body](const char* key, std::atomic<std::int32_t>& version) {
            const auto value = body.find(key);
            if (value == body.end()) return;
            if (!value->is_number_integer() || value->get<std::int64_t>() < 0 || value->get<std::int64_t>() > INT32_MAX)
                throw ApiError::BadRequest(std::string(key) + " must be a whole number");
            version = value->get<std::int32_t>();
        };
        take("master_data_required", s.requiredVersions.masterData);
        take("contents_required", s.requiredVersions.contents);
        return nullptr;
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
    server.Get("/admin/twitter/tweets",
               Guarded(token, false, [s](const nlohmann::json&) { return s.twitter.Tweets(); }));
}

} // namespace Quor::Server
