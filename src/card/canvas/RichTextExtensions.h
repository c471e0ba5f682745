#pragma once
// RichTextExtensions: alignment changes on a distance-field text that set one part of the stored
// alignment (horizontal flag in the low 8 bits, vertical in bits 8 to 15) and keep the other.
// RichTextUiExtension: measuring a text at its current size and resizing its box so that the
// edge the text is aligned to stays put.

#include "engine/scene/RectTransform.h"
#include "engine/scene/Text.h"

namespace Quor {

struct RichTextExtensions {
    RichTextExtensions() = delete;

    struct HorizontalAlignmentOptions {
        static constexpr int Left = 1, Center = 2, Right = 4, Justified = 8, Flush = 16, Geometry = 32;
    };
    struct VerticalAlignmentOptions {
        static constexpr int Top = 256, Middle = 512, Bottom = 1024, Baseline = 2048, Geometry = 4096, Capline = 8192;
    };

    static void HTextArrangeLeft(Engine::TextLabel& text) { SetHorizontal(text, HorizontalAlignmentOptions::Left); }
    static void HTextArrangeRight(Engine::TextLabel& text) { SetHorizontal(text, HorizontalAlignmentOptions::Right); }
    static void HTextArrangeCenter(Engine::TextLabel& text) { SetHorizontal(text, HorizontalAlignmentOptions::Center); }
    static void VTextArrangeTop(Engine::TextLabel& text) { SetVertical(text, VerticalAlignmentOptions::Top); }
    static void VTextArrangeButtom(Engine::TextLabel& text) { SetVertical(text, VerticalAlignmentOptions::Bottom); }
    static void VTextArrangeCenter(Engine::TextLabel& text) { SetVertical(text, VerticalAlignmentOptions::Middle); }

    // The horizontal flag is Left or Right, whatever the vertical one.
    static bool IsLeftAligned(int alignment) { return (alignment & 0xFF) == HorizontalAlignmentOptions::Left; }
    static bool IsRightAligned(int alignment) { return (alignment & 0xFF) == HorizontalAlignmentOptions::Right; }

private:
    static void SetHorizontal(Engine::TextLabel& text, int flag) {
        text.alignmentOptions((text.alignmentOptions() & 0xFF00) | flag);
    }
    static void SetVertical(Engine::TextLabel& text, int flag) {
        text.alignmentOptions((text.alignmentOptions() & 0xFF) | flag);
    }
};

struct RichTextUiExtension {
    RichTextUiExtension() = delete;

    // The natural size of the text at its current font size (auto-size off while measuring).
    static Engine::Vector2 CalculateTextSize(Engine::TextLabel& text, bool forceRebuild);
    static void ResizeTextBox(const Engine::TextLabel& text, Engine::RectTransform& rect, Engine::Vector2 size);
};

} // namespace Quor
