#pragma once
// The process's pango context for text layout and the clean-up of the font caches at exit.

#include <pango/pango.h>

#include <functional>
#include <string>

namespace Engine {

class FontSystem {
public:
    static constexpr const char* kDefaultFamily = "Noto Sans CJK JP";
    static constexpr const char* kSerifFamily = "Noto Serif CJK JP";

    // A context on the default pangocairo font map, made on first use (main thread only), with
    // unhinted metrics so measured sizes scale linearly with the font size.
    static PangoContext* Context();

    // Ascent + descent of the family's regular face at `size` pixels (unhinted, so it scales
    // linearly with the size).
    static double LineHeight(const std::string& family, double size);

    // Frees the shared context and pango's font map (waiting a moment for pango to let go of
    // it). Call once at the end of a long-lived process, after every TextLayout is gone;
    // text must not be laid out afterwards.
    static void Shutdown();
    // Runs at the start of Shutdown: holders of long-lived layouts release them here.
    static void AddShutdownHook(std::function<void()> hook);
};

} // namespace Engine
