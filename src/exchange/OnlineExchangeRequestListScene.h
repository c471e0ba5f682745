#pragma once
// OnlineExchangeRequestListScene: the page of pending online-exchange requests; it opens with
// no parameter.

#include "ui/CommonMenuWindow.h"
#include "ui/PageScene.h"

#include <string_view>

class OnlineExchangeRequestListScene : public PageScene {
public:
    static constexpr std::string_view ClassName = "OnlineExchangeRequestListScene";
    // The built-in template (in this file, as every screen's).
    static void BuildTemplate(Engine::Node& root);

    SceneParamPtr GetCommonMenuWindowParam() override;
};
