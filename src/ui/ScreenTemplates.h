#pragma once
// Building blocks of the built-in screen templates at the 1920×1080 reference: the frame every
// screen has (canvas and display adjuster on the root, content, then the animated holder),
// labels, buttons, the framed popup panel, and the generic page, popup and list layouts.

#include "engine/scene/Color.h"
#include "engine/scene/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/Text.h"

#include <string>

namespace Engine {
class Node;
class Image;
class Slider;
} // namespace Engine
class CommonButton;
class CommonPopup;
namespace Quor {
class ToggleButtonCompo;
}

namespace Quor {

struct ScreenTemplates {
    ScreenTemplates() = delete;

    // Palette of the templates.
    static constexpr Engine::Color PageBackground{0.96f, 0.95f, 0.93f, 1};
    static constexpr Engine::Color HeaderBar{0.16f, 0.19f, 0.32f, 1};
    static constexpr Engine::Color Ink{0.15f, 0.15f, 0.2f, 1};
    static constexpr Engine::Color Positive{0.91f, 0.31f, 0.48f, 1};
    static constexpr Engine::Color Negative{0.55f, 0.57f, 0.62f, 1};
    static constexpr Engine::Color PanelFace{1, 1, 1, 1};
    static constexpr Engine::Color PanelTitle{0.93f, 0.91f, 0.95f, 1};

    // Canvas and display adjuster on root, a stretched "Content" child and under it a stretched
    // "Body" holding the screen's animation player (when animated). Returns the body.
    static Engine::Node& Frame(Engine::Node& root, bool animated = true);
    static Engine::Image& Fill(Engine::Node& node, Engine::Color color);
    static Engine::TextLabel& Label(Engine::Node& parent, std::string name, const std::string& text, float size,
                                    Engine::Color color,
                                    Engine::TextAlignment alignment = Engine::TextAlignment::Center);
    // A button of size w×h centred at (x, y) of its parent, labelled; pressed, its face darkens.
    static CommonButton& Button(Engine::Node& parent, std::string name, const std::string& text, Engine::Color face,
                                float x, float y, float w = 360, float h = 110);
    // A list row's toggle on the row node: off and on marks of markSize centred markX from its
    // left, a plain-text label from labelLeft to labelRight, the toggle and the compo joining them.
    static Quor::ToggleButtonCompo& ToggleRow(Engine::Node& row, float markSize, float labelLeft, float fontSize,
                                              float markX = 50, float labelRight = 20);
    // The framed panel (title bar, body, ok and cancel buttons) of size w×h, centred.
    static CommonPopup& Panel(Engine::Node& parent, float w, float h, bool withOk, bool withCancel);

    // Generic layouts: a page with a background (its content node returned), a framed popup
    // (the panel), and a list page (the vertical list's content node returned).
    static Engine::Node& PageLayout(Engine::Node& root);
    static CommonPopup& FramedPopupLayout(Engine::Node& root, float w = 1100, float h = 640);
    static Engine::Node& ListPageLayout(Engine::Node& root);
    // A bar (slider 0..1, filling from the left) with its percentage text under it.
    static Engine::Slider& ProgressBar(Engine::Node& parent, Engine::Handle<Engine::TextLabel>& percentText);
};

} // namespace Quor
