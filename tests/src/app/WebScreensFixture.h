#pragma once
// The screen toolkit on a stepped clock (1/30 s a frame) with fake web views, for tests of the
// start-up's popups and pages.

#include "engine/device/FakeWebView.h"
#include "engine/runtime/MainThreadQueue.h"

#include <gtest/gtest.h>

#include "ScreensTestSupport.h"

#include <memory>

namespace QuorTest {

class WebScreensFixture : public ::testing::Test {
protected:
    WebScreensFixture() { Engine::Device::FakeWebView::Install(); }
    ~WebScreensFixture() override {
        Engine::Device::FakeWebView::ResetForTests();
        Engine::MainThread::Clear();
    }

    std::shared_ptr<Engine::SteppedTimeSource> time = std::make_shared<Engine::SteppedTimeSource>(1.0 / 30.0);
    Engine::Runtime runtime{time};

private:
    struct MadeCurrent {
        explicit MadeCurrent(Engine::Runtime& r) { r.MakeCurrent(); }
    } _madeCurrent{runtime};

protected:
    Screens screens{runtime};
};

} // namespace QuorTest
