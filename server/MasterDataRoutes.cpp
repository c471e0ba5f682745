/*
 * Packs JSON tables into zips, stores them, and answers which of them a client still has to
 * download. Fixtures pass through the same publishing step as a single table: build the zip, write
 * it, then record its version in a JSON catalog. The endpoint starts from a copy of that catalog
 * and reads the zips it names to describe them. One process-wide mutex guards the catalog file;
 * the public methods take it themselves, so the helpers that read and write the catalog expect it
 * to be held already.
 */
#include "server/MasterDataRoutes.h"

#include <array>
#include <cstdlib>
#include <mutex>

#include <nlohmann/json.hpp>

#include "api/records/MissionRecords.h"
#include "engine/io/Files.h"
#include "server/PrivateFiles.h"
#include "server/ServerCrypto.h"

namespace Quor::Server {

using Model::Data::RecordList;
using Model::Data::ResourceUrlData;
using Model::Data::ResourceUrlsData;

namespace {

constexpr const char* CatalogKey = "resources/master-data-catalog.json";

// The mutex is not recursive. PublishFixtures calls Catalog and PublishTable, which both lock it,
// so it must not hold the lock itself.
std::mutex& CatalogMutex() {
    static std::mutex mutex;
    return mutex;
}

// Computes the CRC-32 that zip readers check, one byte at a time through a table built on first
// use. The start value and the final XOR are both all ones, so empty data gives 0, and "123456789"
// gives 0xCBF43926.
std::uint32_t Crc32(const std::string& data) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : data) crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Writes the low byte first, as the zip format requires; the cast drops higher bits. Through
// Put32, 0x04034b50 comes out as 50 4B 03 04.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

std::filesystem::path PathOf(const StorageUrls& urls, const std::string& key) {
    return Engine::Io::SafeJoin(urls.root(), {key});
}

// Expects CatalogMutex to be held. A missing file gives an empty catalog, and so does one that
// fails to parse or holds a version that is not a number: entries read before the failure are
// cleared, so callers don't see half a catalog.
std::map<std::string, std::int32_t> ReadCatalog(const StorageUrls& urls) {
    std::map<std::string, std::int32_t> catalog;
    auto text = Engine::Io::ReadFileText(PathOf(urls, CatalogKey));
    if (!text) return catalog;
    try {
        auto json = nlohmann::json::parse(*text);
        for (auto& [table, version] : json.items()) catalog[table] = version.get<std::int32_t>();
    } catch (const std::exception&) {
        catalog.clear();
    }
    return catalog;
}

void WriteCatalog(const StorageUrls& urls, const std::map<std::string, std::int32_t>& catalog) {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [table, version] : catalog) json[table] = version;
    PrivateFiles::Write(PathOf(urls, CatalogKey), json.dump());
}

// The name becomes part of a storage key and of the zip's entry name, so dots, slashes, digits and
// capitals are refused: "card_list" passes, "card2" does not.
bool IsTableName(const std::string& name) {
    return !name.empty() && name.find_first_not_of("abcdefghijklmnopqrstuvwxyz_") == std::string::npos;
}

} // namespace

std::filesystem::path MasterDataRoutes::FixturesDir() {
    // A variable that is set but empty counts as unset, and the built-in folder is used.
    if (const char* dir = std::getenv("QUOR_SERVER_FIXTURES"); dir && *dir) return dir;
    return std::filesystem::path(QUOR_SERVER_FIXTURES_DIR);
}

// Writes each entry's local header and data to the output while collecting the matching directory
// records on the side, then appends that directory and the end record. Sizes and offsets are 32
// bits wide and the entry count 16, so an archive must stay below 4 GiB and 65535 entries. With
// fixed time stamps, equal input gives equal bytes, and so an equal hash.
std::vector<std::uint8_t> MasterDataRoutes::BuildZip(const std::vector<std::pair<std::string, std::string>>& entries) {
    constexpr std::uint32_t dosTime = 0;                                   // 00:00:00
    // Years count from 1980 in the top bits, then month and day: 44 * 512 + 32 + 1 = 22561, or
    // 0x5821.
    constexpr std::uint32_t dosDate = ((2024 - 1980) << 9) | (1 << 5) | 1; // 2024-01-01
    std::vector<std::uint8_t> out;
    std::vector<std::uint8_t> central;
    for (const auto& [name, data] : entries) {
        // Must be taken before the header is appended, because the directory record points to the
        // header's first byte. After a first entry with a 6-byte name and 2 bytes of data, the
        // next one starts at 30 + 6 + 2 = 38.
        auto offset = static_cast<std::uint32_t>(out.size());
        std::uint32_t crc = Crc32(data);
        auto size = static_cast<std::uint32_t>(data.size());
        auto nameSize = static_cast<std::uint32_t>(name.size());
        Put32(out, 0x04034b50);
        Put16(out, 20);
        Put16(out, 0x0800); // UTF-8 names
        Put16(out, 0);      // stored
        Put16(out, dosTime);
        Put16(out, dosDate);
        Put32(out, crc);
        // Compressed and uncompressed size are the same for a stored entry, hence the two equal
        // fields.
        Put32(out, size);
        Put32(out, size);
        Put16(out, nameSize);
        Put16(out, 0);
        out.insert(out.end(), name.begin(), name.end());
        out.insert(out.end(), data.begin(), data.end());

        Put32(central, 0x02014b50);
        Put16(central, 20);
        Put16(central, 20);
        Put16(central, 0x0800);
        Put16(central, 0);
        Put16(central, dosTime);
        Put16(central, dosDate);
        Put32(central, crc);
        Put32(central, size);
        Put32(central, size);
        Put16(central, nameSize);
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0);
        Put32(central, 0);
        Put32(central, offset);
        central.insert(central.end(), name.begin(), name.end());
    }
    // Measured before the directory is appended, since the end record has to say where the
    // directory begins.
    auto centralOffset = static_cast<std::uint32_t>(out.size());
    out.insert(out.end(), central.begin(), central.end());
    Put32(out, 0x06054b50);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<std::uint32_t>(entries.size()));
    Put16(out, static_cast<std::uint32_t>(entries.size()));
    Put32(out, static_cast<std::uint32_t>(central.size()));
    Put32(out, centralOffset);
    Put16(out, 0);
    return out;
}

void MasterDataRoutes::PublishTable(const StorageUrls& urls, const std::string& table, std::int32_t version,
                                    const std::string& json) {
    if (!IsTableName(table)) throw std::invalid_argument("not a table name: " + table);
    // Held from the zip write to the catalog write, so two publishers cannot both read the old
    // catalog and lose one another's version.
    std::lock_guard lock(CatalogMutex());
    auto zip = BuildZip({{table + ".json", json}});
    auto written = PrivateFiles::Write(PathOf(urls, "resources/master-data/" + table + ".zip"), zip);
    // Throwing here leaves the catalog untouched, so a new version isn't announced for a zip that
    // failed to be written.
    if (!written) throw std::runtime_error("master data: " + written.error);
    auto catalog = ReadCatalog(urls);
    // The version is stored as given, without comparing it to the earlier one. A client lists by
    // version, so new content under an old number stays hidden from clients that already have that
    // number.
    catalog[table] = version;
    WriteCatalog(urls, catalog);
}

std::map<std::string, std::int32_t> MasterDataRoutes::Catalog(const StorageUrls& urls) {
    std::lock_guard lock(CatalogMutex());
    return ReadCatalog(urls);
}

void MasterDataRoutes::PublishFixtures(const StorageUrls& urls, const std::filesystem::path& fixturesDir) {
    std::error_code ec;
    // A missing folder is not an error: nothing is published. The iterators below also take an
    // error code, so a missing "missions" folder just gives an empty loop.
    if (!std::filesystem::is_directory(fixturesDir, ec)) return;
    auto known = Catalog(urls);
    for (const auto& entry : std::filesystem::directory_iterator(fixturesDir, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::string table = entry.path().stem().string();
        // Decided table by table, so a fixture added later is still published at version 1, while
        // a table already in the catalog keeps its content as well as its version.
        if (known.contains(table) || !IsTableName(table)) continue;
        if (auto text = Engine::Io::ReadFileText(entry.path())) PublishTable(urls, table, 1, *text);
    }
    for (const auto& entry : std::filesystem::directory_iterator(fixturesDir / "missions", ec)) {
        if (!entry.is_regular_file()) continue;
        std::string key = "resources/missions/" + entry.path().filename().string();
        if (!StorageUrls::IsValidKey(key)) continue;
        // Images have no catalog entry and are written again on each call, replacing what is
        // stored under the same name.
        if (auto bytes = Engine::Io::ReadFileBytes(entry.path())) PrivateFiles::Write(PathOf(urls, key), *bytes);
    }
}

void MasterDataRoutes::Register(ApiRouter& router, StorageUrls& urls) {
    // The handler keeps a reference to the storage object, which must therefore live as long as
    // the router can call it.
    router.Get("/api/v1/download-urls/master-data", ApiRouter::Auth::Bearer, [&urls](ApiRequest& req) {
        auto newerThan = req.OptionalInt("newer-than", 0, INT32_MAX);
        auto catalog = Catalog(urls);
        auto result = std::make_shared<ResourceUrlsData>();
        result->list = RecordList<ResourceUrlData>::Empty();
        for (const auto& [table, version] : catalog) {
            // Taken before the filter, so skipped tables count too. With versions 1 and 3 and
            // newer-than=3, the list is empty but the latest version is still 3.
            result->latestVersion = std::max(result->latestVersion, version);
            if (newerThan && version <= *newerThan) continue;
            std::string key = "resources/master-data/" + table + ".zip";
            auto bytes = urls.Read(key);
            if (!bytes) continue;
            auto entry = std::make_shared<ResourceUrlData>();
            entry->kind = table;
            entry->version = version;
            entry->url = urls.DownloadUrl(key);
            // Hash and size describe the zip as downloaded, not the JSON inside it.
            entry->hash = ServerCrypto::Md5Hex(*bytes);
            entry->size = static_cast<std::int32_t>(bytes->size());
            result->list->push_back(entry);
        }
        result->count = static_cast<std::int32_t>(result->list->size());
        return ApiResponse::Json(result->ToJson());
    });
}

} // namespace Quor::Server
