#include "ui/PopupScene.h"

#include "ui/ScreenServices.h"

void PopupScene::OnClickShield() {
    if (!_closeable) return;
    Quor::Core::Scene::ScreenServices::playSe("se_001");
    Close();
}

void PopupScene::OnPressAndroidBackKey() {
    WindowScene::OnPressAndroidBackKey();
    if (_closeable) Close();
}
