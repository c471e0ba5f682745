#pragma once
// The card lists in a headless scene as the app wires them (every hook and screen of the
// composition root), over real ".card" and ".canvas" files in a temporary data folder: a page to
// stand on, card files made of pattern PNGs, and frames run until the file layer has answered.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "card/model/NameCardManager.h"
#include "card/records/NameCardBinaryData.h"
#include "core/DataHandler.h"
#include "core/MonoUpdate.h"
#include "core/ProcessState.h"
#include "core/QuorPreferencesStore.h"
#include "engine/io/Ulid.h"
#include "engine/runtime/ThreadPool.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/testing/Harness.h"
#include "root/AppAssembly.h"
#include "src/card/records/RecordTestSupport.h"
#include "ui/BackKeyManager.h"
#include "ui/ButtonManager.h"
#include "ui/EventSystemManager.h"
#include "ui/PageScene.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"
#include "ui/UiHooks.h"
#include "ui/UiScreens.h"

namespace CollectionTest {

using Bytes = std::vector<std::uint8_t>;
using CardKind = Quor::NameCardManager::SavePathType;
using Quor::Core::tools::DataHandler;

inline std::string NewId() { return Engine::Io::Ulid::NewUlid().ToString(); }

// Side A's images are 50 (thumbnail) and 90 (full) px wide, side B's 51 and 91: the shown
// sprite's width tells the side.
constexpr int ThumbAWidth = 50, FullAWidth = 90, ThumbBWidth = 51, FullBWidth = 91;

inline void WriteCardFile(const std::string& fileName, const std::string& folder, const Bytes& png, bool cache) {
    Quor::Model::Data::NameCardBinaryData record;
    record.binary = png;
    record.size = static_cast<std::int64_t>(png.size());
    ASSERT_TRUE(cache ? DataHandler::SaveCacheData(record, fileName, folder)
                      : DataHandler::saveData(record, fileName, folder));
}

// Both images of side A, and of side B when twoSided, of a card id in its kind's folders.
inline void WriteCard(const std::string& id, CardKind kind, bool twoSided) {
    using Quor::NameCardManager;
    const bool cache = NameCardManager::IsCachePath(kind);
    for (bool sideA : {true, false}) {
        if (!sideA && !twoSided) continue;
        const std::string name = NameCardManager::GetFileName(id, sideA);
        WriteCardFile(name, NameCardManager::GetFolderPath(kind, true),
                      QuorTest::PatternPng(sideA ? ThumbAWidth : ThumbBWidth, 30, 1), cache);
        WriteCardFile(name, NameCardManager::GetFolderPath(kind, false),
                      QuorTest::PatternPng(sideA ? FullAWidth : FullBWidth, 55, 2), cache);
    }
}

// The page under the lists; whether it wants multi-touch input is the test's.
class ListTestPage : public PageScene {
public:
    static constexpr std::string_view ClassName = "ListTestPage";
    static inline bool multiTouch = false;
    bool useMultiTounch() const override { return multiTouch; }
    static void BuildTemplate(Engine::Node& root) {
        Quor::ScreenTemplates::PageLayout(root);
        root.AddComponent<ListTestPage>();
    }
};

class Fixture : public ::testing::Test {
protected:
    Fixture() {
        h.runtime().SetUnhandledExceptionHandler([this](std::exception_ptr e) { unhandled.push_back(e); });
        Quor::Core::ProcessState::ResetForTests();
        DataHandler::SetDataDir(dir.path());
        Quor::Core::Preferences::SetStore(std::make_shared<Quor::Core::MemoryPreferencesStore>());
        Engine::Node& root = Engine::Node::Create("SystemManager");
        root.AddComponent<Quor::Core::MonoUpdate>();
        root.AddComponent<BackKeyManager>();
        Quor::AppAssembly::LinkLayers();
        // A user past the first-run tutorial, which holds the back key.
        Quor::UiHooks::hooks().isTutorial = [] { return false; };
        Quor::AppAssembly::RegisterScreens();
        Quor::RegisterScreen<ListTestPage>();
        Engine::Node::Create("Buttons").AddComponent<Quor::ButtonManager>().Initialize();
        Quor::Ui::CreateManagers();
        manager = &Quor::Core::Scene::QuorSceneManager::Instance();
        ListTestPage::multiTouch = false;
        canvas = &h.CreateCanvas("Lists");
    }
    ~Fixture() override {
        Engine::ThreadPool::Shared().WaitIdle();
        Engine::TemplateRegistry::ClearPending();
        Quor::Core::ProcessState::ResetForTests();
    }
    void TearDown() override { EXPECT_TRUE(unhandled.empty()); }

    void OpenPage() {
        manager->ChangeScene<ListTestPage>();
        ASSERT_TRUE(RunUntil([&] { return !manager->isChangingScene() && manager->currentScene(); }));
    }
    // Frames until done, giving the thread pool time; the bound only keeps a broken test from
    // hanging.
    bool RunUntil(const std::function<bool()>& done, double seconds = 15) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            h.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    // Frames until every read of the file layer has answered.
    void Settle(int rounds = 10) {
        for (int i = 0; i < rounds; ++i) {
            Engine::ThreadPool::Shared().WaitIdle();
            h.RunFrames(3);
        }
    }
    bool inputOn() const { return EventSystemManager::isEnable(); }

    QuorTest::TempDir dir;
    Engine::Testing::Harness h;
    Quor::Core::Scene::QuorSceneManager* manager = nullptr;
    Engine::Node* canvas = nullptr;
    std::vector<std::exception_ptr> unhandled;
};

} // namespace CollectionTest
