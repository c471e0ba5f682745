#include "app/TutorialManager.h"

#include "core/ProcessState.h"
#include "core/QuorPreferencesStore.h"
#include "core/QuorPreferencesTable.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Quor::TutorialManager;
using Progress = TutorialManager::Progress;

class TutorialManagerTest : public ::testing::Test {
protected:
    TutorialManagerTest() {
        Quor::Core::ProcessState::ResetForTests();
        Quor::Core::Preferences::SetStore(std::make_shared<Quor::Core::MemoryPreferencesStore>());
    }
    ~TutorialManagerTest() override { Quor::Core::ProcessState::ResetForTests(); }
};

TEST_F(TutorialManagerTest, RunsUntilTheEndStepIsStored) {
    struct Case {
        Progress stored;
        bool running;
    };
    for (const Case c : {Case{Progress::Start, true}, Case{Progress::Home, true}, Case{Progress::End, false}}) {
        Quor::QuorPreferences::tutorialProgress<Progress>().SetValue(c.stored);
        TutorialManager::Instance().LoadProgress();
        EXPECT_EQ(TutorialManager::IsTutorial(), c.running) << static_cast<int>(c.stored);
    }
    TutorialManager::Instance().CompleteStep(Progress::CreateMode);
    EXPECT_TRUE(TutorialManager::IsTutorial());
    EXPECT_EQ(Quor::QuorPreferences::tutorialProgress<Progress>().GetValue(), Progress::CreateMode);
    TutorialManager::Instance().CompleteStep(Progress::End);
    EXPECT_FALSE(TutorialManager::IsTutorial());
    EXPECT_FALSE(TutorialManager::IsOnlineExchangeTutorial());
    TutorialManager::Instance().SetOnlineExchangeTutorialRunning(true);
    EXPECT_TRUE(TutorialManager::IsOnlineExchangeTutorial());
}

} // namespace
