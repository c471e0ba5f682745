/*
 * Follows an image request through the places that can answer it: the in-memory cache, the
 * enciphered file on disk, and a download that is decoded before it is stored. The fixture wraps
 * the real download call with a counter, so a test can tell from the total which source answered.
 * Clearing the cache between requests is what pushes the next one past memory to the stored file.
 */
#include "content/DownloadImageManager.h"

#include "ServerTestClient.h"
#include "api/services/BinaryDownloadService.h"
#include "core/ProcessState.h"
#include "core/Settings.h"
#include "core/StringExtensions.h"
#include "engine/io/Files.h"
#include "server/MasterDataRoutes.h"

namespace {

using Quor::DownloadImageManager;
using Type = DownloadImageManager::RequestType;
namespace fs = std::filesystem;

class DownloadImageManagerTest : public QuorTest::ServerContentFixture {
protected:
    DownloadImageManagerTest() {
        DownloadImageManager::ClearCache();
        Quor::DownloadManager::SetFetch(
            [this](const std::string& url, std::function<void(std::optional<Quor::DownloadManager::Bytes>)> done) {
                // Counted before the transfer starts, so a download that fails or cannot be
                // decoded counts too.
                ++downloads;
                Quor::Services::BinaryDownloadService::GetBinary(url, std::move(done));
            });
    }
    // Runs before the inherited members are destroyed, so cached sprites are released while the
    // fixture's runtime still exists.
    ~DownloadImageManagerTest() override {
        DownloadImageManager::ClearCache();
        Quor::Core::ProcessState::ResetForTests();
    }

    struct Result {
        bool answered = false;
        std::string fileName;
        std::shared_ptr<Engine::Sprite> sprite;
    };
    // The callback writes into a local by reference. Pass waitFrames as false only when the answer
    // must come inside the call, because the local is gone once this returns.
    Result Request(const std::string& id, Type type, const std::string& url, bool waitFrames = true) {
        Result result;
        DownloadImageManager::RequestImage(id, type, url,
                                           [&](const std::string& fileName, std::shared_ptr<Engine::Sprite> sprite) {
                                               result = {true, fileName, std::move(sprite)};
                                           });
        if (waitFrames) {
            EXPECT_TRUE(RunUntil([&] { return result.answered; }));
        }
        return result;
    }
    fs::path Stored(const std::string& folder, const std::string& name) const { return dir.path() / folder / name; }

    // Member initialisers run in declaration order: the inherited server exists first, then this,
    // then the two URLs built from it. Keep them in this order.
    Quor::Server::StorageUrls storage = [this] {
        Quor::Server::StorageUrls urls{server.dataDir(), 3600, [this] { return server.nowMs(); }};
        urls.SetBaseUrl(server.server().baseUrl());
        return urls;
    }();
    std::string thumbUrl = storage.DownloadUrl("resources/missions/thumb_1.png");
    std::string bannerUrl = storage.DownloadUrl("resources/missions/banner_1.png");
    int downloads = 0;
};

TEST_F(DownloadImageManagerTest, RoundTripStoresEncipheredAndAnswersFromCacheThenFromFile) {
    auto png = Engine::Io::ReadFileBytes(Quor::Server::MasterDataRoutes::FixturesDir() / "missions" / "thumb_1.png");
    ASSERT_TRUE(png);

    auto first = Request("1", Type::REWARD_THUMBNAIL, thumbUrl);
    ASSERT_TRUE(first.sprite);
    EXPECT_EQ(first.fileName, "1.img");
    EXPECT_EQ(first.sprite->texture->width(), 8);
    auto stored = Engine::Io::ReadFileBytes(Stored("mission/thumb", "1.img"));
    ASSERT_TRUE(stored);
    EXPECT_NE(*stored, *png) << "kept enciphered";
    // Deciphering gives back the exact downloaded bytes, so the file holds the original PNG and
    // not a re-encoded picture.
    EXPECT_EQ(DownloadImageManager::Decipher(*stored), *png);

    // Cached: answered inside the call, no file read, no download.
    auto again = Request("1", Type::REWARD_THUMBNAIL, "https://127.0.0.1:1/never", false);
    EXPECT_TRUE(again.answered);
    EXPECT_EQ(again.sprite, first.sprite);

    // After ClearCache the stored copy is read and deciphered; a new URL changes nothing.
    DownloadImageManager::ClearCache();
    auto fromFile = Request("1", Type::REWARD_THUMBNAIL, "https://127.0.0.1:1/never");
    ASSERT_TRUE(fromFile.sprite);
    // Reading the stored file puts the sprite back into the emptied cache.
    EXPECT_EQ(DownloadImageManager::cacheCount(), 1u);

    // The same id as a banner is another file and another key.
    auto banner = Request("1", Type::MISSION_BANNER, bannerUrl);
    ASSERT_TRUE(banner.sprite);
    EXPECT_EQ(banner.sprite->texture->width(), 32);
    EXPECT_TRUE(fs::exists(Stored("mission/banner", "1.img")));
    // One download for the thumbnail and one for the banner; the two requests with the unreachable
    // URL added none.
    EXPECT_EQ(downloads, 2);
}

TEST_F(DownloadImageManagerTest, UnreadableCopyIsDeletedAndFetchedOnTheNextRequest) {
    ASSERT_TRUE(Request("7", Type::REWARD_THUMBNAIL, thumbUrl).sprite);
    DownloadImageManager::ClearCache();
    // The cache is emptied first, otherwise the sprite in memory would answer and the stored file
    // would never be tried with the changed setting.
    Quor::Core::Settings::Set("mission_image_password", "Other9chr");
    auto refused = Request("7", Type::REWARD_THUMBNAIL, thumbUrl);
    EXPECT_TRUE(refused.answered);
    EXPECT_FALSE(refused.sprite);
    EXPECT_FALSE(fs::exists(Stored("mission/thumb", "7.img")));
    EXPECT_TRUE(Request("7", Type::REWARD_THUMBNAIL, thumbUrl).sprite);
    // The first and third requests downloaded. The refused one only deleted the file and answered
    // with no sprite.
    EXPECT_EQ(downloads, 2);

    auto cut = *Engine::Io::ReadFileBytes(Stored("mission/thumb", "7.img"));
    // Dropping the last five bytes leaves a file that exists but can no longer be turned into a
    // sprite.
    cut.resize(cut.size() - 5);
    ASSERT_TRUE(Engine::Io::AtomicWriteFile(Stored("mission/thumb", "7.img"), cut));
    DownloadImageManager::ClearCache();
    EXPECT_FALSE(Request("7", Type::REWARD_THUMBNAIL, thumbUrl).sprite);
}

TEST_F(DownloadImageManagerTest, UndecodableDownloadIsNotStoredAndNamesAreCleaned) {
    // The transfer itself works, but a zip archive does not decode as an image, so the answer
    // carries a file name and no sprite.
    auto bad = Request("a/b:9", Type::REWARD_THUMBNAIL, storage.DownloadUrl("resources/master-data/idols.zip"));
    EXPECT_EQ(bad.fileName, StringExtensions::GetValidateFilename("a/b:9") + ".img");
    EXPECT_FALSE(bad.sprite);
    EXPECT_TRUE(DownloadImageManager::NeedDownLoadData(bad.fileName, Type::REWARD_THUMBNAIL));

    Quor::DownloadImageManager::Bytes image{1, 2, 3, 4, 5};
    auto one = DownloadImageManager::Encipher(image);
    auto two = DownloadImageManager::Encipher(image);
    EXPECT_NE(one, two) << "fresh salt and vector each time";
    EXPECT_EQ(DownloadImageManager::Decipher(one), image);
    // Both results decipher although they differ, so each carries what is needed to undo it.
    EXPECT_EQ(DownloadImageManager::Decipher(two), image);
}

} // namespace
