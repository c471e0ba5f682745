#include "server/ResourceCatalog.h"

#include <algorithm>
#include <map>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/io/Files.h"
#include "server/PrivateFiles.h"
#include "server/ServerCrypto.h"

namespace Quor::Server {

namespace {

// One lock for every catalog: the index files are small and refreshed rarely.
std::mutex& IndexMutex() {
    static std::mutex mutex;
    return mutex;
}

struct Indexed {
    std::string hash;
    std::int32_t version = 0;
};

struct Index {
    bool exists = false;
    std::int32_t version = 0;
    std::map<std::string, Indexed> files;
};

Index ReadIndex(const std::filesystem::path& file) {
    Index index;
    auto text = Engine::Io::ReadFileText(file);
    if (!text) return index;
    try {
        auto json = nlohmann::json::parse(*text);
        index.version = json.at("version").get<std::int32_t>();
        for (auto& [kind, entry] : json.at("files").items())
            index.files[kind] = {entry.at("hash").get<std::string>(), entry.at("version").get<std::int32_t>()};
        index.exists = true;
    } catch (const std::exception&) {
        // A damaged index is rebuilt; the versions it held are lost, so everything counts as new.
        index = Index{};
    }
    return index;
}

void WriteIndex(const std::filesystem::path& file, const Index& index) {
    nlohmann::json files = nlohmann::json::object();
    for (const auto& [kind, entry] : index.files) files[kind] = {{"hash", entry.hash}, {"version", entry.version}};
    auto written = PrivateFiles::Write(file, nlohmann::json{{"version", index.version}, {"files", files}}.dump());
    if (!written) throw std::runtime_error("resource index: " + written.error);
}

} // namespace

ResourceCatalog::ResourceCatalog(const StorageUrls& urls, std::string folder, std::int32_t initialVersion)
    : _urls(urls), _folder(std::move(folder)), _initialVersion(initialVersion) {}

ResourceCatalog::Listing ResourceCatalog::Refresh() const {
    std::lock_guard lock(IndexMutex());
    const auto indexFile = _urls.root() / "resources" / (_folder + ".index.json");
    const auto root = _urls.root() / "resources" / _folder;
    Index index = ReadIndex(indexFile);

    std::vector<Entry> found;
    std::error_code ec;
    for (const auto& item : std::filesystem::directory_iterator(root, ec)) {
        if (!item.is_regular_file() || item.path().extension() != ".zip") continue;
        Entry entry;
        entry.kind = item.path().stem().string();
        entry.key = "resources/" + _folder + "/" + item.path().filename().string();
        if (entry.kind.empty() || !StorageUrls::IsValidKey(entry.key)) continue;
        auto bytes = _urls.Read(entry.key);
        if (!bytes) continue;
        entry.hash = ServerCrypto::Md5Hex(*bytes);
        entry.size = static_cast<std::int32_t>(bytes->size());
        found.push_back(std::move(entry));
    }
    std::sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) { return a.kind < b.kind; });

    const bool first = !index.exists;
    bool changed = first || found.size() != index.files.size();
    const std::int32_t current = first ? _initialVersion : index.version;
    const std::int32_t next = first ? _initialVersion : index.version + 1;
    bool bumped = false;
    std::map<std::string, Indexed> files;
    for (auto& entry : found) {
        auto known = index.files.find(entry.kind);
        if (known != index.files.end() && known->second.hash == entry.hash) {
            entry.version = known->second.version;
        } else {
            entry.version = next;
            bumped = !first;
            changed = true;
        }
        files[entry.kind] = {entry.hash, entry.version};
    }
    index.files = std::move(files);
    index.version = bumped ? next : current;
    index.exists = true;
    if (changed) WriteIndex(indexFile, index);
    return Listing{index.version, std::move(found)};
}

} // namespace Quor::Server
