#pragma once
// The process-wide libcurl multi handle, driven by a transfer thread of its own: connecting, TLS
// handshakes (the certificate handlers' checks included), sending and receiving all run there,
// so that no frame waits on them. The frame loop calls Pump() once per frame through a phase
// handler; it only hands the transfers that finished to their requests, in the order they
// finished, and never waits. Nothing of the app is called from the transfer thread but the
// certificate handlers.
//
// Connections per host are capped: a burst of requests queues inside libcurl instead of opening
// hundreds of connections at once.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "api/net/CurlHandles.h"
#include "engine/runtime/Runtime.h"

namespace Quor::Net::Http {

class WebRequest;

class CurlMulti {
public:
    static constexpr long MaxConnectionsPerHost = 8;

    static CurlMulti& Instance();

    // Main thread only, as are all the calls below.
    void Add(WebRequest& request);
    // Takes the request's transfer back from the transfer thread: when this returns, nothing
    // there touches the request any more, and an outcome not yet handed over is dropped.
    void Remove(WebRequest& request);
    void Pump();
    // Requests added and not yet handed back by Pump (nor removed).
    std::size_t runningCount() const { return _transfers; }
    // Blocks until a finished transfer waits for Pump, at most timeoutMs; at once when nothing
    // runs. For loops with nothing else to do between frames (tools, benches).
    void Wait(int timeoutMs);

    // Registers Pump with the current runtime (before the routines phase, so the polling tasks
    // see this frame's outcomes). Done once per runtime; later calls for the same runtime do nothing.
    void AttachToRuntime();

private:
    using Finished = std::vector<std::pair<WebRequest*, int>>;

    CurlMulti();
    ~CurlMulti();
    // Ends the transfer thread (at exit); transfers still running never finish.
    void Stop();
    void Run();
    // On the transfer thread, the lock not held: one pass of libcurl's work; what finished goes to `done`.
    void Perform(Finished& done);
    void TakeRemovals(std::size_t& inMulti);
    // Waits a little, awake, for `flag`: a hand-over answered at once skips a wake-up by the
    // scheduler, which on a busy machine costs more than a request on a kept connection.
    static bool Glimpse(const std::atomic<bool>& flag);

    MultiHandle _multi;
    std::size_t _transfers = 0; // the main thread's count
    Engine::Runtime* _attached = nullptr;
    Engine::PhaseRegistration _registration;
    Finished _handing; // Pump's list, kept to spare an allocation per frame

    // Shared with the transfer thread, under _mutex.
    std::mutex _mutex;
    std::condition_variable _work;     // the transfer thread: something to add or remove, or stop
    std::condition_variable _finishes; // the main thread: a transfer finished or a removal is done
    std::vector<WebRequest*> _toAdd;
    std::vector<WebRequest*> _toRemove;
    Finished _finished;
    std::atomic<bool> _anyFinished = false; // _finished is not empty
    std::atomic<bool> _anyWork = false;     // _toAdd or _toRemove is not empty
    bool _stop = false;
    std::thread _thread; // started by the first Add
};

} // namespace Quor::Net::Http
