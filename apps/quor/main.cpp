// The app executable: for now a headless run of a number of frames.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

int main(int argc, char** argv)
{
    bool headless = false;
    int frames = 60;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--headless") {
            headless = true;
        } else if (arg == "--frames" && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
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
    std::printf("quor: ran %d frames headless\n", frames);
    return 0;
}
