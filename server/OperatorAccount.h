#pragma once
// The operators' producer accounts: users with an exchange card that anyone may see and receive,
// whose cards received are marked as a system user's. The hub's account: the nearby hub's
// operators' tab (group 6) lists it wherever the asker stands and it has sent its card as soon as
// it is chosen; the online tutorial's search lists it first and accepts an application to it at
// once. The tutorial's applicant: its application stands in the tutorial's request list. Each is
// made on first use from its file in fixtures/accounts, in that order, so a server that never
// meets them keeps its user ids as they were.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "api/records/ExchangeRecords.h"
#include "server/CardStore.h"
#include "server/Database.h"
#include "server/StorageUrls.h"

namespace Quor::Server {

class OperatorAccount {
public:
    // The operators' group as the hub sends it (tab index 5 + 1).
    static constexpr std::int64_t Group = 6;

    enum class Role { Hub = 0, TutorialApplicant = 1 };

    // `fixtures`: the folder of the accounts' files.
    OperatorAccount(Database& db, const StorageUrls& urls, CardStore& cards, std::filesystem::path fixtures)
        : _db(db), _urls(urls), _cards(cards), _fixtures(std::move(fixtures)) {}

    // The hub account's user id, made (with its card and images) when there is none yet. Runs
    // inside the request's transaction.
    std::int64_t Id(std::int64_t nowMs) { return Id(Role::Hub, nowMs); }
    std::int64_t Id(Role role, std::int64_t nowMs);
    // The account's user id when it was made, without making it.
    std::optional<std::int64_t> Find(Role role);
    // A text of the account's file ("tutorial_reply", "tutorial_message"), empty when it has none.
    std::string Text(Role role, const std::string& key) const;
    // The account as a neighbours entry, at the asker's own position.
    std::shared_ptr<Model::Data::GpsDetailData> Neighbour(const Model::Data::GpsInfoData& at, std::int64_t nowMs);

private:
    std::filesystem::path FixtureOf(Role role) const;
    std::int64_t Make(Role role, std::int64_t nowMs);

    Database& _db;
    const StorageUrls& _urls;
    CardStore& _cards;
    std::filesystem::path _fixtures;
};

} // namespace Quor::Server
