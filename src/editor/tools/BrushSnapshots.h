#pragma once
// BrushSnapshots: the brush's undo list. Each entry is a whole picture, but only the first is
// kept whole: every later one keeps, for each 16 x 16 tile that differs from the entry before
// it, that tile's 8-bit pixels before and after. Walking the list back and forth restores every
// entry byte for byte, and a thousand small strokes cost what they changed, not a thousand
// pictures.

#include "engine/scene/Color.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Quor {

class BrushSnapshots {
public:
    static constexpr int TileSize = 16;
    using Pixels = std::vector<Engine::Color32>;

    // Entries kept; 0 before the first Push.
    int count() const { return static_cast<int>(_entries.size()); }
    // The picture of the entry `Restore` or `Push` last reached.
    const Pixels& current() const { return _current; }
    int currentIndex() const { return _currentIndex; }

    // Stores `pixels` as the entry after the current one and drops every entry after that; the
    // current picture again adds nothing. A picture of another size than the first starts the list
    // anew.
    void Push(const Pixels& pixels, int width, int height);
    // Moves to entry `index` (0 .. count - 1) and answers its picture.
    const Pixels& Restore(int index);
    void Clear();

    // Bytes held by the list (the whole picture and the tiles).
    std::size_t memoryBytes() const;

private:
    struct Tile {
        int index = 0; // tile x + tile y * tiles across
        std::vector<Engine::Color32> before;
        std::vector<Engine::Color32> after;
    };
    struct Entry {
        std::vector<Tile> tiles; // empty for the first entry
    };
    void CopyTile(const Pixels& from, int tile, std::vector<Engine::Color32>& out) const;
    void WriteTile(const std::vector<Engine::Color32>& from, int tile, Pixels& into) const;
    void Step(int to);

    std::vector<Entry> _entries;
    Pixels _current;
    int _currentIndex = -1;
    int _width = 0;
    int _height = 0;
};

} // namespace Quor
