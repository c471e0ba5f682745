/*
 * Registers devices, logs them in, issues and checks access tokens, and links accounts by code, as
 * SQL over the users, devices, tokens, auth_codes and rukan_accounts tables. A device registers
 * with a secret and gets a token; once that expires, Connect trades the secret for a new one, and
 * Authenticate turns a token into its user and device. users.active_device_id names the device in
 * use, and Connect and LinkRukan move it together with the tokens. Secrets, tokens and codes are
 * stored as hashes, so a lookup hashes what was presented. No method opens a transaction, so those
 * with several writes rely on the caller's to be all or nothing.
 */
#include "server/AuthStore.h"

#include "engine/io/Base64.h"
#include "engine/io/Ulid.h"
#include "server/ApiError.h"
#include "server/ServerCrypto.h"
#include "server/Validation.h"

namespace Quor::Server {

namespace {
constexpr std::int64_t AuthCodeLifetimeMs = 10 * 60 * 1000;

// Registration, a secret update and Connect must build the same "salt:secret" text: a change to
// this form makes every stored secret_hash stop matching. The salt gives equal secrets on two
// devices different hashes.
std::string SecretHash(const std::string& salt, std::string_view secret) {
    return ServerCrypto::Sha256Hex(salt + ":" + std::string(secret));
}

// Gives "" both for another scheme and for a prefix with nothing after it, and callers treat that
// as no token at all. The match is case-sensitive, so "bearer x" gives "" too.
std::string BearerToken(const std::string& authorization) {
    constexpr std::string_view prefix = "Bearer ";
    if (authorization.size() <= prefix.size() || authorization.compare(0, prefix.size(), prefix) != 0) return {};
    return authorization.substr(prefix.size());
}
} // namespace

// Does not look at the ban flag: a ban works through expired tokens here and the refusal in
// Connect.
AuthStore::Bearer AuthStore::Authenticate(const std::string& authorization, std::int64_t nowMs) {
    const std::string token = BearerToken(authorization);
    if (token.empty()) throw ApiError::Unauthorized("an access token is required");
    auto row = _db.Prepare("SELECT user_id, device_id, expires_at FROM tokens WHERE token_hash=?1");
    row.Bind(1, ServerCrypto::Sha256Hex(token));
    if (!row.Step()) throw ApiError::Unauthorized("the access token is not valid");
    // The end is exclusive: a token whose expires_at equals nowMs has already expired.
    if (row.Int(2) <= nowMs) throw ApiError::Unauthorized("the access token has expired");
    return Bearer{row.Int(0), row.Text(1)};
}

// Keeps one token per device: the old rows go first, so logging in again ends the device's
// previous token. The raw token exists only in the return value. A lifetime of 3600 seconds is
// held as 3,600,000 and added to nowMs.
std::string AuthStore::IssueToken(std::int64_t userId, const std::string& deviceId, std::int64_t nowMs) {
    std::string token = ServerCrypto::RandomToken();
    _db.Prepare("DELETE FROM tokens WHERE device_id=?1").Bind(1, deviceId).Run();
    _db.Prepare("INSERT INTO tokens (token_hash, user_id, device_id, expires_at) VALUES (?1, ?2, ?3, ?4)")
        .Bind(1, ServerCrypto::Sha256Hex(token))
        .Bind(2, userId)
        .Bind(3, deviceId)
        .Bind(4, nowMs + _tokenLifetimeMs)
        .Run();
    return token;
}

// Any non-empty header takes the update path, so a bad or expired token fails in Authenticate
// instead of quietly creating a second user.
std::shared_ptr<Model::Data::DeviceRegisterResponseData> AuthStore::RegisterDevice(
    const std::string& authorization, const Model::Data::DeviceRegisterInfoData& body, std::int64_t nowMs) {
    auto response = std::make_shared<Model::Data::DeviceRegisterResponseData>();
    if (!authorization.empty()) {
        // An update of the caller's own device: what it leaves null stays, but a push token
        // sent as null is gone (push was switched off). The caller keeps its token.
        auto bearer = Authenticate(authorization, nowMs);
        // A new secret gets a new salt, and one statement writes both, so the stored pair stays
        // matched.
        if (body.secretKey) {
            const std::string salt = ServerCrypto::RandomToken(16);
            _db.Prepare("UPDATE devices SET secret_salt=?1, secret_hash=?2 WHERE id=?3")
                .Bind(1, salt)
                .Bind(2, SecretHash(salt, *body.secretKey))
                .Bind(3, bearer.deviceId)
                .Run();
        }
        if (body.model)
            _db.Prepare("UPDATE devices SET model=?1 WHERE id=?2").Bind(1, *body.model).Bind(2, bearer.deviceId).Run();
        if (body.os)
            _db.Prepare("UPDATE devices SET os=?1 WHERE id=?2").Bind(1, *body.os).Bind(2, bearer.deviceId).Run();
        _db.Prepare("UPDATE devices SET device_token=?1 WHERE id=?2")
            .Bind(1, body.deviceToken)
            .Bind(2, bearer.deviceId)
            .Run();
        response->device = GetDevice(bearer.deviceId);
        // The table holds only the token's hash, so the header is the one place its text can come
        // from.
        response->accessToken = BearerToken(authorization);
        return response;
    }
    // Connect checks this secret later; without one the device could not log in again after its
    // token expires.
    if (!body.secretKey) throw ApiError::BadRequest("secret_key is required to register a device");
    const std::string salt = ServerCrypto::RandomToken(16);
    // Made before either insert, because the user row already names this device as its active one.
    const std::string deviceId = Engine::Io::Ulid::NewUlid().ToString();
    _db.Prepare("INSERT INTO users (created_at, active_device_id) VALUES (?1, ?2)")
        .Bind(1, nowMs)
        .Bind(2, deviceId)
        .Run();
    // Must be read before the devices insert, which would change the last inserted id.
    const std::int64_t userId = _db.LastInsertId();
    _db.Prepare("INSERT INTO devices (id, user_id, secret_salt, secret_hash, device_token, model, os, created_at) "
                "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)")
        .Bind(1, deviceId)
        .Bind(2, userId)
        .Bind(3, salt)
        .Bind(4, SecretHash(salt, *body.secretKey))
        .Bind(5, body.deviceToken)
        .Bind(6, body.model)
        .Bind(7, body.os)
        .Bind(8, nowMs)
        .Run();
    response->device = GetDevice(deviceId);
    response->accessToken = IssueToken(userId, deviceId, nowMs);
    return response;
}

// Reads the row back, so a registration answer shows what is stored, including values an update
// left alone.
std::shared_ptr<Model::Data::DeviceInfoData> AuthStore::GetDevice(const std::string& deviceId) {
    auto row = _db.Prepare("SELECT id, device_token, model, os, user_id FROM devices WHERE id=?1");
    row.Bind(1, deviceId);
    if (!row.Step()) throw ApiError::NotFound("no such device");
    auto device = std::make_shared<Model::Data::DeviceInfoData>();
    device->id = row.Text(0);
    device->deviceToken = row.OptionalText(1);
    device->model = row.OptionalText(2);
    device->os = row.OptionalText(3);
    device->userId = row.Int(4);
    return device;
}

// Checks run from the request's form to the secret, then the ban, then the active device, and
// nothing is written until the last has passed. A caller learns of a ban or a conflict only after
// proving the secret.
std::shared_ptr<Model::Data::AccessTokenData> AuthStore::Connect(const std::string& authorization,
                                                                 const std::string& connect, std::int64_t nowMs) {
    if (!connect.empty() && connect != "force") throw ApiError::BadRequest("connect must be empty or \"force\"");
    constexpr std::string_view prefix = "Basic ";
    if (authorization.size() <= prefix.size() || authorization.compare(0, prefix.size(), prefix) != 0)
        throw ApiError::Unauthorized("device credentials are required");
    auto decoded = Engine::Io::Base64Decode(std::string_view(authorization).substr(prefix.size()));
    if (!decoded) throw ApiError::Unauthorized("device credentials are malformed");
    const std::string pair(decoded->begin(), decoded->end());
    // Splits at the first colon. Device ids are ULIDs and contain none, so a secret may: "id:a:b"
    // gives the secret "a:b".
    const auto colon = pair.find(':');
    if (colon == std::string::npos) throw ApiError::Unauthorized("device credentials are malformed");
    const std::string deviceId = pair.substr(0, colon);
    // A view into `pair`, which has to outlive it.
    const std::string_view secret = std::string_view(pair).substr(colon + 1);

    auto row = _db.Prepare("SELECT d.user_id, d.secret_salt, d.secret_hash, u.banned, u.active_device_id "
                           "FROM devices d JOIN users u ON u.id = d.user_id WHERE d.id=?1");
    row.Bind(1, deviceId);
    // An unknown id and a wrong secret get the same message, so the answer does not tell which ids
    // exist. The || also keeps the columns from being read when there is no row.
    if (!row.Step() || !ServerCrypto::ConstantTimeEquals(SecretHash(row.Text(1), secret), row.Text(2)))
        throw ApiError::Unauthorized("unknown device or wrong secret");
    const std::int64_t userId = row.Int(0);
    if (row.Int(3) != 0) throw ApiError(403, ErrorCodes::Banned, "this account is suspended", "Forbidden");
    const auto active = row.OptionalText(4);
    // An account with no active device, or with this one, passes without "force". A forced
    // takeover deletes the tokens of the user's other devices, so their next request is refused.
    if (active && *active != deviceId) {
        if (connect != "force") throw ApiError::Conflict("the account is in use on another device");
        _db.Prepare("DELETE FROM tokens WHERE user_id=?1 AND device_id<>?2").Bind(1, userId).Bind(2, deviceId).Run();
    }
    _db.Prepare("UPDATE users SET active_device_id=?1 WHERE id=?2").Bind(1, deviceId).Bind(2, userId).Run();
    auto token = std::make_shared<Model::Data::AccessTokenData>();
    token->accessToken = IssueToken(userId, deviceId, nowMs);
    return token;
}

// An unknown token deletes nothing and is no error. The account's active device stays as it was,
// so another device still needs "force" afterwards.
void AuthStore::Disconnect(const std::string& authorization) {
    const std::string token = BearerToken(authorization);
    if (token.empty()) throw ApiError::Unauthorized("an access token is required");
    _db.Prepare("DELETE FROM tokens WHERE token_hash=?1").Bind(1, ServerCrypto::Sha256Hex(token)).Run();
}

// Does not check that the account exists; LinkRukan creates the link when the code is redeemed.
std::string AuthStore::CreateAuthCode(const std::string& account, std::int64_t nowMs) {
    std::string code = ServerCrypto::RandomToken(24);
    _db.Prepare("INSERT INTO auth_codes (code_hash, account, expires_at) VALUES (?1, ?2, ?3)")
        .Bind(1, ServerCrypto::Sha256Hex(code))
        .Bind(2, account)
        .Bind(3, nowMs + AuthCodeLifetimeMs)
        .Run();
    return code;
}

// Builds what LinkRukan needs to return InUseElsewhere: a link to another user whose active device
// exists and belongs to that user.
std::string AuthStore::CreateConflictingAuthCode(std::int64_t nowMs) {
    // Another user, active on a device of its own, already holds the account.
    const std::string account = "conflict-" + ServerCrypto::RandomToken(9);
    const std::string deviceId = Engine::Io::Ulid::NewUlid().ToString();
    _db.Prepare("INSERT INTO users (rukan, created_at, active_device_id) VALUES (?1, ?2, ?3)")
        .Bind(1, account)
        .Bind(2, nowMs)
        .Bind(3, deviceId)
        .Run();
    const std::int64_t owner = _db.LastInsertId();
    const std::string salt = ServerCrypto::RandomToken(16);
    // The secret is random and dropped at once, so nobody can log in as this device.
    _db.Prepare("INSERT INTO devices (id, user_id, secret_salt, secret_hash, created_at) VALUES (?1, ?2, ?3, ?4, ?5)")
        .Bind(1, deviceId)
        .Bind(2, owner)
        .Bind(3, salt)
        .Bind(4, SecretHash(salt, ServerCrypto::RandomToken()))
        .Bind(5, nowMs)
        .Run();
    _db.Prepare("INSERT INTO rukan_accounts (account, user_id) VALUES (?1, ?2)").Bind(1, account).Bind(2, owner).Run();
    return CreateAuthCode(account, nowMs);
}

// Spends the code, then either links a free account, moves the device to the account's owner, or
// stops half way with InUseElsewhere. That result is returned, not thrown, so the caller can
// report the conflict and still keep the device's move, which the later forced Connect depends on.
AuthStore::Linkage AuthStore::LinkRukan(std::int64_t userId, const std::string& deviceId, const std::string& code,
                                        std::int64_t nowMs) {
    auto row = _db.Prepare("SELECT account, expires_at, used FROM auth_codes WHERE code_hash=?1");
    row.Bind(1, ServerCrypto::Sha256Hex(code));
    if (!row.Step() || row.Int(2) != 0 || row.Int(1) <= nowMs)
        throw ApiError::BadRequest("the authorization code is unknown, used or expired");
    const std::string account = row.Text(0);
    // Marks the code before any linking, so a second call with it fails whichever way this one
    // ends.
    _db.Prepare("UPDATE auth_codes SET used=1 WHERE code_hash=?1").Bind(1, ServerCrypto::Sha256Hex(code)).Run();

    auto linked = _db.Prepare("SELECT r.user_id, u.active_device_id FROM rukan_accounts r JOIN users u ON u.id = "
                              "r.user_id WHERE r.account=?1");
    linked.Bind(1, account);
    // An account already linked to this same user falls through to the plain link below, which
    // writes the same values again.
    if (linked.Step() && linked.Int(0) != userId) {
        // The account is another user's: this device becomes one of theirs.
        const std::int64_t owner = linked.Int(0);
        const auto active = linked.OptionalText(1);
        _db.Prepare("UPDATE devices SET user_id=?1 WHERE id=?2").Bind(1, owner).Bind(2, deviceId).Run();
        // active_device_id can be stale, since moving a device does not clear it on the user it
        // leaves. If device A leaves user 1 for user 2, user 1 still names A; a device B joining
        // user 1 later must not be stopped by A, so the device's present owner is checked as well.
        auto other = _db.Prepare("SELECT 1 FROM devices WHERE id=?1 AND user_id=?2");
        other.Bind(1, active.value_or("")).Bind(2, owner);
        if (active && *active != deviceId && other.Step()) {
            // While the owner runs the app elsewhere, taking over is the user's decision: the
            // forced connection makes it. Until then this device holds no token of theirs.
            _db.Prepare("DELETE FROM tokens WHERE device_id=?1").Bind(1, deviceId).Run();
            return Linkage::InUseElsewhere;
        }
        // The device keeps its token, which from now on resolves to the owner. The tokens of the
        // owner's other devices then go, leaving this one as the active device.
        _db.Prepare("UPDATE tokens SET user_id=?1 WHERE device_id=?2").Bind(1, owner).Bind(2, deviceId).Run();
        _db.Prepare("DELETE FROM tokens WHERE user_id=?1 AND device_id<>?2").Bind(1, owner).Bind(2, deviceId).Run();
        _db.Prepare("UPDATE users SET active_device_id=?1 WHERE id=?2").Bind(1, deviceId).Bind(2, owner).Run();
        return Linkage::Linked;
    }
    // REPLACE lets the same link be written twice. The account is also kept in users.rukan, so
    // both places must change together, here and in UnlinkRukan.
    _db.Prepare("INSERT OR REPLACE INTO rukan_accounts (account, user_id) VALUES (?1, ?2)")
        .Bind(1, account)
        .Bind(2, userId)
        .Run();
    _db.Prepare("UPDATE users SET rukan=?1 WHERE id=?2").Bind(1, account).Bind(2, userId).Run();
    return Linkage::Linked;
}

// Leaves devices and tokens alone, so the user stays logged in.
void AuthStore::UnlinkRukan(std::int64_t userId) {
    _db.Prepare("DELETE FROM rukan_accounts WHERE user_id=?1").Bind(1, userId).Run();
    _db.Prepare("UPDATE users SET rukan=NULL WHERE id=?1").Bind(1, userId).Run();
}

// The count of updated rows shows whether the user exists; setting the flag to the value it
// already has still counts. Lifting a ban does not revive expired tokens: the device has to go
// through Connect again.
void AuthStore::SetBanned(std::int64_t userId, bool banned) {
    if (_db.Prepare("UPDATE users SET banned=?1 WHERE id=?2").Bind(1, banned ? 1 : 0).Bind(2, userId).Run() == 0)
        throw ApiError::NotFound("no such user");
    // A banned user's next request meets an expired token, logs in again and is refused there.
    if (banned) ExpireTokens(userId);
}

// Sets the expiry to 0 instead of deleting, so the device is told its token has expired, not that
// it is invalid.
void AuthStore::ExpireTokens(std::int64_t userId) {
    _db.Prepare("UPDATE tokens SET expires_at=0 WHERE user_id=?1").Bind(1, userId).Run();
}

} // namespace Quor::Server
