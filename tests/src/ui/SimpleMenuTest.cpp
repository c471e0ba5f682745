/*
 * Builds a two-level menu by hand with a fixed number of buttons, gives it more entries than
 * buttons, and checks what is shown and which actions run. Choosing a level-1 entry runs its
 * action and opens level 2 if it has something to show there. The actions write to a shared log,
 * so its contents tell what ran and in which order. SetUp registers the entries before Initialize,
 * and the tests then click through the menu's own methods.
 */
#include "ui/SimpleMenu.h"
#include "core/MonoUpdate.h"
#include "core/TextDefines.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "engine/testing/Harness.h"
#include "ui/CommonButton.h"
#include "ui/CopyButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Engine::UiBuilder;
using Quor::SimpleMenu;

namespace {

// Three level-1 buttons, two level-2 buttons and two tabs.
class FixedMenu : public ::testing::Test {
protected:
    FixedMenu() : canvas(h.CreateCanvas("Canvas")) {
        canvas.AddComponent<Quor::Core::MonoUpdate>();
        UiBuilder root = UiBuilder(canvas).Child("Menu");
        auto button = [](UiBuilder at, const std::string& name) -> CommonButton& {
            UiBuilder b = at.Child(name);
            b.Add<Engine::Image>();
            b.Child("Label").Add<Engine::RichText>();
            return b.Add<CommonButton>();
        };
        // Lasts until the constructor returns, so the batch is still open while the menu's panels
        // and buttons are filled in. It must stay a named local; a temporary would end at once.
        Engine::Scene::CreationBatch batch(h.scene());
        menu = &root.Add<SimpleMenu>();
        UiBuilder lv1 = root.Child("Lv1"), lv2 = root.Child("Lv2");
        menu->_lv1Panel = &lv1.node();
        menu->_lv2Panel = &lv2.node();
        for (int i = 0; i < 3; ++i) {
            CommonButton& b = button(lv1, "Main" + std::to_string(i));
            // Button and lock icon are added in the same pass, so one index serves both lists.
            menu->_btnMain.emplace_back(&b);
            UiBuilder icon = UiBuilder(b.node()).Child("Lock");
            auto& lock = icon.Add<LockIcon>();
            lock._lockImage = &icon.Child("Locked").node();
            menu->_lockIconMainBtns.emplace_back(&lock);
        }
        for (int i = 0; i < 2; ++i) menu->_btnSub.emplace_back(&button(lv2, "Sub" + std::to_string(i)));
        for (int i = 0; i < 2; ++i) menu->_btnTab.emplace_back(&button(lv2, "Tab" + std::to_string(i)));
        menu->_btnLv2Close = &button(lv2, "Close");
    }
    void SetUp() override {
        std::vector<SimpleMenu::Lv1Param> lv1 = {
            {"crop", [this] { log.push_back("crop"); }, true, "Crop"},
            {TextDefines::CreateNameCard::leftMenuLock(), [this] { locked = true; }, true, "",
             [this] { return locked; }},
            {"filters", nullptr, true, ""},
            {"fourth", nullptr, true, ""}, // past the three buttons
        };
        // The pair at the end gives the level-1 entry and the place within its level 2: {2, 1} is
        // the second tab of "filters". Of the two tabs, only "B" has its third flag set, which
        // makes its action run when that level opens.
        menu->SetUpLv1(lv1)
            .SetUpLv2Action([this] { log.push_back("square"); }, "Square", "", {0, 0})
            .SetUpLv2Action([this] { log.push_back("far"); }, "Far", "", {0, 4}) // past the two buttons
            .SetUpLv2Action([this] { log.push_back("tab a"); }, "A", "", true, true, false, {2, 0})
            .SetUpLv2Action([this] { log.push_back("tab b"); }, "B", "", true, true, true, {2, 1});
        menu->Initialize();
        h.RunFrames(1);
    }

    Engine::Testing::Harness h;
    Engine::Node& canvas;
    SimpleMenu* menu = nullptr;
    bool locked = false; // the card object's lock
    std::vector<std::string> log;
};

TEST_F(FixedMenu, EntriesPastTheFixedButtonsAreNeverShown) {
    // Four entries were given but only three buttons exist, and place 4 of "crop" is left out too.
    EXPECT_EQ(menu->actionSize(), (std::pair{3, 2}));
    for (auto& b : menu->_btnMain) EXPECT_TRUE(b->node().activeSelf());
    menu->OnClickLv1Button(3); // no button, no crash; the entry opens nothing
    menu->_btnMain[0]->Invoke();
    EXPECT_TRUE(menu->isLv2());
    // An exact match, so the click on entry 3 before it logged nothing.
    EXPECT_EQ(log, std::vector<std::string>{"crop"});
    EXPECT_TRUE(menu->_btnSub[0]->node().activeSelf());
    // "crop" has one action within the two buttons, so the second button stays hidden.
    EXPECT_FALSE(menu->_btnSub[1]->node().activeSelf());
    menu->_btnSub[0]->Invoke();
    EXPECT_EQ(log.back(), "square");
}

TEST_F(FixedMenu, TheLockButtonShowsTheObjectState) {
    EXPECT_TRUE(menu->_lockIconMainBtns[1]->node().activeSelf());
    EXPECT_FALSE(menu->_lockIconMainBtns[0]->node().activeSelf());
    menu->OnClickLv1Button(1);
    // The icon has to be refreshed after the entry's action has run; read earlier, it would still
    // show the unlocked state.
    EXPECT_TRUE(menu->_lockIconMainBtns[1]->_lockImage->activeSelf());
    EXPECT_FALSE(menu->isLv2());
}

TEST_F(FixedMenu, TabsStartAtTheFirstAndSwitchOnceTheLockEnds) {
    menu->OnClickLv1Button(2);
    EXPECT_EQ(log, std::vector<std::string>{"tab b"}) << "the start-process tab ran";
    // The view starts at tab 0 even though the action that ran belongs to tab 1.
    EXPECT_EQ(menu->currentTabView(), 0);
    menu->OnClickTab(1);
    // Comes straight after a switch, while tabs are locked, and is dropped, so the view stays at
    // 1. The same click works once 100 frames have passed.
    menu->OnClickTab(0);
    EXPECT_EQ(menu->currentTabView(), 1);
    h.RunFrames(100);
    menu->OnClickTab(0);
    EXPECT_EQ(menu->currentTabView(), 0);
    menu->HideSub();
    EXPECT_FALSE(menu->isLv2());
}

} // namespace
