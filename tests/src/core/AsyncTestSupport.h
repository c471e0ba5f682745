#pragma once
// A stepped runtime made current for the tests of operations, and routines that end an
// operation after a number of frames.

#include "core/AsyncOperation.h"
#include "core/AsyncOperationRunner.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <optional>
#include <vector>

namespace QuorTest {

class AsyncFixture : public ::testing::Test {
protected:
    AsyncFixture() {
        runtime.MakeCurrent();
        runtime.SetUnhandledExceptionHandler([this](std::exception_ptr e) { unhandled.push_back(e); });
    }
    // Nothing an operation's routine raises may reach the frame loop.
    void TearDown() override { EXPECT_TRUE(unhandled.empty()); }

    std::shared_ptr<Engine::SteppedTimeSource> source = std::make_shared<Engine::SteppedTimeSource>(0.25);
    Engine::Runtime runtime{source};
    std::vector<std::exception_ptr> unhandled;
};

// Waits `frames` frames, then raises `error` when given, else delivers `result` when given.
template <class T>
Engine::Routine EndAfter(int frames, std::optional<T> result, std::exception_ptr error) {
    for (int i = 0; i < frames; ++i) co_yield nullptr;
    if (error) std::rethrow_exception(error);
    if (result) co_yield *result;
}

template <class T>
std::shared_ptr<Quor::AsyncOperation<T>> Later(int frames, std::optional<T> result,
                                               std::exception_ptr error = nullptr) {
    return Quor::AsyncOperationRunner::Run<T>(EndAfter<T>(frames, std::move(result), error));
}

inline std::shared_ptr<Quor::AsyncOperation<>> LaterPlain(int frames, std::exception_ptr error = nullptr) {
    return Quor::AsyncOperationRunner::Run(EndAfter<int>(frames, std::nullopt, error));
}

} // namespace QuorTest
