#pragma once
// The set-up shared by the image material registries: a placeholder per master row, the stored
// records read on the thread pool, the map filled on the main thread, and the key list taken
// when every record is in. The first record that fails to load calls onLoadFailed once and the
// set-up never finishes (the app quits on that dialog).

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "content/MasterDataManager.h"
#include "content/OrderedRegistry.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/ThreadPool.h"

namespace Quor {

template <class Key, class Record>
Engine::Routine CoSetUpRegistry(
    std::shared_ptr<OrderedRegistry<Key, Record>> registry,
    std::vector<Model::Data::MasterDataManager::GeneralizedMasterData> rows,
    std::function<Key(const Model::Data::MasterDataManager::GeneralizedMasterData&)> keyOf,
    std::function<std::shared_ptr<Record>(const Model::Data::MasterDataManager::GeneralizedMasterData&)> load,
    std::function<void()> onLoadFailed, std::shared_ptr<std::vector<Key>> keyList) {
    struct State {
        std::int64_t counter = 0;
        bool error = false;
    };
    auto state = std::make_shared<State>();
    state->counter = static_cast<std::int64_t>(rows.size());
    for (const auto& row : rows) {
        Key key = keyOf(row);
        registry->Put(key, std::make_shared<Record>());
        Engine::ThreadPool::Shared().Post([row, key, load, registry, state, onLoadFailed] {
            std::shared_ptr<Record> record;
            bool failed = false;
            try {
                record = load(row);
            } catch (...) {
                failed = true;
            }
            Engine::MainThread::Post([=] {
                if (failed) {
                    if (!state->error) {
                        state->error = true;
                        if (onLoadFailed) onLoadFailed();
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
