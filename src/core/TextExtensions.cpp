#include "core/TextExtensions.h"

#include <charconv>
#include <cmath>
#include <map>
#include <string>

#include "engine/tween/SceneTweens.h"
#include "engine/tween/TweenManager.h"

namespace {

// The colour each animated object had when first animated, by instance id; never updated.
std::map<Engine::InstanceId, Engine::Color>& RememberedColors() {
    static std::map<Engine::InstanceId, Engine::Color> colors;
    return colors;
}

int ParseShownNumber(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

std::shared_ptr<Engine::ValueTween<int>> CountTween(Engine::TextLabel& label, int from, int to, float duration) {
    Engine::Handle<Engine::TextLabel> handle(label);
    auto tween = Engine::Tweens::To<int>([from] { return from; },
                                         [handle](const int& v) {
                                             if (auto* l = handle.get()) l->text(std::to_string(v));
                                         },
                                         to, duration);
    tween->SetTarget(Engine::SceneTweens::TargetOf(label));
    return tween;
}

} // namespace

std::vector<Engine::Vector2> TextExtensions::CharacterPosition(const LaidOutText& thisVal) {
    std::vector<Engine::Vector2> positions;
    const float ppu = thisVal.pixelsPerUnit == 0 ? 1 : thisVal.pixelsPerUnit;
    for (std::size_t i = 0; i < thisVal.characters.size(); ++i) {
        const auto& c = thisVal.characters[i];
        bool endsLine = false;
        for (int start : thisVal.lineStarts) endsLine |= start == static_cast<int>(i) + 1;
        if (c.width != 0 || endsLine) positions.push_back(c.firstVertex / ppu);
    }
    return positions;
}

Engine::Vector2 TextExtensions::GetTopCenterPosition(const LaidOutText& thisVal, int startIndex, int endIndex) {
    auto positions = CharacterPosition(thisVal);
    if (positions.empty() || startIndex < 0 || endIndex < 0 ||
        static_cast<std::size_t>(startIndex) >= positions.size() ||
        static_cast<std::size_t>(endIndex) >= positions.size())
        return {};
    const auto start = positions[static_cast<std::size_t>(startIndex)];
    const auto end = positions[static_cast<std::size_t>(endIndex)];
    return {start.x + std::fabs(start.x - end.x) * 0.5f, start.y};
}

float TextExtensions::GetCharacterWidth(const LaidOutText& thisVal, int startIndex, int endIndex) {
    auto positions = CharacterPosition(thisVal);
    if (positions.empty() || startIndex < 0 || endIndex < 0 ||
        static_cast<std::size_t>(startIndex) >= positions.size() ||
        static_cast<std::size_t>(endIndex) >= positions.size())
        return 0;
    return std::fabs(positions[static_cast<std::size_t>(startIndex)].x -
                     positions[static_cast<std::size_t>(endIndex)].x) +
           thisVal.fontSize;
}

Engine::TweenPtr TextExtensions::SetNumberWithAnimation(Engine::TextLabel& thisVal, int startVal, int endVal,
                                                        float duration) {
    return CountTween(thisVal, startVal, endVal, duration);
}

Engine::TweenPtr TextExtensions::SetNumberWithCountUpAnimation(Engine::TextLabel& val, int to, std::optional<int> from,
                                                               float duration, std::optional<Engine::Color> color,
                                                               std::optional<Engine::Color> colorOnEnd,
                                                               float autoRevertColorAfterSec, float colorFadeInTime,
                                                               float colorFadeOutTime, Engine::Ease ease) {
    auto& remembered = RememberedColors();
    const Engine::Color original = remembered.try_emplace(val.instanceId(), val.color()).first->second;
    Engine::TweenManager::Instance().Kill(&val, false);

    const int start = from ? *from : ParseShownNumber(val.text());
    if (start == to && (!colorOnEnd || *colorOnEnd == val.color())) return nullptr;

    auto sequence = Engine::Tweens::MakeSequence();
    sequence->SetTarget(Engine::SceneTweens::TargetOf(val));
    auto count = CountTween(val, start, to, duration);
    count->SetEase(ease);
    sequence->Append(count);
    if (color) {
        if (start != to) sequence->Join(Engine::SceneTweens::ColorTo(val, *color, colorFadeInTime));
        if (colorOnEnd) sequence->Append(Engine::SceneTweens::ColorTo(val, *colorOnEnd, colorFadeInTime));
        if (autoRevertColorAfterSec > 0) {
            sequence->AppendInterval(autoRevertColorAfterSec);
            sequence->Append(Engine::SceneTweens::ColorTo(val, original, colorFadeOutTime));
        }
    }
    return sequence;
}

Engine::TweenPtr TextExtensions::SetNumberWithCountUpAnimation(Engine::TextLabel& val, int to) {
    return SetNumberWithCountUpAnimation(val, to, std::nullopt, 0.5f, Engine::Color::white(), std::nullopt, 0, 0.25f,
                                         0.25f, Engine::Ease::Linear);
}

Engine::TweenPtr TextExtensions::SetNumberWithCountUpAnimationAndRevertColor(Engine::TextLabel& val, int to) {
    return SetNumberWithCountUpAnimation(val, to, std::nullopt, 0.5f, Engine::Color::white(), std::nullopt, 2.0f, 0.25f,
                                         2.0f, Engine::Ease::Linear);
}

void TextExtensions::ForceNumberWithCountUpAnimationEnd(Engine::TextLabel& val, bool resetColor) {
    Engine::TweenManager::Instance().Complete(&val);
    if (!resetColor) return;
    auto& remembered = RememberedColors();
    if (auto it = remembered.find(val.instanceId()); it != remembered.end()) val.color(it->second);
}
