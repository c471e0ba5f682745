#pragma once
// LayerChangeMenuWindow: the stacking-order window of the focused object, beside the editor's
// right menu. For now an empty window, so that the editor can open and force-close it.

#include "ui/WindowScene.h"

#include <string_view>

namespace Quor {
class ObjectBase;
}

class LayerChangeMenuWindow : public WindowScene {
public:
    static constexpr std::string_view ClassName = "LayerChangeMenuWindow";
    static void BuildTemplate(Engine::Node& root);

    static void Open(Quor::ObjectBase* target, Engine::RectTransform* rightMenu);
    // Closes the window at once when it is open.
    static void ForceClose();
};
