// The print page's normal export of one side: the stored 1364 x 868 card PNG decoded, its centred
// 1254 x 758 cropped and encoded with a 350 ppi pHYs (the app's path), against libpng decoding
// the same file and encoding the same crop with the same pHYs directly (goal: at most 1.2 times).

#include <benchmark/benchmark.h>
#include <png.h>

#include <cstring>
#include <random>
#include <stdexcept>
#include <vector>

#include "bench/support/BenchGoals.h"
#include "engine/render/PngCodec.h"
#include "gallery/PrintOutputImage.h"

using Quor::PrintOutputImage;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A card-like picture: flat areas with some noise and a few shapes, as captured cards are.
const Bytes& Stored() {
    // Built once, on the first call, and shared by both benchmarks, so each decodes exactly the
    // same bytes.
    static const Bytes stored = [] {
        Engine::Render::Image image(PrintOutputImage::StoredWidth, PrintOutputImage::StoredHeight,
                                    {250, 248, 240, 255});
        // The fixed seed gives the same noise on every run, which keeps timings comparable between
        // runs.
        std::mt19937 random(3);
        for (int y = 100; y < 500; ++y)
            for (int x = 120; x < 700; ++x)
                image.SetPixel(x, y, {static_cast<std::uint8_t>(40 + random() % 40), 90, 160, 255});
        // Cells 7 pixels wide and 11 high, one in three dark: x=200, y=560 gives 28 + 50 = 78,
        // divisible by 3, so dark; x=203 gives 79, so it stays background.
        for (int y = 560; y < 760; ++y)
            for (int x = 200; x < 1200; ++x)
                if ((x / 7 + y / 11) % 3 == 0) image.SetPixel(x, y, {20, 20, 20, 255});
        const auto png = Engine::Render::PngCodec::Encode(image, {.opaque = true});
        return Engine::Render::PngCodec::WithResolution(png, Engine::Render::PngCodec::kPrintPixelsPerMeter);
    }();
    return stored;
}

// Read cursor over a PNG held by the caller; it doesn't own the bytes, so they must outlive the
// decode.
struct Reader {
    const Bytes* bytes;
    std::size_t at = 0;
};

// libpng alone: decode to RGB rows, keep the crop's rows, encode them with the pHYs.
Bytes LibpngNormal(const Bytes& stored) {
    png_structp read = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(read);
    // Starts past the 8-byte PNG signature and must agree with png_set_sig_bytes below, which
    // tells libpng those bytes are already consumed.
    Reader reader{&stored, 8};
    // With no error callbacks given, a libpng error jumps back here, where the structs are freed
    // before the failure becomes an exception.
    if (setjmp(png_jmpbuf(read))) {
        png_destroy_read_struct(&read, &info, nullptr);
        throw std::runtime_error("decode");
    }
    png_set_sig_bytes(read, 8);
    png_set_read_fn(read, &reader, [](png_structp p, png_bytep out, png_size_t n) {
        auto* r = static_cast<Reader*>(png_get_io_ptr(p));
        std::memcpy(out, r->bytes->data() + r->at, n);
        r->at += n;
    });
    png_read_info(read, info);
    const int width = static_cast<int>(png_get_image_width(read, info));
    const int height = static_cast<int>(png_get_image_height(read, info));
    // Three bytes a pixel, and no transforms are requested, so the stored file has to be 8-bit
    // RGB; an alpha channel would make each row longer than its slot.
    std::vector<png_byte> pixels(static_cast<std::size_t>(width) * height * 3);
    std::vector<png_bytep> rows(height);
    for (int y = 0; y < height; ++y) rows[y] = pixels.data() + static_cast<std::size_t>(y) * width * 3;
    png_read_image(read, rows.data());
    // The rows live in this function's own buffer, so they stay valid for the encode below.
    png_destroy_read_struct(&read, &info, nullptr);

    Bytes out;
    png_structp write = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop winfo = png_create_info_struct(write);
    // Each png struct has its own jump buffer, so the encoder needs a second setjmp.
    if (setjmp(png_jmpbuf(write))) {
        png_destroy_write_struct(&write, &winfo);
        throw std::runtime_error("encode");
    }
    png_set_write_fn(
        write, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            auto* o = static_cast<Bytes*>(png_get_io_ptr(p));
            o->insert(o->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(write, winfo, PrintOutputImage::TrimWidth, PrintOutputImage::TrimHeight, 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(write, winfo, Engine::Render::PngCodec::kPrintPixelsPerMeter,
                 Engine::Render::PngCodec::kPrintPixelsPerMeter, PNG_RESOLUTION_METER);
    // Filters and compression level largely set the encode time, so changing either shifts the
    // baseline of the ratio goal.
    png_set_filter(write, 0, PNG_ALL_FILTERS);
    png_set_compression_level(write, 6);
    png_write_info(write, winfo);
    // Crops without copying, by offsetting into the decoded rows. A centred 1254 x 758 crop of
    // 1364 x 868 leaves 55 pixels on each side, so output row 0 starts at rows[55], 165 bytes in.
    for (int y = 0; y < PrintOutputImage::TrimHeight; ++y)
        png_write_row(write, rows[y + PrintOutputImage::TrimY] + PrintOutputImage::TrimX * 3);
    png_write_end(write, winfo);
    png_destroy_write_struct(&write, &winfo);
    return out;
}

void AppNormalExport(benchmark::State& state) {
    // Fetched before the loop, so drawing and encoding the test picture is not timed.
    const Bytes& stored = Stored();
    for (auto _ : state) {
        auto out = PrintOutputImage::Make(stored, true, true);
        if (out.empty()) state.SkipWithError("no image");
        benchmark::DoNotOptimize(out.data());
    }
}

void LibpngDecodeAndEncode(benchmark::State& state) {
    const Bytes& stored = Stored();
    for (auto _ : state) {
        auto out = LibpngNormal(stored);
        benchmark::DoNotOptimize(out.data());
    }
}

// Both sides use wall-clock time, so work done on other threads would count too.
BENCHMARK(AppNormalExport)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LibpngDecodeAndEncode)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    // These strings repeat the benchmark function names; rename them together.
    Bench::RatioGoal("normal export against libpng decode and encode", {"AppNormalExport", ""},
                     {"LibpngDecodeAndEncode", ""}, 1.2);
    return Bench::Main(argc, argv);
}
