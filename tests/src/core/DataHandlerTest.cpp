/*
 * Exercises file storage under a temporary root: raw bytes, JSON records, the cache and private
 * trees, background work and remembered file presence. Background calls do their disk work on the
 * shared thread pool and post their answers to a main-thread queue, which the fixture drains by
 * hand through Pump. Pool, queue, data root and hooks are shared by the whole process, so the
 * fixture sets them up for each test and clears them afterwards. Failures are seen through return
 * values, exceptions and a recorded popup event.
 */
#include "core/DataHandler.h"

#include "core/ApplicationConfig.h"
#include "core/ProcessState.h"

#include "TempDir.h"
#include "engine/io/Files.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/runtime/ThreadPool.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

using Quor::Core::tools::Bytes;
using Quor::Core::tools::DataHandler;
using Quor::Core::tools::StorageError;
namespace fs = std::filesystem;

namespace {

struct CardRecord {
    std::string title;
    std::vector<std::uint8_t> image;
    int side = 0;
};
// Generates the JSON conversions that saveData and loadData need. Each listed field must be
// present with a fitting type when read, so a new field here makes older text without it fail to
// load.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(CardRecord, title, image, side)

class DataHandlerTest : public ::testing::Test {
protected:
    // The thread running the test plays the main thread, so callbacks can be checked against its
    // id.
    void SetUp() override {
        Engine::MainThread::MarkCurrentThreadAsMain();
        DataHandler::SetDataDir(_dir.path());
        // Recording the popup in the same list as the callbacks lets tests check whether it
        // appeared and in which order.
        DataHandler::hooks().openStorageErrorPopup = [this] { _events.push_back("popup"); };
    }
    // The order matters: workers may still post answers, so they finish first, and only then is
    // the queue cleared. The dropped callbacks can refer to locals of a test that has already
    // returned and must not run later.
    void TearDown() override {
        Engine::ThreadPool::Shared().WaitIdle();
        Engine::MainThread::Clear();
        Quor::Core::ProcessState::ResetForTests();
    }

    // Lets the workers finish, then runs their callbacks as the frame loop would.
    void Pump() {
        // One round is not enough when a callback starts more background work, since its answer
        // needs another wait and another drain. Ten rounds bound such chains without looping for
        // ever.
        for (int i = 0; i < 10; ++i) {
            Engine::ThreadPool::Shared().WaitIdle();
            Engine::MainThread::RunPending();
        }
    }

    // Goes through a string view, so the terminating null is not included and "png bytes" is nine
    // bytes long.
    static Bytes Data(std::string_view text) { return {text.begin(), text.end()}; }

    QuorTest::TempDir _dir;
    std::vector<std::string> _events;
};

} // namespace

TEST_F(DataHandlerTest, BytesRoundTripUnderBothFolderForms) {
    // One folder ends in a slash and the other does not; both must lead to the same kind of path.
    for (std::string_view folder : {"card/my/binary/", "material/commonmaterial"}) {
        const fs::path written = DataHandler::saveBin(Data("png bytes"), "a.card", folder);
        EXPECT_EQ(written, DataHandler::JoinPath(_dir.path(), folder, "a.card"));
        EXPECT_EQ(DataHandler::loadBin("a.card", folder), Data("png bytes")) << folder;
        // The last argument picks the root: false for the data tree, true for the cache tree.
        EXPECT_TRUE(DataHandler::HasFile("a.card", folder, false));
        EXPECT_EQ(DataHandler::GetFileSize("a.card", folder, false), 9);
        // A completed write must leave no temporary file beside its target.
        EXPECT_FALSE(fs::exists(written.string() + ".tmp"));
    }
    DataHandler::saveBin(Data(""), "b.canvas", "card/my/binary/");
    EXPECT_EQ(DataHandler::GetFileNameList("card/my/binary/", "*.card", false), std::vector<std::string>{"a.card"});
    // The folder was written with a trailing slash and is listed without one, and the pattern
    // leaves out the .card file next to it.
    EXPECT_EQ(DataHandler::GetFileNameList("card/my/binary", "*.canvas", false), std::vector<std::string>{"b.canvas"});

    EXPECT_TRUE(DataHandler::DeleteData("a.card", "card/my/binary/", false));
    // Deleting reports whether something was removed, so the second call on the same file gives
    // false and does not throw.
    EXPECT_FALSE(DataHandler::DeleteData("a.card", "card/my/binary/", false));
    EXPECT_TRUE(DataHandler::DeleteFolder("material/commonmaterial", false));
    for (std::string_view missing : {"nothing", "nothing/"}) {
        EXPECT_FALSE(DataHandler::DeleteFolder(missing, false)) << missing;
        EXPECT_TRUE(DataHandler::GetFileNameList(missing, "*.card", false).empty()) << missing;
    }
    // Absence is not an error for these reads: the size is 0 and the load gives an empty optional.
    EXPECT_EQ(DataHandler::GetFileSize("gone.card", "card/my/binary/", false), 0);
    EXPECT_FALSE(DataHandler::loadBin("gone.card", "card/my/binary/"));

    // The cache root is its own tree.
    DataHandler::SaveBin(Data("x"), DataHandler::CACHE_DATA_PATH(), "t.card", "card/temp/binary/");
    EXPECT_TRUE(DataHandler::HasFile("t.card", "card/temp/binary/", true));
    EXPECT_FALSE(DataHandler::HasFile("t.card", "card/temp/binary/", false));
}

TEST_F(DataHandlerTest, RecordsRoundTripAndBadFilesLoadAsNull) {
    const CardRecord record{"名刺", {0, 1, 255}, 2};
    ASSERT_TRUE(DataHandler::saveData(record, "r.json", "canvas/"));
    auto loaded = DataHandler::loadData<CardRecord>("r.json", "canvas/");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->title, "名刺");
    EXPECT_EQ(loaded->image, record.image);
    // The text is compact, has its keys in alphabetical order and not in field order, and stores
    // the bytes as an array of numbers.
    EXPECT_EQ(Engine::Io::ReadFileText(_dir / "canvas/r.json").value(),
              R"({"image":[0,1,255],"side":2,"title":"名刺"})");

    Engine::Io::AtomicWriteFile(_dir / "canvas/bad.json", std::string_view("{not json"));
    // This file is valid JSON but has a number for the title and lacks the other fields, so it
    // fails in the conversion and not in the parser.
    Engine::Io::AtomicWriteFile(_dir / "canvas/other.json", std::string_view(R"({"title":5})"));
    EXPECT_FALSE(DataHandler::loadData<CardRecord>("bad.json", "canvas/"));
    EXPECT_FALSE(DataHandler::loadData<CardRecord>("other.json", "canvas/"));
    EXPECT_FALSE(DataHandler::loadData<CardRecord>("missing.json", "canvas/"));

    // Starts with a value, so finding it empty afterwards proves that the callback ran and
    // delivered nothing.
    std::optional<CardRecord> fromWorker{CardRecord{}};
    // The file exists, so the failure is found on the worker and the answer arrives only through
    // Pump.
    DataHandler::LoadDataAsync<CardRecord>("bad.json", "canvas/", "",
                                           [&](std::optional<CardRecord> r) { fromWorker = r; });
    Pump();
    EXPECT_FALSE(fromWorker);

    // Without a folder, records go to "data".
    ASSERT_TRUE(DataHandler::saveData(record, "d.json"));
    EXPECT_TRUE(fs::exists(_dir / "data/d.json"));
    ASSERT_TRUE(DataHandler::loadData<CardRecord>("d.json"));
    EXPECT_EQ(DataHandler::loadData<CardRecord>("d.json")->side, 2);
    ASSERT_TRUE(DataHandler::SaveCacheData(record, "c.json"));
    EXPECT_EQ(DataHandler::LoadCacheData<CardRecord>("c.json")->title, "名刺");

    // No record cipher exists: a password is refused rather than writing plain text.
    EXPECT_FALSE(DataHandler::saveData(record, "p.json", "canvas/", "secret", false));
    // The file is readable without a password, as shown above, so it is the password alone that
    // makes this load fail.
    EXPECT_FALSE(DataHandler::loadData<CardRecord>("r.json", "canvas/", "secret"));
}

TEST_F(DataHandlerTest, BackgroundWorkCallsBackOnTheMainThreadInOrder) {
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> threads;
    DataHandler::SaveDataAsync(CardRecord{"front", {9, 8}, 1}, "c.json", "card/", [&](bool ok) {
        _events.push_back(ok ? "saved" : "save failed");
        // The thread ids are collected inside the callbacks and compared with the main thread
        // further down, once for a save and once for a load.
        threads.push_back(std::this_thread::get_id());
    });
    DataHandler::SaveBinAsync(Data("raw"), "c.bin", "card/",
                              [&](bool ok) { _events.push_back(ok ? "bin saved" : "bin failed"); });
    EXPECT_TRUE(_events.empty()); // nothing calls back before the frame loop runs the queue
    Pump();
    // Different files are written in parallel, so their answers may come in either order.
    EXPECT_THAT(_events, ::testing::UnorderedElementsAre("saved", "bin saved"));

    std::optional<CardRecord> record;
    std::optional<Bytes> bytes;
    DataHandler::LoadDataAsync<CardRecord>("c.json", "card/", "", [&](std::optional<CardRecord> r) {
        record = std::move(r);
        threads.push_back(std::this_thread::get_id());
    });
    DataHandler::LoadBinAsync("c.bin", "card/", [&](std::optional<Bytes> b) { bytes = std::move(b); });
    // Both loads still count as pending because nothing has drained the queue yet; the count
    // returns to 0 after Pump.
    EXPECT_EQ(DataHandler::pendingOperationCount(), 2u);
    Pump();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->image, (std::vector<std::uint8_t>{9, 8}));
    EXPECT_EQ(bytes, Data("raw"));
    for (auto id : threads) EXPECT_EQ(id, mainThread);
    EXPECT_EQ(DataHandler::pendingOperationCount(), 0u);

    // A missing file answers at once and queues nothing.
    bool called = false;
    DataHandler::LoadBinAsync("none.bin", "card/", [&](std::optional<Bytes> b) { called = !b; });
    // There is no Pump before this check, so the callback must have run inside the call itself.
    EXPECT_TRUE(called);
    called = false;
    DataHandler::LoadDataAsync<CardRecord>("none.json", "card/", "", [&](std::optional<CardRecord> r) { called = !r; });
    EXPECT_TRUE(called);
    EXPECT_EQ(DataHandler::pendingOperationCount(), 0u);
}

TEST_F(DataHandlerTest, FailedWritesReportToTheCaller) {
    // A plain file where the folder should be makes every write below it fail.
    std::ofstream(_dir / "blocked") << "x";

    // The last argument decides whether the popup is raised. The exception reaches the caller in
    // both cases, but only the second call leaves an event.
    EXPECT_THROW(DataHandler::saveBin(Data("a"), "f.bin", "blocked/", false), StorageError);
    EXPECT_TRUE(_events.empty());
    EXPECT_THROW(DataHandler::saveBin(Data("a"), "f.bin", "blocked/", true), StorageError);
    EXPECT_EQ(_events, std::vector<std::string>{"popup"});
    _events.clear();

    // Saving a record reports the failure as false, where saving bytes throws.
    EXPECT_FALSE(DataHandler::saveData(CardRecord{}, "f.json", "blocked/", "", false));
    EXPECT_TRUE(_events.empty());

    DataHandler::SaveDataAsync(CardRecord{}, "f.json", "blocked/",
                               [&](bool ok) { _events.push_back(ok ? "ok" : "failed"); });
    Pump();
    EXPECT_EQ(_events, (std::vector<std::string>{"popup", "failed"})); // the popup first, then resp(false)
    _events.clear();
    // With the popup turned off, the callback is the only sign of the failure.
    DataHandler::SaveBinAsync(
        Data("a"), "f.bin", "blocked/", [&](bool ok) { _events.push_back(ok ? "ok" : "failed"); }, false);
    Pump();
    EXPECT_EQ(_events, std::vector<std::string>{"failed"});

    // Names from outside data cannot leave the root.
    EXPECT_THROW(DataHandler::saveBin(Data("a"), "../escape.bin", "card/", false), Engine::Io::UnsafePathError);
    // Each call refuses an escaping path in its own way: bytes throw on save, records give false,
    // and loads come back empty.
    EXPECT_FALSE(DataHandler::saveData(CardRecord{}, "x.json", "../../etc", "", false));
    EXPECT_FALSE(DataHandler::loadBin("../blocked", "card"));
    EXPECT_FALSE(fs::exists(_dir.path().parent_path() / "escape.bin"));
}

TEST_F(DataHandlerTest, WritesOfOnePathRunInTheOrderAsked) {
    std::vector<int> answered;
    for (int i = 0; i < 30; ++i) {
        // Each write has its own length and letter, so a stale or mixed file could not pass for
        // the last one.
        DataHandler::SaveBinAsync(Data(std::string(1000 + i, static_cast<char>('a' + i % 26))), "same.card", "card/",
                                  [&answered, i](bool ok) {
                                      if (ok) answered.push_back(i);
                                  });
        // At steps 0, 10 and 20 a blocking save hits the same path while background writes may be
        // waiting. It must take its turn among them and not overwrite a later one.
        if (i % 10 == 0) DataHandler::saveBin(Data("sync"), "same.card", "card/");
    }
    Pump();
    ASSERT_EQ(answered.size(), 30u);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(answered[static_cast<std::size_t>(i)], i);
    // The last write, number 29, wins: 1029 bytes of the letter d, since 29 % 26 is 3.
    EXPECT_EQ(DataHandler::loadBin("same.card", "card/"), Data(std::string(1029, static_cast<char>('a' + 29 % 26))));
    EXPECT_FALSE(fs::exists(_dir / "card/same.card.tmp"));
}

TEST_F(DataHandlerTest, CallbacksOfAGoneOwnerAreDroppedAndStopAllLetsWorkFinish) {
    auto owner = std::make_shared<int>(1);
    bool called = false;
    DataHandler::SaveBinAsync(
        Data("x"), "o.bin", "card/", [&](bool) { called = true; }, true, std::weak_ptr<const void>(owner));
    // The owner goes away before Pump, and callbacks run only there, so its weak pointer has
    // expired by the time the answer is due, whenever the worker finishes.
    owner.reset();
    Pump();
    EXPECT_FALSE(called);
    EXPECT_TRUE(DataHandler::HasFile("o.bin", "card/", false)); // the work itself was done
    EXPECT_EQ(DataHandler::pendingOperationCount(), 0u);

    std::optional<Bytes> bytes;
    DataHandler::LoadBinAsync("o.bin", "card/", [&](std::optional<Bytes> b) { bytes = std::move(b); });
    DataHandler::StopAllLoadingDataThreads();
    // The count is already 0 before Pump, yet the load is not thrown away: its bytes are there
    // once the queue has been drained.
    EXPECT_EQ(DataHandler::pendingOperationCount(), 0u);
    Pump();
    EXPECT_EQ(bytes, Data("x"));
}

TEST_F(DataHandlerTest, PrivateFilesRoot) {
    DataHandler::SaveSecureBin(Data("{}"), "Idol.data", "data");
    DataHandler::SaveSecureBin(Data("{}"), "Card.data", "data");
    DataHandler::SaveSecureBin(Data("-"), "notes.txt", "data");
    EXPECT_EQ(DataHandler::LoadSecureBin("Idol.data", "data"), Data("{}"));
    auto files = DataHandler::GetSavedSecureFiles("data", ".data");
    // Directory listings come in no fixed order, so the result is sorted before it is compared.
    std::sort(files.begin(), files.end());
    // The returned paths are absolute and resolved. The temporary directory may be reached through
    // a symbolic link, so the expected prefix is resolved in the same way.
    const fs::path secure = fs::weakly_canonical(_dir / "files");
    EXPECT_EQ(files,
              (std::vector<std::string>{(secure / "data/Card.data").string(), (secure / "data/Idol.data").string()}));
    EXPECT_TRUE(DataHandler::GetSavedSecureFiles("none", ".data").empty());
}

TEST_F(DataHandlerTest, WithoutTheUiAFailedWriteStillQuits) {
    // This also drops the popup hook that SetUp installed, and the data root is set again after
    // it.
    Quor::Core::ProcessState::ResetForTests(); // no popup linked, as before the root ran
    DataHandler::SetDataDir(_dir.path());
    std::ofstream(_dir / "blocked") << "x";
    EXPECT_FALSE(DataHandler::saveData(CardRecord{}, "f.json", "blocked/"));
    // With no popup to show the error, a failed write asks the application to quit.
    EXPECT_TRUE(Quor::ApplicationConfig::quitRequested());
    Quor::Core::ProcessState::ResetForTests();
}

TEST_F(DataHandlerTest, MemoisedPresenceFollowsEveryWriteAndDeleteOfItsPath) {
    // Asks through the remembering lookup each time, so a change below shows only if the write or
    // delete updated what was remembered.
    const auto has = [] { return DataHandler::HasFileMemoised("x.card", "card/my/thumb/", false); };
    EXPECT_FALSE(has());
    EXPECT_FALSE(DataHandler::HasFileMemoised("x.card", "card/my/binary/", false)) << "asked once per folder";
    ASSERT_TRUE(DataHandler::saveData(CardRecord{}, "x.card", "card/my/thumb/"));
    EXPECT_TRUE(has());
    EXPECT_FALSE(DataHandler::HasFileMemoised("x.card", "card/my/binary/", false));
    EXPECT_FALSE(DataHandler::HasFileMemoised("x.card", "card/my/thumb/", true)) << "the cache root is another path";
    // This call takes a full path and not a name and folder, and must still reach the same
    // remembered entry.
    EXPECT_TRUE(DataHandler::DeleteFile(_dir / "card/my/thumb/x.card"));
    EXPECT_FALSE(has());

    // A worker-thread write is seen by the time its answer runs.
    std::optional<bool> seenInAnswer;
    // The lookup runs inside the callback, so the remembered state has to be updated before the
    // answer is delivered, not after it.
    DataHandler::SaveDataAsync(CardRecord{}, "x.card", "card/my/thumb/", [&](bool) { seenInAnswer = has(); });
    Pump();
    EXPECT_EQ(seenInAnswer, true);
    EXPECT_TRUE(DataHandler::DeleteData("x.card", "card/my/thumb", false)) << "the folder without its slash";
    EXPECT_FALSE(has());
    ASSERT_TRUE(DataHandler::saveData(CardRecord{}, "x.card", "card/my/thumb/"));
    EXPECT_TRUE(has());
    // Deletes a parent of the folder, so what is remembered must be dropped for everything below
    // it and not just for an exact match.
    EXPECT_TRUE(DataHandler::DeleteFolder("card/my", false));
    EXPECT_FALSE(has());
    EXPECT_FALSE(DataHandler::HasFileMemoised("../x.card", "card/my/thumb/", false)) << "a refused path";
}

// A first look lists the folder on a worker; its other files are then known without a look at
// the disk (files removed behind the class's back show that), and a listing that raced a write
// is dropped and made again at a later first look.
TEST_F(DataHandlerTest, AFirstLookListsItsFolderUnlessAWriteRacedTheListing) {
    const std::string folder = "card/in/thumb/";
    for (const char* name : {"a.card", "b.card", "c.card", "d.card"})
        ASSERT_TRUE(DataHandler::saveData(CardRecord{}, name, folder));
    const auto has = [&](const char* name) { return DataHandler::HasFileMemoised(name, folder, false); };
    // Removes the file without telling the class. From then on a true answer can only come from
    // memory, and a false one from the disk.
    const auto removeBehind = [&](const char* name) { ASSERT_TRUE(fs::remove(_dir / folder / name)); };

    // Every worker held, so that the listing waits behind them while a write lands.
    auto& pool = Engine::ThreadPool::Shared();
    std::mutex gate;
    std::unique_lock closed(gate);
    // One task per worker blocks on the mutex held by this thread, so no worker is free to run the
    // listing until it is released.
    for (std::size_t i = 0; i < pool.threadCount(); ++i) pool.Post([&gate] { std::lock_guard pass(gate); });
    // Answers at once from the disk while its listing of the folder waits in the queue.
    EXPECT_TRUE(has("a.card"));
    // The write is in a different folder, yet it is enough to make the waiting listing count as
    // raced.
    ASSERT_TRUE(DataHandler::saveData(CardRecord{}, "other.card", "card/my/thumb/"));
    closed.unlock();
    // The stale listing must have run and been dropped before b.card is removed, or the next check
    // could meet it halfway.
    pool.WaitIdle();
    removeBehind("b.card");
    EXPECT_FALSE(has("b.card")) << "the raced listing was dropped: the disk was asked";
    pool.WaitIdle(); // that first look listed the folder again
    removeBehind("c.card");
    EXPECT_TRUE(has("c.card")) << "known from the listing";
    EXPECT_TRUE(DataHandler::DeleteData("d.card", folder, false));
    EXPECT_FALSE(has("d.card")) << "a delete through the class is still seen";
}
