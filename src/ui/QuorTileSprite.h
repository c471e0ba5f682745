#pragma once
// QuorTileSprite: the tile textures of card plates and text faces ("Define/QuorTileSprite"),
// loaded from "Tile/{0}" on demand and cached. Only listed keys are ever loaded.

#include "engine/scene/Sprite.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Quor {

class QuorTileSprite {
public:
    static constexpr const char* RESOURCE_PATH = "Define/QuorTileSprite";
    static constexpr const char* TEXTURE_RESOURCE_PATH_FMT = "Tile/{0}";

    using Tile = std::pair<std::string, std::shared_ptr<Engine::Sprite>>;

    static QuorTileSprite& instance();
    bool Contains(const std::string& key) const;
    Tile GetTileByKey(const std::string& key);
    Tile GetTileBySpriteName(const std::string& spriteName) { return GetTileByKey(spriteName); }
    void ClearCache() { _tileSpriteDict.clear(); }
    const std::vector<std::string>& tileSpriteKeyList() const { return _tileSpriteKeyList; }
    const std::map<std::string, std::shared_ptr<Engine::Sprite>>& tileSpriteDict() const { return _tileSpriteDict; }

    static void Unload();

private:
    std::vector<std::string> _tileSpriteKeyList;
    std::map<std::string, std::shared_ptr<Engine::Sprite>> _tileSpriteDict;
};

} // namespace Quor
