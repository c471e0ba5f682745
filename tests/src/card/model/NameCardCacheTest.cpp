/*
 * Exercises the card and canvas cache against real files: a request is answered at once from an
 * entry or waits for a read on the thread pool, and the finished read makes the entry, binds it to
 * the requesting object and answers. Card reads are spaced by READ_FILE_TIME, so the tests note
 * clock times through the validate callback. Bindings are checked indirectly: RemoveUnuseAssets
 * drops entries bound to nothing or to a destroyed object, and the keys that remain show what was
 * bound.
 */
#include "CardStoreTestSupport.h"

#include <algorithm>
#include <map>
#include <optional>

#include "core/DateTime.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Node.h"

namespace {

using namespace QuorTest;
using Quor::NameCardCache;
using CardData = NameCardCache::CardData;
using CanvasData = NameCardCache::CanvasData;

constexpr const char* MyFull = "card/my/binary/";

// Entries are kept in the order their reads finished, which the thread pool decides.
std::vector<std::string> SortedCardKeys() {
    auto keys = NameCardCache::cardKeys();
    std::sort(keys.begin(), keys.end());
    return keys;
}
constexpr const char* MyThumb = "card/my/thumb/";

class NameCardCacheTest : public ContentFixture {
protected:
    double Now() const { return runtime.time().time(); }
    Engine::Node& View(const std::string& name) { return Engine::Node::Create(name); }

    // A card request whose answers are collected.
    struct Request {
        int answers = 0;
        CardData record;
    };
    // The callback keeps a reference to the Request, so it must stay in place until its answer has
    // come or can no longer come. Counting the answers, and not just setting a flag, makes a
    // second answer visible.
    void Load(const std::string& name, const std::string& folder, NameCardCache::RefObject refObj, Request& into,
              NameCardCache::Validate validate = {}) {
        NameCardCache::LoadNameCardAsync(
            name, folder, refObj,
            [&into](CardData record) {
                ++into.answers;
                into.record = std::move(record);
            },
            false, std::move(validate));
    }
    // The times validate was asked for name; the first is when its read started.
    NameCardCache::Validate Record(const std::string& name, bool answer = true) {
        // Captures name and answer by value because the cache calls this long after Record has
        // returned. A read that runs to its end asks twice, before it starts and when it answers,
        // so a completed request leaves two times and one refused at its turn leaves one.
        return [this, name, answer](const std::string& asked) {
            EXPECT_EQ(asked, name);
            asked_[name].push_back(Now());
            return answer;
        };
    }
    std::map<std::string, std::vector<double>> asked_;
};

TEST_F(NameCardCacheTest, HitsAnswerInsideTheCallMissesAfterTheirRead) {
    const Bytes png = WriteCardFile("A_sideA.card", MyFull, PatternPng(30, 20));
    Request miss;
    Load("A_sideA.card", MyFull, {}, miss);
    // No frame has run since the call, so an answer here could only have come from inside it.
    EXPECT_EQ(miss.answers, 0) << "the read runs on the thread pool";
    ASSERT_TRUE(RunUntil([&] { return miss.answers == 1; }));
    ASSERT_TRUE(miss.record);
    EXPECT_EQ(miss.record->binary, png);
    ASSERT_TRUE(miss.record->texture()) << "decoded with the read";
    EXPECT_EQ(miss.record->texture()->width(), 30);

    Request hit;
    // The folder does not exist, yet the request hits: the key is made from the file name and from
    // whether the folder is a thumbnail folder, not from the folder itself.
    Load("A_sideA.card", "any/other/folder/", {}, hit);
    EXPECT_EQ(hit.answers, 1) << "a hit answers before the call returns";
    EXPECT_EQ(hit.record, miss.record) << "every requester gets the same record";

    Request missing;
    Load("B_sideA.card", MyFull, {}, missing);
    ASSERT_TRUE(RunUntil([&] { return missing.answers == 1; }));
    EXPECT_FALSE(missing.record);
    EXPECT_EQ(NameCardCache::cardKeys(), std::vector<std::string>{"A_sideA.card"}) << "nothing cached for no record";
}

TEST_F(NameCardCacheTest, MissesStartTheirReadsAtMostOnePerPause) {
    time->step(0.005);
    // Sized once and not changed afterwards, because the pending callbacks hold references to its
    // elements.
    std::vector<Request> requests(5);
    for (int i = 0; i < 5; ++i) {
        const std::string name = "C" + std::to_string(i) + "_sideA.card";
        WriteCardFile(name, MyFull, PatternPng(8, 8, static_cast<std::uint8_t>(i)));
        Load(name, MyFull, {}, requests[i], Record(name));
    }
    ASSERT_TRUE(RunUntil([&] {
        for (const auto& r : requests)
            if (r.answers != 1) return false;
        return true;
    }));
    std::vector<double> starts;
    for (int i = 0; i < 5; ++i) {
        const auto& times = asked_["C" + std::to_string(i) + "_sideA.card"];
        ASSERT_EQ(times.size(), 2u) << "asked before the read and when it answered";
        starts.push_back(times[0]);
    }
    // The tolerance of 1e-6 absorbs rounding in the difference of two clock values; without it a
    // pause of exactly READ_FILE_TIME could fail.
    for (int i = 1; i < 5; ++i)
        EXPECT_GE(starts[i] - starts[i - 1], NameCardCache::READ_FILE_TIME - 1e-6) << "read " << i;
    // Five reads have four pauses between them. The bound allows 0.02 seconds on top for the frame
    // grid, so a queue that waited longer than needed after each read would exceed it.
    EXPECT_LT(starts[4] - starts[0], 4 * NameCardCache::READ_FILE_TIME + 0.02) << "no idle frames between reads";
}

TEST_F(NameCardCacheTest, TwoRequestsForOneUncachedFileReadItTwice) {
    WriteCardFile("D_sideA.card", MyFull, PatternPng(8, 8));
    auto& first = View("first");
    auto& second = View("second");
    std::vector<std::pair<Engine::Node*, CardData>> answers;
    // Both requests are made before any frame runs, so the second cannot find an entry made by the
    // first and has to read the file itself.
    for (Engine::Node* view : {&first, &second})
        NameCardCache::LoadNameCardAsync("D_sideA.card", MyFull, view,
                                         [&answers, view](CardData record) { answers.emplace_back(view, record); });
    ASSERT_TRUE(RunUntil([&] { return answers.size() == 2; }));
    ASSERT_TRUE(answers[0].second && answers[1].second);
    EXPECT_NE(answers[0].second, answers[1].second) << "each requester gets the record of its own read";

    Request hit;
    // A hit binds the entry to the object it is given. Passing the object of the later answer
    // leaves the binding as that read set it, so the check below still tests the later read.
    Load("D_sideA.card", MyFull, answers[1].first, hit);
    EXPECT_EQ(hit.record, answers[0].second) << "the read that finished first made the entry";

    // The later read only rebound the entry: once its object is gone, the entry is unbound.
    Engine::Node::Destroy(*answers[1].first);
    Frame();
    // The entry goes only if it was bound to the destroyed object. Had it stayed with the object
    // of the first answer, which is still alive, the sweep would have kept it.
    NameCardCache::RemoveUnuseAssets();
    EXPECT_TRUE(NameCardCache::cardKeys().empty());
}

TEST_F(NameCardCacheTest, AJobNoLongerWantedReadsNothingAndTheNextStartsAtOnce) {
    // One byte is enough of a record where only keys and answers matter: an image that is no PNG
    // is still cached under its name.
    for (const char* name : {"E0_sideA.card", "E1_sideA.card", "E2_sideA.card"}) WriteCardFile(name, MyFull, {1});
    Request r0, r1, r2;
    Load("E0_sideA.card", MyFull, {}, r0, Record("E0_sideA.card"));
    Load("E1_sideA.card", MyFull, {}, r1, Record("E1_sideA.card", false));
    Load("E2_sideA.card", MyFull, {}, r2, Record("E2_sideA.card"));
    ASSERT_TRUE(RunUntil([&] { return r2.answers == 1; }));
    // Leaves time for a wrong answer to the refused request to show up before its count is
    // checked.
    Frames(3);
    EXPECT_EQ(r1.answers, 0);
    ASSERT_EQ(asked_["E1_sideA.card"].size(), 1u) << "no read, so no second question";
    // Exact equality is meant: both questions are asked at the same clock time, since a refused
    // job hands its turn straight to the next one.
    EXPECT_EQ(asked_["E2_sideA.card"][0], asked_["E1_sideA.card"][0]) << "no pause after a job that read nothing";
    EXPECT_GE(asked_["E1_sideA.card"][0] - asked_["E0_sideA.card"][0], NameCardCache::READ_FILE_TIME - 1e-6);
    EXPECT_EQ(SortedCardKeys(), (std::vector<std::string>{"E0_sideA.card", "E2_sideA.card"}));
}

TEST_F(NameCardCacheTest, AReadNoLongerWantedWhenItAnswersIsCachedUnboundAndUnanswered) {
    WriteCardFile("F_sideA.card", MyFull, PatternPng(8, 8));
    auto& view = View("view");
    int questions = 0;
    Request request;
    // Says yes to the first question, which starts the read, and no to the second, which is asked
    // when the read is done.
    Load("F_sideA.card", MyFull, &view, request, [&](const std::string&) { return ++questions == 1; });
    ASSERT_TRUE(RunUntil([&] { return questions == 2; }));
    Frames(2);
    EXPECT_EQ(request.answers, 0);
    EXPECT_EQ(NameCardCache::cardKeys(), std::vector<std::string>{"F_sideA.card"});
    // The view is alive, so the sweep can drop the entry only because the refused read stored it
    // without an object.
    NameCardCache::RemoveUnuseAssets();
    EXPECT_TRUE(NameCardCache::cardKeys().empty()) << "not bound to the live view";
}

TEST_F(NameCardCacheTest, AThumbnailAndAFullImageOfOneNameAreTwoEntries) {
    // The two images differ in size and pattern, so an answer taken from the wrong folder would
    // show in the bytes.
    const Bytes full = WriteCardFile("G_sideA.card", MyFull, PatternPng(20, 10, 1));
    const Bytes thumb = WriteCardFile("G_sideA.card", MyThumb, PatternPng(10, 5, 2));
    Request a, b;
    Load("G_sideA.card", MyFull, {}, a);
    Load("G_sideA.card", MyThumb, {}, b);
    ASSERT_TRUE(RunUntil([&] { return a.answers == 1 && b.answers == 1; }));
    EXPECT_EQ(a.record->binary, full);
    EXPECT_EQ(b.record->binary, thumb);
    EXPECT_EQ(SortedCardKeys(), (std::vector<std::string>{"G_sideA.card", "thumb_G_sideA.card"}));
    EXPECT_EQ(NameCardCache::GetNameCardCacheKey("G_sideA.card", true), "thumb_G_sideA.card");
}

// Each row removes one name and lists what must remain. A name with a side suffix in a
// "canvas/.../binary/" folder counts as a card: removing the preview of localSave00000 leaves the
// canvas of that slot loaded, and removing the canvas leaves the preview.
TEST_F(NameCardCacheTest, RemoveDropsTheEntriesOfOneFile) {
    const std::string preview = "localSave00000_sideA.card";
    WriteCardFile("H_sideA.card", MyFull, {1});
    WriteCardFile("H_sideA.card", MyThumb, {2});
    WriteCardFile("H_sideB.card", MyFull, {3});
    WriteCardFile(preview, "canvas/local/binary/", {4});
    WriteCanvasFile("localSave00000", "canvas/local/", "キャンバスA", 0);
    struct Case {
        const char* name;
        const char* folder;
        std::vector<std::string> cards; // left afterwards
        bool canvasLeft;
    };
    // Sorted, as SortedCardKeys gives them.
    const std::vector<std::string> all{"H_sideA.card", "H_sideB.card", preview, "thumb_H_sideA.card"};
    const Case cases[] = {
        {"", MyFull, all, true},
        {"H_sideA.card", "canvas/temp/binary/", {"H_sideB.card", preview}, true}, // both keys, any folder
        {"H_sideA", MyThumb, {"H_sideB.card", preview}, true},                    // ".card" appended
        {"localSave00000_sideA.card",
         "canvas/local/binary/",
         {"H_sideA.card", "H_sideB.card", "thumb_H_sideA.card"},
         true},
        {"localSave00000", "canvas/local/", all, false},
        {"localSave00000.canvas", "canvas/local/", all, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " in " + c.folder);
        // The entries were loaded without an object, so the sweep clears what the previous row
        // left and every row starts by reading the same five files.
        NameCardCache::RemoveUnuseAssets();
        int answers = 0;
        // The parameter is auto because the same counter serves card and canvas requests, whose
        // records have different types.
        const auto count = [&answers](auto) { ++answers; };
        NameCardCache::LoadNameCardAsync("H_sideA.card", MyFull, {}, count);
        NameCardCache::LoadNameCardAsync("H_sideA.card", MyThumb, {}, count);
        NameCardCache::LoadNameCardAsync("H_sideB.card", MyFull, {}, count);
        NameCardCache::LoadNameCardAsync(preview, "canvas/local/binary/", {}, count);
        NameCardCache::LoadCanvasAsync("localSave00000", "canvas/local/", {}, count);
        ASSERT_TRUE(RunUntil([&] { return answers == 5; }));
        ASSERT_EQ(SortedCardKeys(), all);

        NameCardCache::Remove(c.name, c.folder);
        EXPECT_EQ(SortedCardKeys(), c.cards);
        EXPECT_EQ(NameCardCache::DidLoadCanvas("localSave00000"), c.canvasLeft);
    }
}

TEST_F(NameCardCacheTest, UnbindingAnObjectFreesOnlyItsFirstCardEntry) {
    for (const char* name : {"I_sideA.card", "I_sideB.card"}) WriteCardFile(name, MyFull, {1});
    WriteCanvasFile("localSave00001", "canvas/local/", "キャンバスB", 0);
    auto& view = View("view");
    int answers = 0;
    const auto count = [&answers](auto) { ++answers; };
    // One after the other, so that the cache's order is the order asked.
    NameCardCache::LoadNameCardAsync("I_sideA.card", MyFull, &view, count);
    ASSERT_TRUE(RunUntil([&] { return answers == 1; }));
    NameCardCache::LoadNameCardAsync("I_sideB.card", MyFull, &view, count);
    NameCardCache::LoadCanvasAsync("localSave00001", "canvas/local/", &view, count);
    ASSERT_TRUE(RunUntil([&] { return answers == 3; }));
    ASSERT_EQ(NameCardCache::cardKeys(), (std::vector<std::string>{"I_sideA.card", "I_sideB.card"}));

    // One call frees one card entry: the view holds I_sideA and I_sideB, and only I_sideA, first
    // in the cache, loses its binding. An object that holds several entries needs a call for each
    // of them.
    NameCardCache::RemoveNameCardRefObject(&view);
    NameCardCache::RemoveUnuseAssets();
    EXPECT_EQ(NameCardCache::cardKeys(), std::vector<std::string>{"I_sideB.card"});
    EXPECT_TRUE(NameCardCache::DidLoadCanvas("localSave00001")) << "canvas entries keep their binding";
}

TEST_F(NameCardCacheTest, UnbindingGoesByTheCacheOrderNotTheBindingOrderAndSparesEntriesOthersTook) {
    const std::vector<std::string> names{"K0_sideA.card", "K1_sideA.card", "K2_sideA.card"};
    for (const auto& name : names) WriteCardFile(name, MyFull, {1});
    int answers = 0;
    const auto count = [&answers](auto) { ++answers; };
    for (const auto& name : names) {
        NameCardCache::LoadNameCardAsync(name, MyFull, {}, count);
        // The reference points into names, so the pointer difference is the index: for K1 it is 1,
        // and the loop waits for 2 answers. Waiting for each read fixes the cache order as K0, K1,
        // K2.
        ASSERT_TRUE(RunUntil([&] { return answers == static_cast<int>(&name - &names[0]) + 1; }));
    }
    ASSERT_EQ(NameCardCache::cardKeys(), names);
    auto& view = View("view");
    auto& other = View("other");
    // Hits bind at once: the view takes all three, last first, and the other view takes K0 over.
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        NameCardCache::LoadNameCardAsync(*it, MyFull, &view, count);
    NameCardCache::LoadNameCardAsync("K0_sideA.card", MyFull, &other, count);

    // The search runs K0, K1, K2. K0 now belongs to the other view and is passed over, so K1 is
    // freed; going by the order of binding would have freed K2, which the view took first.
    NameCardCache::RemoveNameCardRefObject(&view);
    NameCardCache::RemoveUnuseAssets();
    EXPECT_EQ(NameCardCache::cardKeys(), (std::vector<std::string>{"K0_sideA.card", "K2_sideA.card"}));
    // The first call frees K2. The second finds nothing bound to the view and must change nothing,
    // above all not K0.
    NameCardCache::RemoveNameCardRefObject(&view);
    NameCardCache::RemoveNameCardRefObject(&view);
    NameCardCache::RemoveUnuseAssets();
    EXPECT_EQ(NameCardCache::cardKeys(), std::vector<std::string>{"K0_sideA.card"});
}

// Of the three requests, J0 is already being read, J1 waits with an object and J2 waits without
// one. The stop drops J1 alone: the empty object marks a read that must not be lost with the
// views.
TEST_F(NameCardCacheTest, StopDropsQueuedViewReadsButNotStartedOnesNorTheStoresOwn) {
    for (const char* name : {"J0_sideA.card", "J1_sideA.card", "J2_sideA.card"}) WriteCardFile(name, MyFull, {1});
    auto& view = View("view");
    Request started, queuedView, storeRead;
    Load("J0_sideA.card", MyFull, &view, started, Record("J0_sideA.card"));
    Load("J1_sideA.card", MyFull, &view, queuedView, Record("J1_sideA.card"));
    Load("J2_sideA.card", MyFull, {}, storeRead, Record("J2_sideA.card"));
    ASSERT_EQ(asked_["J0_sideA.card"].size(), 1u) << "the first read starts inside its call";
    const int stops = NameCardCache::stopCount();

    NameCardCache::ForceStopAllLoadingFile();
    EXPECT_EQ(NameCardCache::stopCount(), stops + 1);
    ASSERT_TRUE(RunUntil([&] { return started.answers == 1 && storeRead.answers == 1; }));
    // J1 would have been read after the others, so more frames are run before its silence counts
    // as proof.
    Frames(10);
    EXPECT_EQ(queuedView.answers, 0) << "a dropped request never answers";
    // The drop happens before the job's turn, so not even its validate callback is called.
    EXPECT_TRUE(asked_["J1_sideA.card"].empty());
    EXPECT_GE(asked_["J2_sideA.card"][0] - asked_["J0_sideA.card"][0], NameCardCache::READ_FILE_TIME - 1e-6)
        << "the pace holds across the stop";
}

TEST_F(NameCardCacheTest, PurgeAboveTheLimitDropsOnlyUnboundEntriesAndReleasesAssets) {
    time->step(NameCardCache::READ_FILE_TIME);
    int releases = 0;
    auto subscription = Engine::Assets::unloadingUnusedAssets().Subscribe([&] { ++releases; });
    // The loop includes the limit itself, so it writes MAX_CARD_CACHE + 1 files, one more than the
    // cache holds without purging.
    for (int i = 0; i <= static_cast<int>(NameCardCache::MAX_CARD_CACHE); ++i)
        WriteCardFile("K" + std::to_string(i) + "_sideA.card", MyFull, {1});

    for (const bool oneUnbound : {false, true}) {
        SCOPED_TRACE(oneUnbound ? "one unbound" : "all bound");
        releases = 0;
        std::vector<Engine::Node*> views;
        int answers = 0;
        for (int i = 0; i <= static_cast<int>(NameCardCache::MAX_CARD_CACHE); ++i) {
            views.push_back(&View("view " + std::to_string(i)));
            // In the second round K0 alone is loaded without an object, so the purge has exactly
            // one entry it may drop.
            NameCardCache::RefObject bound = oneUnbound && i == 0 ? NameCardCache::RefObject{} : views.back();
            NameCardCache::LoadNameCardAsync("K" + std::to_string(i) + "_sideA.card", MyFull, bound,
                                             [&answers](auto) { ++answers; });
        }
        ASSERT_TRUE(RunUntil([&] { return answers == static_cast<int>(NameCardCache::MAX_CARD_CACHE) + 1; }));
        const auto keys = NameCardCache::cardKeys();
        // With all entries bound the cache stays one above its limit: the limit never costs a live
        // object its entry. With one unbound entry it returns to the limit.
        EXPECT_EQ(keys.size(), NameCardCache::MAX_CARD_CACHE + (oneUnbound ? 0 : 1));
        EXPECT_EQ(std::count(keys.begin(), keys.end(), "K0_sideA.card"), oneUnbound ? 0 : 1);
        // Unused assets are released once in both rounds, even when the purge found nothing to
        // drop.
        EXPECT_EQ(releases, 1);

        // Destroying the views unbinds their entries, so the sweep empties the cache and the
        // second round has to read every file again.
        for (auto* view : views) Engine::Node::Destroy(*view);
        Frame();
        NameCardCache::RemoveUnuseAssets();
        ASSERT_TRUE(NameCardCache::cardKeys().empty());
    }
}

TEST_F(NameCardCacheTest, CanvasesAreStandardisedAndAnswerTheirTitleAndDate) {
    const Quor::DateTime updated(2024, 5, 6, 7, 8, 9, 0, Quor::DateTimeKind::Local);
    // The layout of 6 by 10 is higher than wide, so it becomes the portrait size. The second
    // canvas has no title and zero ticks, which is how an empty slot looks.
    WriteCanvasFile("localSave00002", "canvas/local/", "キャンバスC", updated.ticks(), 6, 10);
    WriteCanvasFile("localSave00003", "canvas/local/", "", 0);

    CanvasData canvas;
    NameCardCache::LoadCanvasAsync("localSave00002", "canvas/local/", {}, [&](CanvasData data) { canvas = data; });
    EXPECT_FALSE(canvas);
    ASSERT_TRUE(RunUntil([&] { return canvas != nullptr; }));
    // These are float values widened to double and compared exactly. 6.3f is 6.300000190734863,
    // but 9.90000057220459 is one float step above 9.9f, so replacing the constants by 6.3f and
    // 9.9f would break the height.
    EXPECT_EQ(canvas->nameCardCanvasData->width, 6.300000190734863) << "the portrait bleed size exactly";
    EXPECT_EQ(canvas->nameCardCanvasData->height, 9.90000057220459);
    EXPECT_TRUE(NameCardCache::DidLoadCanvas("localSave00002"));
    EXPECT_TRUE(NameCardCache::DidLoadCanvas("localSave00002.canvas"));
    // Comparing the pointers shows that the immediate load returned the cached record and did not
    // read a second one.
    EXPECT_EQ(NameCardCache::LoadCanvas("localSave00002", "canvas/local/", {}), canvas) << "a hit";

    struct Case {
        const char* name;
        std::string title;
        std::string dateText;
        Quor::DateTime date;
    };
    const Case cases[] = {
        {"localSave00002", "キャンバスC", "2024年05月06日 更新", updated},
        {"localSave00003", "", "", Quor::DateTime::MinValue()}, // an empty slot
        {"localSave00004", "", "", Quor::DateTime::MinValue()}, // no file
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<std::string> title, dateText;
        std::optional<Quor::DateTime> date;
        NameCardCache::RequestCanvasTitleName(c.name, "canvas/local/", {}, [&](std::string v) { title = v; });
        NameCardCache::RequestCanvasUpdatedDateString(c.name, "canvas/local/", {},
                                                      [&](std::string v) { dateText = v; });
        NameCardCache::RequestCanvasUpdatedDate(c.name, "canvas/local/", {}, [&](Quor::DateTime v) { date = v; });
        // All three requests must answer even for a slot without a file, where they give empty
        // texts and the smallest date; a caller may wait for the answer without handling a failure
        // apart.
        ASSERT_TRUE(RunUntil([&] { return title && dateText && date; }));
        EXPECT_EQ(*title, c.title);
        EXPECT_EQ(*dateText, c.dateText);
        EXPECT_EQ(*date, c.date);
    }

    // A missing canvas: onFailed when given, else a null answer; nothing cached.
    int failed = 0;
    // The optional around the pointer separates "not answered yet" from "answered with null",
    // which a plain CanvasData could not.
    std::optional<CanvasData> answered;
    NameCardCache::LoadCanvasAsync(
        "localSave00005", "canvas/local/", {}, [&](CanvasData d) { answered = d; }, false, [&] { ++failed; });
    NameCardCache::LoadCanvasAsync("localSave00005", "canvas/local/", {}, [&](CanvasData d) { answered = d; });
    ASSERT_TRUE(RunUntil([&] { return answered.has_value(); }));
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(*answered);
    EXPECT_FALSE(NameCardCache::LoadCanvas("localSave00005", "canvas/local/", {}));
    EXPECT_FALSE(NameCardCache::DidLoadCanvas("localSave00005"));
}

TEST_F(NameCardCacheTest, LoadCanvasReadsAtOnceFromThePersistentRoot) {
    // 12 by 3 is wider than high, so the canvas takes the landscape size, 9.9 by 6.3.
    WriteCanvasFile("localSave00006", "canvas/local/", "キャンバスG", 0, 12, 3);
    auto& view = View("view");
    // The record is returned by the call itself, with no frame run in between. The load also binds
    // the entry to the view, which the sweep below confirms.
    CanvasData canvas = NameCardCache::LoadCanvas("localSave00006", "canvas/local/", &view);
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->titleName, "キャンバスG");
    EXPECT_EQ(canvas->nameCardCanvasData->width, 9.90000057220459);
    EXPECT_EQ(canvas->nameCardCanvasData->height, 6.300000190734863);
    NameCardCache::RemoveUnuseAssets();
    EXPECT_EQ(NameCardCache::canvasKeys(), std::vector<std::string>{"localSave00006.canvas"}) << "bound to the view";
}

} // namespace
