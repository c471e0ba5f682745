#pragma once
// The framed tip-image layout the online-exchange caution and invitation popups share.

#include "ui/PopupScene.h"

#include <string>

class CommonPopup;
class TutorialImageElement;

namespace Quor::Exchange {

// A panel with a tip image over the popup's frame; the image element is returned.
TutorialImageElement& BuildTipImagePanel(Engine::Node& root, PopupScene& popup, bool withCancel, float height);
// Title, closeability and image of a tip popup.
void ShowTip(PopupScene& popup, TutorialImageElement* image, const std::string& title, const std::string& imageName);

} // namespace Quor::Exchange
