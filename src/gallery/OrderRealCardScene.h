#pragma once
// OrderRealCardScene: a page with its header only ("OrderRealCard"); nothing opens it.

#include <string_view>

#include "ui/PageScene.h"

class OrderRealCardScene : public PageScene {
public:
    static constexpr std::string_view ClassName = "OrderRealCardScene";
    static void BuildTemplate(Engine::Node& root);
    SceneParamPtr GetCommonMenuWindowParam() override;
};
