#pragma once
// MyNameCardScene: the album of own cards, a page that opens with no parameter. For now a placeholder that shows its
// name and parameter.

#include "ui/PlaceholderScene.h"

#include <string>
#include <string_view>

class MyNameCardScene : public PlaceholderPage {
public:
    static constexpr std::string_view ClassName = "MyNameCardScene";
    static void BuildTemplate(Engine::Node& root) { Build<MyNameCardScene>(root); }
};
