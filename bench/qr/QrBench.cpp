// Reading a card QR code from a camera-sized frame (1280 x 720, the code 256 x 256 on a noisy
// grey scene): the app's path (pixel copy on the main thread, decode on the thread pool, answer
// on the main thread) against zxing-cpp decoding the same pixels directly (goal: the hand-off
// costs at most 25 %).
//
// Reading the camera: frames of 1280 x 720 and 1920 x 1080 from the stand-in camera, with a code
// printed dark on light (normal) or the app's own white-on-transparent icon over the page colour
// (inverted), both on noise. What the read costs the main thread (the frame copy) against the
// decode on the pool (goal: at most 10 %), and the inverted frame's decode, which needs the second
// pass, against a normal frame's single pass (goal: at most 2.2 times).

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <tuple>

#include "bench/support/BenchGoals.h"
#include "core/QrCodeHelper.h"
#include "engine/device/FakeCameraService.h"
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

// What the camera sees: noise around a code of 8 pixels a module, printed black on white or the
// app's white-on-transparent icon over the exchange page's colour. Both hold the same card id.
Engine::Render::Image CameraPicture(int width, int height, bool inverted) {
    static const std::string text = Engine::Io::Ulid::NewUlid().ToString();
    constexpr int size = 8 * (QrCodeHelper::ModuleCount + 2 * QrCodeHelper::QuietZoneModules);
    const auto code = inverted ? QrCodeHelper::CreateTexture(text, std::nullopt, false, size, size)
                               : QrCodeHelper::CreateTexture(text, Engine::Color::black(), true, size, size);
    Engine::Render::Image picture(width, height);
    std::mt19937 random(11);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int n = static_cast<int>(random() % 40);
            const Engine::Render::Rgba8 page =
                inverted ? Engine::Render::Rgba8{static_cast<std::uint8_t>(40 + n), static_cast<std::uint8_t>(70 + n),
                                                 static_cast<std::uint8_t>(140 + n), 255}
                         : Engine::Render::Rgba8{static_cast<std::uint8_t>(96 + n), static_cast<std::uint8_t>(96 + n),
                                                 static_cast<std::uint8_t>(96 + n), 255};
            picture.SetPixel(x, y, page);
        }
    const int left = (width - size) / 3, top = (height - size) / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Engine::Color32 c = code->GetPixel(x, size - 1 - y).ToColor32();
            const Engine::Render::Rgba8 back = picture.GetPixel(left + x, top + y);
            const auto over = [&](std::uint8_t f, std::uint8_t b) {
                return static_cast<std::uint8_t>((f * c.a + b * (255 - c.a)) / 255);
            };
            picture.SetPixel(left + x, top + y, {over(c.r, back.r), over(c.g, back.g), over(c.b, back.b), 255});
        }
    return picture;
}

// One stand-in camera per frame kind, playing that picture.
std::shared_ptr<Engine::Device::CameraTexture> Camera(int width, int height, bool inverted) {
    static std::map<std::tuple<int, int, bool>, std::pair<std::shared_ptr<Engine::Device::FakeCameraService>,
                                                          std::shared_ptr<Engine::Device::CameraTexture>>>
        cameras;
    auto& entry = cameras[{width, height, inverted}];
    if (!entry.second) {
        TheRuntime();
        entry.first = std::make_shared<Engine::Device::FakeCameraService>(
            Engine::Device::FakeCameraSettings{.devices = {{"Back Camera", false, {{width, height}}}}});
        entry.second = entry.first->CreateTexture("Back Camera", width, height, 30);
        entry.second->Play();
        entry.first->SetPicture(CameraPicture(width, height, inverted));
    }
    return entry.second;
}

// The part of a camera read the main thread pays for: copying the frame and handing it over.
// The rest of the read (decode and answer) runs outside the timed part.
void CameraReadMainThread(benchmark::State& state) {
    const auto camera = Camera(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2));
    auto& runtime = TheRuntime();
    const Quor::CancellationTokenSource source;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto read = QrCodeHelper::ReadQrAsync(camera, source);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        while (!read->isDone()) {
            Engine::ThreadPool::Shared().WaitIdle();
            runtime.RunFrame();
        }
        if (!read->result()) state.SkipWithError("no code read");
    }
}

// The work item's decode of the same frame: one pass for a normal code, two for an inverted one.
void PoolDecode(benchmark::State& state) {
    const Engine::Device::CameraFrame frame =
        Camera(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2))->ReadPixels();
    for (auto _ : state) {
        auto text = QrCodeHelper::Decode(frame.rgba, frame.width, frame.height);
        if (!text) state.SkipWithError("no code read");
        benchmark::DoNotOptimize(text);
    }
}

void CameraFrames(benchmark::internal::Benchmark* b) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}})
        for (int inverted : {0, 1}) b->Args({w, h, inverted});
}
// A fixed count: every iteration also waits out its untimed decode, which the manual time leaves out.
BENCHMARK(CameraReadMainThread)->Apply(CameraFrames)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(PoolDecode)->Apply(CameraFrames)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    Bench::RatioGoal("QR read: app path / zxing-cpp alone", {"AppReadQr", ""}, {"ZxingAlone", ""}, 1.25);
    for (const auto& [size, args] : {std::pair{"1280x720", "1280/720"}, std::pair{"1920x1080", "1920/1080"}}) {
        const std::string frame = args;
        for (const auto& [kind, flag] : {std::pair{"normal", "/0"}, std::pair{"inverted", "/1"}})
            Bench::RatioGoal(std::string("camera read ") + size + " " + kind + ": main-thread copy / pool decode",
                             {"CameraReadMainThread/" + frame + flag, ""}, {"PoolDecode/" + frame + flag, ""}, 0.10);
        Bench::RatioGoal(std::string("camera decode ") + size + ": inverted (second pass) / normal (single pass)",
                         {"PoolDecode/" + frame + "/1", ""}, {"PoolDecode/" + frame + "/0", ""}, 2.2);
    }
    return Bench::Main(argc, argv);
}
