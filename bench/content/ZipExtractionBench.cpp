// Extraction of a content zip as the content update does it (ContentManager::ExtractFromZip: the
// size cap, the CRC checks, the entry-name filter) against libzip alone reading every entry of
// the same archive into memory. The zip holds 120 materials of one kind as the server ships them:
// enciphered thumbnails and full images, deflated. Goal: within 1.2x libzip alone.

#include <benchmark/benchmark.h>
#include <zip.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "bench/support/BenchGoals.h"
#include "content/ContentManager.h"
#include "core/Settings.h"
#include "engine/render/PngCodec.h"
#include "server/fixtures/content/ContentFixtures.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Gradients, edges and grain, so that the images compress like pictures, not like flat colour.
Bytes Picture(int width, int height, int seed) {
    Engine::Render::Image image(width, height);
    // Mixing the seed into the start value gives each material its own grain, while the same seed
    // yields the same picture on every run.
    std::uint32_t noise = 2166136261u ^ static_cast<std::uint32_t>(seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Unsigned arithmetic wraps at 32 bits, so the sequence can run on for any number of
            // pixels without overflow trouble.
            noise = noise * 1664525u + 1013904223u;
            // Keeps the low four bits of the top byte, a grain of 0 to 15: a noise value of
            // 0xAB000000 gives 11.
            const auto grain = static_cast<std::uint8_t>((noise >> 24) & 0x0f);
            // A centred disc covering about half the picture. At 128x128 the limit is 16384 / 6 =
            // 2730, a radius of about 52 pixels.
            const bool inside =
                (x - width / 2) * (x - width / 2) + (y - height / 2) * (y - height / 2) < width * height / 6;
            // The casts wrap modulo 256, which puts hard edges into the gradients: x = 250, seed 1
            // and grain 5 make 262, stored as 6.
            image.SetPixel(x, y,
                           {static_cast<std::uint8_t>(x + seed * 7 + grain),
                            static_cast<std::uint8_t>(inside ? 255 - y : y), static_cast<std::uint8_t>((x ^ y) + grain),
                            static_cast<std::uint8_t>(inside ? 255 : 160)});
        }
    return Engine::Render::PngCodec::Encode(image);
}

// Built on the first call and kept, so both benchmarks read the same bytes. Each calls this ahead
// of its loop, which leaves the encoding and zipping out of the timings.
const Bytes& ContentZip() {
    static const Bytes zip = [] {
        const std::string key = Quor::Core::Settings::Get("material_file_key");
        std::map<std::string, Bytes> entries;
        const int materials = Bench::Work(120, 12);
        for (int id = 1; id <= materials; ++id) {
            const std::string stem = "sozai_bg_" + std::to_string(id);
            // Enciphered before zipping, so the archive's entries are cipher bytes and not
            // readable PNGs.
            entries[stem + "_thumb.png"] = QuorFixtures::Encipher(Picture(128, 128, id), key);
            entries[stem + ".png"] = QuorFixtures::Encipher(Picture(320, 240, id), key);
        }
        return QuorFixtures::MakeZip(entries);
    }();
    return zip;
}

std::size_t LibzipAlone(const Bytes& bytes) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves ownership of the buffer with the caller: bytes must outlive the archive.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!archive) throw std::runtime_error("not a zip");
    std::size_t total = 0;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st);
        // st.size is the uncompressed size, so the buffer has room for the whole entry.
        Bytes data(static_cast<std::size_t>(st.size));
        zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        zip_fread(file, data.data(), data.size());
        zip_fclose(file);
        total += data.size();
        benchmark::DoNotOptimize(data.data());
    }
    // Closes without writing anything back and also frees the source, which the archive took over
    // when it opened.
    zip_discard(archive);
    zip_error_fini(&error);
    return total;
}

void BM_ContentExtraction(benchmark::State& state) {
    const Bytes& zip = ContentZip();
    std::size_t entries = 0;
    for (auto _ : state) entries = Quor::ContentManager::ExtractFromZip(zip).size();
    // Two entries per material, 240 for 120 materials. An extraction that dropped entries would do
    // less work and its time would not be comparable.
    if (entries != static_cast<std::size_t>(2 * Bench::Work(120, 12))) state.SkipWithError("entries went missing");
    state.counters["zip_bytes"] = static_cast<double>(zip.size());
}
BENCHMARK(BM_ContentExtraction)->Unit(benchmark::kMillisecond);

void BM_LibzipAlone(benchmark::State& state) {
    const Bytes& zip = ContentZip();
    for (auto _ : state) benchmark::DoNotOptimize(LibzipAlone(zip));
}
BENCHMARK(BM_LibzipAlone)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // With libzip alone at 10 ms, extraction may take up to 12 ms.
    Bench::RatioGoal("content zip extraction / libzip alone", {"BM_ContentExtraction", ""}, {"BM_LibzipAlone", ""},
                     1.2);
    Bench::Report("content zip", {"BM_ContentExtraction", "zip_bytes"}, "bytes");
    return Bench::Main(argc, argv);
}
