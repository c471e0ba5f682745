#pragma once
// The set-up shared by the image material registries: a placeholder per master row, the stored
// records read on the thread pool (Record::Load), the map filled on the main thread, and the key
// list taken when every record is in. The first record that fails to load opens the storage error
// dialog once and the set-up never finishes (the app quits on that dialog).

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "content/MasterDataManager.h"
#include "content/OrderedRegistry.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/ThreadPool.h"

namespace Quor {

// The master rows of `kinds`, kind after kind.
std::vector<Model::Data::MasterDataManager::GeneralizedMasterData> MasterRowsOfKinds(
    std::initializer_list<const char*> kinds);
// A stored record that cannot be read ends the app on the storage error dialog.
void QuitOnUnreadableRecord();

template <class Key, class Record>
Engine::Routine CoSetUpRegistry(std::shared_ptr<OrderedRegistry<Key, Record>> registry,
                                std::vector<Model::Data::MasterDataManager::GeneralizedMasterData> rows,
                                std::function<Key(const Model::Data::MasterDataManager::GeneralizedMasterData&)> keyOf,
                                std::shared_ptr<std::vector<Key>> keyList) {
    struct State {
        std::int64_t counter = 0;
        bool error = false;
    };
    auto state = std::make_shared<State>();
    state->counter = static_cast<std::int64_t>(rows.size());
    for (const auto& row : rows) {
        Key key = keyOf(row);
        registry->Put(key, std::make_shared<Record>());
        Engine::ThreadPool::Shared().Post([row, key, registry, state] {
            std::shared_ptr<Record> record;
            bool failed = false;
            try {
                record = Record::Load(row.kind, row.id, row.version);
            } catch (...) {
                failed = true;
            }
            Engine::MainThread::Post([=] {
                if (failed) {
                    if (!state->error) {
                        state->error = true;
                        QuitOnUnreadableRecord();
                    }
                    return;
                }
                registry->Put(key, record);
                --state->counter;
            });
        });
    }
    while (state->counter > 0) co_yield nullptr;
    *keyList = registry->keys();
}

} // namespace Quor
