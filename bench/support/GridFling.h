#pragma once
// What the grid benchmarks share: the percentile of timed frames, a fresh app state for one
// repetition with the frame-driven managers a grid needs, the wait for a grid's first screen, and
// sweeps of a grid's content at the fling speed in headless frames of 1/60 s.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "bench/support/ThreadInstructions.h"
#include "core/DataHandler.h"
#include "core/MonoUpdate.h"
#include "core/ProcessState.h"
#include "core/QuorPreferencesStore.h"
#include "engine/testing/Harness.h"
#include "ui/ButtonManager.h"

namespace Bench {

using Clock = std::chrono::steady_clock;

constexpr float FlingSpeed = 5000; // px per second
constexpr double FrameTime = 1.0 / 60;

inline double Mean(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x;
    return v.empty() ? 0 : sum / static_cast<double>(v.size());
}

inline double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

// Process state reset, the data folder set and preferences in memory: call before the harness.
inline void FreshProcess(const std::filesystem::path& dataDir) {
    Quor::Core::ProcessState::ResetForTests();
    Quor::Core::tools::DataHandler::SetDataDir(dataDir);
    Quor::Core::Preferences::SetStore(std::make_shared<Quor::Core::MemoryPreferencesStore>());
}

// The update loop and the button manager, as the app's system objects have them.
inline void AddGridManagers() {
    Engine::Node::Create("SystemManager").AddComponent<Quor::Core::MonoUpdate>();
    Engine::Node::Create("Buttons").AddComponent<Quor::ButtonManager>().Initialize();
}

// Frames until shown() holds, in milliseconds since start; throws after 20 s.
template <class Shown>
double UntilShown(Engine::Testing::Harness& h, Clock::time_point start, Shown shown) {
    while (!shown()) {
        if (Clock::now() - start > std::chrono::seconds(20)) throw std::runtime_error("the first screen never showed");
        h.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Main-thread instructions summed over frames, where the machine counts them.
struct InstructionTally {
    ThreadInstructions counter;
    std::uint64_t instructions = 0;
    std::int64_t frames = 0;
    bool counted = true;
    // Instructions per frame, when counted.
    std::optional<double> perFrame() const {
        if (!counted || frames == 0) return std::nullopt;
        return static_cast<double>(instructions) / static_cast<double>(frames);
    }
};

// Frames through one sweep from `from` to `to` at the fling speed, each timed (and its
// instructions added to `tally`); calls `each` after each.
inline void Sweep(float from, float to, const std::function<void(float)>& setY, Engine::Testing::Harness& h,
                  std::vector<double>& micros, const std::function<void()>& each = {},
                  InstructionTally* tally = nullptr) {
    const float step = FlingSpeed * static_cast<float>(FrameTime) * (to > from ? 1 : -1);
    for (float y = from;; y += step) {
        const bool last = (step > 0 && y >= to) || (step < 0 && y <= to);
        if (last) y = to;
        const auto i0 = tally ? tally->counter.read() : std::nullopt;
        const auto t0 = Clock::now();
        setY(y);
        h.RunFrames(1);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        if (tally) {
            const auto i1 = tally->counter.read();
            tally->counted = tally->counted && i0 && i1;
            if (i0 && i1) tally->instructions += *i1 - *i0;
            ++tally->frames;
        }
        if (each) each();
        if (last) return;
    }
}

// Two flings to the end and back over a grid with SetY, Bottom and its harness h (the pooled
// grids of the tests' support); every frame's time in microseconds.
template <class Grid>
std::vector<double> FlingTwice(Grid& grid, InstructionTally* tally = nullptr) {
    std::vector<double> micros;
    auto setY = [&grid](float y) { grid.SetY(y); };
    for (int round = 0; round < 2; ++round) {
        Sweep(0, grid.Bottom(), setY, grid.h, micros, {}, tally);
        Sweep(grid.Bottom(), 0, setY, grid.h, micros, {}, tally);
    }
    return micros;
}

// The p99 frame of FlingTwice in microseconds.
template <class Grid>
double FlingTwiceP99(Grid& grid) {
    return Percentile(FlingTwice(grid), 0.99);
}

} // namespace Bench
