#include "social/NameCardDescriptionInfoScene.h"

#include "ui/QuorSceneManager.h"

void NameCardDescriptionInfoScene::Open() { sceneManager().ChangeScene<NameCardDescriptionInfoScene>(); }
