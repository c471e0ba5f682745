#pragma once
// A frame loop with a scene and the per-frame dispatcher, the file roots in a temp folder,
// in-memory preferences, and the HTTP layer trusting a loopback server's CA.

#include "core/ProcessState.h"
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "api/net/ErrorHandler.h"
#include "api/net/HttpErrorHandlingFilter.h"
#include "api/net/NetConfig.h"
#include "content/ContentScreens.h"
#include "content/DownloadContentPopup.h"
#include "content/DownloadManager.h"
#include "content/MasterDataManager.h"
#include "core/DataHandler.h"
#include "core/MonoUpdate.h"
#include "core/QuorPreferencesStore.h"
#include "core/QuorPreferencesTable.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/ThreadPool.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoop.h"
#include "ui/ButtonManager.h"
#include "ui/QuorSceneManager.h"
#include "ui/UiScreens.h"

namespace QuorTest {

class ContentFixture : public ::testing::Test {
protected:
    ContentFixture() {
        runtime.MakeCurrent();
        runtime.SetUnhandledExceptionHandler([this](std::exception_ptr e) { unhandled.push_back(e); });
        Quor::Core::ProcessState::ResetForTests();
        Engine::Node& system = Engine::Node::Create("SystemManager");
        system.AddComponent<Quor::Core::MonoUpdate>();
        system.AddComponent<Quor::ButtonManager>().Initialize();
        Quor::Core::tools::DataHandler::SetDataDir(dir.path());
        Quor::Core::Preferences::SetStore(std::make_shared<Quor::Core::MemoryPreferencesStore>());
        // The screens the downloads show: dialogs and the progress popups.
        Quor::Ui::RegisterScreens();
        Quor::Content::RegisterScreens();
        Quor::Ui::CreateManagers();
    }
    ~ContentFixture() override { Quor::Core::ProcessState::ResetForTests(); }
    void TearDown() override { EXPECT_TRUE(unhandled.empty()); }

    void Frame() { runtime.RunFrame(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Runs frames until `done` (the bound only keeps a broken test from hanging).
    bool RunUntil(const std::function<bool()>& done) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }

    TempDir dir;
    std::shared_ptr<Engine::SteppedTimeSource> time = std::make_shared<Engine::SteppedTimeSource>(1.0 / 60.0);
    Engine::Runtime runtime{time};
    Engine::Scene scene;
    Engine::SceneLoop loop{runtime, scene};
    std::vector<std::exception_ptr> unhandled;
};

} // namespace QuorTest
