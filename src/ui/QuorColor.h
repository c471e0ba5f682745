#pragma once
// QuorColor: the colour palette, read from the built-in asset "Define/QuorColor". A missing or
// partial asset falls back to the built-in colours, so greyed buttons and the popup dimmer never
// turn invisible.

#include "engine/scene/Color.h"

#include <memory>
#include <string>

namespace Quor {

class QuorColor {
public:
    static constexpr const char* RESOURCE_PATH = "Define/QuorColor";

    struct Common {
        Engine::Color pink{0.93f, 0.36f, 0.58f, 1};
        Engine::Color blue{0.25f, 0.55f, 0.92f, 1};
        Engine::Color uninteractive{0.55f, 0.55f, 0.55f, 1};
        Engine::Color gray{0.6f, 0.6f, 0.6f, 1};
        Engine::Color whitishGrey{0.9f, 0.9f, 0.9f, 1};
        Engine::Color likeIconGray{0.7f, 0.7f, 0.7f, 1};
        Engine::Color likeIconPink{0.96f, 0.4f, 0.6f, 1};
    };
    struct Checkmark {
        Engine::Color OK{0.2f, 0.75f, 0.35f, 1};
        Engine::Color NG{0.9f, 0.2f, 0.2f, 1};
    };
    struct DragDrop {
        Engine::Color dropAble{0.3f, 0.8f, 0.4f, 0.6f};
        Engine::Color unDropAble{0.9f, 0.25f, 0.25f, 0.6f};
    };
    struct Shield {
        Engine::Color alphaBlack{0, 0, 0, 0.6f};
        Engine::Color clear{0, 0, 0, 0.01f};
    };

    static const QuorColor& instance();
    static Common common() { return instance()._common; }
    static Checkmark checkmark() { return instance()._checkmark; }
    static DragDrop dragDrop() { return instance()._dragDrop; }
    static Shield shiled() { return instance()._shield; }

    // Forgets the loaded table; the next use loads the asset again (tests).
    static void Unload();

private:
    static std::unique_ptr<QuorColor>& Slot();

    Common _common;
    Checkmark _checkmark;
    DragDrop _dragDrop;
    Shield _shield;
};

} // namespace Quor
