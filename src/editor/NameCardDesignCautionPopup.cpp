#include "editor/NameCardDesignCautionPopup.h"

#include "ui/QuorSceneManager.h"

void NameCardDesignCautionPopup::Open() { sceneManager().OpenPopup<NameCardDesignCautionPopup>(nullptr, false, true); }
