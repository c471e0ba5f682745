/*
 * Turns time source readings into real and scaled frame deltas; the reading taken at construction
 * becomes the zero point.
 */
#include "engine/runtime/Clock.h"

#include <chrono>

namespace Engine {

double SteadyTimeSource::Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

Clock::Clock(std::shared_ptr<TimeSource> source)
    : _source(source ? std::move(source) : std::make_shared<SteadyTimeSource>()) {
    _origin = _source->Now();
    _lastReal = _origin;
}

void Clock::BeginFrame() {
    _source->OnFrameStart();
    const double now = _source->Now();
    // A reading that has not advanced gives 0, not a negative delta. At scale 0.5, a 0.02 s delta
    // adds 0.01 s to _time.
    const double delta = now > _lastReal ? now - _lastReal : 0.0;
    _lastReal = now;
    _unscaledDeltaTime = delta;
    _deltaTime = delta * _timeScale;
    _unscaledTime = now - _origin;
    _time += _deltaTime;
    ++_frameCount;
}

double Clock::realtimeSinceStartup() const { return _source->Now() - _origin; }

} // namespace Engine
