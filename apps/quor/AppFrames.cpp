/*
 * Drives the running app for a script: it opens screens, takes pictures, reports what is open and
 * quits. Quit requests meet in one platform event: a signal only sets a flag, PollSignals turns
 * that flag into the event, and the subscription made in the constructor leads to OnQuitRequested.
 * Open and its helpers work directly on the app's scenes and report failure as text, an empty
 * string meaning success.
 */
#include "apps/quor/AppFrames.h"

#include "apps/quor/PictureScreens.h"
#include "engine/io/Files.h"
#include "engine/render/PngCodec.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/RectTransformUtility.h"
#include "engine/scene/Screen.h"

#include "card/canvas/NameCardObject.h"
#include "card/canvas/TextObject.h"
#include "core/ApplicationConfig.h"
#include "core/QuorDefines.h"
#include "core/QuorPreferencesTable.h"
#include "editor/CreateNameCardScene.h"
#include "editor/ObjectBaseParameterHelper.h"
#include "editor/tools/CommonGradientPickerWindow.h"
#include "engine/device/ApplicationEvents.h"
#include "engine/device/IDeepLinkRegistrar.h"
#include "ui/PageScene.h"
#include "ui/PopupScene.h"
#include "ui/QuorSceneManager.h"
#include "ui/WindowScene.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>

namespace Quor::Program {

namespace {
// Process-wide, because a signal handler has no AppFrames object to reach.
std::atomic<bool> g_signalledQuit{false};
}

AppFrames::AppFrames(Engine::Testing::Harness& harness) : _harness(harness) {
    _quitRequest = Engine::Device::ApplicationEvents::onQuitRequested().Subscribe([this] { OnQuitRequested(); });
}

void AppFrames::RequestQuitFromSignal() { g_signalledQuit = true; }

void AppFrames::PollSignals() {
    // Reading and clearing in one step keeps a signal that arrives meanwhile for the next poll;
    // several signals before one poll count as a single request.
    if (g_signalledQuit.exchange(false)) Engine::Device::ApplicationEvents::RaiseQuitRequested();
}

void AppFrames::OnQuitRequested() {
    if (_quitStarted) {
        _quitForced = true;
        return;
    }
    // Set before QuitApp, so a request raised while that call runs already counts as the second
    // one.
    _quitStarted = true;
    ApplicationConfig::QuitApp();
}

bool AppFrames::quitFinished() const { return _quitForced || ApplicationConfig::quitRequested(); }

void AppFrames::Quit(double timeout) {
    // A quit already under way must not be requested again here: the second call would set
    // _quitForced and cut the quit path short.
    if (!_quitStarted) OnQuitRequested();
    // The deadline is tested between frames, so one long frame can overrun it. After a timeout
    // quitFinished() is still false.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
    while (!quitFinished() && std::chrono::steady_clock::now() < end) RunFrame();
}

std::string AppFrames::Open(const std::string& what, const std::string& argument, const std::string& second) {
    if (what == "gradient") return OpenGradient();
    if (what == "camera") return OpenCamera(argument);
    if (what == "image-edit") return OpenImageEdit(argument, second);
    if (what != "editor") return "cannot open " + what;
    const auto& slots = QuorDefines::canvasDefaultTitle();
    if (slots.find(argument) == slots.end()) return "no local canvas slot " + argument;
    CreateNameCardScene::OpenFromLocalSlot(argument);
    return "";
}

std::string AppFrames::Admin(const std::string& method, const std::string& path, const std::string& body) {
    // The user id below is read anew for each call, so a user created earlier in the same script
    // is found.
    if (_admin.url.empty()) return "the app has no server to call";
    return CallAdmin(_admin, method, path, body, QuorPreferences::userId().GetValue());
}

std::string AppFrames::OpenGradient() {
    // Each step may end in null: another page is current, it has no card, or the focused object is
    // not a text. All of these lead to the bare window.
    auto* page = dynamic_cast<CreateNameCardScene*>(Quor::Core::Scene::QuorSceneManager::Instance().currentScene());
    Quor::NameCardObject* card = page ? page->_nameCard.get() : nullptr;
    auto* text = card ? dynamic_cast<Quor::TextObject*>(card->currentFocusObject()) : nullptr;
    if (text)
        ObjectBaseParameterHelper::ShowFontGradientColorPicker(text);
    else
        CommonGradientPickerWindow::Open("");
    return "";
}

// An empty result means the link was handed over, not that the app has acted on it.
std::string AppFrames::DeepLink(const std::string& url) {
    auto registrar = Engine::Device::IDeepLinkRegistrar::Current();
    if (!registrar) return "the device has no deep-link plug-in";
    // A link before the app registered its receiver waits for it, as on the device.
    registrar->Deliver(url);
    return "";
}

double AppFrames::now() { return _harness.runtime().time().unscaledTime(); }

bool AppFrames::Screenshot(const std::filesystem::path& png) {
    // The error code is not looked at: a folder that could not be made shows up as a failed write.
    std::error_code ec;
    if (png.has_parent_path()) std::filesystem::create_directories(png.parent_path(), ec);
    return _harness.RenderToPng(png);
}

// Renders the whole screen and cuts the node's rectangle out of it, so whatever is drawn over the
// node appears in the picture too. An empty rectangle, an empty cut, a failed write and an
// exception all give false.
bool AppFrames::ScreenshotOf(const Engine::Node& node, const std::filesystem::path& png) {
    try {
        // The node's rectangle on the screen, top-left origin as the picture's rows go.
        const Engine::Canvas* canvas = node.GetComponentInParent<Engine::Canvas>(true);
        const Engine::Camera* camera = canvas ? canvas->eventCamera() : nullptr;
        // Starts inverted so that the first corner replaces all four values. Taking the extremes
        // of all corners gives an upright box even for a rotated node.
        float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
        for (const Engine::Vector3& corner : node.rectTransform().GetWorldCorners()) {
            const Engine::Vector2 p = Engine::RectTransformUtility::WorldToScreenPoint(camera, corner);
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            bottom = std::min(bottom, p.y);
            top = std::max(top, p.y);
        }
        const int height = Engine::Screen::height();
        // Screen y grows upward and picture rows downward, hence height - top. Rounding outward
        // keeps partly covered pixels: with height 100, left 10.2, right 20.5, bottom 30.5 and top
        // 60.2, x is 10, y is 39, w is 21 - 10 = 11 and h is 70 - 39 = 31.
        const int x = static_cast<int>(std::floor(left)), y = static_cast<int>(std::floor(height - top));
        const int w = static_cast<int>(std::ceil(right)) - x, h = static_cast<int>(std::ceil(height - bottom)) - y;
        if (w <= 0 || h <= 0) return false;
        Engine::Render::SceneRenderer& renderer = Engine::Render::SharedSceneRenderer();
        const Engine::Color bg = _harness.mainCamera().backgroundColor();
        const Engine::Render::Image screen =
            renderer.RenderScreen(_harness.scene(), Engine::Screen::width(), height, {bg.r, bg.g, bg.b, 1});
        const Engine::Render::Image part = screen.Crop(x, y, w, h);
        if (part.empty()) return false;
        std::error_code ec;
        if (png.has_parent_path()) std::filesystem::create_directories(png.parent_path(), ec);
        return Engine::Io::AtomicWriteFile(
                   png,
                   Engine::Render::PngCodec::Encode(part, {.compression = Engine::Render::PngCompression::Screenshot}),
                   {.sync = false})
            .ok;
    } catch (const std::exception&) {
        return false;
    }
}

std::vector<std::string> AppFrames::OpenScreens() {
    using Quor::Core::Scene::QuorSceneManager;
    std::vector<std::string> names;
    // Gives an empty string for null or for a type that ScreenType does not know; the erase at the
    // end drops those entries.
    auto name = [](const SceneBase* screen) {
        const auto type = screen ? ScreenType::OfObject(*screen) : std::nullopt;
        return type ? type->name : std::string();
    };
    QuorSceneManager& manager = QuorSceneManager::Instance();
    if (auto* popup = manager.currentPopup()) names.push_back(name(popup));
    auto windows = manager.windowList();
    std::reverse(windows.begin(), windows.end());
    for (WindowScene* window : windows) {
        const std::string n = name(window);
        // Skips a name already listed, such as that of the front popup added above; two windows of
        // the same class therefore appear once.
        if (!n.empty() && std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
    }
    if (auto* page = manager.currentScene()) names.push_back(name(page));
    std::erase(names, std::string());
    return names;
}

} // namespace Quor::Program
