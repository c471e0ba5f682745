#pragma once
// The app's grab-bag of small helpers: text helpers, counting loops, random draws, range tests,
// centimetres to pixels, value duplication, vector/colour shorthands, enumeration walks, and the
// layout, key and colour shortcuts of scene objects.

#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>

#include "core/EnumExtensions.h"
#include "engine/scene/Color.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Input.h"
#include "engine/scene/Math.h"
#include "engine/scene/Node.h"
#include "engine/scene/Object.h"
#include "engine/scene/RectTransform.h"

struct ExClass {
    ExClass() = delete;

    // A value that can be taken apart into two, three or four copies of itself.
    template <class T>
    struct Duplicated {
        T value;
        void Deconstruct(T& a, T& b) const { a = b = value; }
        void Deconstruct(T& a, T& b, T& c) const { a = b = c = value; }
        void Deconstruct(T& a, T& b, T& c, T& d) const { a = b = c = d = value; }
    };

    // --- text ---
    static bool IsNullOrEmpty(const char* text) { return !text || !*text; }
    static bool IsNullOrEmpty(std::string_view text) { return text.empty(); }
    static bool IsNullOrEmpty(const std::optional<std::string>& text) { return !text || text->empty(); }

    // The state of a plain input field when a character is typed.
    struct InputState {
        std::string_view text;
        int caretPosition = 0;
        int selectionAnchor = 0;
    };
    // The character filter of SetMaxCharacter: `typed`, or 0 (dropped by the field) when refused.
    static char32_t FilterCharacter(const InputState& field, char32_t typed, int maxCharacter,
                                    bool isAllowEmoji = false);

    // Lifts the field's own character limit and appends FilterCharacter to its validation; an
    // earlier validator still runs, the appended one decides. `Field` is the engine's InputField.
    template <class Field>
    static void SetMaxCharacter(Field& val, int maxCharacter, bool isAllowEmoji = false) {
        val.characterLimit(0);
        auto previous = val.onValidateInput;
        // A handle: a copy of the callback (a cloned field) must never touch a destroyed field.
        Engine::Handle<Field> field(val);
        val.onValidateInput = [previous, field, maxCharacter, isAllowEmoji](const std::string& text, int position,
                                                                            char32_t typed) -> char32_t {
            if (previous) previous(text, position, typed);
            const Field* f = field.get();
            const InputState state{text, f ? f->caretPosition() : position,
                                   f ? f->selectionAnchorPosition() : position};
            return FilterCharacter(state, typed, maxCharacter, isAllowEmoji);
        };
    }

    // Rich text whose characters fade out towards the end (cut after `fadeLength` faded ones).
    static std::string FadeText(std::string_view text, std::optional<Engine::Color> color = std::nullopt,
                                std::optional<int> activeAtLenght = std::nullopt, int fadeLength = 5);
    // `val` characters drawn from A–Z and 0–9 with a freshly seeded generator.
    static std::string RandomString(int val);
    static void UILog(std::string_view) {}

    // --- numbers ---
    template <class F>
    static void For(int val, F&& action) {
        for (int i = 0; i < val; ++i) action(i);
    }
    template <class F>
    static void For(std::uint32_t val, F&& action) {
        for (std::uint32_t i = 0; i < val; ++i) action(i);
    }
    template <class F>
    static void ReverseFor(int val, F&& action) {
        for (int i = val - 1; i >= 0; --i) action(i);
    }
    template <class F>
    static void ReverseFor(std::uint32_t val, F&& action) {
        for (std::uint32_t i = val; i > 0; --i) action(i - 1);
    }
    // The lazy sequence selector(0), …, selector(val − 1).
    template <class F>
    static auto ForSelect(int val, F selector) {
        return std::views::iota(0, val < 0 ? 0 : val) | std::views::transform(std::move(selector));
    }

    // Uniform in [start, val) from the shared generator; `start` when the range is empty.
    static int Random(int val, int start = 0);
    // Uniform in [start, val], both included; `start` when val < start.
    static float Random(float val, float start = 0.0f);
    // Reseeds the shared generator (tests).
    static void SeedRandom(std::uint32_t seed);
    // True when `val` ≥ a uniform integer drawn from [0, max); so 0 passes once in `max` draws.
    static bool IsPercentPass(int val, int max = 100);

    template <class T>
    static T MaxValue(const T& val, const T& maxValue) {
        return !(val > maxValue) ? val : maxValue;
    }
    template <class T>
    static bool IsBetween(const T& val, const T& from, const T& to) {
        return from < val && val < to;
    }
    template <class T>
    static bool IsInside(const T& val, const T& from, const T& to) {
        return from <= val && val <= to;
    }

    // Pixels at 350 dpi: cm × 350 / 2.54 as a single-precision value, halves to even.
    static int CentimeterToPixel(double Centimeter);
    static int CentimeterToPixel(float Centimeter);

    template <class T>
    static Duplicated<T> Duplicate(const T& self) {
        return Duplicated<T>{self};
    }
    static Engine::Vector3 ToVector3(float val) { return {val, val, val}; }
    static Engine::Vector2 ToVector2(float val) { return {val, val}; }
    // "#RRGGBB", each component × 255 rounded (halves to even) and clamped.
    static std::string ToHtmlStringRGB(const Engine::Color& val);

    // --- enumerations ---
    // Calls `respEnum` with every member of E, in declaration order (E declares EnumMembers<E>).
    template <class E, class F>
    static void EnumForEach(F&& respEnum) {
        Quor::Core::Extensions::EnumExtensions::For<E>(std::forward<F>(respEnum));
    }

    // --- objects ---
    // Calls `assignment` with the object; returns the object so set-ups chain.
    template <class T, class F>
    static T& SetValue(T& object, F&& assignment) {
        assignment(object);
        return object;
    }

    // --- layout: one edge of the offsets, the other coordinate kept ---
    static void SetLeft(Engine::RectTransform& rt, float left);
    static void SetBottom(Engine::RectTransform& rt, float bottom);
    static void SetRight(Engine::RectTransform& rt, float right);
    static void SetTop(Engine::RectTransform& rt, float top);
    // Local position zero, local scale one, local rotation identity.
    static void LocalReset(Engine::RectTransform& val);

    // --- keys: went down this frame, went up this frame, held ---
    static bool IsKeyDown(Engine::KeyCode val) { return Engine::Input::GetKeyDown(val); }
    static bool IsKeyUp(Engine::KeyCode val) { return Engine::Input::GetKeyUp(val); }
    static bool IsKey(Engine::KeyCode val) { return Engine::Input::GetKey(val); }

    // --- colours ---
    // Tweens the colour over `tweenTime` when it is above 0 (onComplete at the end), else sets it
    // and calls onComplete at once.
    static void SetColor(Engine::Graphic& g, Engine::Color c, float tweenTime = 0,
                         std::function<void()> onComplete = nullptr);
    // SetColor, without callback, on every graphic of type T of the object and below it.
    template <class T = Engine::Graphic>
    static void SetAllGraphicColor(Engine::Node& val, Engine::Color c, float tweenTime = 0,
                                   bool includeInactive = false) {
        for (T* graphic : val.GetComponentsInChildren<T>(includeInactive)) SetColor(*graphic, c, tweenTime);
    }
};
