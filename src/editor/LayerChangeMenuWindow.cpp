#include "editor/LayerChangeMenuWindow.h"

#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

void LayerChangeMenuWindow::BuildTemplate(Engine::Node& root) {
    ScreenTemplates::Frame(root, false);
    root.AddComponent<LayerChangeMenuWindow>();
}

void LayerChangeMenuWindow::Open(Quor::ObjectBase*, Engine::RectTransform*) {
    sceneManager().OpenWindow<LayerChangeMenuWindow>();
}

void LayerChangeMenuWindow::ForceClose() { WindowScene::CloseWindow<LayerChangeMenuWindow>(); }
