#include "card/canvas/NameCardObject.h"
#include "core/AsyncOperationHelper.h"
#include "core/AsyncOperationRunner.h"

#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

using Quor::AsyncOperation;
using Quor::AsyncOperationHelper;
using Quor::AsyncOperationRunner;
using CaptureData = Quor::NameCardObject::CaptureData;
using Sides = std::pair<CaptureData, CaptureData>;

Engine::Routine CoCapture(std::uint8_t mark) {
    co_yield nullptr; // rendering takes a frame
    CaptureData capture;
    capture.fullSize = {0x89, 'P', 'N', 'G', mark};
    capture.thumbnail = {mark};
    co_yield capture;
}

TEST(NameCardObject, CaptureRecordsAreOperationResults) {
    Engine::Runtime runtime(std::make_shared<Engine::SteppedTimeSource>());
    runtime.MakeCurrent();
    auto front = AsyncOperationRunner::Run<CaptureData>(CoCapture(1));
    EXPECT_TRUE(front->result().fullSize.empty()); // the default record until delivered
    auto both = AsyncOperationHelper::Select(front, [](std::shared_ptr<AsyncOperation<CaptureData>> first) {
        return AsyncOperationHelper::Select(
            AsyncOperationRunner::Run<CaptureData>(CoCapture(2)),
            [first](std::shared_ptr<AsyncOperation<CaptureData>> second) {
                return AsyncOperation<Sides>::Success(Sides{first->result(), second->result()});
            });
    });
    runtime.RunFrames(6);
    ASSERT_TRUE(both->success());
    EXPECT_EQ(both->result().first, front->result());
    EXPECT_EQ(both->result().first.thumbnail, std::vector<std::uint8_t>{1});
    EXPECT_EQ(both->result().second.fullSize, (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', 2}));
}

} // namespace
