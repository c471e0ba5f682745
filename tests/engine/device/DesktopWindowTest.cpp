// The desktop window on SDL's dummy video driver (set for every test program): synthetic SDL
// events go in, what the app's platform layer reports comes out.
#include "engine/device/DesktopWindow.h"
#include "engine/device/ApplicationEvents.h"
#include "engine/device/Clipboard.h"
#include "engine/scene/Input.h"
#include "engine/scene/InputField.h"
#include "engine/scene/UiBuilder.h"
#include "engine/testing/Harness.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

using namespace Engine;
using Engine::Device::ApplicationEvents;
using Engine::Device::DesktopWindow;

namespace {

constexpr int kW = 800, kH = 450;

// Joins a real SDL window to the app harness: helpers queue synthetic events, Pump carries them
// into a frame, and the tests then read Input, fields or application events.
class DesktopWindowTest : public ::testing::Test {
protected:
    // SDL keeps the modifier state globally, so a Ctrl held by one test would otherwise reach the
    // next.
    DesktopWindowTest() { SDL_SetModState(KMOD_NONE); }
    ~DesktopWindowTest() override {
        SDL_SetModState(KMOD_NONE);
        ApplicationEvents::ResetForTests();
    }

    // The events reach the window, then the app's next frame sees them.
    void Pump() {
        window.PumpEvents();
        h.RunFrames(1);
    }
    // SDL copies the event into its queue, so a local may be passed. A failed ASSERT returns from
    // this helper alone; the calling test runs on.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the member filled in must be the one that belongs to the type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        Push(e);
    }
    // Touch positions are fractions of the window from 0 to 1, counted from the top left, whereas
    // Mouse takes pixels.
    static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    // The event's own modifier field stays 0; tests hold Ctrl through SDL_SetModState instead.
    static void Key(SDL_Keycode key, bool down = true, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        Push(e);
    }
    static void Tap(SDL_Keycode key) {
        Key(key);
        Key(key, false);
    }
    static void Wheel(float y) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        // The whole-number field loses any fraction: a step of 0.5 would give y 0 and preciseY
        // 0.5.
        e.wheel.y = static_cast<Sint32>(y);
        e.wheel.preciseY = y;
        Push(e);
    }
    static void Simple(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        Push(e);
    }
    static void WindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        Push(e);
    }
    // Finds a touch by the app's finger id, not SDL's, and gives null when that finger is absent.
    // Tests look it up afresh after each frame rather than keep the pointer.
    static const Touch* Finger(int id) {
        for (const Touch& t : Input::touches())
            if (t.fingerId == id) return &t;
        return nullptr;
    }

    // Declared before the window, so it is built first and destroyed last. Both have the same
    // size, which lets window pixels map one to one to screen positions.
    Testing::Harness h{{.screen = {.width = kW, .height = kH}}};
    DesktopWindow window{{.width = kW, .height = kH, .vsync = false}};
};

// Both ways a frame reaches the screen: the window's own surface (the dummy driver has one) and
// the renderer's streaming texture that drivers without one take.
TEST(DesktopWindowFrames, TheDrawableIsTheAppsScreenAndFramesShowOnlyWhatWasUploaded) {
    for (const bool windowSurface : {true, false}) {
        SCOPED_TRACE(windowSurface ? "window surface" : "streaming texture");
        DesktopWindow window({.width = kW, .height = kH, .vsync = false, .windowSurface = windowSurface});
        EXPECT_EQ(window.usesWindowSurface(), windowSurface);
        EXPECT_EQ(window.pixelWidth(), kW);
        EXPECT_EQ(window.pixelHeight(), kH);
        EXPECT_EQ(window.videoDriver(), "dummy");

        // cairo's layout: premultiplied ARGB in native-endian words.
        std::vector<std::uint32_t> frame(static_cast<std::size_t>(kW) * kH, 0xFFFF0000u);
        window.Present(reinterpret_cast<const std::uint8_t*>(frame.data()), kW * 4, {0, 0, kW, kH});
        std::fill(frame.begin(), frame.end(), 0xFF0000FFu);
        // The whole buffer is blue now, but the rectangle covers just x 10 to 39 and y 20 to 59.
        // Pixel (39, 59) is its last one and (40, 59) lies just outside, still red from the first
        // frame.
        window.Present(reinterpret_cast<const std::uint8_t*>(frame.data()), kW * 4, {10, 20, 30, 40});
        const auto shown = window.ReadPixels();
        auto pixel = [&](int x, int y) {
            // ReadPixels gives tightly packed R, G, B, A bytes from the top row down, unlike the
            // ARGB words that went in: 0xFF0000FF comes back as 0, 0, 255, 255.
            const std::uint8_t* p = &shown[(static_cast<std::size_t>(y) * kW + x) * 4];
            return std::array<int, 4>{p[0], p[1], p[2], p[3]};
        };
        EXPECT_EQ(pixel(15, 25), (std::array<int, 4>{0, 0, 255, 255})) << "inside the uploaded rectangle";
        EXPECT_EQ(pixel(39, 59), (std::array<int, 4>{0, 0, 255, 255}));
        EXPECT_EQ(pixel(40, 59), (std::array<int, 4>{255, 0, 0, 255})) << "outside it the frame before";
        EXPECT_EQ(pixel(5, 5), (std::array<int, 4>{255, 0, 0, 255}));

        // A rectangle reaching past the window is cut to it.
        window.Present(reinterpret_cast<const std::uint8_t*>(frame.data()), kW * 4, {kW - 10, kH - 10, 50, 50});
        // Offset 2 is the blue byte of the bottom right pixel, which was red until this upload.
        EXPECT_EQ(window.ReadPixels()[(static_cast<std::size_t>(kH - 1) * kW + kW - 1) * 4 + 2], 255);

        // Several rectangles at once; between them the frame before stays.
        std::fill(frame.begin(), frame.end(), 0xFF00FF00u);
        const Render::PixelRect two[] = {{100, 100, 10, 10}, {300, 200, 10, 10}};
        window.Present(reinterpret_cast<const std::uint8_t*>(frame.data()), kW * 4, two);
        const auto again = window.ReadPixels();
        // Offset 1 is the green byte, which is 0 in both the red and the blue left by earlier
        // frames.
        const auto green = [&](int x, int y) { return again[(static_cast<std::size_t>(y) * kW + x) * 4 + 1] == 255; };
        EXPECT_TRUE(green(105, 105));
        EXPECT_TRUE(green(305, 205));
        EXPECT_FALSE(green(200, 150));

        // Frames drawn straight into the surface's own pixels (cairo's words), then shown.
        std::uint8_t* pixels = window.framePixels();
        ASSERT_EQ(pixels != nullptr, windowSurface) << "the dummy driver's surface takes cairo's pixels";
        if (pixels) {
            // The row offset is added in bytes before the cast, because the stride is a byte count
            // and may exceed kW * 4.
            const auto row =
                reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::size_t>(50) * window.frameStride());
            // Alpha FF, red 12, green 34, blue 56: three different colour bytes show a swapped
            // channel order.
            row[60] = 0xFF123456u;
            const Render::PixelRect drawn{60, 50, 1, 1};
            window.ShowDrawn({&drawn, 1});
            const auto shownNow = window.ReadPixels();
            const std::uint8_t* p = &shownNow[(static_cast<std::size_t>(50) * kW + 60) * 4];
            EXPECT_EQ((std::array<int, 3>{p[0], p[1], p[2]}), (std::array<int, 3>{0x12, 0x34, 0x56}));
        }

        // A new size is the new drawable, and the next frame must go in whole.
        SDL_SetWindowSize(window.native(), 640, 360);
        // True reports the new size; the second call below finds nothing new and returns false.
        EXPECT_TRUE(window.PumpEvents());
        EXPECT_EQ(window.pixelWidth(), 640);
        EXPECT_EQ(window.pixelHeight(), 360);
        EXPECT_EQ(window.ReadPixels().size(), static_cast<std::size_t>(640) * 360 * 4);
        // The pixel pointer and stride are asked for again, since the ones taken before belong to
        // the old size.
        EXPECT_EQ(window.framePixels() != nullptr, windowSurface);
        if (window.framePixels()) {
            EXPECT_GE(window.frameStride(), 640 * 4);
        }
        EXPECT_FALSE(window.PumpEvents());
    }
}

TEST_F(DesktopWindowTest, MouseIsFingerZeroAndTouchesTakeTheNextFreeFingers) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
    Pump();
    ASSERT_NE(Finger(0), nullptr);
    EXPECT_EQ(Finger(0)->position, (Vector2{100, kH - 50})) << "window y runs down, screen y up";
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    // SDL's id 42 becomes finger 1, as the mouse still holds 0. A quarter down from the top is
    // three quarters up, so y is 450 * 0.75 = 337.5.
    Finger(SDL_FINGERDOWN, 42, 0.5f, 0.25f);
    Mouse(SDL_MOUSEMOTION, 120, 60);
    Pump();
    ASSERT_NE(Finger(1), nullptr);
    EXPECT_EQ(Finger(1)->position, (Vector2{kW * 0.5f, kH * 0.75f}));
    EXPECT_EQ(Finger(0)->position, (Vector2{120, kH - 60}));

    Mouse(SDL_MOUSEBUTTONUP, 120, 60);
    // Two frames run after the release before the finger must be gone from the list.
    Pump();
    Pump();
    EXPECT_EQ(Finger(0), nullptr);
    // The mouse's old id 0 is free and goes to the new touch, while the first touch keeps 1, so
    // two are down.
    Finger(SDL_FINGERDOWN, 43, 0.1f, 0.1f);
    Pump();
    ASSERT_NE(Finger(0), nullptr) << "a freed finger id is taken again";
    EXPECT_EQ(Input::touchCount(), 2);

    // Focus lost: no finger may stay pressed.
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Pump();
    Pump();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(DesktopWindowTest, CtrlWheelPinchesAroundThePointerAndTheWheelAloneScrolls) {
    Wheel(2);
    Pump();
    EXPECT_EQ(Input::mouseScrollDelta().y, 2);
    EXPECT_EQ(Input::touchCount(), 0);

    // The -1 for a missing finger cannot be mistaken for a distance.
    auto span = [] {
        const Touch* a = Finger(0);
        const Touch* b = Finger(1);
        return a && b ? std::abs(b->position.x - a->position.x) : -1.0f;
    };
    SDL_SetModState(KMOD_LCTRL);
    Wheel(1);
    // This frame only lands the two fingers, 200 apart; the wheel step shows as movement one frame
    // later, so the app sees a pinch begin before it moves.
    Pump();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_FLOAT_EQ(span(), 200) << "both fingers land first";
    // One step multiplies the distance by 1.1: 200 becomes 220.
    Pump();
    EXPECT_NEAR(span(), 220, 0.01) << "then move apart";
    // Two steps back divide by 1.1 twice, 220 / 1.21, about 181.8. The pinch goes on from its
    // present span while Ctrl stays down.
    Wheel(-2);
    Pump();
    EXPECT_NEAR(span(), 220 / 1.21, 0.01);
    EXPECT_EQ(Input::mouseScrollDelta().y, 0) << "a pinch is no scroll";

    SDL_SetModState(KMOD_NONE);
    Pump();
    Pump();
    EXPECT_EQ(Input::touchCount(), 0) << "releasing Ctrl ends the pinch";
}

TEST_F(DesktopWindowTest, BackKeyOutsideAFieldEditingKeysAndClipboardInsideOne) {
    Tap(SDLK_ESCAPE);
    Pump();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Tap(SDLK_BACKSPACE);
    Pump();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << "Backspace is the back key too";
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Backspace));
    EXPECT_FALSE(SDL_IsTextInputActive());

    Node& canvas = h.CreateCanvas("Canvas");
    UiBuilder b = UiBuilder(canvas).Child("Field");
    b.Size(400, 80);
    auto& field = b.Add<InputField>();
    auto& label = b.Child("Text").Add<Text>();
    // Connects the label that shows the field's contents, so the checks below can tell the shown
    // text from the stored text.
    field.textComponent(Handle<TextLabel>(&label));
    h.RunFrames(1);
    field.ActivateInputField();
    // The window starts SDL's text input while pumping, after the field has become active.
    Pump();
    EXPECT_TRUE(SDL_IsTextInputActive()) << "text input runs while a field is edited";

    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    // SDL's text buffer holds 32 bytes; this string takes 7 in UTF-8 and the terminator.
    std::strcpy(typed.text.text, "名刺x");
    Push(typed);
    Pump();
    EXPECT_EQ(field.text(), "名刺x");
    Tap(SDLK_BACKSPACE);
    Pump();
    EXPECT_EQ(field.text(), "名刺");
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)) << "inside a field Backspace edits";

    SDL_Event editing{};
    editing.type = SDL_TEXTEDITING;
    std::strcpy(editing.edit.text, "こう");
    editing.edit.start = 2;
    // Text still being composed is shown behind the field's text but not stored in it: the later
    // paste gives 名刺a b, with no trace of こう.
    Push(editing);
    Pump();
    EXPECT_EQ(Input::compositionString(), "こう");
    EXPECT_EQ(label.text(), "名刺こう");
    // An empty composition ends it, and the label falls back to the stored text.
    editing.edit.text[0] = '\0';
    Push(editing);
    Pump();
    EXPECT_EQ(label.text(), "名刺");

    // The pair \r\n turns into one space, not two.
    Engine::Device::Clipboard::Current()->SetText("a\r\nb");
    SDL_SetModState(KMOD_LCTRL);
    Tap(SDLK_v);
    Pump();
    EXPECT_EQ(field.text(), "名刺a b") << "a single-line field gets no line break";
    // Caret 0 and anchor 2 select the first two characters. Positions count characters, not bytes:
    // 名刺 is 6 bytes in UTF-8.
    field.caretPosition(0);
    field.selectionAnchorPosition(2);
    Tap(SDLK_c);
    Pump();
    EXPECT_EQ(Engine::Device::Clipboard::Current()->GetText(), "名刺");
    // Ctrl is let go first, so that Escape arrives as a plain key.
    SDL_SetModState(KMOD_NONE);

    Tap(SDLK_ESCAPE);
    Pump();
    EXPECT_FALSE(field.isFocused()) << "Escape ends the editing";
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)) << "and is no back key then";
    // Text input is checked one frame after the field has lost its focus.
    Pump();
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(DesktopWindowTest, FocusLowMemoryAndCloseReachTheApplicationEvents) {
    // Declared before the subscriptions whose callbacks write to it, so it is destroyed after
    // them.
    std::vector<std::string> seen;
    auto focus = ApplicationEvents::onFocusChanged().Subscribe([&](bool on) { seen.push_back(on ? "focus" : "blur"); });
    auto memory = ApplicationEvents::onLowMemory().Subscribe([&] { seen.push_back("low memory"); });
    auto quit = ApplicationEvents::onQuitRequested().Subscribe([&] { seen.push_back("quit"); });
    window.PumpEvents(); // whatever SDL reported about the new window
    seen.clear();
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // The second loss changes nothing and must add no second "blur".
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Simple(SDL_APP_LOWMEMORY);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Simple(SDL_QUIT);
    window.PumpEvents();
    EXPECT_EQ(seen, (std::vector<std::string>{"blur", "low memory", "focus", "quit"}));
    EXPECT_TRUE(ApplicationEvents::hasFocus());
}

// A sleep between frames ends when an event comes or another thread wakes the window (each
// wait here would last ten minutes otherwise); the event is left for PumpEvents.
TEST_F(DesktopWindowTest, AWaitEndsOnAnEventOrAWakeFromAnotherThread) {
    window.PumpEvents();
    constexpr double kLong = 600;
    // The wake may come before the wait has begun; it must then still end that wait, or the test
    // would hang.
    std::thread waker([this] { window.Wake(); });
    window.WaitForEvent(kLong);
    waker.join();
    // A wake is not a change of size, so the pump returns false.
    EXPECT_FALSE(window.PumpEvents());

    std::vector<std::string> seen;
    auto memory = ApplicationEvents::onLowMemory().Subscribe([&] { seen.push_back("low memory"); });
    Simple(SDL_APP_LOWMEMORY);
    window.WaitForEvent(kLong);
    EXPECT_TRUE(seen.empty()) << "left queued";
    window.PumpEvents();
    EXPECT_EQ(seen, (std::vector<std::string>{"low memory"}));
}

} // namespace
