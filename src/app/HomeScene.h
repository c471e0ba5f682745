#pragma once
// HomeScene: the home page, a page without header. Reaching it clears the page history; its
// back key asks whether to quit the app.

#include "ui/PageScene.h"

#include <string_view>

class HomeScene : public PageScene {
public:
    static constexpr std::string_view ClassName = "HomeScene";
    // The built-in template (in this file, as every screen's).
    static void BuildTemplate(Engine::Node& root);

    void OnPressAndroidBackKey() override;
};
