/*
 * Drives one frame at a time: the clock advances first, then the phases call their registered
 * handlers in order, with the main-thread queue and the scheduler's tasks run at set points among
 * them. Handlers live in shared entries owned by the runtime; a registration holds a weak
 * reference through which it marks its entry dead. Exceptions from handlers and queued callbacks,
 * and those the scheduler passes on, end up in ReportUnhandled.
 */
#include "engine/runtime/Runtime.h"

#include "engine/runtime/FrameDemand.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace Engine {

namespace {
Runtime* g_current = nullptr;

std::unique_ptr<Runtime>& DefaultRuntime() {
    static std::unique_ptr<Runtime> runtime;
    return runtime;
}

void WriteUnhandled(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "unhandled exception in frame: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "unhandled non-standard exception in frame\n");
    }
}
} // namespace

void PhaseRegistration::Reset() {
    // Only marks the entry; RunPhase erases it later, so a handler can remove itself or a
    // neighbour without disturbing the running loop. Once the runtime is gone the lock fails and
    // nothing is marked.
    if (auto entry = _entry.lock()) entry->alive = false;
    _entry.reset();
}

bool PhaseRegistration::active() const {
    auto entry = _entry.lock();
    return entry && entry->alive;
}

Runtime::Runtime(std::shared_ptr<TimeSource> source) : _clock(std::move(source)), _scheduler(_clock) {
    _scheduler.unhandledException = [this](std::exception_ptr error) { ReportUnhandled(error); };
}

Runtime::~Runtime() {
    _scheduler.StopAll();
    if (g_current == this) g_current = nullptr;
}

Runtime& Runtime::Current() {
    if (!g_current) {
        auto& fallback = DefaultRuntime();
        // Made once and kept, so the same default comes back when another runtime that was current
        // is destroyed.
        if (!fallback) fallback = std::make_unique<Runtime>();
        fallback->MakeCurrent();
    }
    return *g_current;
}

Runtime* Runtime::TryCurrent() { return g_current; }

void Runtime::MakeCurrent() {
    g_current = this;
    MainThread::MarkCurrentThreadAsMain();
}

PhaseRegistration Runtime::AddPhaseHandler(FramePhase phase, std::function<void()> handler) {
    auto entry = std::make_shared<PhaseRegistration::Entry>();
    entry->handler = std::move(handler);
    _handlers[static_cast<std::size_t>(phase)].push_back(entry);
    return PhaseRegistration(entry);
}

void Runtime::SetUnhandledExceptionHandler(std::function<void(std::exception_ptr)> handler) {
    _unhandled = std::move(handler);
}

void Runtime::ReportUnhandled(std::exception_ptr error) {
    if (_unhandled)
        _unhandled(error);
    else
        WriteUnhandled(error);
}

void Runtime::RunPhase(FramePhase phase) {
    _phase = phase;
    auto& handlers = _handlers[static_cast<std::size_t>(phase)];
    const std::size_t count = handlers.size(); // handlers added now run from the next frame
    bool anyDead = false;
    for (std::size_t i = 0; i < count; ++i) {
        // Indexing and holding a copy stay valid when a handler adds another to this phase and the
        // vector reallocates.
        std::shared_ptr<PhaseRegistration::Entry> entry = handlers[i];
        if (!entry->alive) {
            anyDead = true;
            continue;
        }
        try {
            entry->handler();
        } catch (...) {
            ReportUnhandled(std::current_exception());
        }
        if (!entry->alive) anyDead = true;
    }
    if (anyDead) std::erase_if(handlers, [](const auto& entry) { return !entry->alive; });
}

void Runtime::RunFrame() {
    // Thrown before frameEnd exists, so a nested call leaves the outer frame's state as it was.
    if (_inFrame) throw std::logic_error("Runtime::RunFrame called from inside a frame");
    _inFrame = true;
    // Resets the state on every way out, exceptions included; otherwise the next RunFrame would be
    // refused.
    struct FrameEnd {
        Runtime& runtime;
        ~FrameEnd() {
            runtime._inFrame = false;
            runtime._phase.reset();
        }
    } frameEnd{*this};

    _clock.BeginFrame();
    RunPhase(FramePhase::Input);
    MainThread::RunPending([this](std::exception_ptr error) { ReportUnhandled(error); });
    RunPhase(FramePhase::FirstFrame);
    RunPhase(FramePhase::Update);
    // Set by hand because the scheduler runs ahead of RunPhase; resumed tasks then see Routines,
    // not Update, from currentPhase().
    _phase = FramePhase::Routines;
    _scheduler.ResumeRoutines();
    RunPhase(FramePhase::Routines);
    RunPhase(FramePhase::Tweens);
    RunPhase(FramePhase::LateUpdate);
    RunPhase(FramePhase::DeferredDestroy);
    _phase = FramePhase::EndOfFrame;
    _scheduler.ResumeEndOfFrame();
    RunPhase(FramePhase::EndOfFrame);
}

double SecondsUntilDue(Runtime& runtime) {
    // Queued callbacks wait for the next frame's pump, so a sleeping loop has no time to spare,
    // whatever the tasks' due times.
    if (MainThread::pendingCount() > 0) return 0;
    return SecondsUntilDue(runtime.scheduler());
}

void Runtime::RunFrames(int count) {
    for (int i = 0; i < count; ++i) RunFrame();
}

} // namespace Engine
