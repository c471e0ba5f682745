/*
 * Loads sprites, textures, fonts, materials, JSON and text from files under one asset root. Except
 * for JSON and text, which are read anew on each call, a loaded object is cached under the path
 * string as it was asked for, so later calls share it. Loads build on each other: a sprite loads
 * its texture, a font its material, a material its textures. A failed load gives null or an empty
 * optional and isn't cached, so the next call tries the disk again. All state sits in one static
 * object reached through S().
 */
#include "engine/scene/Assets.h"

#include "engine/io/Files.h"
#include "engine/scene/SceneHooks.h"

#include <cstdlib>
#include <map>

namespace Engine {

namespace {

struct State {
    std::filesystem::path root;
    bool rootSet = false;
    std::map<std::string, std::shared_ptr<Sprite>> sprites;
    std::map<std::string, std::shared_ptr<Texture2D>> textures;
    std::map<std::string, std::shared_ptr<FontAsset>> fonts;
    std::map<std::string, std::shared_ptr<Material>> materials;
    // Registered by code: looked up before the loaded ones and never unloaded.
    std::map<std::string, std::shared_ptr<Sprite>> registeredSprites;
    std::map<std::string, std::shared_ptr<FontAsset>> registeredFonts;
    std::map<std::string, std::shared_ptr<Material>> registeredMaterials;
    // Not touched by ClearCache, so subscriptions outlive a change of root.
    Event<> unloading;
};

// Built on the first call, so code that runs during static initialisation can already register
// assets.
State& S() {
    static State s;
    return s;
}

// Paths come from templates and data; SafeJoin keeps them under the root.
std::optional<std::filesystem::path> Resolve(const std::string& path) {
    // An empty path names no asset; callers treat nullopt like a missing file.
    if (path.empty()) return std::nullopt;
    try {
        return Io::SafeJoin(Assets::root(), {path});
    } catch (const Io::UnsafePathError&) {
        return std::nullopt;
    }
}

std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path) {
    auto full = Resolve(path);
    if (!full) return std::nullopt;
    return Io::ReadFileBytes(*full);
}

bool HasExtension(const std::string& path, const char* ext) {
    const std::string e(ext);
    // The size test comes first because the subtraction would wrap around for a path shorter than
    // the extension. The comparison is case-sensitive.
    return path.size() >= e.size() && path.compare(path.size() - e.size(), e.size(), e) == 0;
}

// Fewer than three entries, or no array at all, gives white. A missing or non-numeric channel
// becomes 1, so [0.5, 0, 0] is an opaque dark red.
Color ParseColor(const nlohmann::json& j) {
    if (!j.is_array() || j.size() < 3) return Color::white();
    auto at = [&](std::size_t i, float fallback) {
        return i < j.size() && j[i].is_number() ? j[i].get<float>() : fallback;
    };
    return {at(0, 1), at(1, 1), at(2, 1), at(3, 1)};
}

} // namespace

// Call this before registering assets: ClearCache empties the registered maps as well as the
// loaded ones.
void Assets::SetRoot(std::filesystem::path root) {
    S().root = std::move(root);
    S().rootSet = true;
    ClearCache();
}

// An explicit root wins, then the environment variable, then the working directory. Until SetRoot
// is called the last two are looked up on each call, so a change to either moves the root.
std::filesystem::path Assets::root() {
    if (S().rootSet) return S().root;
    if (const char* source = std::getenv("QUOR_SOURCE_DIR")) return std::filesystem::path(source) / "assets";
    return std::filesystem::current_path() / "assets";
}

std::shared_ptr<Texture2D> Assets::LoadTexture(const std::string& path) {
    auto& cache = S().textures;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<Texture2D> texture;
    if (const ImageDecoder& decoder = SceneHooks::Installed().decodeImage) {
        // A path without a known extension is tried as both: "icons/a" reads "icons/a.png", then
        // "icons/a.jpg" if the first is missing or can't be decoded.
        const std::vector<std::string> candidates = HasExtension(path, ".png") || HasExtension(path, ".jpg")
                                                        ? std::vector<std::string>{path}
                                                        : std::vector<std::string>{path + ".png", path + ".jpg"};
        for (const auto& candidate : candidates)
            if (auto bytes = ReadBytes(candidate)) {
                try {
                    texture = decoder(*bytes);
                } catch (const std::exception&) {
                    texture = nullptr; // undecodable counts as missing
                }
                if (texture) break;
            }
    }
    if (texture) {
        texture->name(path);
        // The key is the requested path, not the file found, so "a" and "a.png" give two separate
        // textures.
        cache[path] = texture;
    }
    return texture;
}

std::shared_ptr<Sprite> Assets::LoadSprite(const std::string& path) {
    // A registered entry hides a file of the same path, even one already cached. Registering null
    // makes the load answer null without reading the disk.
    if (auto it = S().registeredSprites.find(path); it != S().registeredSprites.end()) return it->second;
    auto& cache = S().sprites;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto texture = LoadTexture(path);
    if (!texture) return nullptr;
    auto sprite = std::make_shared<Sprite>(texture, std::filesystem::path(path).stem().string());
    cache[path] = sprite;
    return sprite;
}

std::shared_ptr<Material> Assets::LoadMaterial(const std::string& path) {
    if (auto it = S().registeredMaterials.find(path); it != S().registeredMaterials.end()) return it->second;
    auto& cache = S().materials;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    const nlohmann::json j = LoadJson(path);
    // LoadJson answers null for a missing or malformed file, so this one test covers both, and a
    // document that isn't an object.
    if (!j.is_object()) return nullptr;
    auto material = std::make_shared<Material>(std::filesystem::path(path).stem().string(),
                                               j.value("shader", std::string("UI/Default")));
    if (auto f = j.find("floats"); f != j.end() && f->is_object())
        for (auto& [k, v] : f->items())
            if (v.is_number()) material->SetFloat(k, v.get<float>());
    if (auto c = j.find("colors"); c != j.end() && c->is_object())
        for (auto& [k, v] : c->items()) material->SetColor(k, ParseColor(v));
    if (auto t = j.find("textures"); t != j.end() && t->is_object())
        for (auto& [k, v] : t->items())
            if (v.is_string()) material->SetTexture(k, LoadTexture(v.get<std::string>()));
    cache[path] = material;
    return material;
}

std::shared_ptr<FontAsset> Assets::LoadFont(const std::string& path) {
    if (auto it = S().registeredFonts.find(path); it != S().registeredFonts.end()) return it->second;
    auto& cache = S().fonts;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    const nlohmann::json j = LoadJson(path);
    if (!j.is_object()) return nullptr;
    auto font = std::make_shared<FontAsset>();
    font->name = std::filesystem::path(path).stem().string();
    font->family = j.value("family", std::string());
    if (auto file = j.value("file", std::string()); !file.empty())
        if (auto full = Resolve(file)) font->filePath = full->string();
    if (auto m = j.value("material", std::string()); !m.empty()) font->material = LoadMaterial(m);
    // This fallback belongs to the one font and isn't put in the materials cache, so two fonts
    // without a material don't share one.
    if (!font->material) font->material = std::make_shared<Material>(font->name + " Material", "UI/DistanceField");
    cache[path] = font;
    return font;
}

nlohmann::json Assets::LoadJson(const std::string& path) {
    auto text = LoadText(HasExtension(path, ".json") ? path : path + ".json");
    if (!text) return nullptr;
    // The false turns off parse exceptions: malformed text gives a discarded value, which is
    // turned into null below.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    return j.is_discarded() ? nlohmann::json(nullptr) : j;
}

std::optional<std::string> Assets::LoadText(const std::string& path) {
    auto full = Resolve(path);
    if (!full) return std::nullopt;
    return Io::ReadFileText(*full);
}

void Assets::RegisterSprite(const std::string& path, std::shared_ptr<Sprite> sprite) {
    S().registeredSprites[path] = std::move(sprite);
}
void Assets::RegisterFont(const std::string& path, std::shared_ptr<FontAsset> font) {
    S().registeredFonts[path] = std::move(font);
}
void Assets::RegisterMaterial(const std::string& path, std::shared_ptr<Material> material) {
    S().registeredMaterials[path] = std::move(material);
}

// Drops only the references held here. Objects still in use elsewhere live on, but loading their
// path again creates a second object.
void Assets::ClearCache() {
    S().sprites.clear();
    S().textures.clear();
    S().fonts.clear();
    S().materials.clear();
    S().registeredSprites.clear();
    S().registeredFonts.clear();
    S().registeredMaterials.clear();
}

std::size_t Assets::UnloadUnusedAssets() {
    // A count of 1 means that the cache holds the only reference.
    const auto unused = [](const auto& entry) { return entry.second.use_count() == 1; };
    std::size_t dropped = 0;
    // Holders before what they hold: a sprite keeps its texture, a font its material, a material
    // its textures; so one pass in this order frees whole chains.
    dropped += std::erase_if(S().sprites, unused);
    dropped += std::erase_if(S().fonts, unused);
    dropped += std::erase_if(S().materials, unused);
    dropped += std::erase_if(S().textures, unused);
    // Raised after the caches are pruned; what listeners release now isn't in the returned count,
    // and cached assets they let go of wait for the next call.
    S().unloading.Invoke();
    return dropped;
}

Event<>& Assets::unloadingUnusedAssets() { return S().unloading; }

} // namespace Engine
