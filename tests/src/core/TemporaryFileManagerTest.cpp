/*
 * Checks how the size of the cache is estimated and when its temporary folders are deleted. The
 * estimate multiplies a file count by the size of one sampled file. Cleaning runs on the thread
 * pool and reports back through the main thread's queue, so a test must first wait for the pool
 * and then run the pending work before it looks at the outcome.
 */
#include "core/TemporaryFileManager.h"

#include "TempDir.h"
#include "core/DataHandler.h"
#include "core/ProcessState.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/runtime/ThreadPool.h"

#include <fstream>
#include <gtest/gtest.h>

using Quor::TemporaryFileManager;
using Quor::Core::tools::DataHandler;
namespace fs = std::filesystem;

namespace {

class TemporaryFileManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::MainThread::MarkCurrentThreadAsMain();
        DataHandler::SetDataDir(_dir.path());
    }
    void TearDown() override {
        // Workers are waited for first, so that none can still post to the queue or use the data
        // directory while these are being reset.
        Engine::ThreadPool::Shared().WaitIdle();
        Engine::MainThread::Clear();
        Quor::Core::ProcessState::ResetForTests();
    }

    // Sparse files: the sizes are real, the disk use is not.
    void Fill(const fs::path& folder, const std::string& extension, int count, std::uintmax_t size,
              int emptyFirst = 0) {
        fs::create_directories(folder);
        for (int i = 0; i < count; ++i) {
            const fs::path file = folder / (std::to_string(i) + extension);
            // resize_file needs an existing file, so an empty one is created and closed first.
            std::ofstream(file).close();
            fs::resize_file(file, i < emptyFirst ? 0 : size);
        }
    }

    fs::path Cache(const std::string& folder) { return DataHandler::CACHE_DATA_PATH() / folder; }

    QuorTest::TempDir _dir;
};

} // namespace

TEST_F(TemporaryFileManagerTest, EstimateSamplesOneFilePerFolder) {
    EXPECT_EQ(TemporaryFileManager::EstimateCacheSize(), 0);
    // Empty files are skipped when sampling; other extensions are not counted.
    Fill(Cache("card/temp/binary"), ".card", 2000, 600000, 3);
    Fill(Cache("card/temp/binary"), ".png", 5, 999999);
    // All 2000 files count at the sampled size, even the three empty ones, because the sample is
    // multiplied by the plain file count.
    EXPECT_EQ(TemporaryFileManager::EstimateCacheSize(), 2000LL * 600000);

    // Canvas previews are listed twice, so they count twice.
    QuorTest::TempDir other;
    DataHandler::SetDataDir(other.path());
    Fill(Cache("canvas/temp/binary"), ".card", 600, 1000000);
    Fill(Cache("canvas/temp"), ".canvas", 10, 100);
    // 600 files of 1000000 bytes count twice, and the ten .canvas files of 100 bytes add 1000
    // once.
    EXPECT_EQ(TemporaryFileManager::EstimateCacheSize(), 2LL * 600 * 1000000 + 1000);
}

TEST_F(TemporaryFileManagerTest, CleansAtTheLimitOnly) {
    struct Case {
        std::uintmax_t sampleSize; // of 1024 files in "card/temp/thumb/"
        bool cleans;
    };
    // 1024 files of 1048576 bytes make 1073741824, which reaches the limit; one byte less per file
    // leaves the total 1024 bytes short of that.
    for (const Case& c : {Case{1048575, false}, Case{1048576, true}}) {
        QuorTest::TempDir dir;
        DataHandler::SetDataDir(dir.path());
        Fill(Cache("card/temp/thumb"), ".card", 1023, c.sampleSize);
        Fill(Cache("card/temp/binary"), ".card", 1, c.sampleSize); // 1024 sampled files of this size in all
        // An empty file adds nothing to the estimate but creates the folder, so that its removal
        // can be observed.
        Fill(Cache("canvas/temp"), ".canvas", 1, 0);
        Fill(Cache("other"), ".card", 1, 10);
        Fill(DataHandler::PERSISTENT_DATA_PATH() / "card/my/binary", ".card", 1, 10);
        ASSERT_EQ(TemporaryFileManager::EstimateCacheSize() >= TemporaryFileManager::LIMIT_CAPACITY, c.cleans);

        bool completed = false;
        TemporaryFileManager::CleanIfNecessary([&] { completed = true; });
        // When cleaning is due, the callback is still outstanding here, as it waits for this
        // thread to run its pending work below.
        EXPECT_EQ(completed, !c.cleans) << "below the limit onComplete runs at once";
        Engine::ThreadPool::Shared().WaitIdle();
        Engine::MainThread::RunPending();
        EXPECT_TRUE(completed);

        EXPECT_EQ(fs::exists(Cache("card/temp/thumb")), !c.cleans);
        EXPECT_EQ(fs::exists(Cache("card/temp/binary")), !c.cleans);
        EXPECT_EQ(fs::exists(Cache("canvas/temp")), !c.cleans);
        // Cleaning spares other cache folders and the persistent data, even where the file
        // extension is the same.
        EXPECT_TRUE(fs::exists(Cache("other/0.card")));
        EXPECT_TRUE(fs::exists(DataHandler::PERSISTENT_DATA_PATH() / "card/my/binary/0.card"));
    }
}
