#pragma once
// The process-wide libcurl multi handle. Pump() runs the transfers' pending work once (never
// waits); the frame loop calls it once per frame through a phase handler.

#include <cstddef>

#include "engine/runtime/Runtime.h"

typedef void CURLM;

namespace Quor::Net::Http {

class WebRequest;

class CurlMulti {
public:
    static CurlMulti& Instance();

    void Add(WebRequest& request);
    void Remove(WebRequest& request);
    void Pump();
    std::size_t runningCount() const { return _transfers; }
    // Blocks until a transfer's socket is ready or libcurl has work due, at most timeoutMs; at
    // once when nothing runs. For loops with nothing else to do between frames (tools, benches).
    void Wait(int timeoutMs);

    // Registers Pump with the current runtime (before the routines phase, so the polling tasks
    // see this frame's progress). Done once per runtime; later calls for the same runtime do nothing.
    void AttachToRuntime();

private:
    CurlMulti();
    ~CurlMulti();
    CURLM* _multi = nullptr;
    std::size_t _transfers = 0;
    Engine::Runtime* _attached = nullptr;
    Engine::PhaseRegistration _registration;
};

} // namespace Quor::Net::Http
