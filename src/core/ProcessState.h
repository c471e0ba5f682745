#pragma once
// ProcessState: one reset of every piece of process-wide state (singletons, caches, hook tables,
// stored settings, registered screens), so that an in-process test starts from what a fresh
// process has; tests call nothing else. The layers above the framework register the reset of
// each piece the first time it is made; ResetForTests waits for the thread pool, drops what was
// posted to the main thread, runs the registered resets newest first, empties every hook table,
// and then resets the framework's own state. Not for the app: a running app never resets. Main
// thread only.

#include <functional>

namespace Quor::Core {

class ProcessState {
public:
    ProcessState() = delete;

    // Called once per piece of state, when it is first made; the reset stays registered. Answers
    // true, so that a function-local static can register beside its state:
    //   static State state;
    //   [[maybe_unused]] static const bool reset = ProcessState::AddReset([] { state = {}; });
    static bool AddReset(std::function<void()> reset);
    static void ResetForTests();
};

} // namespace Quor::Core
