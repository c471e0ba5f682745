/*
 * Checks how master data tables get from the server onto the disk and into memory. One fixture
 * runs whole start-ups against an in-process server: ask for newer zips, store their tables, load
 * them on the thread pool, then save the version reached. The other serves just the URL list from
 * a loopback server and parks each zip request, so a test picks the order, content and failure of
 * the answers. Both replace the download manager's fetch function, and both work on the manager's
 * shared state and on the table files under the test's own directory. The unzipper is also tested
 * alone on bytes built in memory.
 */
#include "content/MasterDataManager.h"

#include <fstream>

#include "ServerTestClient.h"
#include "api/net/HttpExceptions.h"
#include "api/net/HttpRequestMessage.h"
#include "api/services/BinaryDownloadService.h"
#include "content/DownloadContentPopup.h"
#include "content/Unzipper.h"
#include "engine/io/Files.h"
#include "server/MasterDataRoutes.h"
#include "support/ServerLinks.h"
#include "support/TlsTestServer.h"
#include "ui/MessagePopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/ShieldManager.h"

#include <mutex>

namespace {

using Quor::DownloadManager;
using Quor::Model::Data::MasterDataManager;
using Quor::Server::MasterDataRoutes;
namespace fs = std::filesystem;

// A file that cannot be read gives the same empty text as an empty file, so tests that care about
// presence ask fs::exists.
std::string ReadText(const fs::path& path) { return Engine::Io::ReadFileText(path).value_or(""); }

class MasterDataServerTest : public QuorTest::ServerContentFixture {
protected:
    MasterDataServerTest() {
        // Counts each zip request and passes it on to the real binary download, so the counter
        // shows how many tables an update fetched.
        DownloadManager::SetFetch(
            [this](const std::string& url, std::function<void(std::optional<DownloadManager::Bytes>)> done) {
                ++downloads;
                Quor::Services::BinaryDownloadService::GetBinary(url, std::move(done));
            });
    }

    // One start-up: update when the stored version is behind, then load, then store the version.
    bool Start() {
        // Stays empty until the update reports, which keeps "not yet" apart from "failed". The
        // callback writes to this local, so the wait below has to come before the function
        // returns.
        std::optional<bool> reported;
        MasterDataManager::Instance().InquireMasterDataToUpdate([&](bool ok) { reported = ok; });
        EXPECT_TRUE(RunUntil([&] { return reported.has_value(); }));
        if (!reported.value_or(false)) return false;
        // The start-up's load step: on the pool, while frames run.
        auto loaded = MasterDataManager::Instance().InitMasterDataAsync();
        EXPECT_TRUE(RunUntil([&] { return loaded->isDone(); }));
        // Two different failures: the operation itself may fail, or it may succeed with false
        // because a table could not be loaded.
        if (!loaded->success() || !loaded->result()) return false;
        std::int32_t latest = 0;
        // The version to store is the highest in the catalogue: with idols at 2 and the other
        // tables at 1 it is 2. It is saved only after a complete load, because storing it earlier
        // would hide a damaged table from the next start's update.
        for (auto& [table, version] : MasterDataRoutes::Catalog(storage)) latest = std::max(latest, version);
        auto& stored = Quor::QuorPreferences::downloadedMasterDataVersion();
        stored.SetValue(latest);
        stored.Save();
        return true;
    }

    fs::path DataFile(const std::string& table) const { return dir.path() / "files" / "data" / (table + ".data"); }

    // Works on the running server's data directory, so what a test publishes here is what the
    // server offers. The server is a base class member and so exists before this initializer reads
    // its directory.
    Quor::Server::StorageUrls storage{server.dataDir(), 3600, [] { return std::int64_t{0}; }};
    int downloads = 0;
};

TEST_F(MasterDataServerTest, FirstStartFetchesEveryTableAndABumpOnlyTheChangedOne) {
    ASSERT_TRUE(Start());
    // One zip for each table. The counter is never reset, so later expectations in a test are
    // running totals.
    EXPECT_EQ(downloads, 19);
    for (const auto& table : MasterDataManager::TableNames()) EXPECT_TRUE(fs::exists(DataFile(table))) << table;
    // The stored file equals the fixture text exactly: the update keeps the JSON as it came and
    // leaves parsing to the load.
    EXPECT_EQ(ReadText(DataFile("idols")), ReadText(MasterDataRoutes::FixturesDir() / "idols.json"));
    ASSERT_TRUE(MasterDataManager::idols());
    EXPECT_EQ(MasterDataManager::idols()->size(), 8u);
    EXPECT_EQ(Quor::QuorPreferences::downloadedMasterDataVersion().GetValue(), 1);

    // Nothing newer: no download, no popup.
    ASSERT_TRUE(Start());
    EXPECT_EQ(downloads, 19);

    auto oldGroup = ReadText(DataFile("group"));
    // Version 2 is above the stored version 1 for this table alone, so the next start adds one
    // download, 19 to 20.
    MasterDataRoutes::PublishTable(
        storage, "idols", 2, R"({"version":2,"count":1,"list":[{"id":42,"idol_name_full":"星井 美羽","order":1}]})");
    ASSERT_TRUE(Start());
    EXPECT_EQ(downloads, 20) << "only the changed table";
    EXPECT_EQ(ReadText(DataFile("group")), oldGroup);
    ASSERT_EQ(MasterDataManager::idols()->size(), 1u);
    EXPECT_EQ(MasterDataManager::GetIdolNameById(42), "星井 美羽");
    EXPECT_EQ(Quor::QuorPreferences::downloadedMasterDataVersion().GetValue(), 2);
}

TEST_F(MasterDataServerTest, DamagedTableAtStartIsFetchedAgainOnTheNextStart) {
    ASSERT_TRUE(Start());
    // Two kinds of damage: one file that does not parse and one that is gone. Both must leave only
    // their own table empty.
    ASSERT_TRUE(Engine::Io::AtomicWriteFile(DataFile("group"), std::string_view("{not json")));
    fs::remove(DataFile("brand"));

    // Calls the load directly instead of Start, so no update runs first to repair the files and no
    // version is stored afterwards.
    EXPECT_FALSE(MasterDataManager::Instance().InitMasterData());
    auto master = MasterDataManager::data();
    ASSERT_TRUE(master);
    EXPECT_FALSE(master->groupContent);
    EXPECT_FALSE(master->brandContent);
    EXPECT_TRUE(master->idolsContent) << "the other tables still load";
    // Resetting the stored version is what triggers the repair: every table now counts as newer
    // than 0, so the next start fetches all 19 again and the total becomes 38, not 21.
    EXPECT_EQ(Quor::QuorPreferences::downloadedMasterDataVersion().GetValue(), 0);

    ASSERT_TRUE(Start());
    EXPECT_EQ(downloads, 38);
    EXPECT_TRUE(MasterDataManager::data()->groupContent);
    EXPECT_EQ(MasterDataManager::brands()->size(), 7u);
}

TEST_F(MasterDataServerTest, LoadingOnThePoolKeepsTheOldTablesUntilAllNewOnesAreHandedOver) {
    ASSERT_TRUE(Start());
    auto before = MasterDataManager::data();
    ASSERT_EQ(MasterDataManager::idols()->size(), 8u);
    // Writes the file directly, without publishing, so that only the load is under test and its
    // result is easy to tell from the eight rows loaded before.
    ASSERT_TRUE(Engine::Io::AtomicWriteFile(
        DataFile("idols"),
        std::string_view(R"({"version":3,"count":1,"list":[{"id":5,"idol_name_full":"A","order":1}]})")));

    auto loaded = MasterDataManager::Instance().InitMasterDataAsync();
    // No frame has been run since the call, so the finished tables cannot have been handed over
    // yet, however quickly the pool has read the files.
    EXPECT_FALSE(loaded->isDone());
    EXPECT_EQ(MasterDataManager::data(), before) << "nothing changes before the handover";
    ASSERT_TRUE(RunUntil([&] { return loaded->isDone(); }));
    ASSERT_TRUE(loaded->success());
    EXPECT_TRUE(loaded->result());
    EXPECT_NE(MasterDataManager::data(), before);
    EXPECT_EQ(MasterDataManager::idols()->size(), 1u) << "the cached lists are rebuilt from the new tables";
    EXPECT_TRUE(MasterDataManager::data()->tweetContent);

    // A table missing: false, the stored version reset, every other table still loaded.
    fs::remove(DataFile("tweet"));
    auto incomplete = MasterDataManager::Instance().InitMasterDataAsync();
    ASSERT_TRUE(RunUntil([&] { return incomplete->isDone(); }));
    ASSERT_TRUE(incomplete->success());
    // A missing table is a normal result of false, not a fault, so callers have to look at both
    // success and result.
    EXPECT_FALSE(incomplete->result());
    EXPECT_FALSE(MasterDataManager::data()->tweetContent);
    EXPECT_TRUE(MasterDataManager::data()->idolsContent);
    EXPECT_EQ(Quor::QuorPreferences::downloadedMasterDataVersion().GetValue(), 0);
}

TEST_F(MasterDataServerTest, FixtureErrorCodeShowsItsDialogThroughTheMapping) {
    ASSERT_TRUE(Start());
    // The link the composition root makes from the error mapping to the error-message table.
    Quor::Net::Http::ErrorHandler::hooks().findErrorMessage =
        [](std::int32_t code) -> std::optional<Quor::Net::Http::ErrorHandler::ErrorMessage> {
        auto row = MasterDataManager::FindErrorMessage(code);
        if (!row) return std::nullopt;
        return Quor::Net::Http::ErrorHandler::ErrorMessage{row->code, row->title.value_or(""),
                                                           row->message.value_or("")};
    };
    auto error = std::make_shared<Quor::Model::Data::ErrorData>();
    error->code = 4040001;
    // Built only as the argument that tells HandleError what failed; the test does not send it.
    Quor::Net::Http::HttpRequestMessage request("GET", Quor::Net::Http::Uri("https://127.0.0.1/api/v1/mycards/x"));
    // The dialog text is found by the code in the error data, 4040001, and not by the HTTP status
    // 404 alone.
    Quor::Net::Http::ErrorHandler::HandleError(
        request, std::make_exception_ptr(Quor::Net::Http::ServiceFailedException(404, error)));
    MessagePopup* dialog = nullptr;
    // The popup can be current before its scene has loaded, so the wait needs both before the
    // texts are read.
    ASSERT_TRUE(RunUntil([&] {
        dialog = dynamic_cast<MessagePopup*>(Quor::Core::Scene::QuorSceneManager::Instance().currentPopup());
        return dialog && dialog->isSceneLoaded();
    }));
    EXPECT_EQ(dialog->titleText(), "名刺が見つかりません");
    EXPECT_EQ(dialog->messageText(), "指定された名刺は削除された可能性があります。");
}

// Without a server: the update's arbitration, progress and failures, on real zip bytes.
class MasterDataUpdateTest : public QuorTest::ContentFixture {
protected:
    using Urls = Quor::Model::Data::ResourceUrlsData;

    MasterDataUpdateTest() {
        // The URL list comes from a loopback server; the zips themselves are answered by the test.
        urlServer.server().Get(
            "/api/v1/download-urls/master-data", [this](const httplib::Request& req, httplib::Response& res) {
                // The handler runs on a server thread while the test fills the list on its own
                // thread, so both sides take the mutex.
                std::lock_guard lock(mutex);
                askedNewerThan = req.get_param_value("newer-than");
                res.set_content(urls ? urls->ToJson() : R"({"count":0,"list":[]})", "application/json");
            });
        urlServer.Start();
        QuorTest::LinkAppTo(QuorTest::AddressOf(urlServer));
        DownloadManager::SetFetch(
            [this](const std::string& url, std::function<void(std::optional<DownloadManager::Bytes>)> done) {
                // Holds the callback back under its URL until the test answers it. A new request
                // for the same URL overwrites the old entry, so a test that needs the earlier
                // callback must move it out first.
                pending[url] = std::move(done);
            });
        Frames(1);
    }

    // Adds one zip to the list the server offers, creating the list on first use and keeping its
    // count equal to its size.
    void AddZip(const std::string& url, std::int32_t version) {
        std::lock_guard lock(mutex);
        if (!urls) {
            urls = std::make_shared<Urls>();
            urls->list = Quor::Model::Data::RecordList<Quor::Model::Data::ResourceUrlData>::Empty();
        }
        auto entry = std::make_shared<Quor::Model::Data::ResourceUrlData>();
        entry->url = url;
        entry->version = version;
        urls->list->push_back(entry);
        urls->count = static_cast<std::int32_t>(urls->list->size());
    }
    // Ends one parked download: no entries stands for a failed download, anything else is packed
    // into a real zip first.
    void Answer(const std::string& url, std::optional<std::vector<std::pair<std::string, std::string>>> entries) {
        ASSERT_TRUE(pending.count(url)) << url;
        // Taken out and erased before it is called, because the callback may request the same URL
        // again; erasing afterwards would throw away that new request.
        auto done = std::move(pending[url]);
        pending.erase(url);
        if (!entries) return done(std::nullopt);
        done(MasterDataRoutes::BuildZip(*entries));
    }
    std::optional<bool> Run() {
        std::optional<bool> result;
        MasterDataManager::Instance().InquireMasterDataToUpdate([this, &result](bool ok) {
            ++reports;
            result = ok;
        });
        Frames(20);
        return result;
    }
    bool Settle(const std::optional<bool>& result) {
        return RunUntil([&] {
            Engine::ThreadPool::Shared().WaitIdle();
            return result.has_value() || reports > 0;
        });
    }

    // The progress popup as the user sees it: its text, or none while it is not shown.
    std::optional<std::string> ProgressShown() {
        auto* popup =
            dynamic_cast<DownloadContentPopup*>(Quor::Core::Scene::QuorSceneManager::Instance().currentPopup());
        // A popup that has no label yet counts as not shown, so callers simply keep waiting.
        if (!popup || !popup->_parcent) return std::nullopt;
        return popup->_parcent->text();
    }
    // Asks whether the popup is active at all; unlike the text above, this needs neither its label
    // nor its place as the current popup.
    bool ProgressOpen() {
        return Quor::Core::Scene::QuorSceneManager::Instance().IsWindowActive<DownloadContentPopup>();
    }

    QuorTest::TlsTestServer urlServer;
    std::mutex mutex;
    std::shared_ptr<Urls> urls;
    std::optional<std::string> askedNewerThan;
    std::map<std::string, std::function<void(std::optional<DownloadManager::Bytes>)>> pending;
    int reports = 0;
};

TEST_F(MasterDataUpdateTest, NothingNewerReportsTrueAtOnce) {
    urls = std::make_shared<Urls>();
    std::optional<bool> result;
    MasterDataManager::Instance().InquireMasterDataToUpdate([&](bool ok) { result = ok; });
    ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result, true);
    EXPECT_EQ(askedNewerThan, "0");
    // The result is already in, so these frames give a popup opened late the time to appear.
    Frames(10);
    EXPECT_FALSE(ProgressOpen()) << "no popup for nothing";
}

TEST_F(MasterDataUpdateTest, HigherZipVersionWinsWhateverOrderAndProgressIsShownInThirds) {
    AddZip("https://h/new", 5);
    AddZip("https://h/old", 3);
    AddZip("https://h/other", 4);
    std::optional<bool> result;
    MasterDataManager::Instance().InquireMasterDataToUpdate([&](bool ok) { result = ok; });
    // All three requests are parked before any is answered, which leaves the test free to choose
    // the order of arrival.
    ASSERT_TRUE(RunUntil([&] { return pending.size() == 3; }));
    std::vector<std::string> progress;
    auto shows = [&](const std::string& text) {
        // Pool work is finished before each look at the popup. While no text is shown the optional
        // is empty and compares unequal, so the wait goes on.
        return RunUntil([&] {
            Engine::ThreadPool::Shared().WaitIdle();
            return ProgressShown() == text;
        });
    };
    // One of three zips is done: 1/3 is shown as 33.3%, and two as 66.7%.
    Answer("https://h/new", {{{"idols.json", "NEW"}}});
    EXPECT_TRUE(shows("33.3%"));
    // Version 3 arrives after version 5, so its idols entry must not replace NEW. Its brand entry
    // is the first of that table and is taken, until version 4 replaces B3 with B4.
    Answer("https://h/old", {{{"a/idols.json", "OLD"}, {"brand.json", "B3"}}});
    EXPECT_TRUE(shows("66.7%"));
    Answer("https://h/other", {{{"brand.json", "B4"}, {"evil.json", "x"}, {"dir/", ""}}});
    ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(Quor::ShieldManager::isLoading()) << "the shield covers what follows the last zip";
    // The full figure is seen only while the popup is still open, so this wait has to come before
    // the one for its closing.
    EXPECT_TRUE(shows("100.0%"));
    EXPECT_TRUE(RunUntil([&] { return !ProgressOpen(); })) << "a progress of 1 closes the popup";
    EXPECT_EQ(result, true);
    auto data = dir.path() / "files" / "data";
    EXPECT_EQ(ReadText(data / "idols.data"), "NEW");
    EXPECT_EQ(ReadText(data / "brand.data"), "B4");
    EXPECT_FALSE(fs::exists(data / "evil.data")) << "only table names are taken";
}

TEST_F(MasterDataUpdateTest, FailedDownloadReportsFalseOnceAndTheOthersAreStillStored) {
    AddZip("https://h/1", 1);
    AddZip("https://h/2", 1);
    AddZip("https://h/3", 1);
    std::optional<bool> result;
    int calls = 0;
    MasterDataManager::Instance().InquireMasterDataToUpdate([&](bool ok) {
        ++calls;
        result = ok;
    });
    ASSERT_TRUE(RunUntil([&] { return pending.size() == 3; }));
    ASSERT_TRUE(RunUntil([&] { return ProgressOpen(); }));
    // Both failures come before the only success. The first ends the update with false, the second
    // must not report again, and the third zip must still be written after that report.
    Answer("https://h/2", std::nullopt);
    Answer("https://h/3", std::nullopt);
    Answer("https://h/1", {{{"tweet.json", "T"}}});
    // The result was reported long before, so only the file itself shows that the last zip has
    // been stored.
    ASSERT_TRUE(RunUntil([&] {
        Engine::ThreadPool::Shared().WaitIdle();
        return fs::exists(dir.path() / "files" / "data" / "tweet.data");
    }));
    Frames(5);
    EXPECT_EQ(result, false);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(RunUntil([&] { return !ProgressOpen(); })) << "the failure closes the popup";
}

TEST_F(MasterDataUpdateTest, CorruptArchiveIsFetchedAgainAndAStaleUpdateIsIgnored) {
    AddZip("https://h/z", 1);
    std::optional<bool> first;
    MasterDataManager::Instance().InquireMasterDataToUpdate([&](bool ok) { first = ok; });
    ASSERT_TRUE(RunUntil([&] { return pending.count("https://h/z") == 1; }));
    {
        // Moved out and cleared before the call, so that whatever is parked under this URL
        // afterwards can only be the repeated request.
        auto done = std::move(pending["https://h/z"]);
        pending.clear();
        // Begins like a zip but ends after six bytes, so the download succeeds and the unpacking
        // fails.
        done(DownloadManager::Bytes{'P', 'K', 3, 4, 0, 0});
    }
    ASSERT_TRUE(RunUntil([&] { return pending.count("https://h/z") == 1; })) << "downloaded again";

    // A second update starts before the first ends: the first one's late answer counts for nothing.
    auto firstDone = std::move(pending["https://h/z"]);
    pending.clear();
    {
        // The inner block releases the mutex before AddZip takes it again; a std::mutex must not
        // be locked twice by one thread.
        std::lock_guard lock(mutex);
        urls.reset();
    }
    AddZip("https://h/z2", 2);
    std::optional<bool> second;
    MasterDataManager::Instance().InquireMasterDataToUpdate([&](bool ok) { second = ok; });
    // The queue starts the new zip once the running download has ended.
    ASSERT_TRUE(RunUntil([&] { return urlServer.RequestCount() == 2; }));
    Frames(5);
    // This archive is valid, so only its belonging to a replaced update can keep STALE off the
    // disk.
    firstDone(MasterDataRoutes::BuildZip({{"category.json", "STALE"}}));
    Engine::ThreadPool::Shared().WaitIdle();
    Frames(5);
    // A replaced update stays silent: its callback gets neither true nor false, so a caller must
    // not count on a report after starting another update.
    EXPECT_FALSE(first.has_value());
    EXPECT_FALSE(fs::exists(dir.path() / "files" / "data" / "category.data"));
    ASSERT_TRUE(RunUntil([&] { return pending.count("https://h/z2") == 1; }));
    Answer("https://h/z2", {{{"category.json", "FRESH"}}});
    ASSERT_TRUE(RunUntil([&] { return second.has_value(); }));
    EXPECT_EQ(second, true);
    EXPECT_EQ(ReadText(dir.path() / "files" / "data" / "category.data"), "FRESH");
}

// Keys are the entry names without folder and extension, so a/idols.json and idols.txt both become
// idols and the later one wins. The folder and the dots entry give no key, which leaves two.
TEST(UnzipperTest, KeysEntriesByPlainNameAndRefusesWhatItCannotTrust) {
    auto zip = MasterDataRoutes::BuildZip({{"a/idols.json", "first"},
                                           {"idols.txt", "second"},
                                           {"folder/", ""},
                                           {"..", "dots"},
                                           {"x\\brand.json", "backslash"},
                                           {"brand.json", "ok"}});
    auto entries = Quor::Unzipper::Unzip(zip);
    EXPECT_EQ(entries.size(), 2u);
    EXPECT_EQ(std::string(entries["idols"].begin(), entries["idols"].end()), "second");
    EXPECT_EQ(std::string(entries["brand"].begin(), entries["brand"].end()), "ok");

    Quor::Unzipper::Options only;
    only.acceptedKeys = {"brand"};
    EXPECT_EQ(Quor::Unzipper::Unzip(zip, only).size(), 1u);

    Quor::Unzipper::Options small;
    // The first two contents have 5 and 6 bytes, 11 together and over the limit of 8. The whole
    // call throws instead of returning the entries that fitted.
    small.maxTotalSize = 8;
    EXPECT_THROW(Quor::Unzipper::Unzip(zip, small), Quor::ZipInvalidDataException);

    auto damaged = zip;
    damaged[40] ^= 0xFF; // inside the first entry's data: CRC mismatch
    EXPECT_THROW(Quor::Unzipper::Unzip(damaged), Quor::ZipInvalidDataException);
    EXPECT_THROW(Quor::Unzipper::Unzip({'n', 'o', 't', 'z', 'i', 'p'}), Quor::ZipInvalidDataException);
}

} // namespace
