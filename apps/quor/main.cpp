// The app executable. `--headless` runs the app's frames with no window on a stepped clock:
// the app's first scene through its composition root, then its first page; `--screenshot FILE`
// writes the last frame as a PNG. The run ends early when the app quits.
#include "app/AppAssembly.h"
#include "engine/testing/Harness.h"
#include "engine/testing/HarnessRendering.h"
#include "engine/text/FontSystem.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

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
        Engine::Testing::InstallHarnessRenderer();
        Quor::AppAssembly::Start();
        for (int i = 0; i < frames && !Quor::AppAssembly::quitRequested(); ++i) harness.RunFrames(1);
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
    bool headless = false;
    int frames = 60;
    std::optional<std::filesystem::path> screenshot;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--headless") {
            headless = true;
        } else if (arg == "--frames" && i + 1 < argc) {
            if (!ParseFrameCount(argv[++i], frames)) {
                std::fprintf(stderr, "quor: --frames needs a whole number of frames, not %s\n", argv[i]);
                return 2;
            }
        } else if (arg == "--screenshot" && i + 1 < argc) {
            screenshot = argv[++i];
        } else if (arg == "--help") {
            std::puts("usage: quor --headless [--frames N] [--screenshot FILE.png]");
            return 0;
        } else {
            std::fprintf(stderr, "quor: unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    if (!headless) {
        std::fputs("quor: only --headless runs exist yet\n", stderr);
        return 2;
    }
    return RunHeadless(frames, screenshot);
}
