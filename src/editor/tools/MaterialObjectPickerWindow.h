#pragma once
// MaterialObjectPickerWindow: the picker of common and idol materials. For now an empty window,
// so that the live card can close it when an object takes the focus.

#include "ui/WindowScene.h"

#include <string_view>

class MaterialObjectPickerWindow : public WindowScene {
public:
    static constexpr std::string_view ClassName = "MaterialObjectPickerWindow";
    // The built-in template (in this file, as every screen's).
    static void BuildTemplate(Engine::Node& root);

    // Closes the picker when it is open.
    static void CloseWindow();
};
