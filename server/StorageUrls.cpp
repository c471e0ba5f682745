/*
 * Hands out signed, expiring URLs for objects kept as files under one folder, and serves the GET
 * and PUT requests made with them. Sign and Verify both build the signature through Signature, so
 * they must agree on its input exactly. A PUT passes Verify, then Store, which writes a temporary
 * file and renames it over the object, inside the stored hook when one is set. The secret lives in
 * the data folder, so URLs stay valid across a restart.
 */
#include "server/StorageUrls.h"

#include "engine/io/Files.h"
#include "server/ApiError.h"
#include "server/ApiRouter.h"
#include "server/PrivateFiles.h"
#include "server/ServerCrypto.h"

namespace Quor::Server {

namespace {

// Every file an upload writes on its way ends so; no key does (IsValidKey).
constexpr std::string_view TempSuffix = ".tmp";

// Collects the paths first and removes them afterwards, so the tree does not change under the
// iterator. Errors are not thrown: a failed step ends the walk, and a file that cannot be removed
// stays.
void RemoveLeftovers(const std::filesystem::path& root) {
    std::error_code ec;
    std::vector<std::filesystem::path> leftovers;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (it->is_regular_file(ec) && name.size() > TempSuffix.size() && name.ends_with(TempSuffix))
            leftovers.push_back(it->path());
    }
    for (const auto& file : leftovers) std::filesystem::remove(file, ec);
}

} // namespace

StorageUrls::StorageUrls(const std::filesystem::path& dataDir, std::int64_t lifetimeSeconds, Clock clock)
    : _root(dataDir / "storage"), _lifetimeSeconds(lifetimeSeconds), _clock(std::move(clock)) {
    PrivateFiles::CreateFolder(_root);
    RemoveLeftovers(_root);
    const auto keyFile = dataDir / "storage.key";
    auto stored = Engine::Io::ReadFileText(keyFile);
    // RandomToken(32) gives 43 characters, so a key file written below passes this length check at
    // the next start. A missing or shorter one is replaced, and URLs signed with the old secret
    // stop working.
    if (stored && stored->size() >= 32) {
        _secret = *stored;
    } else {
        _secret = ServerCrypto::RandomToken(32);
        auto result = PrivateFiles::Write(keyFile, _secret);
        if (!result) throw std::runtime_error("cannot write " + keyFile.string() + ": " + result.error);
    }
}

bool StorageUrls::IsValidKey(const std::string& key) {
    // Names of uploads on their way are never keys (and are removed at start).
    if (key.empty() || key.size() > 512 || key.ends_with(TempSuffix)) return false;
    std::size_t start = 0;
    // `<=` lets a trailing slash count: for "a/" the second turn has start 2, equal to the size,
    // and hands an empty segment to IsSafeSegment. For "a/b.png" the segments are "a" and "b.png";
    // start then becomes 8, past the size of 7.
    while (start <= key.size()) {
        const auto end = std::min(key.find('/', start), key.size());
        const std::string_view segment(key.data() + start, end - start);
        if (!Engine::Io::IsSafeSegment(segment)) return false;
        // None of these characters needs escaping in a URL, which lets Sign put the key into the
        // path as it is.
        for (char c : segment)
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                  c == '.'))
                return false;
        start = end + 1;
    }
    return true;
}

std::string StorageUrls::Signature(const std::string& method, const std::string& key, std::int64_t expires) const {
    // A valid key holds no newline, so the three parts cannot run into one another.
    return ServerCrypto::HmacSha256Hex(_secret, method + "\n" + key + "\n" + std::to_string(expires));
}

std::string StorageUrls::Sign(const std::string& method, const std::string& key) const {
    // The clock is in milliseconds, the expiry in seconds. At 1,500,900 ms with a lifetime of 60
    // the expiry is 1560, and Verify accepts it until the clock passes 1,560,000.
    const std::int64_t expires = _clock() / 1000 + _lifetimeSeconds;
    return _baseUrl + "/storage/" + key + "?expires=" + std::to_string(expires) +
           "&sig=" + Signature(method, key, expires);
}

bool StorageUrls::Verify(const std::string& method, const httplib::Request& req, const std::string& key) const {
    if (!IsValidKey(key) || !req.has_param("expires") || !req.has_param("sig")) return false;
    std::int64_t expires = 0;
    try {
        // MaxExpires as upper bound keeps `expires * 1000` below from overflowing.
        expires = ApiRequest::ParseInt(req.get_param_value("expires"), 0, MaxExpires, "expires");
    } catch (const ApiError&) {
        return false;
    }
    if (expires * 1000 < _clock()) return false;
    // The verb is part of the signed text, so a download URL does not pass for a PUT.
    return ServerCrypto::ConstantTimeEquals(Signature(method, key, expires), req.get_param_value("sig"));
}

bool StorageUrls::Exists(const std::string& key) const {
    if (!IsValidKey(key)) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(Engine::Io::SafeJoin(_root, {key}), ec);
}

void StorageUrls::Write(const std::string& key, std::span<const std::uint8_t> bytes, bool durable) const {
    if (!IsValidKey(key)) throw std::invalid_argument("not a storage key: " + key);
    auto written = PrivateFiles::Write(Engine::Io::SafeJoin(_root, {key}), bytes, durable);
    if (!written) throw std::runtime_error("cannot store " + key + ": " + written.error);
}

std::optional<std::vector<std::uint8_t>> StorageUrls::Read(const std::string& key) const {
    if (!IsValidKey(key)) return std::nullopt;
    return Engine::Io::ReadFileBytes(Engine::Io::SafeJoin(_root, {key}));
}

void StorageUrls::Register(httplib::Server& server) {
    // The handlers keep `this`, so this object must outlive the server's handling of requests.
    // "(.+)" matches slashes too; Verify then checks the whole key.
    server.Get(R"(/storage/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string key = req.matches[1].str();
        if (!Verify("GET", req, key)) {
            ApiRouter::WriteError(res, ApiError::Forbidden("the signature is missing, wrong or expired"));
            return;
        }
        auto bytes = Read(key);
        if (!bytes) {
            ApiRouter::WriteError(res, ApiError::NotFound("nothing stored under this address"));
            return;
        }
        res.set_content(std::string(bytes->begin(), bytes->end()), "application/octet-stream");
    });
    server.Put(R"(/storage/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string key = req.matches[1].str();
        if (!Verify("PUT", req, key)) {
            ApiRouter::WriteError(res, ApiError::Forbidden("the signature is missing, wrong or expired"));
            return;
        }
        if (req.body.size() > MaxObjectBytes) {
            ApiRouter::WriteError(res,
                                  ApiError(413, ErrorCodes::PayloadTooLarge, "the object is too large", "BadRequest"));
            return;
        }
        try {
            Store(key, req.body);
        } catch (const std::exception&) {
            ApiRouter::WriteError(res, ApiError(500, ErrorCodes::Internal, "storage write failed", "Internal"));
            return;
        }
        res.status = 200;
    });
}

// Relies on Verify having checked the key. The temporary file lies in the target's own folder,
// because a rename replaces a file atomically only within one file system.
void StorageUrls::Store(const std::string& key, const std::string& body) {
    const auto target = Engine::Io::SafeJoin(_root, {key});
    const auto folder = target.parent_path();
    // Each upload writes a file of its own (uploads to one address may overlap); only the rename,
    // under the hook's lock, replaces the object.
    const auto staging =
        folder / ("." + target.filename().string() + "." + ServerCrypto::RandomToken(12) + std::string(TempSuffix));
    auto written = PrivateFiles::Write(staging, body);
    if (!written) throw std::runtime_error(written.error);
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size());
    // Captures Store's locals by reference, so a hook must call it before returning and not keep
    // it.
    auto place = [&] {
        std::error_code ec;
        std::filesystem::rename(staging, target, ec);
        if (ec) throw std::runtime_error("cannot place " + target.string() + ": " + ec.message());
        // The rename itself lasts through a power loss only once the folder is synced.
        PrivateFiles::SyncFolder(folder);
    };
    try {
        if (_storedHook)
            _storedHook(key, ServerCrypto::Md5Hex(bytes), place);
        else
            place();
    } catch (...) {
        std::error_code ec;
        // After a failed write into place or a hook that threw early, this removes the temporary
        // file. Once the rename is done there is nothing left under that name, and the error is
        // ignored.
        std::filesystem::remove(staging, ec);
        throw;
    }
}

} // namespace Quor::Server
