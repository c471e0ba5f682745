#pragma once
// Built-in assets by path under the assets root ("assets/" of the source tree unless set):
// sprites (images decoded by the installed image decoder), fonts and materials (JSON
// descriptions), JSON data files and texts. A missing or unreadable asset gives an empty result
// (null pointer, null JSON, no text) without a message. Loaded assets are cached per path.
// Assets registered by code (Register*) take precedence over files.

#include "engine/scene/Event.h"
#include "engine/scene/Material.h"
#include "engine/scene/Sprite.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

using ImageDecoder = std::function<std::shared_ptr<Texture2D>(const std::vector<std::uint8_t>& bytes)>;

class Assets {
public:
    static void SetRoot(std::filesystem::path root);
    static std::filesystem::path root();

    // path without extension tries ".png" then ".jpg".
    static std::shared_ptr<Sprite> LoadSprite(const std::string& path);
    static std::shared_ptr<Texture2D> LoadTexture(const std::string& path);
    // JSON: {"family": "...", "file": "...", "material": "<material path>"}; path without ".json".
    static std::shared_ptr<FontAsset> LoadFont(const std::string& path);
    // JSON: {"shader": "...", "floats": {...}, "colors": {"_X": [r,g,b,a]}, "textures": {"_T": "path"}}.
    static std::shared_ptr<Material> LoadMaterial(const std::string& path);
    // path with or without ".json".
    static nlohmann::json LoadJson(const std::string& path);
    static std::optional<std::string> LoadText(const std::string& path);

    static void RegisterSprite(const std::string& path, std::shared_ptr<Sprite> sprite);
    static void RegisterFont(const std::string& path, std::shared_ptr<FontAsset> font);
    static void RegisterMaterial(const std::string& path, std::shared_ptr<Material> material);
    static void ClearCache();

    // Drops the loaded assets that only this cache still holds (registered ones stay), then
    // raises unloadingUnusedAssets so that other caches (the renderer's surfaces) drop theirs.
    // Returns how many assets of this cache were dropped. Main thread only.
    static std::size_t UnloadUnusedAssets();
    static Event<>& unloadingUnusedAssets();
};

} // namespace Engine
