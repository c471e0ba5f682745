/*
 * Exercises the small controls shared by the screens: tab groups, toggles, switch and lock icons,
 * list toggles and the copy button. Each test builds its control by hand inside an open page, lets
 * a few frames pass so the components start, and then works it through real taps and drags of the
 * harness or through direct calls. The checks look at what a user would notice, such as sprites,
 * colours, visible marks, scrolling and the clipboard, and at how often a handler was called.
 */
#include "UiTestSupport.h"

#include "core/ClipboardHelper.h"
#include "engine/scene/ScrollRect.h"
#include "engine/scene/Toggle.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButtonGroup.h"
#include "ui/CommonToggleButton.h"
#include "ui/CopyButton.h"

using namespace UiTest;
using Quor::ScreenTemplates;

namespace {

class ButtonFamilyTest : public UiFixture {
protected:
    void SetUp() override {
        manager->ChangeScene<A>();
        ASSERT_TRUE(Until([&] { return !manager->isChangingScene(); }));
        Settle();
        // Looked up after the page has settled, because it is a node of the page's own tree, two
        // levels down. The controls are created beneath it.
        area = &manager->currentScene()->node().GetChild(0).GetChild(0);
    }
    Engine::Node* area = nullptr;
};

TEST_F(ButtonFamilyTest, TabGroupStartsOnTheFirstTabAndKeepsOneSelected) {
    // The batch stays open while the tabs and their group are put together and is closed by
    // reset() below, before the first frame runs on the finished set.
    std::optional<Engine::Scene::CreationBatch> batch(std::in_place, harness.scene());
    auto& groupNode = Engine::Node::Create("Tabs", area);
    std::vector<TabButton*> tabs;
    // Serves as a marker: a tab counts as selected when it shows this very sprite, compared by
    // pointer and not by look.
    auto selectedFace = std::make_shared<Engine::Sprite>(std::make_shared<Engine::Texture2D>(1, 1), "Selected");
    auto selected = [&](TabButton* t) { return t->image()->sprite() == selectedFace; };
    for (int i = 0; i < 3; ++i) {
        auto& n = Engine::Node::Create("Tab" + std::to_string(i), &groupNode);
        // Centres at -400, 0 and 400 with a width of 360 leave gaps of 40, so a tap on one tab
        // cannot hit its neighbour.
        Engine::UiBuilder(n).Pos(-400.0f + 400.0f * i, 0).Size(360, 110);
        ScreenTemplates::Fill(n, ScreenTemplates::Negative);
        ScreenTemplates::Label(n, "Label", "タブ", 40, Engine::Color::white());
        n.AddComponent<Engine::Button>();
        auto& tab = n.AddComponent<TabButton>();
        tab.SetActivateSprite(selectedFace);
        tabs.push_back(&tab);
    }
    auto& group = groupNode.AddComponent<CommonButtonGroup>();
    batch.reset();
    std::vector<int> reported;
    // Subscribed before any frame has run, so the group's own first choice, tab 0, is reported
    // here as well. The token is kept in a variable for the length of the test.
    auto token = group.onClickButton.Subscribe([&](int i) { reported.push_back(i); });
    Settle(2);
    EXPECT_EQ(reported, (std::vector<int>{0}));
    EXPECT_EQ(group.buttonCount(), 3);
    EXPECT_TRUE(selected(tabs[0]));
    EXPECT_EQ(tabs[0]->GetTextColor(), tabs[0]->_activeColor);

    // Valid positions are 0 to 2. Position 5 must leave the selection alone and, as the later list
    // shows, report nothing.
    group.ChangeActiveButton(5);
    EXPECT_TRUE(selected(tabs[0])) << "out of range changes nothing";

    // If a second Init added another handler per tab, the tap below would report 2 twice.
    group.Init(); // again: still one handler per tab
    ASSERT_TRUE(harness.Tap(tabs[2]->node()));
    // The exact list also shows that neither the rejected position nor the second Init reported
    // anything.
    EXPECT_EQ(reported, (std::vector<int>{0, 2}));
    EXPECT_FALSE(selected(tabs[0]));
    EXPECT_TRUE(selected(tabs[2]));
    // The tab that lost the selection goes back to its base colour.
    EXPECT_EQ(tabs[0]->GetTextColor(), tabs[0]->baseColor());
}

TEST_F(ButtonFamilyTest, ToggleButtonPressThatBecomesADragDoesNotSwitch) {
    auto& n = Engine::Node::Create("Toggle", area);
    Engine::UiBuilder(n).Size(300, 120);
    auto& image = ScreenTemplates::Fill(n, ScreenTemplates::Positive);
    auto& toggle = n.AddComponent<Engine::Toggle>();
    toggle.targetGraphic(Engine::Handle<Engine::Graphic>(&image));
    auto& button = n.AddComponent<CommonToggleButton>();
    std::vector<bool> states;
    // Records each call, so the test can tell a switch that happened once from one that went there
    // and back.
    button.SetAction([&](bool on) { states.push_back(on); });
    Settle(2);

    const auto centre = harness.ScreenCenterOf(n);
    // Starts as a press on the button and then moves away. A plain toggle could take the release
    // as a click; here neither the state nor the action may change.
    harness.Drag(centre, centre + Engine::Vector2{0, 120}, 10);
    Settle(10);
    EXPECT_FALSE(toggle.isOn());
    EXPECT_TRUE(states.empty());

    ASSERT_TRUE(harness.Tap(n));
    Settle(20);
    EXPECT_TRUE(toggle.isOn()) << "the next press re-enables the toggle";
    EXPECT_EQ(states, (std::vector<bool>{true}));
    // The press changes the scale for a moment. It has to be back at 1 and not stay slightly off.
    EXPECT_FLOAT_EQ(n.rectTransform().localScale().x, 1.0f) << "the press feedback has returned";
}

TEST_F(ButtonFamilyTest, SwitchObjectsAndLockIconFollowTheirState) {
    auto& n = Engine::Node::Create("Switch", area);
    auto& on = Engine::Node::Create("On", &n);
    auto& off = Engine::Node::Create("Off", &n);
    auto& toggle = n.AddComponent<Engine::Toggle>();
    auto& sw = n.AddComponent<UIToggleSwitchObject>();
    // The two nodes are attached before the first frame, so the switch can set them to match the
    // toggle when it starts: off, with just the Off node visible.
    sw._on.Reset(&on);
    sw._off.Reset(&off);
    Settle(2);
    EXPECT_FALSE(on.activeSelf());
    EXPECT_TRUE(off.activeSelf());
    toggle.isOn(true);
    // Checked without running a frame in between: the nodes follow the toggle at once.
    EXPECT_TRUE(on.activeSelf());
    EXPECT_FALSE(off.activeSelf());

    auto& lockNode = Engine::Node::Create("Lock", area);
    auto& locked = Engine::Node::Create("Locked", &lockNode);
    auto& unlocked = Engine::Node::Create("Unlocked", &lockNode);
    auto& icon = lockNode.AddComponent<LockIcon>();
    icon._lockImage.Reset(&locked);
    icon._unlockImage.Reset(&unlocked);
    // Goes through both states in turn, so each image is seen being shown and being hidden.
    for (bool isLock : {true, false}) {
        icon.LockUnlock(isLock);
        EXPECT_EQ(locked.activeSelf(), isLock);
        EXPECT_EQ(unlocked.activeSelf(), !isLock);
    }
}

TEST_F(ButtonFamilyTest, ListToggleShowsItsStateAndPassesDragsToTheList) {
    auto& viewport = Engine::Node::Create("Viewport", area);
    Engine::UiBuilder(viewport).Size(800, 400);
    ScreenTemplates::Fill(viewport, {1, 1, 1, 0.5f});
    auto& content = Engine::Node::Create("Content", &viewport);
    // The content is 1600 high in a viewport of 400, which leaves room for the drag below to move
    // it.
    Engine::UiBuilder(content).Size(800, 1600);
    auto& scroll = viewport.AddComponent<Engine::ScrollRect>();
    scroll.content(&content.rectTransform());
    scroll.horizontal(false);
    auto& item = Engine::Node::Create("Item", &content);
    Engine::UiBuilder(item).Size(700, 200);
    ScreenTemplates::Fill(item, ScreenTemplates::Positive);
    auto& onObj = Engine::Node::Create("OnMark", &item);
    auto& offObj = Engine::Node::Create("OffMark", &item);
    auto& toggle = item.AddComponent<Engine::Toggle>();
    auto& compo = item.AddComponent<Quor::ToggleButtonCompo>();
    compo._toggle.Reset(&toggle);
    compo._onObject.Reset(&onObj);
    compo._offObject.Reset(&offObj);
    Settle(2);
    // Set once through the component and once through the toggle beneath it; the marks must follow
    // either way.
    compo.isOn(true);
    EXPECT_TRUE(onObj.activeSelf());
    EXPECT_FALSE(offObj.activeSelf());
    toggle.isOn(false);
    EXPECT_FALSE(onObj.activeSelf());

    const float before = content.rectTransform().anchoredPosition().y;
    const auto centre = harness.ScreenCenterOf(item);
    // The drag begins on the item, not on free space. The toggle must not keep it to itself, or
    // the list could not be scrolled by its rows.
    harness.Drag(centre, centre + Engine::Vector2{0, 150}, 10);
    EXPECT_GT(content.rectTransform().anchoredPosition().y, before) << "the list scrolled";
}

TEST_F(ButtonFamilyTest, CopyButtonCopiesBeforeTheConfirmation) {
    // Emptied first, so that text left on the clipboard cannot pass for the copied one.
    Quor::ClipboardHelper::Copy("");
    auto& holder = Engine::Node::Create("Copy", area);
    auto& source = ScreenTemplates::Label(holder, "Source", "1234567890", 40, ScreenTemplates::Ink);
    auto& b = Engine::Node::Create("Button", &holder);
    Engine::UiBuilder(b).Size(300, 100);
    ScreenTemplates::Fill(b, ScreenTemplates::Positive);
    auto& copy = b.AddComponent<CopyButton>();
    copy.copyDistination.Reset(&source);
    Settle(2);
    ASSERT_TRUE(harness.Tap(b));
    // Checked right after the tap and before waiting for the dialog: the copy does not depend on
    // the confirmation being shown or closed.
    EXPECT_EQ(Quor::ClipboardHelper::Paste(), "1234567890");
    // Waits for input as well as for the dialog, since a tap on its button while input is off
    // would have no effect.
    ASSERT_TRUE(Until([&] { return Dialog() != nullptr && inputOn(); }));
    EXPECT_EQ(Dialog()->titleText(), "コピー完了");
    EXPECT_EQ(Dialog()->messageText(), "コピーしました。");
    EXPECT_FALSE(Dialog()->isImportant());
    EXPECT_TRUE(Dialog()->closeable());
    // Puts different text on the clipboard, so that a second copy on closing would show.
    Quor::ClipboardHelper::Copy("other");
    Settle(20);
    harness.Tap(Dialog()->button1()->node());
    Settle();
    EXPECT_EQ(Quor::ClipboardHelper::Paste(), "other") << "closing does not copy again";
}

} // namespace
