#pragma once
// Frames with no window: the harness's stepped clock (1/60 s a frame), run as fast as the
// machine allows but never more than kMaxSpeed times faster than the wall clock, so that waits
// on real work (the server, the disk, worker threads) still meet the app's time-outs.

#include "apps/quor/AppFrames.h"

#include <chrono>

namespace Quor::Program {

class HeadlessFrames final : public AppFrames {
public:
    static constexpr double kMaxSpeed = 4;

    // `maxSpeed`: how many times faster than the wall clock the app's clock may run.
    explicit HeadlessFrames(Engine::Testing::Harness& harness, double maxSpeed = kMaxSpeed);
    void RunFrame() override;

private:
    double _maxSpeed;
    std::chrono::steady_clock::time_point _wallStart;
    double _clockStart = 0;
};

} // namespace Quor::Program
