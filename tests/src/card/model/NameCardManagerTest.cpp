/*
 * Runs the card store end to end: it asks an API for signed URLs, downloads the images, saves them
 * as records and answers with the id, or with an empty string on failure. The first fixture works
 * against a server client that registers cards and designs, and counts API requests and fetched
 * URLs; the second scripts the URL answers to control their order and failures. Results are read
 * back from the files and not through the cache, so a stale entry cannot hide a wrong write. Store
 * calls finish over several frames, so most tests go through AnswerOf, which runs the frames.
 */
#include "CardStoreTestSupport.h"

#include <cctype>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include "api/services/BinaryDownloadService.h"
#include "card/canvas/NameCardObject.h"
#include "card/canvas/NameCardObjectSlots.h"
#include "card/model/NameCardManager.h"
#include "content/DownloadManager.h"
#include "core/QuorDefines.h"
#include "core/TemporaryFileManager.h"
#include "engine/io/Ulid.h"
#include "src/content/ServerTestClient.h"
#include "support/NetTestFixture.h"
#include "support/TlsTestServer.h"

namespace {

using namespace QuorTest;
using Quor::NameCardCache;
using Quor::NameCardManager;
using Type = NameCardManager::SavePathType;
using Require = NameCardManager::RequestType;
using nlohmann::json;

std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
// A fresh id for each use keeps the files, cache entries and remembered presence checks of one
// case out of the next.
std::string NewId() { return Engine::Io::Ulid::NewUlid().ToString(); }
std::string Lower(std::string text) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative char
    // values.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// What the store holds for one side image: the record's bytes, or none without a file.
std::optional<Bytes> Stored(const std::string& id, Type type, bool isSideA, bool isThumbnail) {
    // Reads the file directly, past the cache, from the root that belongs to the kind: temporary
    // kinds lie under the cache root, and looking under the other root would report them as
    // missing.
    auto record = ReadCardFile(NameCardManager::GetFileName(id, isSideA),
                               NameCardManager::GetFolderPath(type, isThumbnail), NameCardManager::IsCachePath(type));
    if (!record) return std::nullopt;
    // Checked on every read, so each test that compares bytes also proves that the stored size
    // matches them.
    EXPECT_EQ(record->size, static_cast<std::int64_t>(record->binary.size()));
    return record->binary;
}

// Puts a file where the store expects it without calling the store, using the same name, folder
// and root functions that Stored uses to read it.
void WriteSide(const std::string& id, Type type, bool isSideA, bool isThumbnail, const Bytes& png) {
    WriteCardFile(NameCardManager::GetFileName(id, isSideA), NameCardManager::GetFolderPath(type, isThumbnail), png,
                  NameCardManager::IsCachePath(type));
}

std::size_t FilesUnder(const std::filesystem::path& dir) {
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        if (entry.is_regular_file()) ++count;
    return count;
}

// A fixture with the frames a store call needs.
template <class Base>
class StoreFixture : public Base {
protected:
    // Runs a store call to its one answer.
    std::string AnswerOf(const std::function<void(NameCardManager::OnComplete)>& call) {
        std::optional<std::string> answer;
        int calls = 0;
        call([&](std::string result) {
            answer = std::move(result);
            ++calls;
        });
        EXPECT_TRUE(this->RunUntil([&] { return answer.has_value(); }));
        // A few more frames give a second completion the chance to arrive before the calls are
        // counted.
        this->Frames(3);
        EXPECT_EQ(calls, 1);
        return answer.value_or("<none>");
    }
};

class NameCardManagerTest : public StoreFixture<ServerContentFixture> {
protected:
    NameCardManagerTest() {
        // Every API request asks for the bearer token once; downloads do not.
        Quor::Net::Http::NetConfig::hooks().accessToken = [this] {
            // Counting the token requests counts the API requests without touching the server: one
            // for each side asked.
            ++apiRequests;
            return std::optional<std::string>(player.token);
        };
        // Notes each URL and then passes it on to the real download, so the tests see what was
        // fetched while the bytes still come from the server.
        Quor::DownloadManager::SetFetch([this](const std::string& url, auto done) {
            fetched.push_back(url);
            Quor::Services::BinaryDownloadService::GetBinary(url, std::move(done));
        });
    }

    NameCardManager& store() { return NameCardManager::Instance(); }
    std::string Download(const std::string& id, bool bothSides, Type type, Require require) {
        return AnswerOf([&](auto done) { store().DownloadCardData(id, bothSides, type, require, done); });
    }
    // A design of the player in the gallery, with its side images uploaded.
    std::string PublishDesign(const Bytes& sideA, const Bytes& sideB) {
        // Publishing answers with the design and one upload URL per side. The images must be
        // uploaded before the id is used, because the preview kinds download exactly these two
        // files.
        auto published = player.Call("POST", "/api/v1/design-gallery/my-designs",
                                     json{{"name", "design"},
                                          {"category_id", 1},
                                          {"brand_ids", json::array()},
                                          {"profile", {{"producer_name", "P"}, {"idol_ids", json::array()}}},
                                          {"has_both_sides", true},
                                          {"is_portrait", false},
                                          {"card_texts", {"t"}}});
        EXPECT_EQ(published.status, 200) << published.body;
        auto answer = published.json();
        EXPECT_EQ(player.Upload(answer["side_a_image_upload_url"], Text(sideA)).status, 200);
        EXPECT_EQ(player.Upload(answer["side_b_image_upload_url"], Text(sideB)).status, 200);
        return answer["design_info"]["id"];
    }
    // The signed URL of one uploaded card image ("card" or "thumbnail").
    std::string CardUrl(const std::string& id, const std::string& side, const std::string& part) {
        auto answer = player.Call("GET", "/api/v1/download-urls/cards/" + id + "/" + side);
        EXPECT_EQ(answer.status, 200) << answer.body;
        // Any part other than "card" gives the thumbnail URL.
        return answer.json()[part == "card" ? "card_url" : "thumbnail_url"];
    }
    bool QueueIdle() {
        auto& queue = Quor::DownloadManager::Instance();
        return queue.runningCount() == 0 && queue.waitingCount() == 0;
    }

    // Size or pattern differs between all four images, so a mix-up of sides, or of thumbnail and
    // full image, shows as unequal bytes.
    const Bytes thumbA = PatternPng(50, 30, 1), cardA = PatternPng(90, 55, 2);
    const Bytes thumbB = PatternPng(50, 30, 3), cardB = PatternPng(90, 55, 4);
    int apiRequests = 0;
    std::vector<std::string> fetched;
};

TEST_F(NameCardManagerTest, NothingMissingAnswersTheIdInsideTheCall) {
    struct Case {
        const char* name;
        Type type;
        bool bothSides;
        Require require;
        // Exactly the files that the request needs are written and no others, so each row also
        // shows which ones are not needed.
        std::vector<std::pair<bool, bool>> present; // (side A, thumbnail)
        std::string id = NewId();
    };
    // The slot preview asks for BOTH but has only its two full images: preview kinds have no
    // thumbnails, so none are missed. Its id replaces the generated default because that kind
    // accepts slot names only.
    const std::vector<Case> cases{
        {"all four",
         Type::CollectionCard,
         true,
         Require::BOTH,
         {{true, false}, {false, false}, {true, true}, {false, true}}},
        {"one side", Type::MyCard, false, Require::BOTH, {{true, false}, {true, true}}},
        {"thumbnails only needed", Type::TempCard, true, Require::THUMBNAIL, {{true, true}, {false, true}}},
        {"full images only needed", Type::MyCard, true, Require::FULL_SIZE, {{true, false}, {false, false}}},
        {"slot preview", Type::MyCanvasPreivew, true, Require::BOTH, {{true, false}, {false, false}}, "localSave00003"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto [isSideA, isThumbnail] : c.present) WriteSide(c.id, c.type, isSideA, isThumbnail, {1});
        EXPECT_TRUE(NameCardManager::EnoughFiles(c.id, c.type, c.bothSides, c.require));
        // Stays empty unless the callback runs within the next call, as no frame is run before the
        // comparison.
        std::optional<std::string> answer;
        store().DownloadCardData(c.id, c.bothSides, c.type, c.require, [&](std::string id) { answer = id; });
        EXPECT_EQ(answer, c.id) << "answered before the call returns";
    }
    EXPECT_EQ(apiRequests, 0);
    EXPECT_TRUE(fetched.empty());
    // An id with no files at all is the opposite case, where a download is needed.
    EXPECT_TRUE(NameCardManager::NeedDownLoadData(NewId(), Type::MyCard, false, Require::THUMBNAIL));
}

TEST_F(NameCardManagerTest, AOneSidedCardAsksForAndSavesSideAOnly) {
    const std::string id = player.RegisterUploadedCard("one", {.thumbnailA = Text(thumbA), .cardA = Text(cardA)});
    EXPECT_EQ(Download(id, false, Type::MyCard, Require::BOTH), id);
    EXPECT_EQ(apiRequests, 1) << "only side_a is asked";
    // Two downloads for one side: its thumbnail and its full image.
    ASSERT_EQ(fetched.size(), 2u);
    for (const auto& url : fetched) EXPECT_NE(url.find("/side_a/"), std::string::npos) << url;
    EXPECT_EQ(Stored(id, Type::MyCard, true, true), thumbA);
    EXPECT_EQ(Stored(id, Type::MyCard, true, false), cardA);
    // Side B must leave no file at all; an empty record in its place would later count as present.
    EXPECT_FALSE(Stored(id, Type::MyCard, false, true));
    EXPECT_FALSE(Stored(id, Type::MyCard, false, false));
}

TEST_F(NameCardManagerTest, TwoSidedCardsAreStoredAsTheUploadedPngs) {
    const std::string id = player.RegisterUploadedCard(
        "two", {.thumbnailA = Text(thumbA), .cardA = Text(cardA), .thumbnailB = Text(thumbB), .cardB = Text(cardB)});
    EXPECT_EQ(Download(id, true, Type::TempCard, Require::BOTH), id);
    // One URL request per side, each answering with the URLs of both the thumbnail and the full
    // image.
    EXPECT_EQ(apiRequests, 2);
    EXPECT_EQ(Stored(id, Type::TempCard, true, true), thumbA);
    EXPECT_EQ(Stored(id, Type::TempCard, true, false), cardA);
    EXPECT_EQ(Stored(id, Type::TempCard, false, true), thumbB);
    EXPECT_EQ(Stored(id, Type::TempCard, false, false), cardB);
    EXPECT_TRUE(std::filesystem::exists(DataHandler::CACHE_DATA_PATH() / "card/temp/thumb" /
                                        NameCardManager::GetFileName(id, false)))
        << "temporary cards live under the cache root";

    // Thumbnails only: the full images are neither fetched nor needed.
    fetched.clear();
    // The images saved above as TempCard lie in another folder and do not count for
    // CollectionCard, so the thumbnails are downloaded anew.
    EXPECT_EQ(Download(id, true, Type::CollectionCard, Require::THUMBNAIL), id);
    EXPECT_EQ(fetched.size(), 2u);
    EXPECT_EQ(Stored(id, Type::CollectionCard, true, true), thumbA);
    EXPECT_EQ(Stored(id, Type::CollectionCard, false, true), thumbB);
    EXPECT_FALSE(Stored(id, Type::CollectionCard, true, false));
}

TEST_F(NameCardManagerTest, PreviewKindsSaveFullImagesOnlyWhateverTheRequest) {
    const std::string designId = PublishDesign(cardA, cardB);
    for (Type type : {Type::MyUploadCanvasPreview, Type::TempCanvasPreview}) {
        SCOPED_TRACE(static_cast<int>(type));
        fetched.clear();
        apiRequests = 0;
        // The thumbnail request must be overruled for these kinds: a thumbnail and a full image of
        // one side would have the same folder and file name, so saving a thumbnail would put it in
        // the place of the full image.
        EXPECT_EQ(Download(designId, true, type, Require::THUMBNAIL), designId);
        EXPECT_EQ(apiRequests, 2);
        EXPECT_EQ(fetched.size(), 2u);
        EXPECT_EQ(Stored(designId, type, true, false), cardA);
        EXPECT_EQ(Stored(designId, type, false, false), cardB);
    }
}

TEST_F(NameCardManagerTest, DownloadListPositionsNameTheFiles) {
    const std::string id = player.RegisterUploadedCard(
        "two", {.thumbnailA = Text(thumbA), .cardA = Text(cardA), .thumbnailB = Text(thumbB), .cardB = Text(cardB)});
    // The position in the list decides the file: 0 is the thumbnail of side A, 1 its full image, 2
    // the thumbnail of side B and 3 its full image. An empty URL skips its place without moving
    // the later ones, so index 3 still becomes side B.
    const std::vector<std::string> urls{"", CardUrl(id, "side_a", "card"), "", CardUrl(id, "side_b", "card")};
    EXPECT_EQ(AnswerOf([&](auto done) { store().DownloadUrls(id, Type::CollectionCard, urls, done); }), id);
    EXPECT_EQ(Stored(id, Type::CollectionCard, true, false), cardA);
    EXPECT_EQ(Stored(id, Type::CollectionCard, false, false), cardB);
    EXPECT_FALSE(Stored(id, Type::CollectionCard, true, true));
    EXPECT_FALSE(Stored(id, Type::CollectionCard, false, true));

    std::optional<std::string> none;
    store().DownloadUrls(id, Type::CollectionCard, {"", "", "", ""}, [&](std::string r) { none = r; });
    // The failure comes inside the call, before any frame, because no download exists that could
    // answer later.
    EXPECT_EQ(none, "") << "nothing to fetch fails at once";
}

TEST_F(NameCardManagerTest, AFailedDownloadSavesNothingAndAnswersOnceAfterTheOthers) {
    struct Case {
        const char* name;
        std::string sideBCard; // the upload of side B's full image
    };
    // Each row spoils only the full image of side B. The last one is a real PNG, a single pixel
    // wider than the limit and only 2 high, so it is the width that makes it fail.
    const Case cases[] = {
        {"not uploaded", ""},
        {"not a PNG", "GIF89a, not a card"},
        {"too large", Text(PatternPng(QuorDefines::maxImportTextureSize + 1, 2))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string id = player.RegisterUploadedCard(
            c.name,
            {.thumbnailA = Text(thumbA), .cardA = Text(cardA), .thumbnailB = Text(thumbB), .cardB = c.sideBCard});
        const std::vector<std::string> urls{CardUrl(id, "side_a", "thumbnail"), CardUrl(id, "side_a", "card"),
                                            CardUrl(id, "side_b", "thumbnail"), CardUrl(id, "side_b", "card")};
        bool idleWhenAnswered = false;
        const std::string answer = AnswerOf([&](auto done) {
            // Takes done by value because it is a parameter of the enclosing lambda, which has
            // returned by the time the downloads answer; the other captures are locals of the test
            // and still exist then.
            store().DownloadUrls(id, Type::CollectionCard, urls, [&, done](std::string result) {
                // Looked at inside the callback, at the very moment of the answer. Afterwards the
                // queue would be idle in any case and the check would prove nothing.
                idleWhenAnswered = QueueIdle();
                done(result);
            });
        });
        EXPECT_EQ(answer, "");
        EXPECT_TRUE(idleWhenAnswered) << "every download had answered";
        // The other three images arrived intact and still must not be saved, so a failed download
        // leaves no half-filled card behind.
        for (bool isSideA : {true, false})
            for (bool isThumbnail : {true, false})
                EXPECT_FALSE(Stored(id, Type::CollectionCard, isSideA, isThumbnail)) << "a failed batch saves nothing";
        // Repeats the failure through the path that asks for the URLs itself.
        EXPECT_EQ(Download(id, true, Type::CollectionCard, Require::BOTH), "");
    }
}

TEST_F(NameCardManagerTest, SavingWritesRecordsDeletesEmptySidesAndRefreshesTheCache) {
    const std::string slot = "localSave00001";
    // Both sides start with an image that differs from the one saved below, and side A is loaded
    // into the cache, so an old file or an old entry can be told from the new one.
    WriteSide(slot, Type::MyCanvasPreivew, true, false, cardB);
    WriteSide(slot, Type::MyCanvasPreivew, false, false, cardB);
    NameCardCache::CardData cached;
    NameCardCache::LoadNameCardAsync(NameCardManager::GetFileName(slot, true), "canvas/local/binary/", {},
                                     [&](auto record) { cached = record; });
    ASSERT_TRUE(RunUntil([&] { return cached != nullptr; }));

    EXPECT_EQ(AnswerOf([&](auto done) { store().SaveCardData(slot, Type::MyCanvasPreivew, cardA, {}, done); }), slot);
    EXPECT_EQ(Stored(slot, Type::MyCanvasPreivew, true, false), cardA);
    EXPECT_FALSE(Stored(slot, Type::MyCanvasPreivew, false, false)) << "an empty side deletes its file";
    // A separate variable for the second load: the first record still holds the old bytes, and the
    // new request must bring the ones just saved.
    NameCardCache::CardData reread;
    NameCardCache::LoadNameCardAsync(NameCardManager::GetFileName(slot, true), "canvas/local/binary/", {},
                                     [&](auto record) { reread = record; });
    ASSERT_TRUE(RunUntil([&] { return reread != nullptr; }));
    EXPECT_EQ(reread->binary, cardA) << "the cache shows what was written";

    std::optional<std::string> emptied;
    // With both sides empty there is nothing to write, so the answer comes inside the call, and it
    // is the id: deleting everything counts as a success.
    store().SaveCardData(slot, Type::MyCanvasPreivew, {}, {}, [&](std::string r) { emptied = r; });
    EXPECT_EQ(emptied, slot) << "both sides empty: deleted and answered at once";
    EXPECT_FALSE(Stored(slot, Type::MyCanvasPreivew, true, false));

    const std::string id = NewId();
    EXPECT_EQ(
        AnswerOf([&](auto done) {
            // This form names each part by its key. An empty value, as for "thumbB", leaves no
            // file, and "binaryA" is not mentioned.
            store().SaveCardData(id, Type::TempCard, {{"thumbA", thumbA}, {"binaryB", cardB}, {"thumbB", {}}}, done);
        }),
        id);
    EXPECT_EQ(Stored(id, Type::TempCard, true, true), thumbA);
    EXPECT_EQ(Stored(id, Type::TempCard, false, false), cardB);
    EXPECT_FALSE(Stored(id, Type::TempCard, false, true));
}

TEST_F(NameCardManagerTest, CopyKeepsEachSideAndReadsThroughTheCache) {
    const std::string source = "01AAAAAAAAAAAAAAAAAAAAAAAA"; // an "A" in the id must not pick the side
    WriteSide(source, Type::CollectionCard, true, true, thumbA);
    WriteSide(source, Type::CollectionCard, true, false, cardA);
    WriteSide(source, Type::CollectionCard, false, true, thumbB);
    WriteSide(source, Type::CollectionCard, false, false, cardB);
    struct Case {
        Require require;
        Type dest;
        std::vector<std::pair<bool, Bytes>> thumbnails, fullImages; // (side A, bytes) expected
    };
    // THUMBNAIL and FULL_SIZE copy one part only, and the empty list demands that the other part
    // does not appear at the destination.
    const Case cases[] = {
        {Require::BOTH, Type::TempCard, {{true, thumbA}, {false, thumbB}}, {{true, cardA}, {false, cardB}}},
        {Require::THUMBNAIL, Type::MyCard, {{true, thumbA}, {false, thumbB}}, {}},
        {Require::FULL_SIZE, Type::MyCard, {}, {{true, cardA}, {false, cardB}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.require));
        const std::string dest = NewId();
        int completions = 0;
        // Copy reports only that it is done, with no result, so success has to be read from the
        // files.
        NameCardManager::Copy(source, dest, Type::CollectionCard, c.dest, c.require, [&] { ++completions; });
        ASSERT_TRUE(RunUntil([&] { return completions > 0; }));
        Frames(3);
        EXPECT_EQ(completions, 1);
        for (bool isThumbnail : {true, false}) {
            const auto& expected = isThumbnail ? c.thumbnails : c.fullImages;
            for (bool isSideA : {true, false}) {
                // Stays empty when the row lists no bytes for this side, and the comparison then
                // demands that no file exists.
                std::optional<Bytes> want;
                for (const auto& [side, bytes] : expected)
                    if (side == isSideA) want = bytes;
                EXPECT_EQ(Stored(dest, c.dest, isSideA, isThumbnail), want) << isSideA << isThumbnail;
            }
        }
    }

    // A side that cannot be read is skipped and the copy still completes.
    const std::string oneSided = NewId();
    WriteSide(oneSided, Type::MyCard, true, false, cardA);
    int completions = 0;
    // The destination is a slot preview, so a card's full image becomes the picture of a slot
    // under the slot's own name. Side B has no file in the source; the copy must complete without
    // it and leave no file for it.
    NameCardManager::Copy(oneSided, "localSave00002", Type::MyCard, Type::MyCanvasPreivew, Require::FULL_SIZE,
                          [&] { ++completions; });
    ASSERT_TRUE(RunUntil([&] { return completions == 1; }));
    EXPECT_EQ(Stored("localSave00002", Type::MyCanvasPreivew, true, false), cardA);
    EXPECT_FALSE(Stored("localSave00002", Type::MyCanvasPreivew, false, false));
}

TEST_F(NameCardManagerTest, DeletingRemovesTheFourFilesAndTheirCacheEntries) {
    using Delete = void (*)(const std::string&, Type);
    // Runs the same checks through both ways to delete a card. Each is converted to the function
    // pointer type, which selects the overload with this signature and lets the loop treat them
    // alike.
    for (Delete remove : {Delete(&NameCardManager::Delete), Delete(&Quor::NameCardObject::DeleteCard)}) {
        const std::string id = NewId();
        int answers = 0;
        for (bool isSideA : {true, false})
            for (bool isThumbnail : {true, false}) {
                // Writing and loading all four files first gives the cache four entries, two sides
                // times two parts, so the later emptiness comes from the deletion.
                WriteSide(id, Type::CollectionCard, isSideA, isThumbnail, {1});
                NameCardCache::LoadNameCardAsync(NameCardManager::GetFileName(id, isSideA),
                                                 NameCardManager::GetFolderPath(Type::CollectionCard, isThumbnail), {},
                                                 [&](auto) { ++answers; });
            }
        ASSERT_TRUE(RunUntil([&] { return answers == 4; }));
        ASSERT_EQ(NameCardCache::cardKeys().size(), 4u);
        remove(id, Type::CollectionCard);
        for (bool isSideA : {true, false})
            for (bool isThumbnail : {true, false}) EXPECT_FALSE(Stored(id, Type::CollectionCard, isSideA, isThumbnail));
        EXPECT_TRUE(NameCardCache::cardKeys().empty());
    }

    // Thumbnails never downloaded: the full images go, nothing is reported.
    const std::string id = NewId();
    WriteSide(id, Type::MyCard, true, false, {1});
    NameCardManager::Delete(id, Type::MyCard);
    EXPECT_FALSE(Stored(id, Type::MyCard, true, false));
}

// The presence checks are remembered per full path: every way these files are written or
// deleted after a check is seen by the next one.
TEST_F(NameCardManagerTest, PresenceChecksSeeEveryLaterWriteAndDelete) {
    // Passing false for both sides limits the check to side A, so one file per part is enough for
    // a "present".
    const auto enough = [](const std::string& id, Type type, Require require) {
        return NameCardManager::EnoughFiles(id, type, false, require);
    };
    // The same file name in the thumbnail and the full-image folder are two files.
    const std::string id = NewId();
    // Only the thumbnail exists. Were the answers remembered by file name alone, the "present" for
    // the thumbnail would be returned for the full image too.
    WriteSide(id, Type::MyCard, true, true, thumbA);
    EXPECT_TRUE(enough(id, Type::MyCard, Require::THUMBNAIL));
    EXPECT_FALSE(enough(id, Type::MyCard, Require::FULL_SIZE));

    // A worker-thread save after a "missing".
    EXPECT_EQ(AnswerOf([&](auto done) { store().SaveCardData(id, Type::MyCard, cardA, {}, done); }), id);
    EXPECT_TRUE(enough(id, Type::MyCard, Require::BOTH));
    // A delete after a "present".
    NameCardManager::Delete(id, Type::MyCard);
    EXPECT_FALSE(enough(id, Type::MyCard, Require::THUMBNAIL));
    EXPECT_FALSE(enough(id, Type::MyCard, Require::FULL_SIZE));

    // A download after a "missing".
    const std::string uploaded =
        player.RegisterUploadedCard("memo", {.thumbnailA = Text(thumbA), .cardA = Text(cardA)});
    // This check is part of the test: it makes the store remember "missing", which the download
    // must then undo.
    EXPECT_FALSE(enough(uploaded, Type::CollectionCard, Require::BOTH));
    EXPECT_EQ(Download(uploaded, false, Type::CollectionCard, Require::BOTH), uploaded);
    EXPECT_TRUE(enough(uploaded, Type::CollectionCard, Require::BOTH));

    // A copy into a slot's previews after a "missing", then the slot's delete after a "present".
    const std::string slot = "localSave00006";
    // Asked before the copy for the same reason, so that the copy has a remembered answer to
    // correct.
    EXPECT_FALSE(enough(slot, Type::MyCanvasPreivew, Require::FULL_SIZE));
    int copies = 0;
    NameCardManager::Copy(uploaded, slot, Type::CollectionCard, Type::MyCanvasPreivew, Require::FULL_SIZE,
                          [&] { ++copies; });
    ASSERT_TRUE(RunUntil([&] { return copies == 1; }));
    EXPECT_TRUE(enough(slot, Type::MyCanvasPreivew, Require::FULL_SIZE));
    // The slot is deleted as a canvas, not through the card store, and its previews must still be
    // forgotten.
    Quor::NameCardObjectSlots::DeleteLocalCanvas(slot);
    EXPECT_FALSE(enough(slot, Type::MyCanvasPreivew, Require::FULL_SIZE));

    // The temporary-file clean-up, which deletes whole folders on a worker thread, after a "present".
    const std::string temp = NewId();
    WriteSide(temp, Type::TempCard, true, true, thumbA);
    // Leaves a remembered "present" that the clean-up has to undo, although it deletes by folder
    // and is never told this id.
    EXPECT_TRUE(enough(temp, Type::TempCard, Require::THUMBNAIL));
    const auto file = DataHandler::CACHE_DATA_PATH() / "card/temp/thumb" / NameCardManager::GetFileName(temp, true);
    std::filesystem::resize_file(file, Quor::TemporaryFileManager::LIMIT_CAPACITY); // sparse: over the limit
    bool cleaned = false;
    Quor::TemporaryFileManager::CleanIfNecessary([&] { cleaned = true; });
    ASSERT_TRUE(RunUntil([&] { return cleaned; }));
    // An assertion, because the next check means something only once the file is really gone.
    ASSERT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(enough(temp, Type::TempCard, Require::THUMBNAIL));
    // And a new data folder forgets the old one's answers.
    WriteSide(temp, Type::TempCard, true, true, thumbA);
    EXPECT_TRUE(enough(temp, Type::TempCard, Require::THUMBNAIL));
    const QuorTest::TempDir other;
    // The same id and folder now lead to another root, where nothing was written; a "present" kept
    // from the old root would be wrong.
    DataHandler::SetDataDir(other.path());
    EXPECT_FALSE(enough(temp, Type::TempCard, Require::THUMBNAIL));
}

TEST_F(NameCardManagerTest, IdsAKindDoesNotAcceptFailAtOnceTouchingNoFile) {
    const std::string ulid = NewId();
    struct Case {
        std::string id;
        Type type;
    };
    // Some of these ids are valid for another kind: the ULID is refused only as a slot, and
    // localSave00000 only as a card. The check must therefore depend on the kind and not just on
    // the form of the id.
    const Case cases[] = {
        {"", Type::MyCard},
        {"../../etc", Type::CollectionCard},
        {Lower(ulid), Type::TempCard},
        {"localSave00000", Type::MyCard},
        {ulid, Type::MyCanvasPreivew},
        {"localSave00009", Type::MyCanvasPreivew},
        {"x/" + ulid, Type::MyUploadCanvasPreview},
    };
    // One real file of a valid id, which no call below may touch.
    WriteSide(ulid, Type::MyCard, true, false, {1});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id + " as kind " + std::to_string(static_cast<int>(c.type)));
        std::vector<std::string> answers;
        const auto record = [&](std::string r) { answers.push_back(r); };
        int copies = 0;
        store().DownloadCardData(c.id, true, c.type, Require::BOTH, record);
        // Position 0 is empty and position 1 holds a URL, so it is the id and not an empty list
        // that makes this call fail.
        store().DownloadUrls(c.id, c.type, {"", server.server().baseUrl() + "/storage/none"}, record);
        store().SaveCardData(c.id, c.type, cardA, cardB, record);
        store().SaveCardData(c.id, c.type, {{"binaryA", cardA}}, record);
        // The valid id is the source here and the destination in the next call, so both ends of a
        // copy have to be checked. Copy has no way to report a failure and must still complete, or
        // its caller would wait for ever.
        NameCardManager::Copy(ulid, c.id, Type::MyCard, c.type, Require::BOTH, [&] { ++copies; });
        NameCardManager::Copy(c.id, ulid, c.type, Type::MyCard, Require::BOTH, [&] { ++copies; });
        NameCardManager::Delete(c.id, c.type);
        // Four calls with a callback, four empty answers, all collected before any frame runs.
        EXPECT_EQ(answers, std::vector<std::string>(4, "")) << "each failed inside its call";
        EXPECT_EQ(copies, 2);
        // An unacceptable id counts as having no files. A caller that goes on to download it then
        // gets the failure shown above.
        EXPECT_TRUE(NameCardManager::NeedDownLoadData(c.id, c.type, false, Require::FULL_SIZE));
    }
    // Work queued by mistake would show up only in later frames, so they are run before looking
    // for fetches and files.
    Frames(10);
    EXPECT_TRUE(fetched.empty());
    EXPECT_EQ(FilesUnder(dir.path()), 1u);
    // The deletion and the copy onto the valid id must have left its one byte as it was.
    EXPECT_EQ(Stored(ulid, Type::MyCard, true, false), Bytes{1});
}

// The signed-URL answers scripted: their order, empty URLs and failures.
class NameCardManagerUrlTest : public StoreFixture<ContentFixture> {
protected:
    // The handlers are set up before the server starts. They run on its threads, while the tests
    // fill in the scripted answers before the first request is made.
    NameCardManagerUrlTest() {
        web.server().Get(R"(/storage/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            auto it = files.find(req.matches[1].str());
            if (it == files.end()) {
                res.status = 404;
                return;
            }
            res.set_content(Text(it->second), "application/octet-stream");
        });
        web.server().Get(R"(/api/v1/download-urls/cards/([^/]+)/([^/]+))",
                         [this](const httplib::Request& req, httplib::Response& res) {
                             const std::string side = req.matches[2].str();
                             const auto& answer = side == "side_a" ? sideA : sideB;
                             // Holds back side A for 200 ms so that side B answers first when both
                             // are asked, the opposite of the order the store has to restore.
                             if (side == "side_a") std::this_thread::sleep_for(std::chrono::milliseconds(200));
                             {
                                 // Requests for the two sides can be handled at once on different
                                 // threads, so the list needs the lock. It is held for the entry
                                 // alone and not while the answer is built.
                                 std::lock_guard lock(answeredLock);
                                 answered.push_back(side);
                             }
                             // A side the test left unset plays a card the server does not know.
                             if (!answer) {
                                 res.status = 404;
                                 res.set_content(R"({"code":404,"message":"no such card"})", "application/json");
                                 return;
                             }
                             res.set_content(answer->dump(), "application/json");
                         });
        web.Start();
        UseScriptedServer(web);
        files = {{"ta", thumbA}, {"ca", cardA}, {"tb", thumbB}, {"cb", cardB}};
    }
    std::string Url(const std::string& key) { return web.Url("/storage/" + key); }
    std::vector<std::string> AskedSides() {
        std::vector<std::string> sides;
        // Keeps API requests only and takes the last part of the path, so ".../cards/{id}/side_a"
        // gives "side_a"; storage downloads are left out.
        for (const auto& request : web.Requests())
            if (request.path.starts_with("/api/")) sides.push_back(request.path.substr(request.path.rfind('/') + 1));
        return sides;
    }
    std::string Download(bool bothSides) {
        return AnswerOf([&](auto done) {
            NameCardManager::Instance().DownloadCardData(id, bothSides, Type::CollectionCard, Require::BOTH, done);
        });
    }

    std::map<std::string, Bytes> files;
    std::optional<json> sideA, sideB; // none answers 404
    std::mutex answeredLock;
    std::vector<std::string> answered; // sides in the order the server answered them
    const Bytes thumbA = PatternPng(5, 3, 1), cardA = PatternPng(9, 5, 2);
    const Bytes thumbB = PatternPng(5, 3, 3), cardB = PatternPng(9, 5, 4);
    const std::string id = NewId();
    // Last, so that it stops (and its handlers end) before the state they use goes.
    TlsTestServer web;
};

TEST_F(NameCardManagerUrlTest, SideAComesFirstWhicheverSideAnswersFirst) {
    // The keys are chosen to tell side and part apart: "tb" is the thumbnail of side B and "ca"
    // the full image of side A.
    sideA = json{{"thumbnail_url", Url("ta")}, {"card_url", Url("ca")}};
    sideB = json{{"thumbnail_url", Url("tb")}, {"card_url", Url("cb")}};
    EXPECT_EQ(Download(true), id);
    std::lock_guard lock(answeredLock);
    // Confirms that the delay worked. If side A had answered first, the checks below would pass
    // without testing the order.
    EXPECT_EQ(answered, (std::vector<std::string>{"side_b", "side_a"})) << "side A answered last";
    EXPECT_EQ(Stored(id, Type::CollectionCard, true, true), thumbA);
    EXPECT_EQ(Stored(id, Type::CollectionCard, true, false), cardA);
    EXPECT_EQ(Stored(id, Type::CollectionCard, false, true), thumbB);
    EXPECT_EQ(Stored(id, Type::CollectionCard, false, false), cardB);
}

TEST_F(NameCardManagerUrlTest, EmptyUrlsForMissingFilesFail) {
    // Side A has an empty string and side B a null for the full image; both mean that there is no
    // URL.
    sideA = json{{"thumbnail_url", Url("ta")}, {"card_url", ""}};
    sideB = json{{"thumbnail_url", Url("tb")}, {"card_url", nullptr}};
    EXPECT_EQ(Download(true), "") << "the full images are still missing";
    // An empty URL is skipped and is not a failed download, so the thumbnails that arrived are
    // saved. The failure comes from the missing full images, unlike a batch with a failed
    // download, which saves nothing.
    EXPECT_EQ(Stored(id, Type::CollectionCard, true, true), thumbA) << "what did arrive is kept";
}

TEST_F(NameCardManagerUrlTest, OneFailedUrlRequestEndsTheRequest) {
    // sideB stays unset, so its request is answered with 404 while side A gives good URLs.
    sideA = json{{"thumbnail_url", Url("ta")}, {"card_url", Url("ca")}};
    EXPECT_EQ(Download(true), "");
    Frames(30);
    // The good URLs of side A must not be used: no download may start, not even in the frames
    // after the answer.
    for (const auto& request : web.Requests()) EXPECT_FALSE(request.path.starts_with("/storage/")) << request.path;
}

TEST_F(NameCardManagerUrlTest, AOneSidedCardAsksForSideAOnly) {
    sideA = json{{"thumbnail_url", Url("ta")}, {"card_url", Url("ca")}};
    // Side B is scripted as well, so a needless request for it would succeed unnoticed; only the
    // list of asked sides and the missing file of side B reveal it.
    sideB = json{{"thumbnail_url", Url("tb")}, {"card_url", Url("cb")}};
    EXPECT_EQ(Download(false), id);
    EXPECT_EQ(AskedSides(), std::vector<std::string>{"side_a"});
    EXPECT_FALSE(Stored(id, Type::CollectionCard, false, true));
}

} // namespace
