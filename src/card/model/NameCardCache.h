#pragma once
// NameCardCache: the in-memory cache of card images. For now its queue of pending card-file
// reads and the stop that every page change runs.

#include "engine/runtime/Scheduler.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace Quor {

class NameCardCache {
public:
    // Stops every pending file load of the storage layer, drops the cache's own queue of card
    // reads and stops its running read task.
    static void ForceStopAllLoadingFile();

    // The read queue (the card store fills it).
    static void EnqueueRead(std::string path, std::function<void(bool)> onLoaded);
    static std::size_t pendingReadCount();
    static void SetRunningTask(Engine::RoutineHandle task);
    static bool hasRunningTask();
    // How many times the stop ran (a page change to the current page must not run it).
    static int stopCount();
};

} // namespace Quor
