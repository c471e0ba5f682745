#include "editor/tools/IdolIconPopup.h"

#include "ui/QuorSceneManager.h"

#include <memory>
#include <utility>

void IdolIconPopup::Open(bool closeable, bool closeBtnView, HistoryType type, std::string panelTitle,
                         std::function<void(int)> onSelected) {
    auto param = std::make_shared<SceneParam>();
    param->closeable = closeable;
    param->closeBtnView = closeBtnView;
    param->historyType = type;
    param->panelTitle = std::move(panelTitle);
    param->onSelected = std::move(onSelected);
    sceneManager().OpenPopup<IdolIconPopup>(param);
}

std::string IdolIconPopup::DescribeParameter(const SceneParamPtr& sceneParam) const {
    const auto* param = dynamic_cast<const SceneParam*>(sceneParam.get());
    return param ? param->panelTitle : "";
}
