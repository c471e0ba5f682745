#pragma once
// Natural sizes of texts at the reference size, per (text, layout style), shared by every
// TextLayout of the process (main thread only). Box fitting rebuilds one text up to a couple of
// hundred times and labels are laid out again after every change; without wrapping a text's size
// scales linearly with the font size, so one layout at the reference size answers them all.

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

namespace Engine {

class TextLayoutCache {
public:
    static constexpr double kReferenceSize = 100; // pixels
    static constexpr std::size_t kCapacity = 512;

    struct Extents {
        double width = 0, height = 0; // logical, at kReferenceSize
    };

    // The entry for key, made most recent; null when absent or while the cache is off.
    static const Extents* Find(const std::string& key);
    static void Store(const std::string& key, Extents extents);
    static void Clear();
    static std::size_t size();
    // Off: nothing is kept (measurements of the uncached cost).
    static void enabled(bool on);
    static bool enabled();
};

} // namespace Engine
