#include "apps/quor/Program.h"

#include "apps/quor/AppStart.h"
#include "apps/quor/Backend.h"
#include "apps/quor/DataFolders.h"
#include "apps/quor/HeadlessFrames.h"
#include "apps/quor/ProgramOptions.h"
#include "apps/quor/SettingsCheck.h"
#include "apps/quor/StartupError.h"
#include "apps/quor/WindowedFrames.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlMixerAudioDevice.h"
#include "engine/device/DeviceOptions.h"
#include "engine/device/FolderPhotoPicker.h"
#include "engine/device/IShareSheet.h"
#include "engine/device/IVibration.h"
#include "engine/device/UrlOpener.h"
#include "engine/render/SceneRenderer.h"
#include "engine/testing/Script.h"
#include "engine/text/FontSystem.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

namespace Quor::Program {

namespace {

using Engine::Testing::Script;

void OnSignal(int) { AppFrames::RequestQuitFromSignal(); }

// Runs the app on `frames` until its run is over; 0 when it went as asked.
int Session(AppFrames& frames, const ProgramOptions& options, const std::optional<Script>& script,
            const AdminAccess& admin) {
    StartApp();
    if (options.deepLink) frames.DeepLink(*options.deepLink);
    frames.SetAdminAccess(admin);
    int status = 0;
    if (script) {
        Engine::Testing::ScriptRunner runner(frames, {.outputDir = options.scriptOut.value_or("")});
        if (runner.Run(*script)) {
            std::printf("quor: script %s passed (%zu steps)\n", script->name().c_str(), script->steps().size());
        } else {
            std::fprintf(stderr, "quor: script failed at %s",
                         Engine::Testing::ScriptRunner::Report(*script, *runner.failure()).c_str());
            status = 1;
        }
    } else {
        // Headless without a frame count runs a short while; a window runs until it is closed (-1).
        const int count = options.frames.value_or(options.headless ? 60 : -1);
        for (int i = 0; (count < 0 || i < count) && !frames.quitRequested(); ++i) frames.RunFrame();
        if (count >= 0 && !frames.quitRequested()) std::printf("quor: ran %d frames\n", count);
    }
    if (options.screenshot) {
        if (frames.Screenshot(*options.screenshot)) {
            std::printf("quor: wrote %s\n", options.screenshot->c_str());
        } else {
            std::fprintf(stderr, "quor: could not write %s\n", options.screenshot->c_str());
            status = 1;
        }
    }
    frames.Quit();
    return status;
}

int RunHeadless(const ProgramOptions& options, const std::optional<Script>& script, const AdminAccess& admin) {
    Engine::Testing::Harness harness;
    Engine::Render::InstallSceneRendering();
    HeadlessFrames frames(harness);
    return Session(frames, options, script, admin);
}

// With no display SDL would quietly pick its offscreen driver: a window nobody sees.
void CheckDisplay() {
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    if (!set("SDL_VIDEODRIVER") && !set("DISPLAY") && !set("WAYLAND_DISPLAY"))
        throw StartupError("there is no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset); "
                           "run with --headless");
}

std::unique_ptr<Engine::Device::DesktopWindow> OpenWindow() {
    try {
        return std::make_unique<Engine::Device::DesktopWindow>();
    } catch (const std::runtime_error& e) {
        throw StartupError(std::string(e.what()) + "; run with --headless");
    }
}

int RunWindowed(const ProgramOptions& options, const std::optional<Script>& script, const AdminAccess& admin) {
    const auto owned = OpenWindow();
    Engine::Device::DesktopWindow& window = *owned;
    std::printf("quor: window %dx%d on %s (%s)%s\n", window.pixelWidth(), window.pixelHeight(),
                window.videoDriver().c_str(), window.rendererName().c_str(), window.vsync() ? ", vsync" : "");
    // The desktop's sound and browser while the window lives, however the run ends.
    struct DesktopDevices {
        DesktopDevices() {
            try {
                Engine::Audio::InstallDevice(std::make_shared<Engine::Audio::SdlMixerAudioDevice>());
            } catch (const std::exception& e) {
                std::fprintf(stderr, "quor: no sound: %s\n", e.what());
            }
            Engine::Device::UrlOpener::Install(std::make_shared<Engine::Device::XdgUrlOpener>());
            Engine::Device::IVibration::Install(std::make_shared<Engine::Device::NoVibration>());
        }
        ~DesktopDevices() {
            Engine::Device::IVibration::Install(nullptr);
            Engine::Device::UrlOpener::Install(nullptr);
            Engine::Audio::InstallDevice(nullptr);
        }
    } devices;
    Engine::Testing::Harness harness({.screen = WindowedFrames::ScreenOf(window), .realTime = true});
    Engine::Render::InstallSceneRendering();
    WindowedFrames frames(window, harness);
    return Session(frames, options, script, admin);
}

int Run(const ProgramOptions& options) {
    std::optional<Script> script;
    if (options.script) script = Script::Load(*options.script);
    if (options.scriptOut) {
        std::error_code ec;
        std::filesystem::create_directories(*options.scriptOut, ec);
        if (ec)
            throw StartupError("the script's output folder " + options.scriptOut->string() +
                               " cannot be made: " + ec.message());
    }
    if (!options.headless) CheckDisplay();
    CheckSettings();
    DataFolders folders(options.dataDir);
    folders.Prepare(!options.serverUrl);
    folders.Install();
    Backend backend(options, folders);
    backend.Install();
    // The photo library: a folder of the desktop; its picks are copied into the cache.
    Engine::Device::IPhotoPicker::Install(std::make_shared<Engine::Device::FolderPhotoPicker>(
        options.photos.value_or(Engine::Device::FolderPhotoPicker::DefaultFolder()), folders.cache()));
    // The share sheet: the shared files are copied into a folder of the desktop.
    Engine::Device::IShareSheet::Install(std::make_shared<Engine::Device::FolderShareSheet>(
        options.shareDir.value_or(Engine::Device::FolderShareSheet::DefaultFolder())));
    std::printf("quor: data in %s, server %s%s\n", folders.data().c_str(), backend.url().c_str(),
                backend.local() ? " (embedded)" : "");
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    const AdminAccess admin = backend.adminAccess();
    const int status = options.headless ? RunHeadless(options, script, admin) : RunWindowed(options, script, admin);
    backend.Stop();
    Engine::Device::IPhotoPicker::Install(nullptr);
    Engine::Device::IShareSheet::Install(nullptr);
    return status;
}

} // namespace

int Main(int argc, const char* const* argv) {
    ProgramOptions options;
    try {
        // The device flags (camera, permissions) set up the device stand-ins; the rest are ours.
        const std::vector<const char*> args = Engine::Device::ApplyCommandLine(argc, argv);
        options = ProgramOptions::Parse(static_cast<int>(args.size()), args.data());
    } catch (const Engine::Device::DeviceOptionError& e) {
        std::fprintf(stderr, "quor: %s\n", e.what());
        return 2;
    } catch (const UsageError& e) {
        std::fprintf(stderr, "quor: %s\n%s", e.what(), ProgramOptions::Usage());
        return 2;
    }
    if (options.help) {
        std::fputs(ProgramOptions::Usage(), stdout);
        std::fputs(Engine::Device::DeviceOptions::Usage(), stdout);
        return 0;
    }
    int status = 1;
    try {
        status = Run(options);
    } catch (const StartupError& e) {
        std::fprintf(stderr, "quor: %s\n", e.what());
    } catch (const Engine::Testing::ScriptError& e) {
        std::fprintf(stderr, "quor: script %s\n", e.what());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quor: %s\n", e.what());
    }
    Engine::FontSystem::Shutdown();
    return status;
}

} // namespace Quor::Program
