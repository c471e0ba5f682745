#pragma once
// Helpers for plain text components: character positions of a laid-out text and counting
// number animations (the text shows the integer in decimal while it counts).

#include <optional>
#include <vector>

#include "engine/scene/Color.h"
#include "engine/scene/Math.h"
#include "engine/scene/Text.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

struct TextExtensions {
    TextExtensions() = delete;

    // What the component's text layout reports: per laid-out character its width and the
    // position of its first vertex; the indices at which lines start; its pixels per unit.
    struct LaidOutCharacter {
        float width = 0;
        Engine::Vector2 firstVertex;
    };
    struct LaidOutText {
        std::vector<LaidOutCharacter> characters;
        std::vector<int> lineStarts;
        float pixelsPerUnit = 1;
        float fontSize = 0;
    };

    // One position per character that has a width or ends a line.
    static std::vector<Engine::Vector2> CharacterPosition(const LaidOutText& thisVal);
    // The top centre between two kept characters; (0, 0) when an index is outside the list.
    static Engine::Vector2 GetTopCenterPosition(const LaidOutText& thisVal, int startIndex, int endIndex);
    // The distance between two kept characters plus the font size; 0 when an index is outside.
    static float GetCharacterWidth(const LaidOutText& thisVal, int startIndex, int endIndex);

    // Counts from startVal to endVal with the tweening library's default easing.
    static Engine::TweenPtr SetNumberWithAnimation(Engine::TextLabel& thisVal, int startVal, int endVal,
                                                   float duration = 0.2f);
    // Counts from `from` (else the number the text shows, 0 when none) to `to`, tinting the text
    // while it counts; null when there is nothing to do.
    static Engine::TweenPtr SetNumberWithCountUpAnimation(Engine::TextLabel& val, int to, std::optional<int> from,
                                                          float duration = 0.5f,
                                                          std::optional<Engine::Color> color = std::nullopt,
                                                          std::optional<Engine::Color> colorOnEnd = std::nullopt,
                                                          float autoRevertColorAfterSec = 0,
                                                          float colorFadeInTime = 0.25f, float colorFadeOutTime = 0.25f,
                                                          Engine::Ease ease = Engine::Ease::Linear);
    static Engine::TweenPtr SetNumberWithCountUpAnimation(Engine::TextLabel& val, int to);
    static Engine::TweenPtr SetNumberWithCountUpAnimationAndRevertColor(Engine::TextLabel& val, int to);
    // Completes the object's tweens at once (the final number shows) and, when asked, puts back the
    // colour it had before its first count.
    static void ForceNumberWithCountUpAnimationEnd(Engine::TextLabel& val, bool resetColor = true);
};
