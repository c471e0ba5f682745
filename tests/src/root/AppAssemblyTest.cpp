// The composition root as quor starts it: every link installed, every screen registered, the
// first scene's managers in place and the first page open.
#include "root/AppAssembly.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "TempDir.h"
#include "card/canvas/NameCardObject.h"
#include "core/DataHandler.h"
#include "core/Hook.h"
#include "core/ProcessState.h"
#include "core/QuorInput.h"
#include "core/QuorPreferencesStore.h"
#include "editor/tools/MaterialObjectPickerWindow.h"
#include "engine/scene/UiBuilder.h"
#include "engine/testing/Harness.h"
#include "root/SystemManager.h"
#include "ui/EventSystemManager.h"
#include "ui/PageScene.h"
#include "ui/QuorSceneManager.h"
#include "ui/SceneBase.h"

namespace {

namespace fs = std::filesystem;
using Quor::AppAssembly;
using Quor::ScreenType;
using Quor::Core::Scene::QuorSceneManager;

// Every screen class of the app's source: the classes that name their template.
std::set<std::string> ScreenClassesInTheSource() {
    // The search matches this exact spelling, up to and including the opening quote, so a class
    // that declares its name with other spacing is not collected. Because the quote belongs to the
    // marker, the name starts right behind it.
    const std::string marker = "static constexpr std::string_view ClassName = \"";
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(QUOR_SOURCE_DIR) / "src")) {
        if (entry.path().extension() != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        // Each search restarts one character past the last hit, so a header that declares several
        // screens yields every one of them. For ClassName = "TitleScene" the cut runs from the T
        // to the next quote and stores TitleScene; the set merges a name that appears twice.
        for (auto at = source.find(marker); at != std::string::npos; at = source.find(marker, at + 1)) {
            const auto begin = at + marker.size();
            names.insert(source.substr(begin, source.find('"', begin) - begin));
        }
    }
    return names;
}

class AppAssemblyTest : public ::testing::Test {
protected:
    // The reset comes first and the data folder and store after it, so the test's own settings are
    // not wiped again. The members are built before this body runs, which is why dir.path() is
    // already valid here. Files go to a temporary folder and preferences stay in memory.
    AppAssemblyTest() {
        Quor::Core::ProcessState::ResetForTests();
        Quor::Core::tools::DataHandler::SetDataDir(dir.path());
        Quor::Core::Preferences::SetStore(std::make_shared<Quor::Core::MemoryPreferencesStore>());
    }
    // This body runs before the members are destroyed, so the process state is reset while the
    // harness and the temporary folder still exist.
    ~AppAssemblyTest() override { Quor::Core::ProcessState::ResetForTests(); }

    QuorTest::TempDir dir;
    Engine::Testing::Harness harness;
};

TEST_F(AppAssemblyTest, StartLinksEveryHookRegistersEveryScreenAndOpensTheFirstPage) {
    Quor::SystemManager& root = AppAssembly::Start();
    EXPECT_EQ(&AppAssembly::Start(), &root) << "once per process";

    EXPECT_EQ(Quor::Core::HookBase::UnsetNames(), std::vector<std::string>{}) << "every link installed";
    // An empty list of unset names would also result if no hook had been listed at all; this floor
    // rules that out.
    EXPECT_GE(Quor::Core::HookBase::All().size(), 25u);

    const auto declared = ScreenClassesInTheSource();
    // Guards the loop below, which would pass without checking anything if the scan had found no
    // headers.
    EXPECT_GE(declared.size(), 13u);
    for (const auto& name : declared) EXPECT_TRUE(ScreenType::Find(name)) << name << " is not registered";

    // The first page leads through the splash to the title page, which waits for a tap.
    EXPECT_EQ(AppAssembly::FirstPage(), "LaunchScene");
    auto& scenes = QuorSceneManager::Instance();
    // Answers an empty string while no page is present or a change is running, so a wait on a page
    // name ends only when that page is fully in place.
    auto shown = [&] {
        auto* page = scenes.currentScene();
        return page && !scenes.isChangingScene() ? ScreenType::OfObject(*page)->name : std::string();
    };
    ASSERT_TRUE(harness.RunUntil([&] { return shown() == "TitleScene"; }));
    // A further second must not move the app on: the title page stays until somebody taps.
    harness.RunFor(1);
    EXPECT_EQ(shown(), "TitleScene");
    EXPECT_FALSE(AppAssembly::quitRequested());
}

TEST_F(AppAssemblyTest, TheInputGateLivesUnderTheRootAndTouchInputConsultsIt) {
    Quor::SystemManager& root = AppAssembly::Start();
    harness.RunFrames(2);
    EventSystemManager* gate = EventSystemManager::instance();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->node().parent(), &root.node());
    EXPECT_EQ(&gate->eventSystem(), &harness.eventSystem()) << "the window's own event system";
    // The gate has to be open before the next check, since QuorInput is expected to report the
    // same state as the gate in both directions.
    ASSERT_TRUE(harness.RunUntil([] { return EventSystemManager::isEnable(); }));
    EXPECT_TRUE(QuorInput::IsInputGateOpen());
    EventSystemManager::Disable();
    EXPECT_FALSE(QuorInput::IsInputGateOpen());
    // Undoes the Disable above, leaving the gate as the test found it.
    EventSystemManager::Enable();
}

TEST_F(AppAssemblyTest, AnObjectTakingTheFocusOnTheLiveCardClosesTheMaterialPicker) {
    AppAssembly::Start();
    auto& scenes = QuorSceneManager::Instance();
    // The opening page change has to be over before a window is requested.
    ASSERT_TRUE(harness.RunUntil([&] { return scenes.currentScene() && !scenes.isChangingScene(); }));
    scenes.OpenWindow<MaterialObjectPickerWindow>();
    ASSERT_TRUE(
        harness.RunUntil([&] { return scenes.IsWindowActive<MaterialObjectPickerWindow>() && scenes.isAvalible(); }));

    Engine::Node& canvas = harness.CreateCanvas("Editor");
    auto& card = Quor::NameCardObject::BuildTemplate(Engine::UiBuilder(canvas).Child("NameCard").node());
    auto design = std::make_shared<Quor::Model::Data::NameCardData>();
    // Side A gets a single raw image object, enough to give the card something that can take the
    // focus.
    design->nameCardSerializeData->ApplySideADataArr({R"({"dataArray":[{"key":"type","value":"RawImageObject"}]})"});
    card.SetUp(design, true);
    // The set must not be empty, as the next line dereferences its first element.
    ASSERT_FALSE(card.GetAllObjects().empty());
    // The test makes no call on the picker itself. Its closing has to follow from this focus call,
    // through the links that Start installed.
    card.OnObjectFocus(*card.GetAllObjects().begin(), false);
    EXPECT_TRUE(harness.RunUntil([&] { return !scenes.IsWindowActive<MaterialObjectPickerWindow>(); }));
}

TEST_F(AppAssemblyTest, WithoutTheRootAnUnsetHookAnswersNothing) {
    // Before the root ran: the entry is empty, its call does nothing and answers the default.
    Quor::Core::Hook<int()> probe{"AppAssemblyTest.probe"};
    EXPECT_FALSE(probe.isSet());
    EXPECT_EQ(probe(), 0);
    probe = [] { return 7; };
    EXPECT_EQ(probe(), 7);
    // The probe is a local variable, yet ClearAll empties it too: a hook joins the process-wide
    // list by being constructed.
    Quor::Core::HookBase::ClearAll();
    EXPECT_FALSE(probe.isSet());
}

} // namespace
