/*
 * Opens the design gallery's menu popup without any scene parameter.
 */
#include "editor/DesignGalleryMenuPopup.h"

#include "ui/QuorSceneManager.h"

void DesignGalleryMenuPopup::Open() { sceneManager().OpenPopup<DesignGalleryMenuPopup>(nullptr, false, true); }
