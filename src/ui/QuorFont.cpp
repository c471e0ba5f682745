/*
 * Builds the font table from JSON on first use and turns font names into an asset and its
 * material. GetFont tries the system font, then the cache, then the list, and falls back to the
 * system font when nothing fits or a load fails. Unload drops the table together with its cache.
 */
#include "ui/QuorFont.h"

#include "engine/scene/Assets.h"

#include <nlohmann/json.hpp>

namespace Quor {

namespace {
std::unique_ptr<QuorFont>& Slot() {
    static std::unique_ptr<QuorFont> slot;
    return slot;
}
std::string Text(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    // A missing or non-string value becomes an empty string, so a list entry lacking one is still
    // kept.
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}
} // namespace

std::string QuorFont::AssetPath(const std::string& file) {
    std::string path = FONT_RESOURCE_PATH_FMT;
    // The three characters of the placeholder give way to the name: "A" becomes "EditorFonts/A".
    path.replace(path.find("{0}"), 3, file);
    return path;
}

QuorFont& QuorFont::instance() {
    auto& slot = Slot();
    if (slot) return *slot;
    slot = std::make_unique<QuorFont>();
    const nlohmann::json root = Engine::Assets::LoadJson(RESOURCE_PATH);
    // Without a usable object the font list stays empty and the system font pointers stay null,
    // which GetSystemFont then returns as they are.
    if (root.is_object()) {
        if (auto list = root.find("fontList"); list != root.end() && list->is_array())
            for (const auto& e : *list)
                if (e.is_object())
                    slot->_fontList.push_back(
                        {Text(e, "comment"), Text(e, "assetFileName"), Text(e, "materialFileName")});
        if (auto def = root.find("systemDefaultFont"); def != root.end() && def->is_object()) {
            auto asset = std::make_shared<Engine::FontAsset>();
            asset->name = Text(*def, "assetFileName");
            asset->family = Text(*def, "family");
            slot->_systemDefaultFontMat =
                std::make_shared<Engine::Material>(Text(*def, "materialFileName"), "UI/DistanceField");
            asset->material = slot->_systemDefaultFontMat;
            slot->_systemDefaultFontAsset = asset;
        }
    }
    slot->Init();
    return *slot;
}

void QuorFont::Init() {
    _fontNameList.clear();
    for (const auto& f : _fontList) _fontNameList.push_back(f.assetFileName);
}

void QuorFont::Unload() { Slot().reset(); }

QuorFont::FontAssetInfo QuorFont::GetFont(const std::string& fontName) {
    if (_systemDefaultFontAsset && fontName == _systemDefaultFontAsset->name) return GetSystemFont();
    if (auto it = _fontCache.find(fontName); it != _fontCache.end()) return it->second;
    // Only listed names reach a path: a name from a design file is never joined as it stands.
    for (const auto& f : _fontList) {
        if (f.assetFileName != fontName) continue;
        auto asset = Engine::Assets::LoadFont(AssetPath(f.assetFileName));
        // A failed load ends the search and is not cached, so the next request for this name tries
        // again.
        if (!asset) break;
        auto material = Engine::Assets::LoadMaterial(AssetPath(f.materialFileName));
        if (!material) break;
        FontAssetInfo info{asset, material};
        _fontCache[fontName] = info;
        return info;
    }
    return GetSystemFont();
}

std::string QuorFont::GetFontComment(const std::string& fontName) const {
    for (const auto& f : _fontList)
        if (f.assetFileName == fontName) return f.comment;
    return "";
}

} // namespace Quor
