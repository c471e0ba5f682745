/*
 * Turns dimmer taps and the back key into Close while _closeable is set.
 */
#include "ui/PopupScene.h"

#include "ui/SoundManager.h"

void PopupScene::OnClickShield() {
    if (!_closeable) return;
    SoundManagerEx::Play(Se::se_001);
    Close();
}

void PopupScene::OnPressAndroidBackKey() {
    WindowScene::OnPressAndroidBackKey();
    if (_closeable) Close();
}
