#pragma once
// Engine::Clock: the frame clocks. Game time advances by the real delta times the time scale;
// real (unscaled) time follows the time source. The source is injectable so that tests and
// headless runs step time exactly: SteppedTimeSource moves by a fixed step at every frame start
// (and by hand through Advance), SteadyTimeSource follows std::chrono::steady_clock.

#include <cstdint>
#include <memory>

namespace Engine {

class TimeSource {
public:
    virtual ~TimeSource() = default;
    // Seconds since an arbitrary origin; never decreases.
    virtual double Now() = 0;
    // Called by the clock at the start of every frame, before Now().
    virtual void OnFrameStart() {}
};

class SteadyTimeSource final : public TimeSource {
public:
    double Now() override;
};

class SteppedTimeSource final : public TimeSource {
public:
    // step: seconds added at every frame start (0 leaves time to Advance alone).
    explicit SteppedTimeSource(double step = 1.0 / 60.0) : _step(step) {}
    double Now() override { return _now; }
    void OnFrameStart() override { _now += _step; }

    void Advance(double seconds) { _now += seconds; }
    double step() const { return _step; }
    void step(double seconds) { _step = seconds; }

private:
    double _step;
    double _now = 0.0;
};

class Clock {
public:
    static constexpr double DefaultFixedDeltaTime = 0.02;

    // A null source means a SteadyTimeSource.
    explicit Clock(std::shared_ptr<TimeSource> source = nullptr);

    // Starts a frame: asks the source for the time and derives the deltas. The runtime calls it.
    void BeginFrame();

    // Scaled game time of the current frame and its delta (seconds).
    double time() const { return _time; }
    double deltaTime() const { return _deltaTime; }
    // Unscaled time of the current frame and its delta.
    double unscaledTime() const { return _unscaledTime; }
    double unscaledDeltaTime() const { return _unscaledDeltaTime; }
    // Real time since the clock was made, read from the source now (not frozen per frame).
    double realtimeSinceStartup() const;

    // A new scale applies from the next frame; negative scales count as 0.
    double timeScale() const { return _timeScale; }
    void timeScale(double scale) { _timeScale = scale < 0 ? 0 : scale; }
    double fixedDeltaTime() const { return _fixedDeltaTime; }
    void fixedDeltaTime(double seconds) { _fixedDeltaTime = seconds; }

    // Frames begun so far; 0 before the first frame.
    std::int64_t frameCount() const { return _frameCount; }

    TimeSource& source() const { return *_source; }

private:
    std::shared_ptr<TimeSource> _source;
    double _origin = 0.0;
    double _lastReal = 0.0;
    double _time = 0.0;
    double _unscaledTime = 0.0;
    double _unscaledDeltaTime = 0.0;
    double _deltaTime = 0.0;
    double _timeScale = 1.0;
    double _fixedDeltaTime = DefaultFixedDeltaTime;
    std::int64_t _frameCount = 0;
};

} // namespace Engine
