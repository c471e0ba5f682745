#pragma once
// LaunchScene: the first page, placed in the app's first scene rather than loaded by the scene
// manager; its Init starts the attribution SDK and jumps to the splash page.

#include "ui/PageScene.h"

#include <string_view>

class LaunchScene : public PageScene {
public:
    static constexpr std::string_view ClassName = "LaunchScene";
    static constexpr std::string_view NextScene = "SplashScene";
    // The built-in template (in this file, as every screen's).
    static void BuildTemplate(Engine::Node& root);

    void Init() override;
};
