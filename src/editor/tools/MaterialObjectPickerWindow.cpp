#include "editor/tools/MaterialObjectPickerWindow.h"

#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

#include <utility>

void MaterialObjectPickerWindow::BuildTemplate(Engine::Node& root) {
    ScreenTemplates::Frame(root, false);
    root.AddComponent<MaterialObjectPickerWindow>();
}

void MaterialObjectPickerWindow::Open(MaterialGroup group, OnDropOnArea onDropOnArea, int idolId,
                                      std::function<void()> onPickerClose,
                                      std::shared_ptr<Quor::EditorTools::MaterialMenuResult> result) {
    auto param = std::make_shared<SceneParam>();
    param->group = group;
    param->onDropOnArea = std::move(onDropOnArea);
    param->idolId = idolId;
    param->onPickerClose = std::move(onPickerClose);
    param->result = std::move(result);
    sceneManager().OpenWindow<MaterialObjectPickerWindow>(param);
}

void MaterialObjectPickerWindow::CloseWindow() { WindowScene::CloseWindow<MaterialObjectPickerWindow>(); }

MaterialObjectPickerWindow* MaterialObjectPickerWindow::Find() {
    return sceneManager().FindWindow<MaterialObjectPickerWindow>();
}

void MaterialObjectPickerWindow::InitWithParameter(const SceneParamPtr& sceneParam) {
    WindowScene::InitWithParameter(sceneParam);
    _param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
}
