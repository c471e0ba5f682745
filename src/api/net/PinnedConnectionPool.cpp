#include "api/net/PinnedConnectionPool.h"

#include <curl/curl.h>

#include <stdexcept>

#include "api/net/CurlMulti.h"

namespace Quor::Net::Http {

namespace {

void LockShare(CURL*, curl_lock_data data, curl_lock_access, void* pool) {
    static_cast<PinnedConnectionPool::Pool*>(pool)->LockOf(data).lock();
}

void UnlockShare(CURL*, curl_lock_data data, void* pool) {
    static_cast<PinnedConnectionPool::Pool*>(pool)->LockOf(data).unlock();
}

} // namespace

PinnedConnectionPool::Pool::Pool(std::string key) : _share(curl_share_init()), _key(std::move(key)) {
    if (!_share) throw std::runtime_error("curl_share_init failed");
    // Connections only: TLS sessions are not shared (and the requests keep none of their own), so
    // every new connection goes through a full handshake and so through the check.
    curl_share_setopt(_share.get(), CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
    // Its handles run on the transfer thread and are set up and cleaned up on the main thread.
    static_assert(CURL_LOCK_DATA_LAST <= 16);
    curl_share_setopt(_share.get(), CURLSHOPT_LOCKFUNC, &LockShare);
    curl_share_setopt(_share.get(), CURLSHOPT_UNLOCKFUNC, &UnlockShare);
    curl_share_setopt(_share.get(), CURLSHOPT_USERDATA, this);
}

// Every request that used the share is gone by now (each holds the pool until its easy handle is
// cleaned up), so the share's cleanup closes the cached connections.
PinnedConnectionPool::Pool::~Pool() = default;

PinnedConnectionPool& PinnedConnectionPool::Instance() {
    static PinnedConnectionPool instance;
    return instance;
}

// The multi handle (and libcurl's global state) must outlive every share object.
PinnedConnectionPool::PinnedConnectionPool() { CurlMulti::Instance(); }

std::shared_ptr<PinnedConnectionPool::Pool> PinnedConnectionPool::Acquire(const std::string& key) {
    if (!_current || _current->spoiled() || _current->key() != key) _current = std::make_shared<Pool>(key);
    return _current;
}

} // namespace Quor::Net::Http
