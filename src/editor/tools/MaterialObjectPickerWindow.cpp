#include "editor/tools/MaterialObjectPickerWindow.h"

#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

void MaterialObjectPickerWindow::BuildTemplate(Engine::Node& root) {
    ScreenTemplates::Frame(root, false);
    root.AddComponent<MaterialObjectPickerWindow>();
}

void MaterialObjectPickerWindow::CloseWindow() { WindowScene::CloseWindow<MaterialObjectPickerWindow>(); }
