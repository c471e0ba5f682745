#pragma once
// Master data as the server publishes it: one zip per table (entry "<table>.json") under the
// storage key "resources/master-data/<table>.zip", each with its own version kept in a catalog,
// and the download-address endpoint that lists the zips newer than the client's version. Also
// places the mission images of the fixtures under "resources/missions/".

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "server/ApiRouter.h"
#include "server/StorageUrls.h"

namespace Quor::Server {

class MasterDataRoutes {
public:
    // $QUOR_SERVER_FIXTURES, else the fixtures folder beside the server's sources.
    static std::filesystem::path FixturesDir();

    // Publishes every "<table>.json" of the folder at version 1 unless a catalog already exists,
    // and copies "missions/*.png". Tables already in the catalog keep their version.
    static void PublishFixtures(const StorageUrls& urls, const std::filesystem::path& fixturesDir);
    // Replaces one table's zip and records its version.
    static void PublishTable(const StorageUrls& urls, const std::string& table, std::int32_t version,
                             const std::string& json);
    static std::map<std::string, std::int32_t> Catalog(const StorageUrls& urls);

    // GET "/api/v1/download-urls/master-data?newer-than=N": the zips whose version is above N (all
    // when N is empty), latest_version the highest version published.
    static void Register(ApiRouter& router, StorageUrls& urls);

    // A zip of stored entries (no compression), fixed time stamps.
    static std::vector<std::uint8_t> BuildZip(const std::vector<std::pair<std::string, std::string>>& entries);
};

} // namespace Quor::Server
