// ".canvas" and ".card" records through the file layer: written and read by the records' own
// codec, never through the general JSON value.

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "RecordTestSupport.h"
#include "TempDir.h"
#include "card/records/NameCardBinaryData.h"
#include "card/records/NameCardSaveData.h"
#include "core/DataHandler.h"
#include "core/ProcessState.h"
#include "engine/io/Files.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/runtime/ThreadPool.h"

using Quor::Core::tools::DataHandler;
using Quor::Model::Data::NameCardBinaryData;
using Quor::Model::Data::NameCard::NameCardSaveData;

namespace {

class RecordFilesTest : public ::testing::Test {
protected:
    // Callbacks are delivered through the main-thread queue, which the test runs itself in Pump,
    // so this thread has to be marked as the main one first.
    void SetUp() override {
        Engine::MainThread::MarkCurrentThreadAsMain();
        DataHandler::SetDataDir(_dir.path());
        // A storage error has no window to open here, so the popup hook does nothing.
        DataHandler::hooks().openStorageErrorPopup = [] {};
    }
    void TearDown() override { Quor::Core::ProcessState::ResetForTests(); }
    // A pool job may queue work for the main thread, and that may start another pool job. Ten
    // rounds of both let such a chain run to its end.
    void Pump() {
        for (int i = 0; i < 10; ++i) {
            Engine::ThreadPool::Shared().WaitIdle();
            Engine::MainThread::RunPending();
        }
    }
    // Outlives TearDown and is a new directory for each test, so files of one test are not seen by
    // another.
    QuorTest::TempDir _dir;
};

} // namespace

TEST_F(RecordFilesTest, CanvasAndCardFilesUseTheRecordCodec) {
    NameCardSaveData slot("キャンバスB", {}, {}, QuorTest::PatternPng(20, 12), {}, nullptr);
    // A number without an exact binary form, to check that the file has the short 0.1 and not a
    // long run of digits.
    slot.nameCardCanvasData->width = 0.1;
    ASSERT_TRUE(DataHandler::saveData(slot, "localSave00001.canvas", "canvas/local/"));
    auto text = Engine::Io::ReadFileText(_dir.path() / "canvas/local/localSave00001.canvas");
    ASSERT_TRUE(text);
    // The file must match the codec's text byte for byte, so the file layer may add or reformat
    // nothing.
    EXPECT_EQ(*text, NameCardSaveData::WriteRecordText(slot));
    EXPECT_NE(text->find("\"width\":0.1,"), std::string::npos);

    auto loaded = DataHandler::loadData<NameCardSaveData>("localSave00001.canvas", "canvas/local/");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->titleName, "キャンバスB");
    EXPECT_EQ(loaded->thumbnailSideA, slot.thumbnailSideA);

    NameCardBinaryData card;
    card.binary = QuorTest::PatternPng(30, 20);
    // The size is a field of its own beside the bytes, so the test sets it and checks that it
    // comes back too.
    card.size = static_cast<std::int64_t>(card.binary.size());
    bool saved = false;
    DataHandler::SaveCacheDataAsync(card, "X_sideA.card", "card/temp/binary/", [&](bool ok) { saved = ok; });
    Pump();
    ASSERT_TRUE(saved);
    std::optional<NameCardBinaryData> back;
    // Started after the save was pumped to its end, since the load needs the finished file.
    DataHandler::LoadCacheDataAsync<NameCardBinaryData>(
        "X_sideA.card", "card/temp/binary/", "", [&](std::optional<NameCardBinaryData> r) { back = std::move(r); });
    Pump();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->binary, card.binary);
    EXPECT_EQ(back->size, card.size);
}

TEST_F(RecordFilesTest, UnreadableAndOversizedFilesGiveNoRecord) {
    const auto folder = _dir.path() / "canvas/download";
    std::filesystem::create_directories(folder);
    // Valid JSON, but with a number where the title needs a text: the whole record is refused
    // rather than loaded without its title.
    ASSERT_TRUE(Engine::Io::AtomicWriteFile(folder / "bad.canvas", std::string_view(R"({"titleName":5})")));
    EXPECT_FALSE(DataHandler::loadData<NameCardSaveData>("bad.canvas", "canvas/download/"));
    // A sparse file just above the bound is refused before it is read.
    { std::ofstream big(folder / "big.canvas"); }
    std::filesystem::resize_file(folder / "big.canvas", NameCardSaveData::maxRecordFileSize + 1);
    EXPECT_FALSE(DataHandler::loadData<NameCardSaveData>("big.canvas", "canvas/download/"));
    bool answered = false;
    DataHandler::LoadDataAsync<NameCardSaveData>("big.canvas", "canvas/download/", "",
                                                 [&](std::optional<NameCardSaveData> r) { answered = !r; });
    Pump();
    EXPECT_TRUE(answered);
    answered = false;
    DataHandler::LoadDataAsync<NameCardSaveData>("none.canvas", "canvas/download/", "",
                                                 [&](std::optional<NameCardSaveData> r) { answered = !r; });
    EXPECT_TRUE(answered); // a missing file answers inside the call
}
