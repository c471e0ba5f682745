// The app executable: for now a headless run of a number of frames on a stepped clock, with the
// first scene holding the system manager.
#include "app/SystemManager.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoop.h"

#include <charconv>
#include <cstdio>
#include <memory>
#include <string_view>

namespace {

constexpr double HeadlessFrameStep = 1.0 / 60.0;

bool ParseFrameCount(std::string_view text, int& frames) {
    const auto* end = text.data() + text.size();
    auto [next, error] = std::from_chars(text.data(), end, frames);
    return error == std::errc() && next == end && frames >= 0;
}

int RunHeadless(int frames) {
    Engine::Runtime runtime(std::make_shared<Engine::SteppedTimeSource>(HeadlessFrameStep));
    runtime.MakeCurrent();
    Engine::Scene scene;
    Engine::SceneLoop loop(runtime, scene);
    Engine::Node::Create("SystemManager").AddComponent<Quor::SystemManager>();
    runtime.RunFrames(frames);
    std::printf("quor: ran %d frames headless\n", frames);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    bool headless = false;
    int frames = 60;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--headless") {
            headless = true;
        } else if (arg == "--frames" && i + 1 < argc) {
            if (!ParseFrameCount(argv[++i], frames)) {
                std::fprintf(stderr, "quor: --frames needs a whole number of frames, not %s\n", argv[i]);
                return 2;
            }
        } else if (arg == "--help") {
            std::puts("usage: quor [--headless] [--frames N]");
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
    return RunHeadless(frames);
}
