#pragma once
// The process-wide libcurl multi handle, driven by a transfer thread of its own: connecting, TLS
// handshakes (the certificate handlers' checks included), sending and receiving all run there,
// so that no frame waits on them. The frame loop calls Pump() once per frame through a phase
// handler; it only hands the transfers that finished to their requests (never waits).

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/runtime/Runtime.h"

typedef void CURLM;

namespace Quor::Net::Http {

class WebRequest;

class CurlMulti {
public:
    static CurlMulti& Instance();

    void Add(WebRequest& request);
    // Takes the request's transfer off the transfer thread; when this returns, nothing there
    // touches the request any more.
    void Remove(WebRequest& request);
    void Pump();
    // Requests added and not yet handed back by Pump (nor removed).
    std::size_t runningCount() const { return _transfers; }
    // Blocks until a finished transfer waits for Pump, at most timeoutMs; at once when nothing
    // runs. For loops with nothing else to do between frames (tools, benches).
    void Wait(int timeoutMs);

    // Registers Pump with the current runtime (before the routines phase, so the polling tasks
    // see this frame's progress). Done once per runtime; later calls for the same runtime do nothing.
    void AttachToRuntime();

private:
    CurlMulti();
    ~CurlMulti();
    void Run();

    CURLM* _multi = nullptr;
    std::size_t _transfers = 0; // main thread's count
    Engine::Runtime* _attached = nullptr;
    Engine::PhaseRegistration _registration;

    // Shared with the transfer thread, under _mutex.
    std::mutex _mutex;
    std::condition_variable _work;     // the transfer thread: something to add or remove, or stop
    std::condition_variable _finishes; // the main thread: a transfer finished or a removal is done
    std::vector<WebRequest*> _toAdd;
    std::vector<WebRequest*> _toRemove;
    std::vector<std::pair<WebRequest*, int>> _finished;
    bool _stop = false;
    std::thread _thread; // started by the first Add
};

} // namespace Quor::Net::Http
