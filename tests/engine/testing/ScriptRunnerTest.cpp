// Scripts run against a small screen in the headless harness: taps reach buttons by their text,
// waits end within their limits, and a failure says where and why.
#include "engine/testing/ScriptRunner.h"

#include "TempDir.h"
#include "engine/io/Files.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Input.h"
#include "engine/scene/InputField.h"
#include "engine/scene/Selectable.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "engine/testing/Harness.h"
#include "engine/tween/SceneTweens.h"
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace Engine;
using Engine::Testing::Harness;
using Engine::Testing::Script;
using Engine::Testing::ScriptRunner;

namespace {

// The harness as a script sees it; the "scene" is whichever screen node is active.
class HarnessDriver final : public Testing::ScriptDriver {
public:
    explicit HarnessDriver(Harness& h) : _h(h) {}
    // The runner lets time pass through this call alone, so a waiting script moves the app on by
    // one frame at a time.
    void RunFrame() override {
        _h.RunFrames(1);
        ++frames;
    }
    // Unscaled time, so a changed time scale in the app does not stretch the time the runner
    // measures.
    double now() override { return _h.runtime().time().unscaledTime(); }
    bool Screenshot(const std::filesystem::path& png) override { return _h.RenderToPng(png); }
    std::string Snapshot() override { return _h.Snapshot(); }
    std::string Dump() override { return _h.SnapshotWithRects(); }
    // Reports a plain list that starts with "Home", so a step asking for that scene succeeds and
    // one asking for "Title" fails.
    std::vector<std::string> screens() override { return open; }
    bool quitRequested() override { return quit; }
    // Joins the request into one string; an empty body leaves a trailing space. An empty answer
    // means that the step succeeded, and other text becomes the reason for its failure.
    std::string Admin(const std::string& method, const std::string& path, const std::string& body) override {
        adminCalls.push_back(method + " " + path + " " + body);
        return adminAnswer;
    }

    std::vector<std::string> adminCalls;
    std::string adminAnswer;
    std::vector<std::string> open{"Home"};
    bool quit = false;
    int frames = 0;

private:
    // Held by reference, so the harness has to outlive the driver. The fixture declares the
    // harness first and therefore destroys it last.
    Harness& _h;
};

// A screen with two labelled buttons and an input field, plus helpers that run a script text and
// give its reason for failing. Taps that reach a button are listed by name in the order they
// arrive.
class ScriptRunnerTest : public ::testing::Test {
protected:
    ScriptRunnerTest() {
        Engine::Render::InstallSceneRendering();
        Node& canvas = h.CreateCanvas("Canvas");
        UiBuilder ui(canvas);
        // Added first, so it lies behind everything else and does not catch the taps meant for the
        // buttons.
        ui.Child("Background").Stretch().Add<Image>().color({0.9f, 0.9f, 0.9f, 1});
        // Positions count from the canvas centre, so this button is centred on x 660 of the screen
        // and the album button on x 1260.
        AddButton(canvas, "Create", "作成する", {-300, 0}).onClick.AddListener([this] { taps.push_back("create"); });
        AddButton(canvas, "Album", "アルバム", {300, 0}).onClick.AddListener([this] { taps.push_back("album"); });
        UiBuilder field = UiBuilder(canvas).Child("Field").Pos(0, -300).Size(600, 100);
        field.Add<Image>();
        input = &field.Add<InputField>();
        input->textComponent(Handle<TextLabel>(&field.Child("Text").Add<Text>()));
        // Lays out the screen, so that scripts find the nodes at their final places.
        h.RunFrames(1);
    }

    Button& AddButton(Node& parent, const std::string& name, const std::string& label, Vector2 pos) {
        UiBuilder b = UiBuilder(parent).Child(name).Pos(pos.x, pos.y).Size(400, 200);
        b.Add<Image>().color({0.2f, 0.3f, 0.6f, 1});
        auto& button = b.Add<Button>();
        auto& text = b.Child("Label").Stretch().Add<Text>();
        text.text(label);
        // The caption takes no touches, which leaves the button's own image as the thing a finger
        // hits.
        text.raycastTarget(false);
        return button;
    }

    bool Run(const std::string& text, ScriptRunner::Options options = {}) {
        // Replaces any folder given by the caller, so whatever a script writes lands in the
        // temporary one.
        options.outputDir = dir.path();
        script = Script::Parse(text, "tour.txt");
        // A new runner for each call, so a failure from an earlier script does not carry over.
        // Script and runner are members because the failure is read after this returns.
        runner.emplace(driver, options);
        return runner->Run(script);
    }
    // Empty after a successful run. Run must have been called before, as the runner does not exist
    // until then.
    std::string Reason() const { return runner->failure() ? runner->failure()->reason : ""; }
    Node& Canvas() {
        for (const auto& root : h.scene().roots())
            if (root->name() == "Canvas") return *root;
        throw std::logic_error("no canvas");
    }

    Harness h;
    HarnessDriver driver{h};
    QuorTest::TempDir dir;
    Script script;
    std::optional<ScriptRunner> runner;
    std::vector<std::string> taps;
    InputField* input = nullptr;
};

TEST_F(ScriptRunnerTest, TapsReachButtonsByTheirTextPathOrPoint) {
    ASSERT_TRUE(Run("tap \"作成する\"\n"
                    "tap @Canvas/Album\n"
                    "tap @Album/Label\n" // a unique ending; the press goes to the button that holds it
                    "tap 1260 540\n"))   // the album button's centre, from the top-left
        << Reason();
    EXPECT_EQ(taps, (std::vector<std::string>{"create", "album", "album", "album"}));
}

TEST_F(ScriptRunnerTest, TypingGoesToTheFieldBeingEditedAndBackIsTheEscapeKey) {
    // Nothing has been tapped yet, so no field has the focus and the step fails instead of typing
    // into nowhere.
    EXPECT_FALSE(Run("type \"x\""));
    EXPECT_EQ(Reason(), "no text field is being edited (tap one first)");
    ASSERT_TRUE(Run("tap @Field\ntype \"名刺\"\nexpect text \"名刺\"\nback")) << Reason();
    // Escape ends the editing but leaves the typed text in place.
    EXPECT_EQ(input->text(), "名刺");
    EXPECT_FALSE(input->isFocused()) << "Escape ended the editing";
}

TEST_F(ScriptRunnerTest, WaitsCountTheAppClockAndWaitsForThingsEndInTime) {
    // The wait runs on the app's clock, so two seconds pass as stepped frames and not as two
    // seconds of real time.
    ASSERT_TRUE(Run("wait 2\nexpect scene Home\nuntil scene Home\nexpect no text \"エラー\"")) << Reason();
    EXPECT_GE(h.runtime().time().time(), 2.0);

    // Real time is measured here, with a generous limit, to catch a wait that never gives up.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Run("until text \"完了\" timeout 0.2"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(Reason(), "no visible text \"完了\" within 0.2 s");

    EXPECT_FALSE(Run("until scene Title timeout 0.1"));
    EXPECT_EQ(Reason(), "scene Title did not come within 0.1 s");
    // "until" waits and names its limit when it fails, while "expect" looks once and says what it
    // found.
    EXPECT_FALSE(Run("expect scene Title"));
    EXPECT_EQ(Reason(), "the open screens are Home, not Title");
    EXPECT_FALSE(Run("expect no text \"アルバム\""));
    EXPECT_EQ(Reason(), "the text \"アルバム\" is shown");
}

TEST_F(ScriptRunnerTest, TapsWaitForTheirTargetToShowAndFailClearlyWhenItNeverDoes) {
    // The fixture created the canvas after the harness had made its own nodes, so it is the last
    // root.
    Node& later = *h.scene().roots().back()->Find("Album");
    later.SetActive(false);
    int frames = 0;
    // The button appears in the tenth frame, while the tap step is already waiting for it. The
    // returned value is kept in a variable for the length of the test.
    auto show = h.runtime().AddPhaseHandler(FramePhase::Update, [&] {
        if (++frames == 10) later.SetActive(true);
    });
    ASSERT_TRUE(Run("tap \"アルバム\"")) << Reason();
    EXPECT_EQ(taps, (std::vector<std::string>{"album"}));

    EXPECT_FALSE(Run("tap \"交換する\" timeout 0.2"));
    EXPECT_EQ(Reason(), "no visible \"交換する\" within 0.2 s");

    // A cover over the button: shown, but a finger cannot reach it.
    Node& cover = UiBuilder(*h.scene().roots().back()).Child("Cover").Stretch().node();
    cover.AddComponent<Image>().color({0, 0, 0, 0.5f});
    EXPECT_FALSE(Run("tap \"作成する\" timeout 0.2"));
    EXPECT_EQ(Reason(),
              "\"作成する\" is shown but cannot be reached (covered, off screen or input switched off) within 0.2 s");
    // Still the one tap from the first script: the step that failed must not have pressed
    // anything.
    EXPECT_EQ(taps.size(), 1u);
}

// A list cell's caption lies under the cell's own transparent button: a finger on the caption
// presses the button, and so does the script's tap.
TEST_F(ScriptRunnerTest, ACaptionUnderItsCellsButtonIsTappedThroughThatButton) {
    UiBuilder cell = UiBuilder(*h.scene().roots().back()).Child("Cell").Pos(0, 300).Size(400, 150);
    // The caption is created before the button, which puts it underneath, and it takes touches
    // itself, unlike the captions made by AddButton.
    cell.Child("Caption").Stretch().Add<Text>().text("デザイン1");
    UiBuilder over = cell.Child("Button").Stretch();
    // Invisible at alpha 0, yet still what a finger hits.
    over.Add<Image>().color({1, 1, 1, 0});
    over.Add<Button>().onClick.AddListener([this] { taps.push_back("cell"); });
    h.RunFrames(1);
    ASSERT_TRUE(Run("tap \"デザイン1\"")) << Reason();
    EXPECT_EQ(taps, (std::vector<std::string>{"cell"}));
}

TEST_F(ScriptRunnerTest, DragsAndPinchesMoveFingersFrameByFrame) {
    std::vector<std::vector<Touch>> seen;
    // Takes a copy of all touches in each frame that has some, so an index into the list is a
    // frame of the gesture.
    auto record = h.runtime().AddPhaseHandler(FramePhase::Update, [&] {
        if (Input::touchCount() > 0) seen.push_back(Input::touches());
    });
    ASSERT_TRUE(Run("drag 100 100 300 100 steps 4")) << Reason();
    ASSERT_EQ(seen.size(), 6u) << "the press, four moves, the release";
    // Scripts count y from the top and touches from the bottom, so 100 becomes 1080 - 100 = 980.
    EXPECT_EQ(seen.front()[0].position, (Vector2{100, 980}));
    EXPECT_EQ(seen.back()[0].position, (Vector2{300, 980}));
    EXPECT_EQ(seen.back()[0].phase, TouchPhase::Ended);

    seen.clear();
    // Two steps give four frames: press, two moves and release. The fingers start 200 apart, and
    // the factor 2 takes them to 400 in the last move, which is entry 2.
    ASSERT_TRUE(Run("pinch 960 540 2 steps 2")) << Reason();
    ASSERT_EQ(seen.size(), 4u);
    ASSERT_EQ(seen.front().size(), 2u);
    EXPECT_EQ(seen.front()[1].position.x - seen.front()[0].position.x, 200);
    EXPECT_EQ(seen[2][1].position.x - seen[2][0].position.x, 400);
    // The two x positions add up to twice the centre, so both fingers moved the same distance in
    // opposite directions.
    EXPECT_EQ(seen[2][0].position.x + seen[2][1].position.x, 2 * 960) << "around the point";
}

TEST_F(ScriptRunnerTest, AFailureNamesTheLineTheReasonAndTheScreensAndLeavesAScreenshotInTheOutputFolder) {
    std::filesystem::create_directories(dir / "scripts");
    const auto file = dir / "scripts" / "tour.txt";
    ASSERT_TRUE(Io::AtomicWriteFile(file, "tap \"作成する\"\n# then\nexpect text \"完了\"\n", {.sync = false}));
    const Script loaded = Script::Load(file);
    // Uses its own runner because the Run helper would put the output in the temporary folder
    // itself, and here it has to differ from the script's folder.
    ScriptRunner r(driver, {.outputDir = dir / "out"});
    ASSERT_FALSE(r.Run(loaded));
    const auto& failure = *r.failure();
    EXPECT_EQ(failure.line, 3);
    // The name is the script's file name with an ending added, placed in the output folder.
    EXPECT_EQ(failure.screenshot, dir / "out" / "tour.txt.failed.png");
    EXPECT_TRUE(std::filesystem::exists(failure.screenshot));
    EXPECT_FALSE(std::filesystem::exists(dir / "scripts" / "tour.txt.failed.png")) << "not beside the script";
    const std::string report = ScriptRunner::Report(loaded, failure);
    // The report opens with file, line and the step as written, followed by the reason on an
    // indented line.
    EXPECT_NE(report.find("tour.txt:3: expect text \"完了\"\n  failed: no visible text \"完了\"\n"), std::string::npos)
        << report;
    EXPECT_NE(report.find("  current scene: Home\n"), std::string::npos) << report;
    EXPECT_NE(report.find("    Canvas/Create/Label\n"), std::string::npos) << "the snapshot: " << report;
}

TEST_F(ScriptRunnerTest, ScreenshotsDumpsAndAQuitUnderTheScript) {
    // Relative paths start at the output folder, and the missing "shots" folder is created on the
    // way.
    ASSERT_TRUE(Run("screenshot shots/home.png\ndump tree.txt")) << Reason();
    EXPECT_TRUE(std::filesystem::exists(dir / "shots" / "home.png"));
    const auto tree = Io::ReadFileText(dir / "tree.txt");
    ASSERT_TRUE(tree);
    // Each node with its rectangle on the screen, from the top-left corner as taps count.
    EXPECT_NE(tree->find("Canvas/Album/Label rect=1060,440,400,200\n"), std::string::npos) << *tree;

    // A request to quit makes the running step fail, even a plain wait that has nothing to look
    // for.
    driver.quit = true;
    EXPECT_FALSE(Run("wait 1"));
    EXPECT_EQ(Reason(), "the app was asked to quit");
}

TEST_F(ScriptRunnerTest, ANumberAfterALabelTapsThatOneOfTheNodesShowingIt) {
    Node& canvas = Canvas();
    // Three buttons with the same caption, 600 apart and above the others, so that the caption
    // alone does not tell which is meant.
    for (int i = 0; i < 3; ++i)
        AddButton(canvas, "Slot" + std::to_string(i), "枠", {-600.0f + 600.0f * static_cast<float>(i), 350})
            .onClick.AddListener([this, i] { taps.push_back("slot" + std::to_string(i)); });
    h.RunFrames(1);
    // Numbers start at 1 and follow the order in which the nodes were made, so #2 is slot1.
    // Without a number the first one is tapped.
    ASSERT_TRUE(Run("tap \"枠\" #2\ntap \"枠\" #3\ntap \"枠\"")) << Reason();
    EXPECT_EQ(taps, (std::vector<std::string>{"slot1", "slot2", "slot0"}));
    // A number beyond the last match waits like a missing text, and the message says how many
    // there were.
    EXPECT_FALSE(Run("tap \"枠\" #4 timeout 0.2"));
    EXPECT_EQ(Reason(), "3 visible \"枠\", not #4 within 0.2 s");
}

TEST_F(ScriptRunnerTest, ScreenshotsAndUntilSettledWaitForTheRunningTransitions) {
    Node& canvas = Canvas();
    auto& group = canvas.AddComponent<CanvasGroup>();
    // Starts the screen transparent and fades it in over 1.5 s, which is a transition that has an
    // end.
    auto fade = [&] {
        group.alpha(0);
        SceneTweens::Fade(group, 1, 1.5);
    };
    // A bare delay and an endless loop are no transitions.
    Tweens::DelayedCall(100, [] {});
    SceneTweens::LocalRotateBy(canvas.Find("Create")->rectTransform(), {0, 0, 360}, 1)->SetLoops(-1);

    fade();
    const double start = driver.now();
    ASSERT_TRUE(Run("screenshot faded-in.png")) << Reason();
    // The screenshot step waited for the whole fade by itself, with no wait in the script.
    EXPECT_GE(driver.now() - start, 1.5);
    EXPECT_FLOAT_EQ(group.alpha(), 1);

    fade();
    ASSERT_TRUE(Run("until settled")) << Reason();
    EXPECT_FLOAT_EQ(group.alpha(), 1);

    fade();
    // A limit of 0 leaves no time for the fade that has just begun, so the step has to fail.
    EXPECT_FALSE(Run("until settled timeout 0"));
    EXPECT_EQ(Reason(), "the screen did not settle within 0 s");
    // The tween manager is shared by the program, so the endless rotation and the long delay would
    // otherwise go on after this test and its nodes are gone.
    TweenManager::Instance().KillAll();
}

TEST_F(ScriptRunnerTest, AnAdminStepGoesToTheDriverAndItsRefusalFailsTheStep) {
    // The runner hands the body over as written: "$user" reaches the driver unreplaced, and
    // filling it in is not the runner's work.
    ASSERT_TRUE(Run("admin POST /admin/ban {\"user_id\": $user, \"banned\": true}\nadmin GET /admin/twitter/tweets"))
        << Reason();
    EXPECT_EQ(driver.adminCalls, (std::vector<std::string>{"POST /admin/ban {\"user_id\": $user, \"banned\": true}",
                                                           "GET /admin/twitter/tweets "}));
    // The driver's text becomes the reason word for word, with nothing added by the runner.
    driver.adminAnswer = "the server answered 404: {}";
    EXPECT_FALSE(Run("admin POST /admin/ban {}"));
    EXPECT_EQ(Reason(), "the server answered 404: {}");
}

} // namespace
