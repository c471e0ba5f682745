#pragma once
// MissionListScene: the mission list page, opened without parameter. For now a placeholder that shows its name and
// parameter.

#include "ui/PlaceholderScene.h"

#include <string>
#include <string_view>

class MissionListScene : public PlaceholderPage {
public:
    static constexpr std::string_view ClassName = "MissionListScene";
    static void BuildTemplate(Engine::Node& root) { Build<MissionListScene>(root); }
};
