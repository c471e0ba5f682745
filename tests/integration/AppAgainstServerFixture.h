#pragma once
// The app as quor starts it (its composition root, its first scene, its screens) against a
// freshly started quor-server: the fixture of the tests that drive the app's screens against it.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "api/net/CurlMulti.h"
#include "api/services/ConnectionService.h"
#include "api/services/DeviceService.h"
#include "api/services/MissionFulfillService.h"
#include "api/services/MissionService.h"
#include "api/services/Services.h"
#include "api/services/SystemService.h"
#include "app/BanPopup.h"
#include "app/HomeScene.h"
#include "app/MaintenancePopup.h"
#include "app/TutorialManager.h"
#include "content/ContentManager.h"
#include "content/DownloadContentPopup.h"
#include "content/MasterDataManager.h"
#include "content/MaterialGating.h"
#include "content/QuorCommonMaterial.h"
#include "content/UserDataManager.h"
#include "core/ApplicationConfig.h"
#include "core/AsyncOperationRunner.h"
#include "core/ProcessState.h"
#include "core/Settings.h"
#include "core/TextDefines.h"
#include "engine/testing/Harness.h"
#include "root/AppAssembly.h"
#include "root/SystemManager.h"
#include "server/MasterDataRoutes.h"
#include "server/ServerCrypto.h"
#include "server/ServerTestSupport.h"
#include "server/fixtures/content/ContentFixtures.h"
#include "support/ServerLinks.h"
#include "ui/CommonPopup.h"
#include "ui/MessagePopup.h"
#include "ui/PageScene.h"
#include "ui/QuorSceneManager.h"
#include "ui/ShieldManager.h"

namespace QuorTest {

using namespace Quor;
using Core::Scene::QuorSceneManager;
using Model::Data::MasterDataManager;
using Model::Data::UserDataManager;
namespace fs = std::filesystem;

template <class S>
std::shared_ptr<S> Service() {
    return Services::Services::Get<S>();
}

class AppAgainstServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Core::ProcessState::ResetForTests();
        // Where the app finds its server: the in-process quor-server, trusted through its own CA.
        QuorTest::LinkAppTo(QuorTest::AddressOf(server), {.pins = QuorTest::Pins::Configured, .dataDir = data.path()});
        root = &AppAssembly::Start();
        // The first page leads to the title page; the device is registered here, not by its tap.
        ASSERT_TRUE(Until([&] { return PageShown() == "TitleScene"; }));
        Register();
    }
    void TearDown() override { Core::ProcessState::ResetForTests(); }

    // Frames (each 1/60 s of app time) until pred holds; the bound only keeps a broken test from
    // hanging.
    bool Until(const std::function<bool()>& pred, int seconds = 20) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > until) return false;
            Frame();
        }
        return true;
    }
    // One frame. While a transfer runs, the frame lasts until one finishes, at most 4 ms, as the
    // headless app paces its clock: transfers run on a thread of their own, and unpaced frames
    // would let the app's time-outs (which run on frame time) expire before a loaded machine's
    // loopback answers.
    void Frame() {
        harness.RunFrames(1);
        auto& transfers = Net::Http::CurlMulti::Instance();
        if (transfers.runningCount() > 0)
            transfers.Wait(4);
        else
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    template <class Operation>
    std::shared_ptr<Operation> Wait(std::shared_ptr<Operation> operation) {
        EXPECT_TRUE(Until([&] { return operation->isDone(); }));
        return operation;
    }
    // Runs frames for a while, so that whatever a request shows has shown.
    void Settle(int frames = 60) {
        for (int i = 0; i < frames; ++i) Frame();
    }

    QuorSceneManager& scenes() { return QuorSceneManager::Instance(); }
    std::string PageShown() {
        auto* page = scenes().currentScene();
        auto type = page ? ScreenType::OfObject(*page) : std::nullopt;
        return type ? type->name : "";
    }
    // The popup on screen, once it has started.
    template <class T>
    T* Shown() {
        auto* popup = dynamic_cast<T*>(scenes().currentPopup());
        return popup && popup->isSceneLoaded() ? popup : nullptr;
    }
    template <class T>
    T* WaitFor() {
        T* popup = nullptr;
        EXPECT_TRUE(Until([&] { return (popup = Shown<T>()) != nullptr; }));
        return popup;
    }
    // A tap where the user would tap; false when the button is not on screen.
    bool Tap(Engine::Component* button) { return button && harness.Tap(button->node()); }

    // The device registration and login the start-up runs on a first launch.
    void Register() {
        auto system = Wait(Service<Services::SystemService>()->GetSystemData());
        ASSERT_TRUE(system->success() && system->result() && system->result()->data);
        std::vector<std::string> fingerPrints;
        for (const auto& entry : *system->result()->data) fingerPrints.push_back(entry.value_or(""));
        ApplicationConfig::SetFingerPrints(std::move(fingerPrints));

        auto info = std::make_shared<Model::Data::DeviceRegisterInfoData>();
        info->deviceToken = "push-token";
        info->secretKey = ApplicationConfig::GetSecretKey();
        info->model = "desk";
        info->os = "Debian 12";
        auto device = Wait(Service<Services::DeviceService>()->PostDevice(info));
        ASSERT_TRUE(device->success() && device->result()->device);
        ApplicationConfig::SetDeviceId(device->result()->device->id.value_or(""));
        auto connection = Wait(Service<Services::ConnectionService>()->GetConnection());
        ASSERT_TRUE(connection->success());
        ApplicationConfig::SetAccessToken(connection->result()->accessToken.value_or(""));

        std::optional<bool> user;
        UserDataManager::GetUserInfo([&](bool ok) { user = ok; });
        ASSERT_TRUE(Until([&] { return user.has_value(); }));
        ASSERT_TRUE(*user);
        userId = UserDataManager::userInfo()->id;
    }

    // The start-up's master-data update and load, from the tables the server publishes.
    void LoadMasterData() {
        std::optional<bool> updated;
        MasterDataManager::Instance().InquireMasterDataToUpdate([&](bool ok) { updated = ok; });
        ASSERT_TRUE(Until([&] { return updated.has_value(); }));
        ASSERT_TRUE(*updated);
        ASSERT_TRUE(MasterDataManager::Instance().InitMasterData());
        ShieldManager::HideLoading(); // the start-up goes on behind the shield the update left up
    }

    // The server's tutorial flags of this user, and the app's copy of the user record read again.
    void ServerFlags(bool tutorialFinished, bool onlineTutorialFinished = false) {
        {
            auto& db = server.server().database();
            auto lock = db.Lock();
            db.Prepare("UPDATE users SET tutorial_finished=?1, online_tutorial_finished=?2 WHERE id=?3")
                .Bind(1, tutorialFinished ? 1 : 0)
                .Bind(2, onlineTutorialFinished ? 1 : 0)
                .Bind(3, userId)
                .Run();
        }
        RefreshUser();
    }
    void RefreshUser() {
        std::optional<bool> read;
        UserDataManager::GetUserInfo([&](bool ok) { read = ok; });
        ASSERT_TRUE(Until([&] { return read.has_value(); }));
        ASSERT_TRUE(*read);
    }

    // Whether the server still holds the connection the token opened (DELETE /api/v1/connection
    // removes it; a ban only expires it).
    bool ServerHoldsConnection(const std::string& token) {
        auto& db = server.server().database();
        auto lock = db.Lock();
        auto row = db.Prepare("SELECT COUNT(*) FROM tokens WHERE token_hash=?1");
        row.Bind(1, Server::ServerCrypto::Sha256Hex(token));
        return row.Step() && row.Int(0) > 0;
    }

    QuorTest::TempDir data;
    QuorTest::TestServer server;
    Engine::Testing::Harness harness;
    SystemManager* root = nullptr;
    std::int64_t userId = 0;
};

} // namespace QuorTest
