/*
 * Turns images into PNG bytes and back with libpng, and inspects or rewrites the chunk list of
 * encoded bytes without decompressing pixels. Encoding uses libpng's row interface and collects
 * its output in a vector; decoding uses the simplified png_image interface and yields 8-bit RGBA.
 * Resolution queries and edits share one chunk walker, which checks lengths before anything is
 * read by offset. Failures surface as ImageDecodeError or ImageEncodeError. The decode counters
 * are the only state shared between calls.
 */
#include "engine/render/PngCodec.h"

#include "engine/runtime/MainThreadQueue.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <cstring>
#include <string>

namespace Engine::Render {

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// PNG integers are big-endian; assembling them byte by byte works at unaligned addresses and on
// either byte order.
std::uint32_t ReadBe32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

void AppendBe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

struct Chunk {
    // With the 4-byte length, 4-byte type and 4-byte CRC around the body, a chunk takes 12 +
    // length bytes from here.
    std::size_t offset; // of the length field
    std::uint32_t length;
    std::string type;
};

// Walks the chunks; throws on a truncated or malformed file.
std::vector<Chunk> Chunks(std::span<const std::uint8_t> bytes) {
    if (!PngCodec::IsPng(bytes)) throw ImageDecodeError("not a PNG file (" + std::to_string(bytes.size()) + " bytes)");
    std::vector<Chunk> chunks;
    std::size_t pos = sizeof kSignature;
    while (pos < bytes.size()) {
        // 12 bytes is the smallest chunk, one with an empty body. This check also keeps the
        // subtraction in the next test from wrapping below zero.
        if (bytes.size() - pos < 12) throw ImageDecodeError("truncated PNG chunk at byte " + std::to_string(pos));
        const std::uint32_t length = ReadBe32(bytes.data() + pos);
        if (length > bytes.size() - pos - 12)
            throw ImageDecodeError("PNG chunk longer than the file at byte " + std::to_string(pos));
        chunks.push_back({pos, length, std::string(reinterpret_cast<const char*>(bytes.data() + pos + 4), 4)});
        pos += 12 + length;
        // The walk ends at IEND, so bytes after it are neither checked nor listed. Input that
        // stops cleanly between chunks without an IEND is accepted.
        if (chunks.back().type == "IEND") break;
    }
    // WithResolution relies on this rule: it inserts the new chunk when it meets IHDR.
    if (chunks.empty() || chunks.front().type != "IHDR") throw ImageDecodeError("PNG without IHDR");
    return chunks;
}

// Carried through libpng's io pointer to WriteBytes; it has to outlive the write calls, so Encode
// keeps it on its stack.
struct WriteState {
    std::vector<std::uint8_t>* out;
};

void WriteBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* state = static_cast<WriteState*>(png_get_io_ptr(png));
    state->out->insert(state->out->end(), data, data + length);
}

// The vector has nothing to flush, but passing null would make libpng install its own stdio flush
// where stdio is built in.
void FlushNothing(png_structp) {}

struct CompressionSettings {
    int filters;
    int level;
    int strategy;
};

CompressionSettings SettingsOf(PngCompression compression) {
    switch (compression) {
    // Measured on 1920 x 1080 screens (bench_png with QUOR_PNG_EXPLORE=1): the "up" filter alone
    // at zlib level 1 was the fastest of every filter, level and strategy, about a quarter of
    // the default settings' time, for files about 1.4 times as large.
    case PngCompression::Screenshot: return {PNG_FILTER_UP, 1, Z_FILTERED};
    case PngCompression::Card: break;
    }
    // Card leaves the switch by its break, so this is also the result for a value outside the
    // enum.
    return {PNG_ALL_FILTERS, 6, Z_FILTERED};
}

} // namespace

bool PngCodec::IsPng(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= sizeof kSignature && std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin());
}

std::vector<std::uint8_t> PngCodec::Encode(const Image& image, const PngEncodeOptions& options) {
    if (image.empty()) throw ImageEncodeError("cannot encode an empty image as PNG");
    std::vector<std::uint8_t> out;
    WriteState state{&out};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) throw ImageEncodeError("png_create_write_struct failed");
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw ImageEncodeError("png_create_info_struct failed");
    }
    // libpng reports errors by jumping back to this point, where the structs are released and the
    // failure becomes an exception.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw ImageEncodeError("libpng failed to encode a " + std::to_string(image.width()) + "x" +
                               std::to_string(image.height()) + " image");
    }
    png_set_write_fn(png, &state, WriteBytes, FlushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()), 8,
                 options.opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The resolution has to be set before png_write_info, which writes the header chunks.
    if (options.pixelsPerMeter)
        png_set_pHYs(png, info, *options.pixelsPerMeter, *options.pixelsPerMeter, PNG_RESOLUTION_METER);
    const CompressionSettings settings = SettingsOf(options.compression);
    // Filter and zlib settings must be in place before the first row, when compression starts.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, settings.filters);
    png_set_compression_level(png, settings.level);
    png_set_compression_strategy(png, settings.strategy);
    png_set_compression_mem_level(png, 8);
    png_set_compression_window_bits(png, 15);
    png_write_info(png, info);
    if (options.opaque) {
        // One row buffer is reused for the whole image. Each pixel goes from 4 bytes to 3: pixel 2
        // is read from bytes 8..10 and stored at 6..8.
        std::vector<std::uint8_t> row(static_cast<std::size_t>(image.width()) * 3);
        for (int y = 0; y < image.height(); ++y) {
            const std::uint8_t* src = image.data() + y * image.stride();
            for (int x = 0; x < image.width(); ++x) {
                row[static_cast<std::size_t>(x) * 3] = src[x * 4];
                row[static_cast<std::size_t>(x) * 3 + 1] = src[x * 4 + 1];
                row[static_cast<std::size_t>(x) * 3 + 2] = src[x * 4 + 2];
            }
            png_write_row(png, row.data());
        }
    } else {
        // libpng's parameter type may lack const, but writing a row does not change it, so RGBA
        // rows go in straight from the image.
        for (int y = 0; y < image.height(); ++y)
            png_write_row(png, const_cast<png_bytep>(image.data() + y * image.stride()));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

namespace {
// Plain tallies that order no other memory, so relaxed access is enough.
std::atomic<std::uint64_t> g_mainThreadDecodes{0};
std::atomic<std::uint64_t> g_otherThreadDecodes{0};
} // namespace

PngCodec::CallCounts PngCodec::decodeCounts() {
    // The two loads are separate, so decodes running meanwhile can fall between them.
    return {g_mainThreadDecodes.load(std::memory_order_relaxed), g_otherThreadDecodes.load(std::memory_order_relaxed)};
}

Image PngCodec::Decode(std::span<const std::uint8_t> bytes) {
    (MainThread::IsMainThread() ? g_mainThreadDecodes : g_otherThreadDecodes).fetch_add(1, std::memory_order_relaxed);
    if (!IsPng(bytes)) throw ImageDecodeError("not a PNG file (" + std::to_string(bytes.size()) + " bytes)");
    png_image img;
    // The simplified API requires a zeroed struct with the version filled in before the first
    // call.
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size()))
        throw ImageDecodeError(std::string("PNG header: ") + img.message);
    // Set between the two read calls: the first supplies the size, the second converts grey,
    // palette or 16-bit data to this format.
    img.format = PNG_FORMAT_RGBA;
    Image out;
    // A size that Image refuses is reported as a decode error, and the read state opened above is
    // freed first.
    try {
        out = Image(static_cast<int>(img.width), static_cast<int>(img.height));
    } catch (const ImageError& e) {
        png_image_free(&img);
        throw ImageDecodeError(std::string("PNG size: ") + e.what());
    }
    if (!png_image_finish_read(&img, nullptr, out.data(), static_cast<png_int_32>(out.stride()), nullptr)) {
        // The text is copied out before the struct it lives in is released.
        const std::string message = img.message;
        png_image_free(&img);
        throw ImageDecodeError("PNG data: " + message);
    }
    png_image_free(&img);
    return out;
}

std::optional<PngResolution> PngCodec::ReadResolution(std::span<const std::uint8_t> bytes) {
    for (const Chunk& c : Chunks(bytes)) {
        if (c.type == "pHYs" && c.length == 9) {
            // Skips length and type. The 9-byte body is two 4-byte densities and a unit byte; a
            // pHYs of another length is passed over.
            const std::uint8_t* p = bytes.data() + c.offset + 8;
            return PngResolution{ReadBe32(p), ReadBe32(p + 4), p[8]};
        }
    }
    return std::nullopt;
}

std::vector<std::string> PngCodec::ChunkTypes(std::span<const std::uint8_t> bytes) {
    std::vector<std::string> types;
    for (const Chunk& c : Chunks(bytes)) types.push_back(c.type);
    return types;
}

std::vector<std::uint8_t> PngCodec::WithResolution(std::span<const std::uint8_t> png, std::uint32_t pixelsPerMeter) {
    const std::vector<Chunk> chunks = Chunks(png);
    std::vector<std::uint8_t> out(png.begin(), png.begin() + sizeof kSignature);
    for (const Chunk& c : chunks) {
        if (c.type == "pHYs") continue;
        // The chunk is copied whole, CRC included, so it needs no recomputing. Anything after IEND
        // is dropped.
        out.insert(out.end(), png.begin() + c.offset, png.begin() + c.offset + 12 + c.length);
        if (c.type == "IHDR") {
            std::vector<std::uint8_t> body = {'p', 'H', 'Y', 's'};
            AppendBe32(body, pixelsPerMeter);
            AppendBe32(body, pixelsPerMeter);
            // Unit 1 means per metre.
            body.push_back(1);
            AppendBe32(out, 9);
            out.insert(out.end(), body.begin(), body.end());
            // The CRC covers type and body but not the length: 13 bytes here, while the length
            // field says 9.
            AppendBe32(out, static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
        }
    }
    return out;
}

} // namespace Engine::Render
