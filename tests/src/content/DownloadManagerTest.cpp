/*
 * Checks how queued downloads are started, shared, cancelled and answered. Most tests replace the
 * transport with one that records each start and completes only on request, so the queue can be
 * inspected between frames. Requests are enqueued, frames are run to let them start, and finishing
 * a URL by hand then triggers the callbacks. The last test uses real HTTPS against a local server
 * instead.
 */
#include "content/DownloadManager.h"

#include <map>
#include <optional>
#include <stdexcept>

#include "ContentTestFixture.h"
#include "support/ServerLinks.h"
#include "support/TlsTestServer.h"

namespace {

using Quor::DownloadManager;
using Bytes = DownloadManager::Bytes;

Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// A transport whose downloads finish only when the test says so.
class HeldFetch {
public:
    struct Pending {
        std::string url;
        std::int64_t startFrame;
        std::function<void(std::optional<Bytes>)> done;
    };

    // The returned function keeps a pointer to this object, which must outlive every download
    // started through it.
    DownloadManager::Fetch fetch() {
        return [this](const std::string& url, std::function<void(std::optional<Bytes>)> done) {
            pending.push_back({url, Engine::Runtime::Current().frameCount(), std::move(done)});
            // A copy goes into the history, which never shrinks; the pending list loses its entry
            // when the download finishes.
            started.push_back(pending.back());
        };
    }
    // Passing no bytes reports a failed download. A URL that is not running fails the test.
    void Finish(const std::string& url, std::optional<Bytes> bytes) {
        for (auto it = pending.begin(); it != pending.end(); ++it)
            if (it->url == url) {
                // The callback is moved out and its entry erased before the call, since the
                // callback may start another download and change the list being walked.
                auto done = std::move(it->done);
                pending.erase(it);
                done(std::move(bytes));
                return;
            }
        FAIL() << "not running: " << url;
    }

    std::vector<Pending> pending;
    std::vector<Pending> started;
};

class DownloadManagerTest : public QuorTest::ContentFixture {
protected:
    // The held transport is a member, so it is already constructed when its function is installed
    // here.
    DownloadManagerTest() { DownloadManager::SetFetch(held.fetch()); }

    // Answers are appended as they arrive, so their position shows the order of callbacks. The
    // body is copied to outlast the call.
    DownloadManager::OnComplete Record(const std::string& name) {
        return [this, name](bool ok, const Bytes& bytes) {
            answers.push_back({name, ok, std::string(bytes.begin(), bytes.end())});
        };
    }

    struct AnswerRecord {
        std::string name;
        bool ok;
        std::string body;
    };
    HeldFetch held;
    std::vector<AnswerRecord> answers;
};

TEST_F(DownloadManagerTest, FourRunAtOnceStartingOnePerFrameInRequestOrder) {
    for (int i = 1; i <= 5; ++i)
        DownloadManager::EnqueueDownload("https://h/" + std::to_string(i), "", "", Record(std::to_string(i)));
    // Twelve frames are more than five starts need at one per frame, so the fifth is held back by
    // the limit of four and not by lack of time.
    Frames(12);
    ASSERT_EQ(held.started.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(held.started[i].url, "https://h/" + std::to_string(i + 1));
        if (i > 0) {
            EXPECT_GT(held.started[i].startFrame, held.started[i - 1].startFrame) << "two starts in one frame";
        }
    }
    EXPECT_EQ(DownloadManager::Instance().waitingCount(), 1u);

    // Finishing the second download frees a slot, and the waiting fifth request takes it.
    held.Finish("https://h/2", BytesOf("two"));
    Frames(3);
    ASSERT_EQ(held.started.size(), 5u);
    EXPECT_EQ(held.started[4].url, "https://h/5");
    for (const char* url : {"https://h/1", "https://h/3", "https://h/4", "https://h/5"}) held.Finish(url, BytesOf("x"));
    ASSERT_EQ(answers.size(), 5u);
    // Answers follow the order of completion, not the order of requests.
    EXPECT_EQ(answers[0].name, "2");
    EXPECT_EQ(answers[0].body, "two");
    Frames(3);
    EXPECT_FALSE(DownloadManager::Instance().isDownloading());
}

TEST_F(DownloadManagerTest, SameUrlIsFetchedOnceAndEveryCallerIsAnsweredInOrder) {
    // waiting and running duplicates alike
    DownloadManager::EnqueueDownload("https://h/a", "", "", Record("first"));
    DownloadManager::EnqueueDownload("https://h/a", "", "", Record("second"));
    Frames(3);
    // The first two requests met while waiting; this one joins a download that has already
    // started.
    DownloadManager::EnqueueDownload("https://h/a", "", "", Record("third"));
    Frames(3);
    ASSERT_EQ(held.started.size(), 1u);
    // One completion answers all three callers with the same body.
    held.Finish("https://h/a", BytesOf("same"));
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0].name, "first");
    EXPECT_EQ(answers[1].name, "second");
    EXPECT_EQ(answers[2].name, "third");
    for (const auto& a : answers) {
        EXPECT_TRUE(a.ok);
        EXPECT_EQ(a.body, "same");
    }

    // A request after the end is a new download.
    DownloadManager::EnqueueDownload("https://h/a", "", "", Record("later"));
    Frames(3);
    EXPECT_EQ(held.started.size(), 2u);
    held.Finish("https://h/a", std::nullopt);
    EXPECT_FALSE(answers.back().ok);
}

TEST_F(DownloadManagerTest, ClearAnswersWaitingRequestsAsFailedAndRunningOnesFinish) {
    for (int i = 1; i <= 5; ++i)
        DownloadManager::EnqueueDownload("https://h/" + std::to_string(i), "", "", Record(std::to_string(i)));
    // Shares the waiting request for the same URL, yet has a callback of its own that must be
    // answered.
    DownloadManager::EnqueueDownload("https://h/5", "", "", Record("5b"));
    Frames(3); // two started
    ASSERT_EQ(held.started.size(), 2u);
    DownloadManager::Clear();
    // No frame runs after Clear, so the failures are delivered inside that call.
    ASSERT_EQ(answers.size(), 4u); // 3, 4, 5 and the attached 5b
    for (const auto& a : answers) EXPECT_FALSE(a.ok);
    Frames(10);
    EXPECT_EQ(held.started.size(), 2u) << "cleared requests never start";
    held.Finish("https://h/1", BytesOf("one"));
    held.Finish("https://h/2", BytesOf("two"));
    // Four failures from Clear plus the two running downloads, which still complete normally.
    ASSERT_EQ(answers.size(), 6u);
    EXPECT_TRUE(answers[4].ok);
}

TEST_F(DownloadManagerTest, ThrowingCallbackKeepsNoSlotAndOthersStillAnswered) {
    DownloadManager::EnqueueDownload("https://h/t", "", "",
                                     [](bool, const Bytes&) { throw std::runtime_error("boom"); });
    DownloadManager::EnqueueDownload("https://h/t", "", "", Record("after"));
    DownloadManager::EnqueueDownload("", "", "", Record("empty"));
    Frames(6);
    held.Finish("https://h/t", BytesOf("t"));
    ASSERT_EQ(answers.size(), 2u);
    // The empty URL starts no download and is answered as failed before the held one finishes.
    EXPECT_EQ(answers[0].name, "empty");
    EXPECT_FALSE(answers[0].ok);
    EXPECT_EQ(answers[1].name, "after");
    // The exception reaches the runtime's handler instead of leaving Finish, so the second caller
    // is still answered.
    EXPECT_EQ(unhandled.size(), 1u);
    // The fixture's TearDown expects an empty list, so the intended exception has to be removed.
    unhandled.clear();
    EXPECT_EQ(DownloadManager::Instance().runningCount(), 0u);

    // The URL is free again and all four slots are usable.
    for (const char* url : {"https://h/t", "https://h/u", "https://h/v", "https://h/w"})
        DownloadManager::EnqueueDownload(url, "", "", Record(url));
    Frames(10);
    // A slot lost to the throwing callback would leave only three downloads running here.
    EXPECT_EQ(held.pending.size(), 4u);
}

// The real transport: HTTPS on loopback, saving to a file, and an error status as a failure.
class DownloadManagerHttpsTest : public QuorTest::ContentFixture {};

TEST_F(DownloadManagerHttpsTest, DownloadsOverHttpsAndSavesWhenAsked) {
    QuorTest::TlsTestServer server;
    server.server().Get(
        "/img.png", [](const httplib::Request&, httplib::Response& res) { res.set_content("PNGDATA", "image/png"); });
    server.server().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("", "text/plain");
    });
    server.Start();
    QuorTest::LinkAppTo(QuorTest::AddressOf(server), {.pins = QuorTest::Pins::Configured});

    // The two run at once: either may finish first.
    std::vector<std::pair<bool, std::string>> got(2);
    int answers = 0;
    auto record = [&](std::size_t slot) {
        // The slot number is captured by value because it is a parameter of the outer lambda and
        // is gone when the download ends.
        return [&, slot](bool ok, const Bytes& b) {
            got[slot] = {ok, std::string(b.begin(), b.end())};
            ++answers;
        };
    };
    // The final argument asks for the body to be saved under the given name and folder; the
    // callback still receives the bytes.
    DownloadManager::EnqueueDownload(server.Url("/img.png"), "saved.bin", "downloads", record(0), true);
    DownloadManager::EnqueueDownload(server.Url("/missing"), "", "", record(1));
    ASSERT_TRUE(RunUntil([&] { return answers == 2; }));
    EXPECT_EQ(got[0], std::make_pair(true, std::string("PNGDATA")));
    // The 404 response counts as a failure even though the server did answer.
    EXPECT_FALSE(got[1].first);
    auto saved = Quor::Core::tools::DataHandler::loadBin("saved.bin", "downloads");
    ASSERT_TRUE(saved);
    EXPECT_EQ(std::string(saved->begin(), saved->end()), "PNGDATA");
}

} // namespace
