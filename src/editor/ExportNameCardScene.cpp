#include "editor/ExportNameCardScene.h"

#include "api/records/ProfileRecords.h"
#include "card/records/NameCardData.h"

std::string ExportNameCardScene::DescribeParameter(const SceneParamPtr& sceneParam) const {
    const auto* param = dynamic_cast<const SceneParam*>(sceneParam.get());
    if (!param) return "";
    auto count = [&](std::size_t side) {
        return side < param->undoRedoStacks.size() && param->undoRedoStacks[side]
                   ? std::to_string(param->undoRedoStacks[side]->undoCount())
                   : std::string("-");
    };
    return "canvas: " + (param->cardCanvas ? param->cardCanvas->fileName : std::string()) + "\nhistories: " + count(0) +
           " / " + count(1) + "\nnew design: " + (param->isNewDesign ? "yes" : "no") +
           "\nprofile slot: " + std::to_string(param->useProfileIndex);
}
