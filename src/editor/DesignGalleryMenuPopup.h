#pragma once
// DesignGalleryMenuPopup: the design gallery's menu popup. For now a placeholder that shows its
// name; the gallery replaces it.

#include <string_view>

#include "ui/PlaceholderScene.h"

class DesignGalleryMenuPopup : public PlaceholderPopup {
public:
    static constexpr std::string_view ClassName = "DesignGalleryMenuPopup";
    static void BuildTemplate(Engine::Node& root) { Build<DesignGalleryMenuPopup>(root); }

    static void Open();
};
