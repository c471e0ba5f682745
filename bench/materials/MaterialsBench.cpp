// 200 material thumbnails deciphered (Decryptor) and decoded as PNG on the shared thread pool,
// against decoding the same PNGs unenciphered on the same pool. Goal: the cipher costs no more
// than a fifth of the decode (ratio <= 1.2).

#include "bench/support/BenchGoals.h"
#include "core/Decryptor.h"
#include "core/Settings.h"
#include "engine/render/JpegCodec.h"
#include "engine/render/PngCodec.h"
#include "engine/runtime/ThreadPool.h"
#include "server/fixtures/content/ContentFixtures.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <string>
#include <vector>

namespace {

constexpr int kThumbnails = 200;
constexpr int kSide = 256; // the size of a material thumbnail in the picker grids

using Bytes = std::vector<std::uint8_t>;

// Thumbnails with gradients, edges and some noise, so that they compress like pictures, not
// like flat colour.
Bytes Thumbnail(int seed) {
    Engine::Render::Image image(kSide, kSide);
    std::uint32_t noise = 2166136261u ^ static_cast<std::uint32_t>(seed);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            noise = noise * 1664525u + 1013904223u;
            const bool inside = (x - 128) * (x - 128) + (y - 128) * (y - 128) < 90 * 90;
            const auto grain = static_cast<std::uint8_t>((noise >> 24) & 0x0f);
            image.SetPixel(x, y,
                           {static_cast<std::uint8_t>(x + seed * 7 + grain),
                            static_cast<std::uint8_t>(inside ? 255 - y : y), static_cast<std::uint8_t>((x ^ y) + grain),
                            static_cast<std::uint8_t>(inside ? 255 : 160)});
        }
    return Engine::Render::PngCodec::Encode(image);
}

struct Inputs {
    std::vector<Bytes> pngs;
    std::vector<Bytes> enciphered;
};

const Inputs& TheInputs() {
    static const Inputs inputs = [] {
        Inputs made;
        const std::string key = Quor::Core::Settings::Get("material_file_key");
        for (int i = 0; i < kThumbnails; ++i) {
            made.pngs.push_back(Thumbnail(i));
            made.enciphered.push_back(QuorFixtures::Encipher(made.pngs.back(), key));
        }
        // Every file must decipher back to its PNG, or the comparison means nothing.
        for (int i = 0; i < kThumbnails; ++i)
            if (Decryptor::Decrypt(made.enciphered[static_cast<std::size_t>(i)]) !=
                made.pngs[static_cast<std::size_t>(i)])
                throw std::runtime_error("material file does not decipher to its PNG");
        return made;
    }();
    return inputs;
}

template <class Work>
void RunOnPool(benchmark::State& state, Work work) {
    auto& pool = Engine::ThreadPool::Shared();
    std::atomic<std::int64_t> pixels{0};
    for (auto _ : state) {
        for (int i = 0; i < kThumbnails; ++i) pool.Post([&, i] { pixels += work(static_cast<std::size_t>(i)); });
        pool.WaitIdle();
    }
    benchmark::DoNotOptimize(pixels.load());
    state.SetItemsProcessed(state.iterations() * kThumbnails);
    state.counters["threads"] = static_cast<double>(pool.threadCount());
}

void BM_BaselineDecodePngsOnPool(benchmark::State& state) {
    const auto& inputs = TheInputs();
    RunOnPool(state, [&](std::size_t i) {
        auto image = Engine::Render::DecodeImage(inputs.pngs[i]);
        return static_cast<std::int64_t>(image.width()) * image.height();
    });
}
BENCHMARK(BM_BaselineDecodePngsOnPool)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DecryptAndDecodeMaterialsOnPool(benchmark::State& state) {
    const auto& inputs = TheInputs();
    RunOnPool(state, [&](std::size_t i) {
        auto image = Engine::Render::DecodeImage(Decryptor::Decrypt(inputs.enciphered[i]));
        return static_cast<std::int64_t>(image.width()) * image.height();
    });
}
BENCHMARK(BM_DecryptAndDecodeMaterialsOnPool)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    Bench::RatioGoal("decipher + decode / decode of 200 thumbnails on the pool",
                     {"BM_DecryptAndDecodeMaterialsOnPool", ""}, {"BM_BaselineDecodePngsOnPool", ""}, 1.2);
    return Bench::Main(argc, argv);
}
