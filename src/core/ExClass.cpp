#include "core/ExClass.h"

#include <cmath>
#include <cstdio>
#include <mutex>
#include <random>

#include <unicode/uchar.h>

#include "core/TransformExtensions.h"
#include "engine/io/ShiftJis.h"
#include "engine/tween/SceneTweens.h"

namespace {

std::mutex gRandomMutex;
std::mt19937& SharedGenerator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

int Utf16Length(std::string_view text) {
    int units = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        auto cp = Engine::Io::ShiftJis::Decode(text, pos);
        units += Engine::Io::ShiftJis::Utf16Length(cp.value);
        pos += cp.length;
    }
    return units;
}

int Channel(float component) {
    float scaled = std::nearbyint(component * 255.0f);
    return static_cast<int>(std::clamp(scaled, 0.0f, 255.0f));
}

} // namespace

char32_t ExClass::FilterCharacter(const InputState& field, char32_t typed, int maxCharacter, bool isAllowEmoji) {
    if (!isAllowEmoji) {
        // Outside the BMP the field sees two surrogate halves, which are refused.
        if (typed >= 0x10000) return 0;
        switch (u_charType(static_cast<UChar32>(typed))) {
        case U_UPPERCASE_LETTER:
        case U_LOWERCASE_LETTER:
        case U_TITLECASE_LETTER:
        case U_MODIFIER_LETTER:
        case U_OTHER_LETTER:
        case U_DECIMAL_DIGIT_NUMBER:
        case U_CONNECTOR_PUNCTUATION:
        case U_DASH_PUNCTUATION:
        case U_START_PUNCTUATION:
        case U_END_PUNCTUATION:
        case U_INITIAL_PUNCTUATION:
        case U_FINAL_PUNCTUATION:
        case U_OTHER_PUNCTUATION:
        case U_MATH_SYMBOL:
        case U_CURRENCY_SYMBOL: break;
        default: return 0;
        }
    }
    if (field.selectionAnchor != field.caretPosition) return typed;
    if (maxCharacter <= 0 || Utf16Length(field.text) < maxCharacter) return typed;
    return 0;
}

std::string ExClass::FadeText(std::string_view text, std::optional<Engine::Color> color,
                              std::optional<int> activeAtLenght, int fadeLength) {
    // Characters, not bytes: split the text into whole code points first.
    std::vector<std::string_view> characters;
    for (std::size_t pos = 0; pos < text.size();) {
        auto cp = Engine::Io::ShiftJis::Decode(text, pos);
        characters.push_back(text.substr(pos, cp.length));
        pos += cp.length;
    }
    const int length = static_cast<int>(characters.size());
    const Engine::Color c = color.value_or(Engine::Color::white());
    const int active = activeAtLenght.value_or(length * 4 / 5);
    if (active > length) return std::string(text);
    const int step = fadeLength == 0 ? 0 : 200 / fadeLength;
    const std::string rgb = ToHtmlStringRGB(c).substr(1);
    std::string out;
    int remaining = fadeLength;
    for (int i = 0; i < length; ++i) {
        if (remaining <= 0) break;
        if (i < active) {
            out += characters[static_cast<std::size_t>(i)];
            continue;
        }
        char alpha[16];
        std::snprintf(alpha, sizeof alpha, "%02X", static_cast<unsigned>(remaining * step) & 0xFFFFFFFFu);
        out += "<color=#" + rgb + alpha + ">" + std::string(characters[static_cast<std::size_t>(i)]) + "</color>";
        --remaining;
    }
    return out;
}

std::string ExClass::RandomString(int val) {
    static constexpr std::string_view chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, chars.size() - 1);
    std::string out;
    for (int i = 0; i < val; ++i) out += chars[pick(generator)];
    return out;
}

int ExClass::Random(int val, int start) {
    if (val <= start) return start;
    std::lock_guard lock(gRandomMutex);
    return std::uniform_int_distribution<int>(start, val - 1)(SharedGenerator());
}

float ExClass::Random(float val, float start) {
    if (!(val > start)) return start;
    std::lock_guard lock(gRandomMutex);
    // Closed interval: draw over [0, 1] and scale.
    double t = static_cast<double>(SharedGenerator()()) / static_cast<double>(std::mt19937::max());
    return static_cast<float>(start + (static_cast<double>(val) - start) * t);
}

void ExClass::SeedRandom(std::uint32_t seed) {
    std::lock_guard lock(gRandomMutex);
    SharedGenerator().seed(seed);
}

bool ExClass::IsPercentPass(int val, int max) { return val >= Random(max, 0); }

int ExClass::CentimeterToPixel(double Centimeter) {
    return static_cast<int>(std::nearbyint(static_cast<float>(Centimeter * 350.0 / 2.54)));
}

int ExClass::CentimeterToPixel(float Centimeter) {
    return static_cast<int>(std::nearbyint(Centimeter * 350.0f / 2.54f));
}

std::string ExClass::ToHtmlStringRGB(const Engine::Color& val) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", Channel(val.r), Channel(val.g), Channel(val.b));
    return buffer;
}

void ExClass::SetLeft(Engine::RectTransform& rt, float left) { rt.offsetMin({left, rt.offsetMin().y}); }
void ExClass::SetBottom(Engine::RectTransform& rt, float bottom) { rt.offsetMin({rt.offsetMin().x, bottom}); }
void ExClass::SetRight(Engine::RectTransform& rt, float right) { rt.offsetMax({-right, rt.offsetMax().y}); }
void ExClass::SetTop(Engine::RectTransform& rt, float top) { rt.offsetMax({rt.offsetMax().x, -top}); }

void ExClass::LocalReset(Engine::RectTransform& val) { Quor::TransformExtensions::SetDefault(val); }

void ExClass::SetColor(Engine::Graphic& g, Engine::Color c, float tweenTime, std::function<void()> onComplete) {
    if (tweenTime > 0) {
        auto tween = Engine::SceneTweens::ColorTo(g, c, tweenTime);
        if (onComplete) tween->OnComplete(std::move(onComplete));
        return;
    }
    g.color(c);
    if (onComplete) onComplete();
}
