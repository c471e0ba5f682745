#pragma once
// QuorInput: the app's one view of touches. It reads the engine's touch list and pointer buttons
// on each call and derives the finger count of the current gesture (which may only rise within
// 0.5 s of the previous change), the two-finger state, finger positions, wheel state and four
// swipe events. Positions are screen pixels, origin bottom-left; times are unscaled real time.

#include "core/Hook.h"
#include "core/IUpdatable.h"
#include "core/SceneSingleton.h"
#include "engine/scene/Math.h"

#include <functional>
#include <string_view>
#include <vector>

class QuorInput {
public:
    class QuorInputMono : public Quor::Core::SceneSingleton<QuorInputMono>, public Quor::Core::IUpdatable {
    public:
        static constexpr std::string_view FullName = "QuorInput+QuorInputMono";
        void GroupUpdate() override;
        int storedLastTouchId = 0;

    protected:
        void OnEnabled() override;
        void OnDisabled() override;
    };

    class QuorInputSwipe {
    public:
        static constexpr double SwipeTime = 0.25;
        static constexpr float SwipeDistanceRate = 0.2f;

        std::vector<std::function<void()>> onSwipeLeft, onSwipeRight, onSwipeUp, onSwipeDown;
        void SwipeUpdate();

    private:
        bool HasListener() const;
        void CheckSwipe();
        Engine::Vector2 _fingerUp{};
        Engine::Vector2 _fingerDown{};
        double _swipeAvalibleUntilTime = 0;
    };

    static constexpr double TapCountChangeWindow = 0.5;

    static QuorInputMono& inst();
    static QuorInputSwipe& swipeHelper();

    static int touchCount();
    static Engine::Vector2 touches(int index);
    static Engine::Vector2 mousePosition();
    static int currentTapMaxTouchCount();
    static bool isDoubleTap();
    static bool isDoubleTapDown() { return isDoubleTap() && IsTouchDown(); }
    static bool isSingleDown();
    static bool IsAnyMouse();
    static bool IsAnyMouseDown();
    static bool IsAnyMouseUp();
    static bool IsTouchDown() { return IsAnyMouseDown(); }
    static bool IsTouchUp() { return IsAnyMouseUp(); }
    static bool IsScrolling();
    static bool IsStopScroll();
    static Engine::Vector2 lastTapPosition();
    static Engine::Vector2 firstTapPosition();
    static bool canUseTouch() { return true; }
    static bool MultiTouchEnabled();
    static void MultiTouchEnabled(bool enabled);

    static void AddOnSwipeLeftListener(std::function<void()> callback);
    static void AddOnSwipeRightListener(std::function<void()> callback);
    static void AddOnSwipeUpListener(std::function<void()> callback);
    static void AddOnSwipeDownListener(std::function<void()> callback);
    static void RemoveAllSwipeCallback();

    struct Hooks {
        // Whether the UI takes touches at all (the UI's input gate); unset counts as open.
        Quor::Core::Hook<bool()> isInputEnabled{"QuorInput.isInputEnabled"};
    };
    static Hooks& hooks();
    static bool IsInputGateOpen();

    // Unscaled real time since start-up.
    static double Now();

    // Forgets all state (tests).
    static void ResetForTests();

private:
    static void EnsureCreated();

    static inline int _currentTouchCount = 0;
    static inline bool _isCurrentTapTransactionLock = false;
    static inline double _lastTapCountChangeTime = 0;
    static inline bool _isDoubleTap = false;
    static inline bool _isDoubleTapLock = false;
    static inline float scrollY = 0;
};
