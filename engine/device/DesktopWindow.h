#pragma once
// Engine::Device::DesktopWindow: the phone's screen and touch panel as an SDL2 window. Frames go
// to the window's own surface where the video driver has one (plain memory that the driver shows
// rectangle by rectangle, with no GPU or GL in between); elsewhere to an SDL renderer (vsync when
// the driver offers it) through one streaming texture of the window's pixel size, shown whole.
// It turns SDL's events into what the platform gives the app:
//   - mouse button 1 → finger 0; SDL touch fingers → fingers 0..n (the lowest free ids);
//     Ctrl + wheel → a two-finger pinch around the pointer; the wheel alone → Input's scroll
//     delta. SDL's multi-gesture events are derived from the same touch fingers, which already
//     reach the app, so they are not fed a second time;
//   - Escape, and Backspace outside a text field → the device back key (Escape). While a field
//     is being edited Escape ends the editing, Backspace, Return, Delete and the arrows edit,
//     Ctrl+C copies the selection (the whole text when nothing is selected) and Ctrl+V pastes;
//   - SDL text input → typed text, IME editing → Input's composition. Text input runs only while
//     a field is being edited, with the IME window placed at the field;
//   - focus, low memory and the close button → ApplicationEvents.
// Frames arrive as cairo ARGB32 pixels (premultiplied, native-endian 32-bit words) of an opaque
// frame, which SDL reads as XRGB8888; only the changed rectangles are copied. Where the window's
// surface holds such words itself, frames can be drawn straight into it and only shown. Main
// thread only; one window per process.

#include "engine/render/PixelRect.h"
#include "engine/scene/Math.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <utility>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
union SDL_Event;

namespace Engine::Device {

struct DesktopWindowOptions {
    std::string title = "Quor";
    // Window size in pixels; 0 fits the 1920×1080 reference into 90 % of the display's usable area.
    int width = 0;
    int height = 0;
    bool vsync = true;
    bool resizable = true;
    // False: always the renderer's streaming texture, even where the driver has a window surface.
    bool windowSurface = true;
};

using Render::PixelRect;

class DesktopWindow {
public:
    // Raises std::runtime_error with SDL's reason when no window can be made (no display).
    explicit DesktopWindow(DesktopWindowOptions options = {});
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // The drawable size in pixels: the app's screen.
    int pixelWidth() const { return _pixelWidth; }
    int pixelHeight() const { return _pixelHeight; }
    float dpi() const { return _dpi; }
    bool vsync() const { return _vsync; }
    std::string videoDriver() const;
    std::string rendererName() const;
    // Frames go to the window's own surface, not through a renderer.
    bool usesWindowSurface() const { return _surface != nullptr; }
    // The SDL window itself (tests resize it; platform extras).
    SDL_Window* native() const { return _window; }

    // Handles every pending event. True when the pixel size changed since the last call (the
    // next frame must be drawn and uploaded whole).
    bool PumpEvents();
    // Sleeps until an event comes (left queued for PumpEvents), Wake is called or `seconds` pass;
    // returns at once when an event is queued. Drivers of a desktop block in SDL until then;
    // those without input of their own (offscreen, dummy) look for events every few milliseconds.
    void WaitForEvent(double seconds);
    // Any thread: ends the current or next WaitForEvent at once.
    void Wake();

    // Copies `dirty` of a frame of pixelWidth × pixelHeight pixels with `stride` bytes a row
    // and shows it (the window surface: those rectangles; the texture: the whole texture).
    void Present(const std::uint8_t* pixels, int stride, std::span<const PixelRect> dirty);
    void Present(const std::uint8_t* pixels, int stride, PixelRect dirty) { Present(pixels, stride, {&dirty, 1}); }
    // The window surface's own pixels when frames can be drawn straight into them (cairo's
    // 32-bit words, the top byte unused), else null; framePixels() × pixelHeight rows of
    // frameStride bytes. A new size (PumpEvents true) replaces them.
    std::uint8_t* framePixels() const;
    int frameStride() const;
    // Shows rectangles of framePixels() that were drawn in place.
    void ShowDrawn(std::span<const PixelRect> drawn);
    // Shows the last uploaded frame again.
    void Present();
    // The window was uncovered or restored since the last Present: it needs showing again.
    bool exposed() const { return _exposed; }

    // What the window shows, as RGBA8 rows from the top.
    std::vector<std::uint8_t> ReadPixels() const;

private:
    void Handle(const SDL_Event& event);
    void UpdateSize();
    void MakeRenderer(bool vsync);
    Vector2 FromWindow(float x, float y) const;
    int AllocateFinger();
    void FreeFinger(int finger);
    void ReleaseAllFingers();
    void HandleKey(const SDL_Event& event, bool down);
    void HandleWheel(const SDL_Event& event);
    void UpdatePinch();
    void UpdateTextInput();
    // The part of r inside the window; false when none is.
    bool ClipToWindow(const PixelRect& r, PixelRect& inside) const;

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _texture = nullptr;
    SDL_Surface* _surface = nullptr; // the window's; SDL owns it
    int _pixelWidth = 0;
    int _pixelHeight = 0;
    float _dpi = 96;
    bool _vsync = false;
    bool _exposed = false;
    bool _resized = false;

    std::vector<bool> _fingersInUse;
    int _mouseFinger = -1;
    std::map<std::pair<std::int64_t, std::int64_t>, int> _touchFingers;
    struct Pinch {
        bool active = false;
        int a = -1, b = -1;
        Vector2 centre;
        float half = 100;
        bool moved = false;
        bool justPressed = false;
        std::uint64_t lastWheelMs = 0;
    } _pinch;
    // SDL key → the engine key sent down for it, so its release matches.
    std::map<int, int> _keysDown;
    bool _textInputOn = false;
    PixelRect _textInputRect;

    // Waking: an SDL event of our own for drivers that wait in SDL, a signal for the others.
    bool _driverWaits = false;
    std::uint32_t _wakeEvent = 0;
    std::atomic<bool> _wakeQueued{false};
    std::mutex _wakeMutex;
    std::condition_variable _wakeSignal;
    bool _woken = false;
};

} // namespace Engine::Device
