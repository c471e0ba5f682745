// The app executable. `--headless` runs the app's frames with no window on a stepped clock:
// the first scene with the system manager, then the home page; `--screenshot FILE` writes the
// last frame as a PNG. The device flags (camera, permissions) set up the device stand-ins.
#include "app/HomeScene.h"
#include "app/SystemManager.h"
#include "engine/device/DeviceOptions.h"
#include "engine/render/HarnessRendering.h"
#include "engine/scene/Node.h"
#include "engine/testing/Harness.h"
#include "engine/text/FontSystem.h"
#include "ui/QuorSceneManager.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool ParseFrameCount(std::string_view text, int& frames) {
    const auto* end = text.data() + text.size();
    auto [next, error] = std::from_chars(text.data(), end, frames);
    return error == std::errc() && next == end && frames >= 0;
}

int RunHeadless(int frames, const std::optional<std::filesystem::path>& screenshot) {
    int status = 0;
    {
        Engine::Testing::Harness harness;
        Engine::Render::InstallHarnessRenderer();
        Engine::Node::Create("SystemManager").AddComponent<Quor::SystemManager>();
        Quor::Core::Scene::QuorSceneManager::Instance().JumpToScene<HomeScene>();
        harness.RunFrames(frames);
        if (screenshot) {
            if (harness.RenderToPng(*screenshot)) {
                std::printf("quor: wrote %s\n", screenshot->c_str());
            } else {
                std::fprintf(stderr, "quor: could not write %s\n", screenshot->c_str());
                status = 1;
            }
        }
    }
    Engine::FontSystem::Shutdown();
    if (status == 0) std::printf("quor: ran %d frames headless\n", frames);
    return status;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<const char*> args;
    try {
        args = Engine::Device::ApplyCommandLine(argc, argv);
    } catch (const Engine::Device::DeviceOptionError& e) {
        std::fprintf(stderr, "quor: %s\n", e.what());
        return 2;
    }
    argc = static_cast<int>(args.size());
    bool headless = false;
    int frames = 60;
    std::optional<std::filesystem::path> screenshot;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = args[i];
        if (arg == "--headless") {
            headless = true;
        } else if (arg == "--frames" && i + 1 < argc) {
            if (!ParseFrameCount(args[++i], frames)) {
                std::fprintf(stderr, "quor: --frames needs a whole number of frames, not %s\n", args[i]);
                return 2;
            }
        } else if (arg == "--screenshot" && i + 1 < argc) {
            screenshot = args[++i];
        } else if (arg == "--help") {
            std::puts("usage: quor --headless [--frames N] [--screenshot FILE.png] [device flags]");
            std::fputs(Engine::Device::DeviceOptions::Usage(), stdout);
            return 0;
        } else {
            std::fprintf(stderr, "quor: unknown argument %s\n", args[i]);
            return 2;
        }
    }
    if (!headless) {
        std::fputs("quor: only --headless runs exist yet\n", stderr);
        return 2;
    }
    return RunHeadless(frames, screenshot);
}
