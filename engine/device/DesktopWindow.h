#pragma once
// Engine::Device::DesktopWindow: the phone's screen and touch panel as an SDL2 window. It owns
// the window, an SDL renderer (vsync when the driver offers it) and one streaming texture of
// the window's pixel size, and turns SDL's events into what the platform gives the app:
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
// frame, which SDL reads as XRGB8888; only the changed rectangle is uploaded. Main thread only;
// one window per process.

#include "engine/scene/Math.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace Engine::Device {

struct DesktopWindowOptions {
    std::string title = "Quor";
    // Window size in pixels; 0 fits the 1920×1080 reference into 90 % of the display's usable area.
    int width = 0;
    int height = 0;
    bool vsync = true;
    bool resizable = true;
};

// Pixels, origin top-left.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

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
    // The SDL window itself (tests resize it; platform extras).
    SDL_Window* native() const { return _window; }

    // Handles every pending event. True when the pixel size changed since the last call (the
    // next frame must be drawn and uploaded whole).
    bool PumpEvents();

    // Uploads `dirty` of a frame of pixelWidth × pixelHeight pixels with `stride` bytes a row
    // and shows the whole texture.
    void Present(const std::uint8_t* pixels, int stride, PixelRect dirty);
    // Shows the last uploaded frame again.
    void Present();
    // The window was uncovered or restored since the last Present: it needs showing again.
    bool exposed() const { return _exposed; }

    // What the window shows, as RGBA8 rows from the top.
    std::vector<std::uint8_t> ReadPixels() const;

private:
    void Handle(const SDL_Event& event);
    void UpdateSize();
    Vector2 FromWindow(float x, float y) const;
    int AllocateFinger();
    void FreeFinger(int finger);
    void ReleaseAllFingers();
    void HandleKey(const SDL_Event& event, bool down);
    void HandleWheel(const SDL_Event& event);
    void UpdatePinch();
    void UpdateTextInput();

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _texture = nullptr;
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
};

} // namespace Engine::Device
