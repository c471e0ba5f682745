#pragma once
// LongPressChangeColorBg: the editing screen's background. A long press on it opens the colour
// picker; every colour picked is shown at once and kept in the preferences as "#RRGGBBAA" under
// "edit_menu_color", which the next editor shows again. A stored text that is no colour is ignored.

#include "core/BaseScript.h"
#include "engine/scene/Color.h"

#include <optional>
#include <string>
#include <string_view>

class CommonButton;
namespace Engine {
class Image;
}

class LongPressChangeColorBg : public BaseScript {
public:
    static constexpr const char* PreferenceKey = "edit_menu_color";
    static constexpr const char* DefaultColor = "#FFFFFF00";
    static constexpr const char* PickerTitle = "編集画面の背景色";

    // Template settings.
    Engine::Handle<Engine::Image> _bg;
    Engine::Handle<CommonButton> _btn;

    // "#" with 3, 4, 6 or 8 hex digits (RGB, RGBA, RRGGBB, RRGGBBAA), or one of the 16 basic
    // colour names (any case); anything else is none.
    static std::optional<Engine::Color> ParseHtmlColor(std::string_view text);

    // Opens the colour picker on the background's colour.
    void OnLongPress();

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    void OnFirstFrame() override;
};
