#include "engine/runtime/Scheduler.h"

#include "engine/runtime/Clock.h"
#include "engine/runtime/FrameDemand.h"
#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <limits>

namespace Engine {

namespace Detail {

struct TaskState {
    enum class Wait : std::uint8_t { None, NextFrame, Seconds, SecondsRealtime, Until, While, Instruction, EndOfFrame };

    // What every frame reads comes first, to share a cache line with the control block.
    Routine::Handle top; // the innermost frame: nested.back()'s, else root's
    std::int64_t frame = 0;
    double deadline = 0.0;
    Wait wait = Wait::None;
    bool running = false;
    bool finished = false;
    bool stopped = false;
    Routine root;
    std::vector<Routine> nested; // routines yielded by root and each other, innermost last

    bool ended() const { return finished || stopped; }

    void ReleaseFrames() {
        // Frames may stop or start other tasks while they are destroyed: move them out first.
        auto frames = std::move(nested);
        nested.clear();
        Routine outer = std::move(root);
        top = nullptr;
        while (!frames.empty()) frames.pop_back(); // innermost first
    }

    // SecondsUntilDue's walk over the scheduler's tasks.
    static double DueIn(const Scheduler& scheduler);

    void Stop() {
        if (ended()) return;
        stopped = true;
        // An ended task waits for nothing: the resume loop tests the wait alone.
        wait = Wait::None;
        if (!running) ReleaseFrames(); // else the scheduler releases them after the step
    }
};

} // namespace Detail

using Detail::TaskState;
using Wait = TaskState::Wait;

namespace {
// Deadlines tolerate the rounding of summed frame steps.
constexpr double TimeEpsilon = 1e-9;
} // namespace

double TaskState::DueIn(const Scheduler& scheduler) {
    const Clock& clock = scheduler._clock;
    double due = std::numeric_limits<double>::infinity();
    for (const auto& task : scheduler._tasks) {
        if (task->wait == Wait::Seconds && clock.timeScale() > 0)
            due = std::min(due, (task->deadline - clock.time()) / clock.timeScale());
        else if (task->wait == Wait::SecondsRealtime)
            due = std::min(due, task->deadline - clock.realtimeSinceStartup());
    }
    return std::max(0.0, due);
}

double SecondsUntilDue(const Scheduler& scheduler) { return TaskState::DueIn(scheduler); }

// ---- RoutineHandle ----

void RoutineHandle::Stop() const {
    if (_state) _state->Stop();
}
bool RoutineHandle::isRunning() const { return _state && !_state->ended(); }
bool RoutineHandle::isFinished() const { return _state && _state->finished; }
bool RoutineHandle::isStopped() const { return _state && _state->stopped; }

std::shared_ptr<void> RoutineHandle::StopOnRelease() const {
    if (!_state) return nullptr;
    return std::shared_ptr<void>(_state.get(), [state = _state](void*) { state->Stop(); });
}

// ---- Scheduler ----

Scheduler::Scheduler(const Clock& clock) : _clock(clock) {}

Scheduler::~Scheduler() {
    while (!_tasks.empty()) StopAll();
}

RoutineHandle Scheduler::Start(Routine routine) {
    auto task = std::make_shared<TaskState>();
    if (routine.done()) { // empty, or already run to its end by hand
        task->finished = true;
        return RoutineHandle(task);
    }
    task->top = routine._handle;
    task->root = std::move(routine);
    Step(*task);
    if (!task->ended()) _tasks.push_back(task);
    return RoutineHandle(std::move(task));
}

void Scheduler::Report(std::exception_ptr error) {
    if (unhandledException) {
        unhandledException(error);
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "routine failed: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "routine failed with a non-standard exception\n");
    }
}

void Scheduler::Step(TaskState& task) {
    task.wait = Wait::None;
    for (;;) {
        Routine::Handle top = task.top;
        task.running = true;
        top.resume(); // a routine's exception is caught by its promise, never thrown here
        task.running = false;
        if (!AfterStep(task, top)) return;
    }
}

bool Scheduler::AfterStep(TaskState& task, Routine::Handle top) {
    task.wait = Wait::None; // set below when the task waits again
    auto& promise = top.promise();
    if (promise.exception) [[unlikely]] {
        task.stopped = true;
        auto error = std::exchange(promise.exception, nullptr);
        task.ReleaseFrames();
        Report(error);
        return false;
    }
    if (task.stopped) [[unlikely]] {
        task.ReleaseFrames();
        return false;
    }
    if (top.done()) {
        if (task.nested.empty()) {
            task.top = nullptr;
            task.root = Routine();
            task.finished = true;
            return false;
        }
        task.nested.pop_back();
        task.top = task.nested.empty() ? task.root._handle : task.nested.back()._handle;
        return true; // the parent resumes in the same frame
    }

    Yielded& yielded = promise.current;
    try {
        switch (yielded.kind()) {
        case Yielded::Kind::Routine: {
            Routine nested = yielded.TakeRoutine();
            if (nested && !nested.done()) {
                task.top = nested._handle;
                task.nested.push_back(std::move(nested));
            }
            return true;
        }
        case Yielded::Kind::Instruction:
            if (!(*yielded.instruction())->keepWaiting()) return true;
            task.wait = Wait::Instruction;
            return false;
        case Yielded::Kind::Until:
            if (!yielded.until()->predicate || yielded.until()->predicate()) return true;
            task.wait = Wait::Until;
            return false;
        case Yielded::Kind::While:
            if (!yielded.whileHolds()->predicate || !yielded.whileHolds()->predicate()) return true;
            task.wait = Wait::While;
            return false;
        case Yielded::Kind::Seconds:
            task.wait = Wait::Seconds;
            task.deadline = _clock.time() + yielded.seconds()->seconds;
            task.frame = _clock.frameCount();
            return false;
        case Yielded::Kind::SecondsRealtime:
            task.wait = Wait::SecondsRealtime;
            task.deadline = _clock.realtimeSinceStartup() + yielded.secondsRealtime()->seconds;
            task.frame = _clock.frameCount();
            return false;
        case Yielded::Kind::EndOfFrame:
            task.wait = Wait::EndOfFrame;
            _endOfFrame.push_back(&task);
            return false;
        case Yielded::Kind::Null:
        case Yielded::Kind::Value:
            task.wait = Wait::NextFrame;
            task.frame = _clock.frameCount();
            return false;
        }
    } catch (...) {
        // A predicate or an instruction raised.
        task.stopped = true;
        task.ReleaseFrames();
        Report(std::current_exception());
    }
    return false;
}

void Scheduler::ResumeRoutines() {
    const std::size_t count = _tasks.size(); // tasks started from here on wait for the next frame
    const std::int64_t frame = _clock.frameCount();
    bool anyEnded = false;
    ++_resuming;
    for (std::size_t i = 0; i < count && i < _tasks.size(); ++i) {
        TaskState* task = _tasks[i].get();
        if (task->wait == Wait::NextFrame) [[likely]] {
            // The common case: resumed here, and a plain null yield needs nothing more. The frame
            // stays that of the task's last yield elsewhere: this loop meets each task once.
            if (frame <= task->frame) continue;
            const Routine::Handle top = task->top;
            task->running = true;
            top.resume();
            task->running = false;
            // A routine that raised has reached its end (done), its exception kept for AfterStep.
            if (!top.done() && top.promise().current.isNull() && !task->stopped) [[likely]]
                continue;
            if (AfterStep(*task, top)) Step(*task);
        } else if (!task->ended()) {
            ResumeWaiting(*task, frame);
        }
        anyEnded = anyEnded || task->ended();
    }
    if (--_resuming == 0) _retired.clear();
    if (anyEnded) {
        // End-of-frame waiters are kept alive by _tasks: drop them first.
        std::erase_if(_endOfFrame, [](const TaskState* t) { return t->ended(); });
        std::erase_if(_tasks, [](const std::shared_ptr<TaskState>& t) { return t->ended(); });
    }
}

// Kept out of the loop above, which most tasks take.
void Scheduler::ResumeWaiting(TaskState& task, std::int64_t frame) {
    bool ready = false;
    try {
        switch (task.wait) {
        case Wait::None:
        case Wait::NextFrame: ready = frame > task.frame; break;
        case Wait::Seconds: ready = frame > task.frame && _clock.time() + TimeEpsilon >= task.deadline; break;
        case Wait::SecondsRealtime:
            ready = frame > task.frame && _clock.realtimeSinceStartup() + TimeEpsilon >= task.deadline;
            break;
        case Wait::Until: {
            const auto* until = task.top.promise().current.until();
            ready = !until || !until->predicate || until->predicate();
            break;
        }
        case Wait::While: {
            const auto* whileHolds = task.top.promise().current.whileHolds();
            ready = !whileHolds || !whileHolds->predicate || !whileHolds->predicate();
            break;
        }
        case Wait::Instruction: {
            const auto* instruction = task.top.promise().current.instruction();
            ready = !instruction || !(*instruction)->keepWaiting();
            break;
        }
        case Wait::EndOfFrame: break;
        }
    } catch (...) {
        task.stopped = true;
        task.ReleaseFrames();
        Report(std::current_exception());
    }
    if (ready && !task.ended()) Step(task);
}

void Scheduler::ResumeEndOfFrame() {
    _endOfFrameRunning.clear();
    _endOfFrameRunning.swap(_endOfFrame); // yields from here on wait for the next frame's end
    ++_resuming;
    for (std::size_t i = 0; i < _endOfFrameRunning.size(); ++i) { // StopAll may empty it
        TaskState* task = _endOfFrameRunning[i];
        if (!task->ended() && task->wait == Wait::EndOfFrame) Step(*task);
    }
    _endOfFrameRunning.clear();
    if (--_resuming == 0) _retired.clear();
}

void Scheduler::StopAll() {
    _endOfFrame.clear();
    _endOfFrameRunning.clear();
    auto tasks = std::move(_tasks);
    _tasks.clear();
    for (auto& task : tasks) task->Stop();
    if (_resuming > 0) _retired.insert(_retired.end(), tasks.begin(), tasks.end());
}

std::size_t Scheduler::taskCount() const {
    return static_cast<std::size_t>(
        std::count_if(_tasks.begin(), _tasks.end(), [](const std::shared_ptr<TaskState>& t) { return !t->ended(); }));
}

// ---- TaskOwner ----

RoutineHandle TaskOwner::Start(Routine routine) {
    if (_tasks.size() >= 16 && _tasks.size() >= _tasks.capacity())
        std::erase_if(_tasks, [](const RoutineHandle& h) { return !h.isRunning(); });
    RoutineHandle handle = Runtime::Current().scheduler().Start(std::move(routine));
    if (handle.isRunning()) _tasks.push_back(handle);
    return handle;
}

void TaskOwner::StopAll() {
    auto tasks = std::move(_tasks);
    _tasks.clear();
    for (auto& task : tasks) task.Stop();
}

std::size_t TaskOwner::runningCount() const {
    return static_cast<std::size_t>(
        std::count_if(_tasks.begin(), _tasks.end(), [](const RoutineHandle& h) { return h.isRunning(); }));
}

} // namespace Engine
