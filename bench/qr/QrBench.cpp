// Reading a card QR code from a camera-sized frame (1280 x 720, the code 256 x 256 on a noisy
// grey scene): the app's path (pixel copy on the main thread, decode on the thread pool, answer
// on the main thread) against zxing-cpp decoding the same pixels directly. The summary prints the
// ratio of the medians (goal: the hand-off costs at most 25 %).

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "bench/support/BenchGoals.h"
#include "core/QrCodeHelper.h"
#include "engine/io/Ulid.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/ThreadPool.h"
#include "engine/scene/Texture.h"

using Quor::Core::QrCodeHelper;

namespace {

constexpr int FrameWidth = 1280;
constexpr int FrameHeight = 720;

std::shared_ptr<Engine::Texture2D> Frame() {
    static const auto frame = [] {
        auto texture = std::make_shared<Engine::Texture2D>(FrameWidth, FrameHeight);
        std::mt19937 random(7);
        auto& bytes = texture->bytes();
        for (std::size_t i = 0; i < bytes.size(); i += 4) {
            const auto grey = static_cast<std::uint8_t>(96 + random() % 64);
            bytes[i] = bytes[i + 1] = bytes[i + 2] = grey;
            bytes[i + 3] = 255;
        }
        const auto code = QrCodeHelper::Write(Engine::Io::Ulid::NewUlid().ToString(), 256, 256);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                const auto& p = code[static_cast<std::size_t>(y) * 256 + x];
                const std::size_t at = (static_cast<std::size_t>(y + 200) * FrameWidth + (x + 500)) * 4;
                bytes[at] = p.r, bytes[at + 1] = p.g, bytes[at + 2] = p.b;
            }
        texture->Apply();
        return texture;
    }();
    return frame;
}

Engine::Runtime& TheRuntime() {
    static Engine::Runtime runtime(std::make_shared<Engine::SteppedTimeSource>(1.0 / 30));
    static const bool current = (runtime.MakeCurrent(), true);
    (void)current;
    return runtime;
}

void AppReadQr(benchmark::State& state) {
    auto frame = Frame();
    auto& runtime = TheRuntime();
    for (auto _ : state) {
        auto read = QrCodeHelper::ReadQrAsync(frame);
        while (!read->isDone()) {
            Engine::ThreadPool::Shared().WaitIdle();
            runtime.RunFrame();
        }
        if (!read->result()) state.SkipWithError("no code read");
    }
}
BENCHMARK(AppReadQr)->Unit(benchmark::kMillisecond);

void ZxingAlone(benchmark::State& state) {
    // zxing reads the frame top row first, as the camera delivers it.
    auto frame = Frame();
    std::vector<std::uint8_t> topFirst(frame->bytes().size());
    const std::size_t stride = static_cast<std::size_t>(FrameWidth) * 4;
    for (int y = 0; y < FrameHeight; ++y)
        std::copy_n(frame->bytes().data() + (FrameHeight - 1 - y) * stride, stride, topFirst.data() + y * stride);
    const ZXing::ImageView view(topFirst.data(), FrameWidth, FrameHeight, ZXing::ImageFormat::RGBX);
    for (auto _ : state) {
        auto result = ZXing::ReadBarcode(view, ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode));
        if (!result.isValid()) state.SkipWithError("no code read");
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(ZxingAlone)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    Bench::RatioGoal("QR read: app path / zxing-cpp alone", {"AppReadQr", ""}, {"ZxingAlone", ""}, 1.25);
    return Bench::Main(argc, argv);
}
