#include "ui/TwoLevelMenu.h"
#include "core/MonoUpdate.h"
#include "core/ProcessState.h"
#include "core/TextDefines.h"
#include "engine/scene/Scene.h"
#include "engine/scene/UiBuilder.h"
#include "engine/testing/Harness.h"
#include "ui/CommonButton.h"
#include "ui/CopyButton.h"
#include "ui/SideMenuWindow.h"
#include "ui/UiHooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Quor::TwoLevelMenu;

namespace {

// The editor's menu for one object: 0 "move" with two tabs and two buttons, 1 "colour" with two
// tabs, 2 the lock entry, 3 an entry without level-2 entries, 6 the font list of five fonts.
class Menu : public ::testing::Test {
protected:
    Menu() : canvas(h.CreateCanvas("Canvas")) {
        Quor::Core::ProcessState::ResetForTests();
        canvas.AddComponent<Quor::Core::MonoUpdate>();
        {
            Engine::Scene::CreationBatch batch(h.scene());
            menu = &TwoLevelMenu::BuildTemplate(canvas);
        }
        std::vector<TwoLevelMenu::Lv1Param> lv1(7);
        lv1[0] = {"move", [this] { log.push_back("lv1 move"); }, true, "Move it"};
        lv1[1] = {"colour", nullptr, true, ""};
        lv1[2] = {TextDefines::CreateNameCard::leftMenuLock(), [this] { locked = !locked; }, true, "",
                  [this] { return locked; }};
        lv1[3] = {"empty", nullptr, false, ""};
        lv1[4] = {"four", nullptr, true, ""};
        lv1[5] = {"five", nullptr, true, ""};
        lv1[6] = {"font", nullptr, true, ""};
        menu->SetUpLv1(lv1);
        auto note = [this](std::string s) { return [this, s] { log.push_back(s); }; };
        menu->SetUpLv2Action(note("tab move 0"), "Move", "", true, true, false, false, {0, 0});
        menu->SetUpLv2Action(note("tab move 1"), "Snap", "", true, true, false, false, {0, 1});
        menu->SetUpLv2Action(note("up"), "Up", "", true, false, false, true, {0, 2});
        menu->SetUpLv2Action(note("start"), "Down", "", true, false, true, false, {0, 3});
        menu->SetUpLv2Action(note("tab colour 0"), "Fill", "", true, true, false, false, {1, 0});
        menu->SetUpLv2Action(note("tab colour 1"), "Line", "", true, true, false, false, {1, 1});
        menu->SetUpLv2Action(note("tab past the buttons"), "Extra", "", true, true, false, false, {1, 5});
        for (int k = 0; k < 5; ++k)
            menu->SetUpLv2Action(note("font " + std::to_string(k)), "Font" + std::to_string(k), "", true, false, false,
                                 k == 0, {6, k});
        menu->Initialize();
        h.RunFrames(2);
    }
    ~Menu() override { Quor::Core::ProcessState::ResetForTests(); }
    void Click(int lv1) { menu->mainMenuElements().at(static_cast<std::size_t>(lv1))->OnClick(); }
    bool Selected(int lv1, int lv2) const { return menu->lv2Param({lv1, lv2})->isSelect; }

    Engine::Testing::Harness h;
    Engine::Node& canvas;
    TwoLevelMenu* menu = nullptr;
    bool locked = false; // the card object's lock
    std::vector<std::string> log;
};

TEST_F(Menu, ALevel1EntryWithEntriesOpensItsPanel) {
    EXPECT_FALSE(menu->isLv2());
    Click(3);
    EXPECT_FALSE(menu->isLv2()) << "nothing to show";
    Click(0);
    EXPECT_TRUE(menu->isLv2());
    EXPECT_EQ(log, (std::vector<std::string>{"lv1 move", "start"})) << "start-process entries run on opening";
    EXPECT_EQ(menu->lv2EntryCount(), 2) << "tabs are not list buttons";
    h.RunFrames(30); // the subtitle shows once the panel has slid in
    EXPECT_EQ(menu->_lv2Title->text(), "Move it");
    EXPECT_TRUE(menu->_btnTab[0]->node().activeSelf());
    EXPECT_TRUE(menu->_btnTab[1]->node().activeSelf());
    EXPECT_FALSE(menu->_btnTab[2]->node().activeSelf());
    EXPECT_EQ(menu->_btnTab[1]->GetComponentInChildren<Engine::RichText>(true)->text(), "Snap");

    menu->HideSub();
    h.RunFrames(30);
    EXPECT_FALSE(menu->isLv2());
    log.clear();
    Click(0);
    EXPECT_EQ(log, (std::vector<std::string>{"lv1 move", "start"})) << "and again on every opening";
}

TEST_F(Menu, TabSwitchesAreLockedForTwoSecondsOfFixedSteps) {
    Click(0);
    log.clear();
    menu->OnClickTab(0); // already highlighted
    EXPECT_TRUE(log.empty());
    menu->OnClickTab(1);
    EXPECT_EQ(menu->currentTabView(), 1);
    menu->OnClickTab(0);
    EXPECT_EQ(menu->currentTabView(), 1) << "locked";
    h.RunFrames(99); // 99 fixed steps of 0.02
    menu->OnClickTab(0);
    EXPECT_EQ(menu->currentTabView(), 1);
    h.RunFrames(1);
    menu->OnClickTab(0);
    EXPECT_EQ(menu->currentTabView(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"tab move 1", "tab move 0"}));
}

TEST_F(Menu, AnotherEntryOpensWithItsFirstTabHighlighted) {
    Click(0);
    menu->OnClickTab(1);
    h.RunFrames(100);
    Click(1);
    EXPECT_EQ(menu->currentTabView(), 0);
    EXPECT_TRUE(menu->_btnTab[1]->node().activeSelf());
    log.clear();
    menu->OnClickTab(1);
    EXPECT_EQ(menu->currentTabView(), 1);
    EXPECT_EQ(log, std::vector<std::string>{"tab colour 1"});
}

TEST_F(Menu, ATabPastTheTabButtonsIsIgnored) {
    Click(1); // (1, 5) names a sixth tab; the template has three
    EXPECT_TRUE(menu->isLv2());
    ASSERT_EQ(menu->_btnTab.size(), 3u);
    EXPECT_TRUE(menu->_btnTab[0]->node().activeSelf());
    EXPECT_TRUE(menu->_btnTab[1]->node().activeSelf());
    EXPECT_FALSE(menu->_btnTab[2]->node().activeSelf());
}

TEST_F(Menu, TheFontListRemembersItsChoice) {
    Click(6);
    menu->lv2Param({6, 4})->btnAct();
    for (int k = 0; k < 5; ++k) EXPECT_EQ(Selected(6, k), k == 4) << k;
    menu->HideSub();
    Click(6);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(Selected(6, k), k == 4) << k;
    const auto views = menu->GetComponentsInChildren<Quor::SideMenuElementView>(false);
    ASSERT_EQ(views.size(), 5u);
    for (auto* v : views) EXPECT_EQ(v->controller()->data->label == "Font4", v->controller()->data->isSelect);

    // Elsewhere the caller's isSelect stands.
    menu->HideSub();
    Click(0);
    menu->lv2Param({0, 3})->btnAct();
    EXPECT_TRUE(Selected(0, 2));
}

TEST_F(Menu, TheLockEntryIconFollowsTheObject) {
    auto* element = menu->mainMenuElements()[2];
    ASSERT_TRUE(element->isLockMenu());
    auto* icon = element->_lockIcon.get();
    EXPECT_TRUE(icon->node().activeSelf());
    EXPECT_FALSE(menu->mainMenuElements()[0]->_lockIcon->node().activeSelf());
    EXPECT_FALSE(icon->_lockImage->activeSelf());
    Click(2);
    EXPECT_TRUE(locked);
    EXPECT_TRUE(icon->_lockImage->activeSelf());
    Click(2);
    EXPECT_FALSE(icon->_lockImage->activeSelf());
}

TEST_F(Menu, ClosingLevel2ClosesTheParameterWindows) {
    int closes = 0;
    int parameterCloses = 0;
    Quor::UiHooks::hooks().closeAllParameterPopups = [&] { ++parameterCloses; };
    menu->SetOnHideSub([&] { ++closes; }, nullptr);
    Click(0);
    menu->HideSub();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(parameterCloses, 1);
    h.RunFrames(30);
    EXPECT_FALSE(menu->isLv2());
}

TEST_F(Menu, SideMenuWindowBuildsTheMenuAndItsBackKeyLeavesLevel2First) {
    Engine::Node* windowNode = nullptr;
    SideMenuWindow* window = nullptr;
    {
        Engine::Scene::CreationBatch batch(h.scene());
        windowNode = &Engine::UiBuilder(canvas).Child("Window").node();
        window = &windowNode->AddComponent<SideMenuWindow>();
        window->_menu = &TwoLevelMenu::BuildTemplate(*windowNode);
    }
    auto param = std::make_shared<SideMenuWindow::SceneParam>();
    param->lv1Param = {{"move", nullptr, true, ""}, {"size", nullptr, true, ""}};
    param->lv2Param = {{"Up", "", nullptr, true, false, false, false, {0, 0}}};
    window->InitWithParameter(param);
    h.RunFrames(1);
    TwoLevelMenu& m = *window->menu();
    ASSERT_EQ(m.mainMenuElements().size(), 2u);
    m.mainMenuElements()[0]->OnClick();
    EXPECT_TRUE(m.isLv2());
    // The panel slides into the column's place and the column out of sight; back slides them back.
    const auto x = [](const Engine::Handle<Engine::Node>& panel) {
        return panel->rectTransform().anchoredPosition().x;
    };
    h.RunFrames(30);
    EXPECT_FLOAT_EQ(x(m._lv2Panel), 0);
    EXPECT_FLOAT_EQ(x(m._lv1Panel), Quor::SideMenuBase::HiddenPositionX);
    window->OnPressAndroidBackKey();
    h.RunFrames(30);
    EXPECT_FALSE(m.isLv2());
    EXPECT_FLOAT_EQ(x(m._lv1Panel), 0);

    param->lv1Param[1].isEnable = false;
    window->SideMenuLockUpdate(param->lv1Param);
    h.RunFrames(1);
    ASSERT_EQ(m.mainMenuElements().size(), 2u);
    EXPECT_TRUE(m.lv2Param({0, 0}) != nullptr) << "level-2 entries stay";
}

} // namespace
