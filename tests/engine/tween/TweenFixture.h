#pragma once
// A current runtime on a stepped clock (1/8 s per frame, exact in binary) and a clean manager.

#include "engine/runtime/Runtime.h"
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <memory>

class TweenTest : public ::testing::Test {
protected:
    static constexpr double kStep = 0.125;

    TweenTest() : source(std::make_shared<Engine::SteppedTimeSource>(kStep)), runtime(source) {
        runtime.MakeCurrent();
        Engine::TweenManager::Instance().Reset();
    }
    ~TweenTest() override { Engine::TweenManager::Instance().Reset(); }

    // Runs frames for `seconds` of real time.
    void Run(double seconds) { runtime.RunFrames(static_cast<int>(seconds / kStep + 0.5)); }

    std::shared_ptr<Engine::SteppedTimeSource> source;
    Engine::Runtime runtime;
};
