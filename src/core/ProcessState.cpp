/*
 * Keeps a process-wide list of reset callbacks and runs it, together with fixed resets of the
 * framework's own classes, to bring process state back to its start. AddReset appends under a
 * mutex; ResetForTests first quiets background and queued work, then works from a copy of the
 * list.
 */
#include "core/ProcessState.h"

#include "core/ApplicationConfig.h"
#include "core/DataHandler.h"
#include "core/DisplayAdjuster.h"
#include "core/Hook.h"
#include "core/QuorDateTime.h"
#include "core/QuorInput.h"
#include "core/QuorPreferencesStore.h"
#include "core/QuorPreferencesTable.h"
#include "core/Settings.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/runtime/ThreadPool.h"
#include "engine/scene/Input.h"
#include "engine/tween/TweenManager.h"

#include <mutex>
#include <vector>

namespace Quor::Core {

namespace {

struct Resets {
    std::mutex mutex;
    std::vector<std::function<void()>> list;
};

Resets& Shared() {
    static Resets resets;
    return resets;
}

} // namespace

bool ProcessState::AddReset(std::function<void()> reset) {
    Resets& r = Shared();
    std::lock_guard lock(r.mutex);
    r.list.push_back(std::move(reset));
    return true;
}

void ProcessState::ResetForTests() {
    // Work still on the pool would post into the next test.
    Engine::ThreadPool::Shared().WaitIdle();
    // Has to follow WaitIdle, as a pool job can still post here until it finishes.
    Engine::MainThread::Clear();
    Engine::TweenManager::Instance().Reset();
    std::vector<std::function<void()>> list;
    {
        Resets& r = Shared();
        std::lock_guard lock(r.mutex);
        list = r.list; // a reset may make state that registers
    }
    // Runs without the mutex, since a reset that calls AddReset would otherwise lock it twice.
    // What it adds goes to r.list, not into this pass.
    for (auto it = list.rbegin(); it != list.rend(); ++it) (*it)();
    HookBase::ClearAll();
    // The framework's own state, below everything that registered.
    ApplicationConfig::ResetForTests();
    tools::DataHandler::ResetForTests();
    DisplayAdjuster::ResetForTests();
    QuorDateTime::ResetForTests();
    QuorInput::ResetForTests();
    QuorPreferences::ResetForTests();
    Preferences::Reset();
    Settings::ResetForTests();
    Engine::Input::Reset();
}

} // namespace Quor::Core
