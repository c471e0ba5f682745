#pragma once
// The signed-in user's own data: account record and partial update, numbered profile slots, the
// word check, consent choices, position for nearby exchange, the home page's test override, and event
// logs.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "api/records/AccountRecords.h"
#include "api/records/ExchangeRecords.h"
#include "api/records/ProfileRecords.h"
#include "server/CardStore.h"
#include "server/Database.h"

namespace Quor::Server {

class UserStore {
public:
    static constexpr int ProfileSlots = 5;
    static constexpr std::int64_t NeighbourWindowMs = 10 * 60 * 1000;
    static constexpr double NeighbourRadiusMetres = 5000;

    UserStore(Database& db, CardStore& cards, std::vector<std::string> ngWords)
        : _db(db), _cards(cards), _ngWords(std::move(ngWords)) {}

    std::shared_ptr<Model::Data::UserInfoData> GetUser(std::int64_t userId);
    std::shared_ptr<Model::Data::UserInfoData> UpdateUser(std::int64_t userId,
                                                          const Model::Data::UserRegisterInfoData& body);

    std::shared_ptr<Model::Data::ProfileListData> Profiles(std::int64_t userId);
    std::shared_ptr<Model::Data::ProfileInfoData> Profile(std::int64_t userId, std::int64_t number);
    void PutProfile(std::int64_t userId, std::int64_t number, const Model::Data::ProfileInfoData& profile);
    void DeleteProfile(std::int64_t userId, std::int64_t number);
    // A 400 with the word-check code when a text holds a refused word.
    void WordCheck(const Model::Data::ProfileInfoData& profile) const;

    std::shared_ptr<Model::Data::PellumConsentInfosData> Consents(std::int64_t userId);
    void PutConsents(std::int64_t userId, const Model::Data::PellumConsentInfosData& body);
    static std::shared_ptr<Model::Data::PellumTermsData> Terms(const std::string& baseUrl,
                                                               std::optional<std::int64_t> type);

    void PutPosition(std::int64_t userId, const Model::Data::GpsInfoData& body, std::int64_t nowMs);
    void DeletePosition(std::int64_t userId);
    std::shared_ptr<Model::Data::GpsInfoData> Position(std::int64_t userId);
    // Whether `otherId` is among the neighbours of `userId`: a position of its own put within the
    // window and no farther than the radius from the user's.
    bool IsNeighbour(std::int64_t userId, std::int64_t otherId, std::int64_t nowMs);
    // Users near the user who last asked for the same group, nearest first; `first` (when given)
    // heads the list.
    std::shared_ptr<Model::Data::GpsListData> Neighbours(std::int64_t userId, std::optional<std::int64_t> group,
                                                         std::optional<std::int64_t> count, std::int64_t nowMs,
                                                         std::shared_ptr<Model::Data::GpsDetailData> first = nullptr);

    // What a test set to replace the home page's information; a member left null follows the
    // user's real state.
    struct HomeOverride {
        std::optional<bool> accepted;
        std::optional<bool> applied;
        std::optional<bool> reward;
    };
    std::optional<HomeOverride> HomeInformationOverride(std::int64_t userId);
    // POST "/admin/home-information" {"user_id", "accepted", "applied", "reward"}: replaces the
    // user's override (404 for an unknown user).
    void SetHomeInformationOverride(const nlohmann::json& body);

    void Log(std::int64_t userId, const std::string& kind, const std::string& value, std::int64_t nowMs);

private:
    Database& _db;
    CardStore& _cards;
    std::vector<std::string> _ngWords;
};

} // namespace Quor::Server
