/*
 * Gives scene tests a runtime that they advance by hand, and fails a test at teardown if an
 * exception reached the runtime unhandled.
 */
#pragma once
// A stepped runtime and a loaded scene wired into its frame phases.

#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoop.h"

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <vector>

namespace QuorTest {

class SceneFixture : public ::testing::Test {
protected:
    SceneFixture() {
        runtime.MakeCurrent();
        runtime.SetUnhandledExceptionHandler([this](std::exception_ptr e) { unhandled.push_back(e); });
    }
    void TearDown() override { EXPECT_TRUE(unhandled.empty()); }

    // Members are built in declaration order: runtime needs source, and loop needs both runtime
    // and scene.
    std::shared_ptr<Engine::SteppedTimeSource> source = std::make_shared<Engine::SteppedTimeSource>(0.25);
    Engine::Runtime runtime{source};
    Engine::Scene scene;
    Engine::SceneLoop loop{runtime, scene};
    std::vector<std::exception_ptr> unhandled;
};

} // namespace QuorTest
