/*
 * Keeps a list of pictures as one full copy plus the tiles that changed between neighbours.
 * _current holds the pixels of entry _currentIndex; Push compares a new picture with it and Step
 * moves it along the list, each keeping the two in line. Tile numbers and offsets depend on _width
 * and _height, so a picture of another size cannot join the list and restarts it.
 */
#include "editor/tools/BrushSnapshots.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace Quor {

namespace {
// Rounds up, so a partial column counts as a tile: width 40 gives (40 + 15) / 16 = 3.
int TilesAcross(int width) { return (width + BrushSnapshots::TileSize - 1) / BrushSnapshots::TileSize; }
} // namespace

// Packs the tile's rows without gaps. Tiles at the right and top edges are cut to the picture: at
// width 40, tile 2 starts at x = 32 and is 8 wide.
void BrushSnapshots::CopyTile(const Pixels& from, int tile, std::vector<Engine::Color32>& out) const {
    const int across = TilesAcross(_width);
    const int x0 = (tile % across) * TileSize, y0 = (tile / across) * TileSize;
    const int w = std::min(TileSize, _width - x0), h = std::min(TileSize, _height - y0);
    out.resize(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        std::memcpy(&out[static_cast<std::size_t>(y) * w], &from[static_cast<std::size_t>(y0 + y) * _width + x0],
                    sizeof(Engine::Color32) * w);
}

// The inverse of CopyTile; both must cut edge tiles alike, or the packed rows would land in the
// wrong place.
void BrushSnapshots::WriteTile(const std::vector<Engine::Color32>& from, int tile, Pixels& into) const {
    const int across = TilesAcross(_width);
    const int x0 = (tile % across) * TileSize, y0 = (tile / across) * TileSize;
    const int w = std::min(TileSize, _width - x0), h = std::min(TileSize, _height - y0);
    for (int y = 0; y < h; ++y)
        std::memcpy(&into[static_cast<std::size_t>(y0 + y) * _width + x0], &from[static_cast<std::size_t>(y) * w],
                    sizeof(Engine::Color32) * w);
}

void BrushSnapshots::Push(const Pixels& pixels, int width, int height) {
    if (pixels.size() != static_cast<std::size_t>(width) * height)
        throw std::invalid_argument("a snapshot of " + std::to_string(width) + " x " + std::to_string(height) +
                                    " needs as many pixels, got " + std::to_string(pixels.size()));
    // The first entry has no tiles, as _current itself holds its picture.
    if (_entries.empty() || width != _width || height != _height) {
        _entries.clear();
        _entries.emplace_back();
        _current = pixels;
        _width = width;
        _height = height;
        _currentIndex = 0;
        return;
    }
    Entry entry;
    const int across = TilesAcross(_width);
    const int tiles = across * ((_height + TileSize - 1) / TileSize);
    for (int tile = 0; tile < tiles; ++tile) {
        const int x0 = (tile % across) * TileSize, y0 = (tile / across) * TileSize;
        const int w = std::min(TileSize, _width - x0), h = std::min(TileSize, _height - y0);
        bool changed = false;
        for (int y = 0; y < h && !changed; ++y) {
            const std::size_t row = static_cast<std::size_t>(y0 + y) * _width + x0;
            changed = std::memcmp(&pixels[row], &_current[row], sizeof(Engine::Color32) * w) != 0;
        }
        if (!changed) continue;
        Tile t;
        t.index = tile;
        // Must be copied before WriteTile below overwrites this tile of _current with the new
        // pixels.
        CopyTile(_current, tile, t.before);
        CopyTile(pixels, tile, t.after);
        WriteTile(t.after, tile, _current);
        entry.tiles.push_back(std::move(t));
    }
    // The same picture again is no step: undoing it would change nothing, and what could be redone stays.
    if (entry.tiles.empty()) return;
    // Cuts off what could be redone: with 5 entries and entry 2 current, 3 remain and the new one
    // gets index 3.
    _entries.resize(static_cast<std::size_t>(_currentIndex) + 1);
    _entries.push_back(std::move(entry));
    _currentIndex = static_cast<int>(_entries.size()) - 1;
}

// An entry's tiles lead from the entry before it to itself. Going from 3 to 1 therefore writes the
// before tiles of 3, then of 2; going forward raises the index first and writes the after tiles of
// the entry reached.
void BrushSnapshots::Step(int to) {
    while (_currentIndex > to) {
        for (const Tile& t : _entries[static_cast<std::size_t>(_currentIndex)].tiles)
            WriteTile(t.before, t.index, _current);
        --_currentIndex;
    }
    while (_currentIndex < to) {
        ++_currentIndex;
        for (const Tile& t : _entries[static_cast<std::size_t>(_currentIndex)].tiles)
            WriteTile(t.after, t.index, _current);
    }
}

// The reference is to _current itself, so its contents change with the next Push, Restore or
// Clear.
const BrushSnapshots::Pixels& BrushSnapshots::Restore(int index) {
    if (index < 0 || index >= count())
        throw std::out_of_range("no snapshot " + std::to_string(index) + " of " + std::to_string(count()));
    Step(index);
    return _current;
}

void BrushSnapshots::Clear() {
    _entries.clear();
    _current.clear();
    // clear() alone would keep the whole picture's memory allocated.
    _current.shrink_to_fit();
    _currentIndex = -1;
    _width = _height = 0;
}

// Counts pixel storage only, by capacity; a full tile adds 2 * 256 pixels. The entry and tile
// records themselves are left out.
std::size_t BrushSnapshots::memoryBytes() const {
    std::size_t bytes = _current.capacity() * sizeof(Engine::Color32);
    for (const Entry& e : _entries)
        for (const Tile& t : e.tiles) bytes += (t.before.capacity() + t.after.capacity()) * sizeof(Engine::Color32);
    return bytes;
}

} // namespace Quor
