#pragma once
// ExchangeNameCardScene: the album of received cards, a page that opens with no parameter.

#include "ui/CommonMenuWindow.h"
#include "ui/PageScene.h"

#include <string_view>

class ExchangeNameCardScene : public PageScene {
public:
    static constexpr std::string_view ClassName = "ExchangeNameCardScene";
    // The built-in template (in this file, as every screen's).
    static void BuildTemplate(Engine::Node& root);

    SceneParamPtr GetCommonMenuWindowParam() override;
};
