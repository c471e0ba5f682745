#pragma once
// NameCardDescriptionInfoScene: the profile-slot page. For now a placeholder that shows its name and parameter.

#include "ui/PlaceholderScene.h"

#include <string>
#include <string_view>

class NameCardDescriptionInfoScene : public PlaceholderPage {
public:
    static constexpr std::string_view ClassName = "NameCardDescriptionInfoScene";
    static void BuildTemplate(Engine::Node& root) { Build<NameCardDescriptionInfoScene>(root); }

    static void Open();
};
