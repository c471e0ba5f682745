#pragma once
// Connections of pinned requests, kept apart from every other connection of the process. A
// connection checked against one set of fingerprints may serve the later requests pinned to that
// same set: reusing it skips a handshake whose outcome is already known. It never serves anyone
// else, and a request pinned to another set never sees it.
//
// The pool is a libcurl share object holding a connection cache; requests pinned to it set it as
// their share and use its cache instead of the multi handle's (where unpinned connections live).
// A new set of fingerprints replaces the pool; the old one closes its connections as soon as the
// last request using it is gone. Acquire and Flush on the main thread; the transfer thread uses
// the share (under its own locks) and may spoil a pool.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "api/net/CurlHandles.h"

namespace Quor::Net::Http {

class PinnedConnectionPool {
public:
    // One cache of connections that passed the pin check against the set named `key`.
    class Pool {
    public:
        explicit Pool(std::string key);
        ~Pool();
        Pool(const Pool&) = delete;
        Pool& operator=(const Pool&) = delete;

        CURLSH* share() const { return _share.get(); }
        const std::string& key() const { return _key; }
        // A connection in it was checked against some other set (the list changed between the
        // request being set up and its handshake): no request may get it any more.
        void Spoil() { _spoiled = true; }
        bool spoiled() const { return _spoiled; }

        // libcurl's lock of one kind of shared data.
        std::mutex& LockOf(int data) { return _locks[data]; }

    private:
        // One per kind of shared data libcurl locks (it may hold two kinds at once); they outlive
        // the share, whose cleanup takes them.
        std::mutex _locks[16];
        ShareHandle _share;
        std::string _key;
        std::atomic<bool> _spoiled = false;
    };

    static PinnedConnectionPool& Instance();

    // The pool for `key` (not empty), made anew when the current one is for another key or spoiled.
    std::shared_ptr<Pool> Acquire(const std::string& key);
    // Drops the current pool: the next pinned request makes a new connection.
    void Flush() { _current.reset(); }

private:
    PinnedConnectionPool();
    std::shared_ptr<Pool> _current;
};

} // namespace Quor::Net::Http
