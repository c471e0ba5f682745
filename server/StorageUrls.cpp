#include "server/StorageUrls.h"

#include "engine/io/Files.h"
#include "server/ApiError.h"
#include "server/ApiRouter.h"
#include "server/ServerCrypto.h"

namespace Quor::Server {

StorageUrls::StorageUrls(const std::filesystem::path& dataDir, std::int64_t lifetimeSeconds, Clock clock)
    : _root(dataDir / "storage"), _lifetimeSeconds(lifetimeSeconds), _clock(std::move(clock)) {
    std::filesystem::create_directories(_root);
    const auto keyFile = dataDir / "storage.key";
    auto stored = Engine::Io::ReadFileText(keyFile);
    if (stored && stored->size() >= 32) {
        _secret = *stored;
    } else {
        _secret = ServerCrypto::RandomToken(32);
        Engine::Io::WriteOptions options;
        options.mode = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
        auto result = Engine::Io::AtomicWriteFile(keyFile, _secret, options);
        if (!result) throw std::runtime_error("cannot write " + keyFile.string() + ": " + result.error);
    }
}

bool StorageUrls::IsValidKey(const std::string& key) {
    if (key.empty() || key.size() > 512) return false;
    std::size_t start = 0;
    while (start <= key.size()) {
        const auto end = std::min(key.find('/', start), key.size());
        const std::string_view segment(key.data() + start, end - start);
        if (!Engine::Io::IsSafeSegment(segment)) return false;
        for (char c : segment)
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                  c == '.'))
                return false;
        start = end + 1;
    }
    return true;
}

std::string StorageUrls::Signature(const std::string& method, const std::string& key, std::int64_t expires) const {
    return ServerCrypto::HmacSha256Hex(_secret, method + "\n" + key + "\n" + std::to_string(expires));
}

std::string StorageUrls::Sign(const std::string& method, const std::string& key) const {
    const std::int64_t expires = _clock() / 1000 + _lifetimeSeconds;
    return _baseUrl + "/storage/" + key + "?expires=" + std::to_string(expires) +
           "&sig=" + Signature(method, key, expires);
}

bool StorageUrls::Verify(const std::string& method, const httplib::Request& req, const std::string& key) const {
    if (!IsValidKey(key) || !req.has_param("expires") || !req.has_param("sig")) return false;
    std::int64_t expires = 0;
    try {
        expires = ApiRequest::ParseInt(req.get_param_value("expires"), 0, INT64_MAX / 2, "expires");
    } catch (const ApiError&) {
        return false;
    }
    if (expires * 1000 < _clock()) return false;
    return ServerCrypto::ConstantTimeEquals(Signature(method, key, expires), req.get_param_value("sig"));
}

bool StorageUrls::Exists(const std::string& key) const {
    if (!IsValidKey(key)) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(Engine::Io::SafeJoin(_root, {key}), ec);
}

std::optional<std::vector<std::uint8_t>> StorageUrls::Read(const std::string& key) const {
    if (!IsValidKey(key)) return std::nullopt;
    return Engine::Io::ReadFileBytes(Engine::Io::SafeJoin(_root, {key}));
}

void StorageUrls::Register(httplib::Server& server) {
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
        std::vector<std::uint8_t> bytes(req.body.begin(), req.body.end());
        auto result = Engine::Io::AtomicWriteFile(Engine::Io::SafeJoin(_root, {key}), bytes);
        if (!result) {
            ApiRouter::WriteError(res, ApiError(500, ErrorCodes::Internal, "storage write failed", "Internal"));
            return;
        }
        if (_storedHook) _storedHook(key, bytes);
        res.status = 200;
    });
}

} // namespace Quor::Server
