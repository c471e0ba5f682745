/*
 * Keeps one lazily created list of allowed tile keys and a cache of the sprites loaded for them.
 * The first instance() call reads the list, and GetTileByKey tests a key against it before looking
 * in the cache.
 */
#include "ui/QuorTileSprite.h"

#include "engine/scene/Assets.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Quor {

namespace {
std::unique_ptr<QuorTileSprite>& Slot() {
    static std::unique_ptr<QuorTileSprite> slot;
    return slot;
}
} // namespace

QuorTileSprite& QuorTileSprite::instance() {
    auto& slot = Slot();
    if (slot) return *slot;
    slot = std::make_unique<QuorTileSprite>();
    const nlohmann::json root = Engine::Assets::LoadJson(RESOURCE_PATH);
    // Without an object root holding the array, the list stays empty and GetTileByKey returns an
    // empty tile for any key.
    if (root.is_object())
        if (auto list = root.find("tileSpriteKeyList"); list != root.end() && list->is_array())
            for (const auto& k : *list)
                if (k.is_string()) slot->_tileSpriteKeyList.push_back(k.get<std::string>());
    return *slot;
}

void QuorTileSprite::Unload() { Slot().reset(); }

bool QuorTileSprite::Contains(const std::string& key) const {
    return std::find(_tileSpriteKeyList.begin(), _tileSpriteKeyList.end(), key) != _tileSpriteKeyList.end();
}

QuorTileSprite::Tile QuorTileSprite::GetTileByKey(const std::string& key) {
    if (!Contains(key)) return {};
    auto it = _tileSpriteDict.find(key);
    if (it == _tileSpriteDict.end() || !it->second) {
        std::string path = TEXTURE_RESOURCE_PATH_FMT;
        // The placeholder is three characters long, so key "a" gives "Tile/a".
        path.replace(path.find("{0}"), 3, key);
        auto sprite = Engine::Assets::LoadSprite(path);
        // A failed load is not cached, so the next request tries again.
        if (!sprite) return {};
        it = _tileSpriteDict.insert_or_assign(key, sprite).first;
    }
    return {key, it->second};
}

} // namespace Quor
