#pragma once
// CreateModeSelectScene: the create-mode menu page of the card editor, opened without parameter. For now a placeholder
// that shows its name and parameter.

#include "ui/PlaceholderScene.h"

#include <string>
#include <string_view>

class CreateModeSelectScene : public PlaceholderPage {
public:
    static constexpr std::string_view ClassName = "CreateModeSelectScene";
    static void BuildTemplate(Engine::Node& root) { Build<CreateModeSelectScene>(root); }
};
