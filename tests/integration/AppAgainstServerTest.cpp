// The app as quor starts it (its composition root, its first scene, its screens) against a
// freshly started quor-server. Each failure the server can answer is seen as the user sees it,
// through the dialog or notice on screen, and answered with a tap.

#include "AppAgainstServerFixture.h"

namespace {

using QuorTest::AppAgainstServerTest;
using namespace Quor;
using Core::Scene::QuorSceneManager;
using Model::Data::MasterDataManager;
using Model::Data::UserDataManager;
using QuorTest::Service;
namespace fs = std::filesystem;

TEST_F(AppAgainstServerTest, AServerErrorShowsTheErrorDialog) {
    // The server fails its own storage: every read of the profiles answers 500.
    server.server().database().ExecScript("DROP TABLE profiles;");
    std::optional<bool> loaded;
    UserDataManager::GetProfileList([&](bool ok) { loaded = ok; });
    auto* dialog = WaitFor<MessagePopup>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleText(), TextDefines::Error::DefaultTitle());
    EXPECT_EQ(dialog->messageText(), "storage error") << "the server's message wins";
    ASSERT_TRUE(Until([&] { return loaded.has_value(); }));
    EXPECT_FALSE(*loaded);
    ASSERT_TRUE(Tap(dialog->button1()));
    EXPECT_TRUE(Until([&] { return !scenes().currentPopup(); }));
}

TEST_F(AppAgainstServerTest, MaintenanceShowsTheMaintenanceNoticeUntilTheServerIsBack) {
    ASSERT_EQ(
        server.Admin("/admin/maintenance", {{"enabled", true}, {"message", "ただいまメンテナンス中です。"}}).status,
        200);
    UserDataManager::GetUserInfo(nullptr);
    auto* notice = WaitFor<MaintenancePopup>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->_message->text(), "ただいまメンテナンス中です。");
    EXPECT_FALSE(notice->closeable());
    Settle();
    EXPECT_EQ(Shown<MessagePopup>(), nullptr) << "the notice alone, no general dialog";

    ASSERT_EQ(server.Admin("/admin/maintenance", {{"enabled", false}}).status, 200);
    ASSERT_TRUE(Tap(notice->popupPanel()->ok())); // reconnect
    ASSERT_TRUE(Until([&] { return !Shown<MaintenancePopup>(); }));
    Settle();
    EXPECT_EQ(Shown<MaintenancePopup>(), nullptr) << "the server answered: no new notice";
    EXPECT_EQ(root->status(), SystemManager::Status::Initializing) << "the title page restarted the start-up";
}

TEST_F(AppAgainstServerTest, ABannedAccountMeetsTheBanNoticeWhoseOkQuits) {
    ASSERT_EQ(server.Admin("/admin/ban", {{"user_id", userId}, {"banned", true}}).status, 200);
    const std::string token = ApplicationConfig::accessToken();
    Service<Services::ConnectionService>()->GetConnection();
    auto* notice = WaitFor<BanPopup>();
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->closeable());
    EXPECT_TRUE(ServerHoldsConnection(token));
    ASSERT_TRUE(Tap(notice->popupPanel()->ok()));
    EXPECT_TRUE(Until([] { return AppAssembly::quitRequested(); }));
    EXPECT_FALSE(ServerHoldsConnection(token)) << "DELETE /api/v1/connection reached the server first";
}

TEST_F(AppAgainstServerTest, QuittingFromTheHomePageClosesTheConnectionThenEndsTheMainLoop) {
    // A returning user: the server knows the tutorial is finished.
    UserDataManager::userInfo()->tutorialFinished = true;
    AsyncOperationRunner::Run(TutorialManager::Instance().CoInit());
    ASSERT_FALSE(TutorialManager::IsTutorial());
    scenes().ChangeScene<HomeScene>();
    ASSERT_TRUE(Until([&] { return PageShown() == "HomeScene" && !scenes().isChangingScene(); }));
    // The page has its home information (the back key waits behind the loading shield).
    ASSERT_TRUE(Until([] { return !ShieldManager::isLoading(); }));
    const std::string token = ApplicationConfig::accessToken();
    harness.Back(); // the device's back key on the home page asks whether to quit
    auto* dialog = WaitFor<MessagePopup>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleText(), TextDefines::Common::closeAppPopTitle());
    ASSERT_TRUE(Tap(dialog->button2())); // OK
    // The main loop of quor: frames until the app quits.
    int frames = 0;
    while (!AppAssembly::quitRequested() && frames < 1200) {
        harness.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        ++frames;
    }
    EXPECT_TRUE(AppAssembly::quitRequested()) << "the main loop ended by the quit";
    EXPECT_FALSE(ServerHoldsConnection(token)) << "DELETE /api/v1/connection reached the server first";
}

// Content of one kind, its images named as the server's own material rows name them, thumbnails
// for every row and full images for the first `withFullImage`.
QuorFixtures::Bytes BackgroundZip(int withFullImage) {
    std::ifstream in(Server::MasterDataRoutes::FixturesDir() / "sozai_bg.json");
    const auto table = nlohmann::json::parse(in);
    const std::string key = Core::Settings::Get("material_file_key");
    std::map<std::string, QuorFixtures::Bytes> entries;
    int n = 0;
    for (const auto& row : table["list"]) {
        std::string stem = row["file_name"].get<std::string>();
        stem = stem.substr(0, stem.rfind('.'));
        entries[stem + "_thumb.png"] = QuorFixtures::Encipher(QuorFixtures::MakePng(4, 3, 40), key);
        if (++n <= withFullImage)
            entries[stem + ".png"] = QuorFixtures::Encipher(QuorFixtures::MakePng(16, 12, 40), key);
    }
    return QuorFixtures::MakeZip(entries);
}

TEST_F(AppAgainstServerTest, ContentDownloadAsksForTheSizeShowsItsProgressAndAFailedWriteShowsTheStorageDialog) {
    LoadMasterData();
    QuorFixtures::WriteKindZip(server.dataDir(), "sozai_bg", BackgroundZip(2));

    std::optional<bool> updated;
    ContentManager::Instance().InquireContentToUpdate([&](bool ok) { updated = ok; });
    auto* question = WaitFor<MessagePopup>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->titleText(), "不足データのダウンロード");
    EXPECT_NE(question->messageText().find("MB)"), std::string::npos) << question->messageText();
    ASSERT_TRUE(Tap(question->button2())); // 開始
    auto* progress = WaitFor<DownloadContentPopup>();
    ASSERT_NE(progress, nullptr);
    ASSERT_TRUE(Until([&] { return updated.has_value(); }));
    EXPECT_TRUE(*updated);
    EXPECT_TRUE(Until([&] { return !scenes().IsWindowActive<DownloadContentPopup>(); }))
        << "the bar reached 100% and the popup closed";

    auto setUp = AsyncOperationRunner::Run(QuorCommonMaterial::Instance().SetUp());
    ASSERT_TRUE(Until([&] { return setUp->isDone(); }));
    auto background = QuorCommonMaterial::Instance().GetCommonMaterialByKey("key_SozaiBg_4");
    ASSERT_TRUE(background);
    ASSERT_FALSE(background->hasFullImage()) << "only its thumbnail came with the zip";

    // Its full image is fetched on demand, but the disk refuses the write: where the file
    // should go there is a folder. (Permissions would not stop a test run as root.)
    QuorFixtures::WriteSingleFile(
        server.dataDir(), "sozai_bg", "bg_004.png",
        QuorFixtures::Encipher(QuorFixtures::MakePng(16, 12, 90), Core::Settings::Get("material_file_key")));
    fs::create_directories(data.path() / "material" / "commonmaterial" / "bin" / "fullimage_SozaiBg_4.bin");
    background->GetFullImage([](auto) {});
    auto* storage = WaitFor<MessagePopup>();
    ASSERT_NE(storage, nullptr);
    EXPECT_EQ(storage->titleText(), TextDefines::Common::closeAppPopTitle());
    EXPECT_EQ(storage->messageText(), TextDefines::Error::StorageError());
    EXPECT_FALSE(storage->closeable());
    ASSERT_TRUE(Tap(storage->button1()));
    EXPECT_TRUE(Until([] { return AppAssembly::quitRequested(); })) << "storage full: the user can only quit";
}

TEST_F(AppAgainstServerTest, ARewardGatedTemplateIsUnlockedOnceItsRewardIsReceived) {
    LoadMasterData();
    auto usable = [&] {
        std::optional<std::vector<std::int32_t>> ids;
        MaterialGating::RequestUseableFrameworks([&](auto list) {
            ids.emplace();
            for (const auto& row : list) ids->push_back(row->id);
        });
        EXPECT_TRUE(Until([&] { return ids.has_value(); }));
        auto sorted = ids.value_or(std::vector<std::int32_t>{});
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    };
    // Template 3 is the reward of the mission "twitter_post".
    EXPECT_EQ(usable(), (std::vector<std::int32_t>{1, 2, 4}));

    Services::MissionFulfillService::RequestMissionFulfill_TwitterPost("a-card");
    Settle();
    auto received = Wait(Service<Services::MissionService>()->PostMissionsMissionIdReceiveRewards(1));
    ASSERT_TRUE(received->success());
    UserDataManager::Instance().SetMissionRewardHasUpdated();
    EXPECT_EQ(usable(), (std::vector<std::int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(scenes().currentPopup(), nullptr) << "no error on the way";
}

} // namespace
