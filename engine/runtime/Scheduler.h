#pragma once
// The cooperative-task scheduler of a runtime, the handles of started tasks and TaskOwner, the
// object that owns tasks on behalf of something with a lifetime (a component, a manager).
// Main thread only.
//
// Start runs the task's first step at once, inside the call. The runtime resumes its tasks in
// the Routines phase of every frame (in start order) and the end-of-frame waiters in the
// EndOfFrame phase. Tasks started during the Routines phase are first resumed on the next frame.
// A routine that raises stops its whole task (nested routines included); the exception goes to
// the runtime's unhandled-exception handler.
//
// Stopping destroys the task's coroutine frames (at once, or right after the current step when
// the task stops itself), so everything the routines hold is released.

#include "engine/runtime/Routine.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class Clock;

namespace Detail {
struct TaskState;
}

class RoutineHandle {
public:
    RoutineHandle() = default;

    // Stops the task; does nothing when it already ended.
    void Stop() const;
    // Started and neither finished nor stopped.
    bool isRunning() const;
    // Ran to its end (not stopped, not failed).
    bool isFinished() const;
    // Stopped by Stop/StopAll, or ended by an exception.
    bool isStopped() const;
    // Refers to a task at all.
    explicit operator bool() const { return static_cast<bool>(_state); }

    // A token whose release stops the task (for owners that keep type-erased tokens).
    std::shared_ptr<void> StopOnRelease() const;

    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) { return a._state == b._state; }

private:
    friend class Scheduler;
    friend class TaskOwner;
    explicit RoutineHandle(std::shared_ptr<Detail::TaskState> state) : _state(std::move(state)) {}
    std::shared_ptr<Detail::TaskState> _state;
};

class Scheduler {
public:
    explicit Scheduler(const Clock& clock);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Starts a task and runs its first step now. An empty routine gives a finished handle.
    RoutineHandle Start(Routine routine);

    // Frame phases (the runtime calls them).
    void ResumeRoutines();
    void ResumeEndOfFrame();

    void StopAll();
    // Tasks not yet finished or stopped.
    std::size_t taskCount() const;

    // Receives what a routine raised; by default it is written to stderr.
    std::function<void(std::exception_ptr)> unhandledException;

private:
    friend struct Detail::TaskState;
    void Step(Detail::TaskState& task);
    // After a resume of top: true when the task must be stepped again at once.
    bool AfterStep(Detail::TaskState& task, Routine::Handle top);
    // A task waiting on anything but the next frame: stepped when its wait is over.
    [[gnu::noinline]] void ResumeWaiting(Detail::TaskState& task, std::int64_t frame);
    void Report(std::exception_ptr error);

    const Clock& _clock;
    std::vector<std::shared_ptr<Detail::TaskState>> _tasks;
    // Tasks waiting for the end of the frame; each is also in _tasks, which keeps it alive.
    std::vector<Detail::TaskState*> _endOfFrame;
    std::vector<Detail::TaskState*> _endOfFrameRunning;
    // Tasks dropped by StopAll while tasks are being resumed live until the resume is over.
    std::vector<std::shared_ptr<Detail::TaskState>> _retired;
    int _resuming = 0;
};

// Owns the tasks it starts: StopAll (and destruction) stops every one still running.
class TaskOwner {
public:
    TaskOwner() = default;
    ~TaskOwner() { StopAll(); }
    TaskOwner(const TaskOwner&) = delete;
    TaskOwner& operator=(const TaskOwner&) = delete;

    // Starts on the current runtime's scheduler (Runtime::Current()).
    RoutineHandle Start(Routine routine);
    void StopAll();
    // Tasks of this owner still running.
    std::size_t runningCount() const;

private:
    std::vector<RoutineHandle> _tasks;
};

} // namespace Engine
