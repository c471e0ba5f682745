#pragma once
// What a frame loop that sleeps while its screen stands still asks of the runtime: how long its
// own work leaves it free, and a call when another thread hands the main thread work.

#include <functional>
#include <memory>

namespace Engine {

class Runtime;
class Scheduler;

// Real seconds from now until the nearest task waiting for seconds is due (0 when one already
// is), infinity when none waits for time. Game-time waits count at the clock's time scale (none
// while it is 0). Tasks waiting for the next frame, a predicate or an instruction poll: they run
// whenever frames run and set no time.
double SecondsUntilDue(const Scheduler& scheduler);
// The same for the runtime's tasks, 0 while callbacks wait in the main-thread queue.
double SecondsUntilDue(Runtime& runtime);

// `wake` runs on the posting thread when MainThread::Post finds the queue empty, so that a main
// thread asleep between frames comes to run what was posted. One at a time (a new one replaces
// the last); releasing the token removes it, once a wake that is running is over. Keep it short.
[[nodiscard]] std::shared_ptr<void> WakeOnMainThreadPost(std::function<void()> wake);

} // namespace Engine
