/*
 * Measures a text without auto-sizing and resizes its box around the aligned edge.
 */
#include "card/canvas/RichTextExtensions.h"

namespace Quor {

Engine::Vector2 RichTextUiExtension::CalculateTextSize(Engine::TextLabel& text, bool forceRebuild) {
    const bool autoSize = text.enableAutoSizing();
    text.enableAutoSizing(false);
    // The rebuild must run while auto-sizing is off, or it could lay the text out at a fitted font
    // size.
    if (forceRebuild) text.ForceMeshUpdate();
    text.enableAutoSizing(autoSize);
    return text.textBounds();
}

void RichTextUiExtension::ResizeTextBox(const Engine::TextLabel& text, Engine::RectTransform& rect,
                                        Engine::Vector2 size) {
    Engine::Vector2 position = rect.anchoredPosition();
    const float oldWidth = rect.rect().width;
    const float p = rect.pivot().x;
    // Only the single-flag alignments count (257 … 8193, 260 … 8196); others keep the pivot.
    const int alignment = text.alignmentOptions();
    const int vertical = alignment & 0xFF00;
    // A power of two has a single bit set, so combined vertical flags fail.
    const bool oneVertical = vertical >= 256 && vertical <= 8192 && (vertical & (vertical - 1)) == 0;
    // Left-aligned, pivot 0.5, width 100 to 160, x 0: 0 - 50 + 80 = 30, so the left edge stays at
    // -50.
    if (oneVertical && RichTextExtensions::IsLeftAligned(alignment))
        position.x = position.x - oldWidth * p + size.x * p;
    else if (oneVertical && RichTextExtensions::IsRightAligned(alignment))
        position.x = position.x + oldWidth * (1 - p) - size.x * (1 - p);
    rect.sizeDelta(size);
    rect.anchoredPosition(position);
}

} // namespace Quor
