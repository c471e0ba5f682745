#pragma once
// Pre-signed storage URLs served by the same process: "/storage/<key>?expires=<unix s>&sig=<hmac>"
// where the HMAC binds the verb, the key and the expiry under a secret kept in the data folder.
// A signed PUT stores the raw body, a signed GET returns it.

#include <httplib.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Quor::Server {

class StorageUrls {
public:
    using Clock = std::function<std::int64_t()>; // unix milliseconds
    // Records an upload (its key and the MD5 of its bytes) and calls `place`, which puts the
    // object where readers find it, both under one lock: the object and what is recorded of it
    // then always come from the same upload, however many are sent at once. `place` throws when
    // it fails, and the hook then records nothing.
    using StoredHook =
        std::function<void(const std::string& key, const std::string& md5Hex, const std::function<void()>& place)>;

    static constexpr std::size_t MaxObjectBytes = 16 * 1024 * 1024;
    // Expiry times beyond this (seconds) would not fit in milliseconds.
    static constexpr std::int64_t MaxExpires = INT64_MAX / 1000;

    // Removes what uploads interrupted by a stop left behind under dataDir/storage.
    StorageUrls(const std::filesystem::path& dataDir, std::int64_t lifetimeSeconds, Clock clock);

    void SetBaseUrl(std::string baseUrl) { _baseUrl = std::move(baseUrl); }
    void SetStoredHook(StoredHook hook) { _storedHook = std::move(hook); }

    std::string UploadUrl(const std::string& key) const { return Sign("PUT", key); }
    std::string DownloadUrl(const std::string& key) const { return Sign("GET", key); }

    bool Exists(const std::string& key) const;
    // Puts an object the server makes itself (fixtures, seeded cards) where a signed GET finds it,
    // as an upload would, without the stored hook. `durable` syncs it to disk first; seeding
    // thousands of objects skips that. Throws when the key is not valid or the write fails.
    void Write(const std::string& key, std::span<const std::uint8_t> bytes, bool durable = true) const;
    std::optional<std::vector<std::uint8_t>> Read(const std::string& key) const;
    // Segments of letters, digits, "_", "-" and "." that SafeJoin accepts, not ending in ".tmp".
    static bool IsValidKey(const std::string& key);
    const std::filesystem::path& root() const { return _root; }

    void Register(httplib::Server& server);

private:
    void Store(const std::string& key, const std::string& body);
    std::string Signature(const std::string& method, const std::string& key, std::int64_t expires) const;
    std::string Sign(const std::string& method, const std::string& key) const;
    bool Verify(const std::string& method, const httplib::Request& req, const std::string& key) const;

    std::filesystem::path _root;
    std::string _secret;
    std::int64_t _lifetimeSeconds;
    Clock _clock;
    std::string _baseUrl;
    StoredHook _storedHook;
};

} // namespace Quor::Server
