#include "apps/quor/HeadlessFrames.h"

#include <thread>

namespace Quor::Program {

HeadlessFrames::HeadlessFrames(Engine::Testing::Harness& harness, double maxSpeed)
    : AppFrames(harness), _maxSpeed(maxSpeed), _wallStart(std::chrono::steady_clock::now()), _clockStart(now()) {}

void HeadlessFrames::RunFrame() {
    PollSignals();
    const double ahead = (now() - _clockStart) / _maxSpeed;
    const auto due = _wallStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                      std::chrono::duration<double>(ahead));
    if (due > std::chrono::steady_clock::now()) std::this_thread::sleep_until(due);
    _harness.RunFrames(1);
}

} // namespace Quor::Program
