#pragma once
// The operators' producer account: one user with an exchange card that anyone may see and receive.
// The nearby hub's operators' tab (group 6) lists it wherever the asker stands, it has sent its
// card as soon as it is chosen, and cards received from it are marked as a system user's. It is
// made on first use from fixtures/accounts/operator.json, so a server that never meets the tab
// keeps its user ids as they were.

#include <cstdint>
#include <filesystem>
#include <memory>

#include "api/records/ExchangeRecords.h"
#include "server/CardStore.h"
#include "server/Database.h"
#include "server/StorageUrls.h"

namespace Quor::Server {

class OperatorAccount {
public:
    // The operators' group as the hub sends it (tab index 5 + 1).
    static constexpr std::int64_t Group = 6;

    OperatorAccount(Database& db, const StorageUrls& urls, CardStore& cards, std::filesystem::path fixture)
        : _db(db), _urls(urls), _cards(cards), _fixture(std::move(fixture)) {}

    // The account's user id, made (with its card and images) when there is none yet. Runs inside
    // the request's transaction.
    std::int64_t Id(std::int64_t nowMs);
    // The account as a neighbours entry, at the asker's own position.
    std::shared_ptr<Model::Data::GpsDetailData> Neighbour(const Model::Data::GpsInfoData& at, std::int64_t nowMs);

private:
    Database& _db;
    const StorageUrls& _urls;
    CardStore& _cards;
    std::filesystem::path _fixture;
};

} // namespace Quor::Server
