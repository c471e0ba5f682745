#pragma once
// Devices, their per-install secrets (kept only as salted hashes), access tokens with expiry, the
// one active device of each account, bans, and the account-service codes that link an account.

#include <cstdint>
#include <memory>
#include <string>

#include "api/records/AccountRecords.h"
#include "server/Database.h"

namespace Quor::Server {

class AuthStore {
public:
    AuthStore(Database& db, std::int64_t tokenLifetimeSeconds)
        : _db(db), _tokenLifetimeMs(tokenLifetimeSeconds * 1000) {}

    struct Bearer {
        std::int64_t userId = 0;
        std::string deviceId;
    };
    // The user of a "Bearer" header; a 401 with the unauthorised code when missing, unknown or expired.
    Bearer Authenticate(const std::string& authorization, std::int64_t nowMs);

    // Without a bearer header: a new user and device (the secret is required). With one: an update
    // of the caller's device in which a null secret, model or OS keeps the stored one and a null
    // push token clears it; the answer carries the caller's own access token.
    std::shared_ptr<Model::Data::DeviceRegisterResponseData> RegisterDevice(
        const std::string& authorization, const Model::Data::DeviceRegisterInfoData& body, std::int64_t nowMs);
    std::shared_ptr<Model::Data::DeviceInfoData> GetDevice(const std::string& deviceId);
    // Logs in with "Basic" device credentials: 403 when banned, 409 when the account's active
    // device is another one and `connect` is not "force".
    std::shared_ptr<Model::Data::AccessTokenData> Connect(const std::string& authorization, const std::string& connect,
                                                          std::int64_t nowMs);
    void Disconnect(const std::string& authorization);

    // The account service: a single-use code for `account`, valid for ten minutes.
    std::string CreateAuthCode(const std::string& account, std::int64_t nowMs);
    // A code for a new account that another user, active on another device, already holds: its
    // linkage answers 409.
    std::string CreateConflictingAuthCode(std::int64_t nowMs);
    enum class Linkage { Linked, InUseElsewhere };
    // Links the account behind `code` to the user. An account already linked to another user
    // moves this device to that user; it becomes their active device unless they are active on
    // another one (InUseElsewhere: the forced connection takes over).
    Linkage LinkRukan(std::int64_t userId, const std::string& deviceId, const std::string& code, std::int64_t nowMs);
    void UnlinkRukan(std::int64_t userId);

    void SetBanned(std::int64_t userId, bool banned);
    // Makes every token of the user expire now (tests of reconnect, bans).
    void ExpireTokens(std::int64_t userId);

    std::int64_t tokenLifetimeMs() const { return _tokenLifetimeMs; }

private:
    std::string IssueToken(std::int64_t userId, const std::string& deviceId, std::int64_t nowMs);

    Database& _db;
    std::int64_t _tokenLifetimeMs;
};

} // namespace Quor::Server
