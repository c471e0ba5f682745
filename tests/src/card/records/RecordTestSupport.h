#pragma once
// Shared by the card-record tests: a process locale switched for one test (failing when the
// system cannot switch, so a comma-locale run never silently runs under "C"), and PNG fixtures.

#include <clocale>
#include <cstdint>
#include <locale>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "engine/render/PngCodec.h"

namespace QuorTest {

// The locales every table test runs under: the C locale and one whose decimal separator is ",".
inline const std::vector<std::string>& TestLocales() {
    static const std::vector<std::string> locales{"C", "de_DE.UTF-8"};
    return locales;
}

class ScopedLocale {
public:
    explicit ScopedLocale(const std::string& name) {
        _previous = std::setlocale(LC_ALL, nullptr);
        if (!std::setlocale(LC_ALL, name.c_str())) {
            ADD_FAILURE() << "cannot switch the process locale to " << name << " (is locales-all installed?)";
            return;
        }
        std::locale::global(std::locale(name));
        if (name != "C") {
            EXPECT_STREQ(std::localeconv()->decimal_point, ",") << name;
        }
    }
    ~ScopedLocale() {
        std::setlocale(LC_ALL, _previous.c_str());
        std::locale::global(std::locale::classic());
    }

private:
    std::string _previous;
};

// A PNG of width x height filled with a pattern (so it does not compress to nothing).
inline std::vector<std::uint8_t> PatternPng(int width, int height, std::uint8_t seed = 0) {
    Engine::Render::Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixel(x, y,
                           {static_cast<std::uint8_t>(x * 7 + seed), static_cast<std::uint8_t>(y * 3 + seed),
                            static_cast<std::uint8_t>((x ^ y) + seed), 255});
    return Engine::Render::PngCodec::Encode(image);
}

} // namespace QuorTest
