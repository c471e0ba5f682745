#pragma once
// QuorFont: the fonts the card editor offers ("Define/QuorFont"), loaded from "EditorFonts/{0}" on
// demand and cached. Font names from outside (a downloaded design) are looked up in the list
// before any asset path is built from them.

#include "engine/scene/Material.h"
#include "engine/scene/Sprite.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Quor {

class QuorFont {
public:
    static constexpr const char* RESOURCE_PATH = "Define/QuorFont";
    static constexpr const char* FONT_RESOURCE_PATH_FMT = "EditorFonts/{0}";

    struct FontDefine {
        std::string comment;
        std::string assetFileName;
        std::string materialFileName;
    };
    struct FontAssetInfo {
        std::shared_ptr<Engine::FontAsset> asset;
        std::shared_ptr<Engine::Material> material;
    };

    static QuorFont& instance();
    FontAssetInfo GetFont(const std::string& fontName);
    FontAssetInfo GetSystemFont() const { return {_systemDefaultFontAsset, _systemDefaultFontMat}; }
    std::string GetFontComment(const std::string& fontName) const;
    void ClearCache() { _fontCache.clear(); }
    const std::vector<std::string>& fontNameList() const { return _fontNameList; }
    const std::vector<FontDefine>& fontList() const { return _fontList; }
    std::size_t cacheSize() const { return _fontCache.size(); }

    static void Unload();

private:
    void Init();
    static std::string AssetPath(const std::string& file);

    std::vector<FontDefine> _fontList;
    std::vector<std::string> _fontNameList;
    std::shared_ptr<Engine::FontAsset> _systemDefaultFontAsset;
    std::shared_ptr<Engine::Material> _systemDefaultFontMat;
    std::map<std::string, FontAssetInfo> _fontCache;
};

} // namespace Quor
