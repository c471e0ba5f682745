#include "card/model/NameCardCache.h"

#include "core/DataHandler.h"

namespace Quor {

namespace {
struct PendingRead {
    std::string path;
    std::function<void(bool)> onLoaded;
};
std::vector<PendingRead> g_queue;
Engine::RoutineHandle g_task;
int g_stops = 0;
} // namespace

void NameCardCache::ForceStopAllLoadingFile() {
    ++g_stops;
    Quor::Core::tools::DataHandler::StopAllLoadingDataThreads();
    g_queue.clear();
    g_task.Stop();
    g_task = {};
}

void NameCardCache::EnqueueRead(std::string path, std::function<void(bool)> onLoaded) {
    g_queue.push_back({std::move(path), std::move(onLoaded)});
}

std::size_t NameCardCache::pendingReadCount() { return g_queue.size(); }
void NameCardCache::SetRunningTask(Engine::RoutineHandle task) { g_task = std::move(task); }
bool NameCardCache::hasRunningTask() { return g_task.isRunning(); }
int NameCardCache::stopCount() { return g_stops; }

} // namespace Quor
