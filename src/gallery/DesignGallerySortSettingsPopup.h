#pragma once
// DesignGallerySortSettingsPopup: the card lists' sort popup on the gallery's own rows: release
// date newest and oldest, popular over a month and over all time.

#include <memory>
#include <string_view>

#include "collection/SortSettingsPopup.h"

class DesignGallerySortSettingsPopup : public SortSettingsPopup {
public:
    static constexpr std::string_view ClassName = "DesignGallerySortSettingsPopup";
    static void BuildTemplate(Engine::Node& root);
    static void Open(std::shared_ptr<SceneParam> param);
};
