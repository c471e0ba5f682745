/*
 * Connects an SDL window to the app: events become fingers, keys, text and scrolling for Input,
 * and finished frames go out to the screen. PumpEvents drains SDL's queue through Handle, then
 * brings the synthetic pinch and the text input up to date, and tells the caller whether the size
 * changed. Frames leave by one of two routes chosen in the constructor, the window's own surface
 * or a renderer with one streaming texture, and the drawing and reading methods branch on whether
 * a surface exists. Input positions are in frame pixels with y up, frame rectangles with y down.
 */
#include "engine/device/DesktopWindow.h"

#include "engine/device/ApplicationEvents.h"
#include "engine/device/Clipboard.h"
#include "engine/device/SdlClipboard.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Input.h"
#include "engine/scene/InputField.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/RectTransformUtility.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace Engine::Device {

namespace {

constexpr int kReferenceWidth = 1920;
constexpr int kReferenceHeight = 1080;
// A synthetic pinch ends this long after the last Ctrl + wheel step.
constexpr std::uint64_t kPinchIdleMs = 300;
// In frame pixels from the centre to each finger, so a pinch starts with its fingers 200 apart.
constexpr float kPinchStartHalfSpan = 100;
// Each wheel notch scales the finger distance by this much.
constexpr float kPinchStepFactor = 1.1f;

[[noreturn]] void SdlFailure(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

// Keys that are reported to an edited field as keys. Characters arrive separately as text input
// events, so other keys give nothing here.
std::optional<KeyCode> EditingKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    default: return std::nullopt;
    }
}

bool CtrlHeld() { return (SDL_GetModState() & KMOD_CTRL) != 0; }

// Drivers whose SDL_WaitEventTimeout sleeps in the system until an event or a wake-up comes;
// on the others SDL would look every millisecond.
bool DriverWaits() {
    const char* name = SDL_GetCurrentVideoDriver();
    const std::string driver = name ? name : "";
    return driver == "x11" || driver == "wayland" || driver == "windows" || driver == "cocoa";
}

// Without a driver that waits: how often a sleep looks for SDL's own events.
constexpr auto kEventLookInterval = std::chrono::milliseconds(10);

} // namespace

DesktopWindow::DesktopWindow(DesktopWindowOptions options) {
    // Touch screens reach the app as fingers; SDL's mouse copies of them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) SdlFailure("no display for the window");

    int width = options.width, height = options.height;
    if (width <= 0 || height <= 0) {
        width = kReferenceWidth;
        height = kReferenceHeight;
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
            // Leaves a tenth of the screen free and does not go above the reference size. With
            // 1600x900 usable both ratios are 0.75, which gives a window of 1440x810.
            const double fit = std::min({1.0, 0.9 * usable.w / kReferenceWidth, 0.9 * usable.h / kReferenceHeight});
            width = std::max(1, static_cast<int>(kReferenceWidth * fit));
            height = std::max(1, static_cast<int>(kReferenceHeight * fit));
        }
    }
    // With high DPI allowed, the frame can have more pixels than the window has units; FromWindow
    // converts between the two.
    const Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
    _window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!_window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        SdlFailure("the window could not be made");
    }
    if (options.windowSurface) {
        // The driver's own framebuffer, not SDL's copy of it in a GL texture: with no GPU that GL is
        // a software rasteriser, which costs more per frame than drawing the frame. Drivers without
        // a framebuffer of their own fail here and take the renderer.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        _surface = SDL_GetWindowSurface(_window);
    }
    // Also the fallback when a surface was asked for but SDL could not give one.
    if (!_surface) MakeRenderer(options.vsync);
    float ddpi = 0;
    // An unknown display index is negative and becomes display 0. If the query fails, the preset
    // value stays.
    if (SDL_GetDisplayDPI(std::max(0, SDL_GetWindowDisplayIndex(_window)), &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        _dpi = ddpi;
    SDL_SetWindowMinimumSize(_window, 320, 180);
    SDL_StopTextInput(); // on only while a field is being edited
    _driverWaits = DriverWaits();
    // SDL answers with the largest 32-bit value when no event number is left, which is why uses of
    // this field compare with -1 first.
    _wakeEvent = SDL_RegisterEvents(1);
    UpdateSize();
    // The first size is not a change, so the first PumpEvents does not report it as one.
    _resized = false;
    // Done after the steps that can fail, because the destructor, which takes this clipboard out
    // again, does not run for a constructor that throws.
    Clipboard::Install(std::make_shared<SdlClipboard>());
}

void DesktopWindow::MakeRenderer(bool vsync) {
    const Uint32 flags = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | flags);
    if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (!_renderer) {
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        SdlFailure("the window has no renderer");
    }
    SDL_RendererInfo info{};
    // Records what the renderer really does, which can differ from the request: the software
    // fallback is created without asking for vsync.
    if (SDL_GetRendererInfo(_renderer, &info) == 0) _vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

DesktopWindow::~DesktopWindow() {
    Clipboard::Install(nullptr);
    // The app gets its releases while the window still exists, so no press is left hanging in
    // Input.
    ReleaseAllFingers();
    if (_textInputOn) Input::Compose("");
    // Goes from the inside out: the texture belongs to the renderer and the renderer to the
    // window.
    if (_texture) SDL_DestroyTexture(_texture);
    if (_renderer) SDL_DestroyRenderer(_renderer);
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::string DesktopWindow::videoDriver() const {
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "";
}

std::string DesktopWindow::rendererName() const {
    if (_surface) return "window surface";
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(_renderer, &info) == 0 && info.name ? info.name : "";
}

void DesktopWindow::UpdateSize() {
    if (_surface) {
        // A new size drops the old surface and its pixels: the next frame goes in whole.
        SDL_Surface* surface = SDL_GetWindowSurface(_window);
        if (!surface) SdlFailure("the window's surface could not be made");
        _surface = surface;
        _pixelWidth = surface->w;
        _pixelHeight = surface->h;
        _resized = true;
        return;
    }
    int w = 0, h = 0;
    // An output without area, or a failed query, keeps the previous texture and size.
    if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0 || w <= 0 || h <= 0) return;
    // SDL can send two events for one resize; the second finds the size unchanged and leaves the
    // texture alone.
    if (w == _pixelWidth && h == _pixelHeight && _texture) return;
    if (_texture) SDL_DestroyTexture(_texture);
    // cairo's ARGB32 words with the alpha byte ignored: frames are opaque, and an alpha-less texture
    // is copied, not blended, which the software renderers do at memcpy speed.
    _texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!_texture) SdlFailure("the window's frame texture could not be made");
    SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_NONE);
    _pixelWidth = w;
    _pixelHeight = h;
    _resized = true;
}

// Scales window units to frame pixels and turns y upwards. In an 800x600 window with 1600x1200
// pixels, (100, 50) becomes (200, 1100).
Vector2 DesktopWindow::FromWindow(float x, float y) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(_window, &ww, &wh);
    const float sx = ww > 0 ? static_cast<float>(_pixelWidth) / static_cast<float>(ww) : 1;
    const float sy = wh > 0 ? static_cast<float>(_pixelHeight) / static_cast<float>(wh) : 1;
    return {x * sx, static_cast<float>(_pixelHeight) - y * sy};
}

// Hands out the lowest free number: with 0 and 2 in use the next finger is 1. Mouse, touch and
// pinch share these numbers, so they cannot collide.
int DesktopWindow::AllocateFinger() {
    for (std::size_t i = 0; i < _fingersInUse.size(); ++i)
        if (!_fingersInUse[i]) {
            _fingersInUse[i] = true;
            return static_cast<int>(i);
        }
    _fingersInUse.push_back(true);
    return static_cast<int>(_fingersInUse.size() - 1);
}

// Numbers out of range are ignored, which covers -1 and fingers that ReleaseAllFingers has already
// dropped.
void DesktopWindow::FreeFinger(int finger) {
    if (finger >= 0 && static_cast<std::size_t>(finger) < _fingersInUse.size())
        _fingersInUse[static_cast<std::size_t>(finger)] = false;
}

void DesktopWindow::ReleaseAllFingers() {
    for (std::size_t i = 0; i < _fingersInUse.size(); ++i)
        if (_fingersInUse[i]) Input::FingerUp(static_cast<int>(i));
    _fingersInUse.clear();
    // The records of who held which finger go too, so a late motion or release from the mouse or a
    // touch finds no owner and is ignored.
    _touchFingers.clear();
    _mouseFinger = -1;
    _pinch = {};
}

bool DesktopWindow::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
    // These two follow the queue because they act on what its events left behind: the wheel steps,
    // and the field being edited.
    UpdatePinch();
    UpdateTextInput();
    // Reads and clears in one step, so a resize is reported once.
    return std::exchange(_resized, false);
}

void DesktopWindow::WaitForEvent(double seconds) {
    using Clock = std::chrono::steady_clock;
    // Written this way round so that NaN returns at once as well.
    if (!(seconds > 0)) return;
    // Capped at an hour, which keeps an infinite wait within the range of the clock's duration.
    const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double>(std::min(seconds, 3600.0)));
    if (_driverWaits && _wakeEvent != static_cast<std::uint32_t>(-1)) {
        // Wake pushes an event of ours: SDL's wait ends on it as on any other.
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
        // The null pointer leaves the event in the queue for PumpEvents. Rounding up avoids ending
        // early, and the minimum of 1 matters because SDL takes -1 as a wait without end.
        SDL_WaitEventTimeout(nullptr, static_cast<int>(std::max<std::int64_t>(1, ms)));
        return;
    }
    std::unique_lock lock(_wakeMutex);
    for (;;) {
        // A Wake that came before this wait is still noticed here, and is used up by it.
        if (std::exchange(_woken, false)) return;
        // The lock is not held while SDL pumps, so a Wake from another thread need not wait for
        // the window system.
        lock.unlock();
        SDL_PumpEvents();
        const bool queued = SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
        lock.lock();
        const auto now = Clock::now();
        if (queued || now >= until) return;
        // A wait of 25 ms looks at the queue at about 0, 10, 20 and 25 ms, unless Wake ends it
        // sooner.
        _wakeSignal.wait_until(lock, std::min(until, now + kEventLookInterval), [this] { return _woken; });
    }
}

void DesktopWindow::Wake() {
    {
        std::lock_guard lock(_wakeMutex);
        // Set under the lock, so it cannot slip in between the sleeper's check and its sleep.
        _woken = true;
    }
    _wakeSignal.notify_one();
    // One of our events in SDL's queue at a time: PumpEvents takes it out again.
    if (_driverWaits && _wakeEvent != static_cast<std::uint32_t>(-1) && !_wakeQueued.exchange(true)) {
        SDL_Event event{};
        event.type = _wakeEvent;
        // If the push fails, the mark is taken back; otherwise later calls would believe an event
        // is queued and push none.
        if (SDL_PushEvent(&event) != 1) _wakeQueued = false;
    }
}

void DesktopWindow::Handle(const SDL_Event& e) {
    // The number is given out at run time, so it cannot be a case label. Clearing the mark lets
    // the next Wake push again.
    if (e.type == _wakeEvent && _wakeEvent != static_cast<std::uint32_t>(-1)) {
        _wakeQueued = false;
        return;
    }
    switch (e.type) {
    case SDL_QUIT: ApplicationEvents::RaiseQuitRequested(); break;
    case SDL_APP_LOWMEMORY: ApplicationEvents::RaiseLowMemory(); break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: UpdateSize(); break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED: _exposed = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: ApplicationEvents::RaiseFocusChanged(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // A release that happens elsewhere never comes back: no finger may stay down.
            ReleaseAllFingers();
            // Sent after the fingers are up, so listeners do not find a press still going on.
            ApplicationEvents::RaiseFocusChanged(false);
            break;
        default: break;
        }
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: _resized = true; break; // the texture lost its pixels
    case SDL_MOUSEBUTTONDOWN:
        // One mouse finger at a time: a second press while the button counts as held is dropped.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || _mouseFinger >= 0) break;
        _mouseFinger = AllocateFinger();
        Input::FingerDown(_mouseFinger, FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || _mouseFinger < 0) break;
        Input::FingerMove(_mouseFinger, FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || _mouseFinger < 0) break;
        // Moves to the place of the release first, since the last motion event may have been
        // somewhere else.
        Input::FingerMove(_mouseFinger, FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        Input::FingerUp(_mouseFinger);
        FreeFinger(std::exchange(_mouseFinger, -1));
        break;
    case SDL_MOUSEWHEEL: HandleWheel(e); break;
    case SDL_FINGERDOWN: {
        // Finger numbers may repeat between touch devices, so the device is part of the key.
        const std::pair<std::int64_t, std::int64_t> key{e.tfinger.touchId, e.tfinger.fingerId};
        if (_touchFingers.contains(key)) break;
        const int finger = AllocateFinger();
        _touchFingers[key] = finger;
        // SDL gives touches as fractions from the top left. On 1000x500 pixels, (0.25, 0.2)
        // becomes (250, 400).
        Input::FingerDown(finger, {e.tfinger.x * static_cast<float>(_pixelWidth),
                                   (1 - e.tfinger.y) * static_cast<float>(_pixelHeight)});
        break;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const auto it = _touchFingers.find({e.tfinger.touchId, e.tfinger.fingerId});
        // A finger already released by a loss of focus is no longer known, and its remaining
        // events are skipped.
        if (it == _touchFingers.end()) break;
        Input::FingerMove(it->second, {e.tfinger.x * static_cast<float>(_pixelWidth),
                                       (1 - e.tfinger.y) * static_cast<float>(_pixelHeight)});
        if (e.type == SDL_FINGERUP) {
            Input::FingerUp(it->second);
            FreeFinger(it->second);
            _touchFingers.erase(it);
        }
        break;
    }
    case SDL_KEYDOWN: HandleKey(e, true); break;
    case SDL_KEYUP: HandleKey(e, false); break;
    case SDL_TEXTINPUT: Input::TypeText(e.text.text); break;
    case SDL_TEXTEDITING: Input::Compose(e.edit.text, e.edit.start); break;
    case SDL_TEXTEDITING_EXT:
        Input::Compose(e.editExt.text ? e.editExt.text : "", e.editExt.start);
        // For the extended event the text belongs to the receiver, who has to free it.
        SDL_free(e.editExt.text);
        break;
    default: break;
    }
}

void DesktopWindow::HandleKey(const SDL_Event& e, bool down) {
    const SDL_Keycode sym = e.key.keysym.sym;
    if (!down) {
        // Releases the key that was reported at the press, whatever the state is now. Backspace
        // pressed without a field went out as Escape, and Escape is what is released even if a
        // field has become active since.
        if (auto it = _keysDown.find(sym); it != _keysDown.end()) {
            Input::KeyUp(static_cast<KeyCode>(it->second));
            _keysDown.erase(it);
        }
        return;
    }
    InputField* field = InputField::current();
    // With Ctrl held no press goes to the app: copy and paste are handled here, and other
    // combinations end without effect.
    if (CtrlHeld()) {
        if (!field) return;
        if (sym == SDLK_c) {
            const bool secret = field->contentType() == InputField::ContentType::Password ||
                                field->contentType() == InputField::ContentType::Pin;
            // Passwords and PINs are not put on the clipboard.
            if (secret) return;
            const std::string selected = field->selectedText();
            // With nothing selected the whole text is copied.
            Clipboard::Current()->SetText(selected.empty() ? field->text() : selected);
        } else if (sym == SDLK_v) {
            std::string text = Clipboard::Current()->GetText();
            // Removed before the line feeds are replaced, so a CRLF pair becomes one space and not
            // two characters.
            std::erase(text, '\r');
            if (field->lineType() != InputField::LineType::MultiLineNewline) std::ranges::replace(text, '\n', ' ');
            if (!text.empty()) Input::TypeText(text);
        }
        return;
    }
    // While the input method composes, editing keys are its own.
    if (field && !Input::compositionString().empty()) return;

    auto press = [&](KeyCode key) {
        // A held key repeats as a new press (up then down within one frame).
        if (e.key.repeat) Input::KeyUp(key);
        Input::KeyDown(key);
        _keysDown[sym] = static_cast<int>(key);
    };
    // Escape while editing just closes the field and is not reported as a key. Without a field,
    // both Escape and Backspace act as back, and holding them does not repeat it.
    if (sym == SDLK_ESCAPE || (sym == SDLK_BACKSPACE && !field)) {
        if (field) {
            field->DeactivateInputField();
        } else if (!e.key.repeat) {
            press(KeyCode::Escape); // the device back key
        }
        return;
    }
    if (!field) return;
    if (auto key = EditingKey(sym)) press(*key);
}

void DesktopWindow::HandleWheel(const SDL_Event& e) {
    float dy = e.wheel.preciseY, dx = e.wheel.preciseX;
    // Some systems report reversed scrolling; the signs are turned back so that both kinds mean
    // the same.
    if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
        dy = -dy;
        dx = -dx;
    }
    if (!CtrlHeld()) {
        Input::Scroll({dx, dy});
        return;
    }
    if (dy == 0) return;
    // The centre is taken from the pointer at the first step and then stays put, even if the mouse
    // moves during the pinch.
    if (!_pinch.active) {
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        _pinch.active = true;
        _pinch.centre = FromWindow(static_cast<float>(mx), static_cast<float>(my));
        _pinch.half = kPinchStartHalfSpan;
        _pinch.a = AllocateFinger();
        _pinch.b = AllocateFinger();
        Input::FingerDown(_pinch.a, {_pinch.centre.x - _pinch.half, _pinch.centre.y});
        Input::FingerDown(_pinch.b, {_pinch.centre.x + _pinch.half, _pinch.centre.y});
        _pinch.justPressed = true;
    }
    const float limit = static_cast<float>(std::max(_pixelWidth, _pixelHeight));
    // From 100, one notch up gives 110 and one notch down about 90.9. The inner max keeps the
    // upper bound from falling below the lower one in a tiny window, which std::clamp does not
    // allow.
    _pinch.half = std::clamp(_pinch.half * std::pow(kPinchStepFactor, dy), 10.0f, std::max(10.0f, limit));
    _pinch.moved = true;
    _pinch.lastWheelMs = SDL_GetTicks64();
}

void DesktopWindow::UpdatePinch() {
    if (!_pinch.active) return;
    // The two fingers land in one frame and move from the next, as a real pinch does.
    if (std::exchange(_pinch.justPressed, false)) return;
    // Several wheel steps within one pump end up as a single move to the final span.
    if (std::exchange(_pinch.moved, false)) {
        Input::FingerMove(_pinch.a, {_pinch.centre.x - _pinch.half, _pinch.centre.y});
        Input::FingerMove(_pinch.b, {_pinch.centre.x + _pinch.half, _pinch.centre.y});
    }
    // Ends when Ctrl is let go or the wheel rests. This check is not reached in the pump where the
    // fingers landed, so they stay down until a later one.
    if (!CtrlHeld() || SDL_GetTicks64() - _pinch.lastWheelMs > kPinchIdleMs) {
        Input::FingerUp(_pinch.a);
        Input::FingerUp(_pinch.b);
        FreeFinger(_pinch.a);
        FreeFinger(_pinch.b);
        _pinch = {};
    }
}

void DesktopWindow::UpdateTextInput() {
    InputField* field = InputField::current();
    // SDL is started or stopped only when editing begins or ends, not on every pump.
    if ((field != nullptr) != _textInputOn) {
        _textInputOn = field != nullptr;
        if (_textInputOn) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
            // Text still being composed is dropped, since no input method is left to finish it.
            if (!Input::compositionString().empty()) Input::Compose("");
        }
        // Forgetting the last rectangle makes the next field send its own, even if it is in the
        // same place.
        _textInputRect = {};
    }
    if (!field) return;
    // Where the IME shows its candidates: the field's rectangle in window coordinates.
    const auto corners = field->node().rectTransform().GetWorldCorners();
    const Canvas* canvas = field->node().GetComponentInParent<Canvas>(true);
    const Camera* camera = canvas ? canvas->eventCamera() : nullptr;
    // Starts inside out, so the first corner sets all four bounds. Taking the extremes of the
    // corners also handles a rotated field.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const Vector3& c : corners) {
        const Vector2 p = RectTransformUtility::WorldToScreenPoint(camera, c);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    int ww = 0, wh = 0;
    SDL_GetWindowSize(_window, &ww, &wh);
    const float kx = _pixelWidth > 0 ? static_cast<float>(ww) / static_cast<float>(_pixelWidth) : 1;
    const float ky = _pixelHeight > 0 ? static_cast<float>(wh) / static_cast<float>(_pixelHeight) : 1;
    // The reverse of FromWindow: y turns downwards again, so the field's highest edge becomes the
    // top. With 1200 pixels shown in 600 units, a top at 1100 lands at 50.
    const PixelRect rect{static_cast<int>(minX * kx), static_cast<int>((static_cast<float>(_pixelHeight) - maxY) * ky),
                         static_cast<int>((maxX - minX) * kx), static_cast<int>((maxY - minY) * ky)};
    if (rect == _textInputRect) return;
    _textInputRect = rect;
    SDL_Rect r{rect.x, rect.y, rect.width, rect.height};
    SDL_SetTextInputRect(&r);
}

// Cuts a rectangle to the frame: {-10, 5, 30, 20} becomes {0, 5, 20, 20}. When nothing remains it
// returns false and leaves the output untouched.
bool DesktopWindow::ClipToWindow(const PixelRect& r, PixelRect& inside) const {
    const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    const int x1 = std::min(r.x + r.width, _pixelWidth), y1 = std::min(r.y + r.height, _pixelHeight);
    if (x1 <= x0 || y1 <= y0) return false;
    inside = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

// Takes a pointer to the whole frame, with the stride in bytes, and copies just the listed
// rectangles. Without pixels or a visible rectangle, it shows the previous frame again.
void DesktopWindow::Present(const std::uint8_t* pixels, int stride, std::span<const PixelRect> dirty) {
    // Never outside the window, whatever the caller's rectangles say.
    std::vector<SDL_Rect> rects;
    for (const PixelRect& d : dirty)
        if (PixelRect r; pixels && ClipToWindow(d, r)) rects.push_back({r.x, r.y, r.width, r.height});
    if (rects.empty()) {
        Present();
        return;
    }
    // Finds the first byte of a rectangle in the frame at 4 bytes per pixel: x 3, y 2 with a
    // stride of 400 is byte 812.
    const auto at = [&](const SDL_Rect& r) {
        return pixels + static_cast<std::size_t>(r.y) * stride + static_cast<std::size_t>(r.x) * 4;
    };
    if (!_surface) {
        // The texture keeps its other pixels between frames, so uploading the changed parts is
        // enough before the whole of it is drawn.
        for (const SDL_Rect& r : rects)
            if (SDL_UpdateTexture(_texture, &r, at(r), stride) != 0) SdlFailure("the frame could not be uploaded");
        Present();
        return;
    }
    if (SDL_MUSTLOCK(_surface) && SDL_LockSurface(_surface) != 0)
        SdlFailure("the window's surface could not be locked");
    int failed = 0;
    for (const SDL_Rect& r : rects) {
        auto* to = static_cast<std::uint8_t*>(_surface->pixels) + static_cast<std::size_t>(r.y) * _surface->pitch +
                   static_cast<std::size_t>(r.x) * _surface->format->BytesPerPixel;
        // Failures are collected and thrown after the unlock, so an exception cannot leave the
        // surface locked.
        failed |= SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_RGB888, at(r), stride, _surface->format->format, to,
                                    _surface->pitch);
    }
    if (SDL_MUSTLOCK(_surface)) SDL_UnlockSurface(_surface);
    if (failed != 0) SdlFailure("the frame could not be copied to the window");
    SDL_UpdateWindowSurfaceRects(_window, rects.data(), static_cast<int>(rects.size()));
    _exposed = false;
}

// Lets the caller draw straight into the window's surface when its memory has the frame's own
// layout; null means frames must go through Present with pixels. The address has to be asked for
// again after a resize, which replaces the surface.
std::uint8_t* DesktopWindow::framePixels() const {
    // cairo's words as they are: 32 bits, red, green and blue where XRGB8888 has them.
    if (!_surface || SDL_MUSTLOCK(_surface) || _surface->pitch % 4 != 0) return nullptr;
    const Uint32 format = _surface->format->format;
    if (format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ARGB8888) return nullptr;
    return static_cast<std::uint8_t*>(_surface->pixels);
}

int DesktopWindow::frameStride() const { return _surface ? _surface->pitch : 0; }

void DesktopWindow::ShowDrawn(std::span<const PixelRect> drawn) {
    // Does nothing where drawing in place is not possible, as no frame can have been drawn that
    // way.
    if (!framePixels()) return;
    std::vector<SDL_Rect> rects;
    for (const PixelRect& d : drawn)
        if (PixelRect r; ClipToWindow(d, r)) rects.push_back({r.x, r.y, r.width, r.height});
    if (rects.empty()) return;
    SDL_UpdateWindowSurfaceRects(_window, rects.data(), static_cast<int>(rects.size()));
    _exposed = false;
}

// Shows everything held in the surface or texture without new pixels, for instance after the
// window was uncovered.
void DesktopWindow::Present() {
    if (_surface) {
        SDL_UpdateWindowSurface(_window);
    } else {
        SDL_RenderCopy(_renderer, _texture, nullptr, nullptr);
        SDL_RenderPresent(_renderer);
    }
    _exposed = false;
}

// Returns tightly packed RGBA bytes, top row first, without padding between rows, whichever route
// the frames take.
std::vector<std::uint8_t> DesktopWindow::ReadPixels() const {
    // The width is widened first, so the product is worked out as size_t and not as int.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(_pixelWidth) * _pixelHeight * 4);
    if (_surface) {
        if (SDL_MUSTLOCK(_surface) && SDL_LockSurface(_surface) != 0)
            SdlFailure("the window's surface could not be locked");
        const int read = SDL_ConvertPixels(_pixelWidth, _pixelHeight, _surface->format->format, _surface->pixels,
                                           _surface->pitch, SDL_PIXELFORMAT_RGBA32, pixels.data(), _pixelWidth * 4);
        if (SDL_MUSTLOCK(_surface)) SDL_UnlockSurface(_surface);
        if (read != 0) SdlFailure("the window's pixels could not be read");
        return pixels;
    }
    // The back buffer is undefined after a present: draw the frame into it again first.
    SDL_RenderCopy(_renderer, _texture, nullptr, nullptr);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), _pixelWidth * 4) != 0)
        SdlFailure("the window's pixels could not be read");
    return pixels;
}

} // namespace Engine::Device
