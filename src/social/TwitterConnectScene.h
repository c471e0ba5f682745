#pragma once
// TwitterConnectScene: the list of Twitter-connected cards, opened without parameter. For now a placeholder that shows
// its name and parameter.

#include "ui/PlaceholderScene.h"

#include <string>
#include <string_view>

class TwitterConnectScene : public PlaceholderPage {
public:
    static constexpr std::string_view ClassName = "TwitterConnectScene";
    static void BuildTemplate(Engine::Node& root) { Build<TwitterConnectScene>(root); }
};
