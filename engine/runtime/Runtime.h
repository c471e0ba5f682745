#pragma once
// Engine::Runtime: the frame loop. RunFrame goes through fixed phases, in this order:
//   1. advance the clocks (Clock::BeginFrame)
//   2. Input            input polling handlers
//      (then the main-thread queue is pumped: MainThread::RunPending)
//   3. FirstFrame       first-frame hooks of components enabled since the last frame
//   4. Update           per-frame updates
//   5. Routines         cooperative tasks are resumed, then the phase's handlers run
//   6. Tweens
//   7. LateUpdate
//   8. DeferredDestroy  destruction requested during the frame
//   9. EndOfFrame       tasks waiting for the end of the frame resume, then the handlers run
// Within a phase, handlers run in the order they were added. A handler added during a phase
// first runs in that phase of the next frame; one removed during a phase is skipped at once.
// Exceptions escaping handlers or tasks go to the unhandled-exception handler (stderr by
// default) and the frame goes on.
//
// One runtime is current at a time (Runtime::Current()); tests make their own with a
// SteppedTimeSource and make it current. Main thread only.

#include "engine/runtime/Clock.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Scheduler.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {

enum class FramePhase { Input, FirstFrame, Update, Routines, Tweens, LateUpdate, DeferredDestroy, EndOfFrame };
inline constexpr std::size_t FramePhaseCount = 8;

// Keeps a phase handler registered; destroying or resetting it removes the handler.
class PhaseRegistration {
public:
    PhaseRegistration() = default;
    PhaseRegistration(PhaseRegistration&& other) noexcept : _entry(std::move(other._entry)) {}
    PhaseRegistration& operator=(PhaseRegistration&& other) noexcept {
        if (this != &other) {
            Reset();
            _entry = std::move(other._entry);
        }
        return *this;
    }
    PhaseRegistration(const PhaseRegistration&) = delete;
    PhaseRegistration& operator=(const PhaseRegistration&) = delete;
    ~PhaseRegistration() { Reset(); }

    void Reset();
    bool active() const;

private:
    friend class Runtime;
    struct Entry {
        std::function<void()> handler;
        bool alive = true;
    };
    explicit PhaseRegistration(std::weak_ptr<Entry> entry) : _entry(std::move(entry)) {}
    std::weak_ptr<Entry> _entry;
};

class Runtime {
public:
    // A null source means real time (SteadyTimeSource).
    explicit Runtime(std::shared_ptr<TimeSource> source = nullptr);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The current runtime. When none was made current, a process default on real time is
    // created and made current.
    static Runtime& Current();
    static Runtime* TryCurrent();
    // Makes this the current runtime and its thread the main thread. Destroying the current
    // runtime leaves none current.
    void MakeCurrent();

    [[nodiscard]] PhaseRegistration AddPhaseHandler(FramePhase phase, std::function<void()> handler);

    void RunFrame();
    void RunFrames(int count);

    // The clock values of the current frame.
    const Clock& time() const { return _clock; }
    Clock& clock() { return _clock; }
    std::int64_t frameCount() const { return _clock.frameCount(); }
    // The phase being run, or none between frames.
    std::optional<FramePhase> currentPhase() const { return _phase; }

    Scheduler& scheduler() { return _scheduler; }
    // Shorthand for scheduler().Start: an unowned task.
    RoutineHandle StartRoutine(Routine routine) { return _scheduler.Start(std::move(routine)); }

    // Receives exceptions that escaped handlers, tasks and main-thread callbacks.
    void SetUnhandledExceptionHandler(std::function<void(std::exception_ptr)> handler);
    void ReportUnhandled(std::exception_ptr error);

private:
    void RunPhase(FramePhase phase);

    Clock _clock;
    Scheduler _scheduler;
    std::array<std::vector<std::shared_ptr<PhaseRegistration::Entry>>, FramePhaseCount> _handlers;
    std::function<void(std::exception_ptr)> _unhandled;
    std::optional<FramePhase> _phase;
    bool _inFrame = false;
};

} // namespace Engine
