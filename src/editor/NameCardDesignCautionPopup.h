#pragma once
// NameCardDesignCautionPopup: the card-design cautions; opened outside the editor (settings, ban notice) it is a plain
// notice. For now a placeholder that shows its name and parameter.

#include "ui/PlaceholderScene.h"

#include <string>
#include <string_view>

class NameCardDesignCautionPopup : public PlaceholderPopup {
public:
    static constexpr std::string_view ClassName = "NameCardDesignCautionPopup";
    static void BuildTemplate(Engine::Node& root) { Build<NameCardDesignCautionPopup>(root); }

    // Not important, with priority, no parameter.
    static void Open();
};
