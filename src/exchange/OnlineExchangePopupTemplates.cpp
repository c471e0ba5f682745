/*
 * Builds and fills the panel for popups that show a single tip image. BuildTipImagePanel stores
 * the panel in the popup and returns the image element; ShowTip later needs both, one for the
 * title and one for the picture.
 */
#include "exchange/OnlineExchangePopupTemplates.h"

#include "app/TutorialImagePopup.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonPopup.h"
#include "ui/ScreenTemplates.h"

namespace Quor::Exchange {

TutorialImageElement& BuildTipImagePanel(Engine::Node& root, PopupScene& popup, bool withCancel, float height) {
    Engine::Node& body = ScreenTemplates::Frame(root, false);
    auto& panel = ScreenTemplates::Panel(body, 1300, height, true, withCancel);
    popup._popupPanel.Reset(&panel);
    Engine::UiBuilder page = Engine::UiBuilder(panel.node()).Child("Tip");
    // The image area hangs from the panel's top edge, starting 120 down and 560 high, so it ends
    // at 680; a smaller height would let it run past the panel.
    page.Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1}).Pos(0, -120).Size(1000, 560);
    auto& element = page.Add<TutorialImageElement>();
    Engine::UiBuilder image = page.Child("Image");
    image.Stretch();
    element._image.Reset(&image.Add<Engine::Image>());
    return element;
}

// Either part may be absent: without a panel the title is skipped, and without an image element
// the picture is.
void ShowTip(PopupScene& popup, TutorialImageElement* image, const std::string& title, const std::string& imageName) {
    if (auto* panel = popup.popupPanel()) panel->labelText(title);
    if (image) image->Setup(imageName);
}

} // namespace Quor::Exchange
