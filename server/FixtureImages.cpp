/*
 * Assembles PNG files in memory as byte vectors, with zlib for the deflate stream and the
 * checksums. The pixels are only palette indices, so a variant changes the palette bytes and
 * leaves the image data alone. Card takes its deflated pixels from a cache keyed by size, shared
 * by all threads under a mutex, while Portrait lays out its own on each call. Both then write
 * signature, IHDR, PLTE, IDAT and IEND through Chunk, in the order the format demands.
 */
#include "server/FixtureImages.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace Quor::Server {

namespace {

using Bytes = std::vector<std::uint8_t>;

// PNG integers are big-endian, so the highest byte goes first: 500 becomes 00 00 01 F4.
void Put32(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The length field counts the data alone, while the checksum covers type and data but not the
// length. That is why `start` is taken after the length is written.
void Chunk(Bytes& out, std::string_view type, const Bytes& data) {
    Put32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    const auto crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
    Put32(out, static_cast<std::uint32_t>(crc));
}

Bytes Deflate(const Bytes& raw) {
    // compressBound gives the worst case, so the buffer is large enough even for data that does
    // not shrink. compress2 then overwrites `size` with the real length, and the resize cuts the
    // tail off.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes out(size);
    if (compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK)
        throw std::runtime_error("cannot compress a fixture image");
    out.resize(size);
    return out;
}

// Palette indices of the card layout, one filter byte (none) ahead of each row, deflated.
Bytes CompressedPixels(int width, int height) {
    // At 500 x 302 the border is 302 / 24 = 12 pixels and the band ends at 302 * 18 / 100 = 54.
    // The lower limit of 1 keeps a border on pictures under 24 pixels.
    const int border = std::max(1, std::min(width, height) / 24);
    const int band = height * 18 / 100;
    Bytes raw;
    raw.reserve(static_cast<std::size_t>(width + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < width; ++x) {
            std::uint8_t index = 0;
            const bool figure = x > width / 12 && x < width * 5 / 12 && y > band + border && y < height - 2 * border;
            // Text lines are the odd stripes below the band. At height 302 a stripe is 21 pixels,
            // so y 75 to 95 is the first line and 96 to 116 a gap. The inner max avoids a division
            // by zero when the height is under 14.
            const bool text = x > width / 2 && x < width - 3 * border && y > band + border &&
                              ((y - band) / std::max(1, height / 14)) % 2 == 1 && y < height - 3 * border;
            // The order of the tests decides overlaps: the border wins over the band, and the band
            // over what lies beneath it.
            if (x < border || y < border || x >= width - border || y >= height - border)
                index = 1;
            else if (y < band)
                index = 2;
            else if (figure)
                index = 3;
            else if (text)
                index = 1;
            raw.push_back(index);
        }
    }
    return Deflate(raw);
}

const Bytes& PixelsOf(int width, int height) {
    static std::mutex mutex;
    static std::map<std::pair<int, int>, Bytes> made;
    // Held while compressing too, so two threads asking for a new size do not both make it. The
    // reference returned outlives the lock because map nodes stay put on insertion and nothing is
    // erased.
    std::lock_guard lock(mutex);
    auto it = made.find({width, height});
    if (it == made.end()) it = made.emplace(std::pair{width, height}, CompressedPixels(width, height)).first;
    return it->second;
}

// Palette indices of a producer's portrait in a round frame: 0 outside the frame (transparent),
// 1 the ground, 2 the figure (head and shoulders), 3 the ring, 4 an idol's hair.
Bytes CompressedPortrait(int size, bool idol) {
    Bytes raw;
    raw.reserve(static_cast<std::size_t>(size + 1) * static_cast<std::size_t>(size));
    const double radius = size / 2.0;
    // True inside or on the ellipse with centre (cx, cy) and half-axes rx and ry.
    auto inside = [](double x, double y, double cx, double cy, double rx, double ry) {
        const double dx = (x - cx) / rx, dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1.0;
    };
    for (int y = 0; y < size; ++y) {
        raw.push_back(0);
        for (int x = 0; x < size; ++x) {
            // Unit coordinates of the pixel's centre, y downwards.
            const double u = (x + 0.5) / size, v = (y + 0.5) / size;
            const double fromCentre = std::hypot(x + 0.5 - radius, y + 0.5 - radius);
            // The ring is the outer tenth of the radius. Hair is tested before the head because
            // the two ellipses overlap; the limit v < 0.42 leaves the lower face to the figure.
            // The shoulders are an ellipse centred near the bottom edge, cut off by the ring.
            std::uint8_t index = 0;
            if (fromCentre > radius)
                index = 0;
            else if (fromCentre > radius * 0.9)
                index = 3;
            else if (idol && inside(u, v, 0.5, 0.40, 0.23, 0.25) && v < 0.42)
                index = 4;
            else if (inside(u, v, 0.5, 0.42, 0.17, 0.19) || (inside(u, v, 0.5, 0.98, 0.33, 0.32)))
                index = 2;
            else
                index = 1;
            raw.push_back(index);
        }
    }
    return Deflate(raw);
}

// Four colours of one hue: a light ground, a dark frame, a strong band and a figure of the
// opposite hue.
Bytes Palette(std::uint32_t variant) {
    // 47 and 360 share no factor, so 360 consecutive variants get 360 different hues: variant 1
    // gives 47, variant 8 gives 376 % 360 = 16.
    const double hue = static_cast<double>((variant * 47u) % 360u);
    // HSV to RGB: the hue picks one of six sectors, `c` is the strongest channel, `x` the middle
    // one, and `m` lifts all three to the brightness. Hue 47 with 0.12 and 0.98 gives 250, 243,
    // 220. The added 0.5 rounds to nearest.
    auto colour = [](double h, double s, double v, Bytes& out) {
        h = std::fmod(h, 360.0) / 60.0;
        const double c = v * s, x = c * (1 - std::abs(std::fmod(h, 2.0) - 1)), m = v - c;
        double r = 0, g = 0, b = 0;
        if (h < 1)
            r = c, g = x;
        else if (h < 2)
            r = x, g = c;
        else if (h < 3)
            g = c, b = x;
        else if (h < 4)
            g = x, b = c;
        else if (h < 5)
            r = x, b = c;
        else
            r = c, b = x;
        for (double channel : {r, g, b}) out.push_back(static_cast<std::uint8_t>((channel + m) * 255.0 + 0.5));
    };
    // The order is the palette index that CompressedPixels writes, and Portrait picks from it by
    // position too.
    Bytes out;
    colour(hue, 0.12, 0.98, out);
    colour(hue, 0.70, 0.35, out);
    colour(hue, 0.75, 0.85, out);
    colour(hue + 180.0, 0.55, 0.80, out);
    return out;
}

} // namespace

std::vector<std::uint8_t> FixtureImages::Card(int width, int height, std::uint32_t variant,
                                              std::uint32_t pixelsPerMetre) {
    // Checked before the cache is touched, so no entry is made for a size that is refused.
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192)
        throw std::invalid_argument("a fixture image is 1 to 8192 pixels on each side");
    Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    Put32(header, static_cast<std::uint32_t>(width));
    Put32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 3, 0, 0, 0}); // 8-bit palette indices, no interlace
    Chunk(out, "IHDR", header);
    if (pixelsPerMetre > 0) {
        Bytes physical;
        Put32(physical, pixelsPerMetre);
        Put32(physical, pixelsPerMetre);
        physical.push_back(1);
        Chunk(out, "pHYs", physical);
    }
    Chunk(out, "PLTE", Palette(variant));
    Chunk(out, "IDAT", PixelsOf(width, height));
    Chunk(out, "IEND", {});
    return out;
}

std::vector<std::uint8_t> FixtureImages::Portrait(int size, std::uint32_t variant, bool idol) {
    if (size <= 0 || size > 8192) throw std::invalid_argument("a fixture image is 1 to 8192 pixels on each side");
    Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    Put32(header, static_cast<std::uint32_t>(size));
    Put32(header, static_cast<std::uint32_t>(size));
    header.insert(header.end(), {8, 3, 0, 0, 0});
    Chunk(out, "IHDR", header);
    // The card palette's colours in another order: strong ground, light figure, dark ring, and
    // the opposite hue for the hair.
    const Bytes card = Palette(variant);
    // Entry 0 is a black placeholder for the transparent outside; the four card colours follow as
    // 1 to 4. For the first, `from` is 2, so card bytes 6 to 8 land at palette bytes 3 to 5.
    Bytes palette(3, 0);
    for (int from : {2, 0, 1, 3}) palette.insert(palette.end(), card.begin() + from * 3, card.begin() + from * 3 + 3);
    Chunk(out, "PLTE", palette);
    // tRNS has to stand after PLTE and before IDAT.
    Chunk(out, "tRNS", Bytes{0}); // index 0 transparent, the others opaque
    Chunk(out, "IDAT", CompressedPortrait(size, idol));
    Chunk(out, "IEND", {});
    return out;
}

} // namespace Quor::Server
