/*
 * Parses small scripts from strings and checks the resulting steps field by field, then checks the
 * exact message raised for malformed lines. Single-line cases go through One, which hands back the
 * one step of a line; the multi-line case calls Script::Parse itself to look at line numbers, kept
 * source and script name. Good input is read back through steps(), bad input arrives as a
 * ScriptError whose what() starts with the script name and line number. The tests share no state,
 * so they can run in any order.
 */
#include "engine/testing/Script.h"

#include <gtest/gtest.h>

using Engine::Testing::Script;
using Engine::Testing::ScriptError;
using Engine::Testing::ScriptStep;
using Engine::Testing::ScriptTarget;
using A = ScriptStep::Action;

namespace {

// A wrong step count is reported without stopping; with no step at all a default ScriptStep comes
// back, so front() is not called on an empty list. The step is returned by value and so outlives
// the local Script. A ScriptError is not caught here and fails the calling test.
ScriptStep One(const std::string& line) {
    const Script s = Script::Parse(line);
    EXPECT_EQ(s.steps().size(), 1u) << line;
    return s.steps().empty() ? ScriptStep{} : s.steps().front();
}

TEST(ScriptTest, EveryStepOfTheLanguage) {
    ScriptStep s = One(R"(tap "作成する")");
    EXPECT_EQ(s.action, A::Tap);
    EXPECT_EQ(s.target.kind, ScriptTarget::Kind::Label);
    EXPECT_EQ(s.target.text, "作成する");
    EXPECT_FALSE(s.timeout);

    s = One("tap @Canvas/HomeScene/Menu/Create timeout 2.5");
    EXPECT_EQ(s.target.kind, ScriptTarget::Kind::Path);
    // The @ marks the target as a path and is dropped from the stored text; the slashes stay.
    EXPECT_EQ(s.target.text, "Canvas/HomeScene/Menu/Create");
    EXPECT_EQ(s.timeout, 2.5);

    s = One(R"(tap @"Main Camera")");
    EXPECT_EQ(s.target.text, "Main Camera");

    s = One("tap 960 540");
    EXPECT_EQ(s.target.kind, ScriptTarget::Kind::Point);
    EXPECT_EQ(s.target.point, (Engine::Vector2{960, 540}));

    // With a point as start, the first pair goes to target.point and the second to move, kept as
    // written: 300 400, not the difference 200 200.
    s = One("drag 100 200 300 400 steps 4");
    EXPECT_EQ(s.action, A::Drag);
    EXPECT_EQ(s.target.point, (Engine::Vector2{100, 200}));
    EXPECT_EQ(s.move, (Engine::Vector2{300, 400}));
    EXPECT_EQ(s.steps, 4);

    s = One(R"(drag "カード" 0 -300)");
    EXPECT_EQ(s.target.kind, ScriptTarget::Kind::Label);
    EXPECT_EQ(s.move, (Engine::Vector2{0, -300}));
    // A drag without a steps word gets 10.
    EXPECT_EQ(s.steps, 10);

    // A point uses up two numbers, so the scale is the third; after a path it is the first.
    s = One("pinch 960 540 2");
    EXPECT_EQ(s.action, A::Pinch);
    EXPECT_FLOAT_EQ(s.scale, 2);
    s = One("pinch @Card 0.5 steps 20");
    EXPECT_EQ(s.target.kind, ScriptTarget::Kind::Path);
    EXPECT_FLOAT_EQ(s.scale, 0.5f);
    EXPECT_EQ(s.steps, 20);

    // The raw string hands the parser a backslash and a letter or quote as two characters; the
    // parser turns them into a real quote and a real newline.
    s = One(R"(type "say \"hi\"\n")");
    EXPECT_EQ(s.action, A::Type);
    EXPECT_EQ(s.text, "say \"hi\"\n");

    EXPECT_EQ(One("back").action, A::Back);
    s = One("wait 0.25");
    EXPECT_EQ(s.action, A::Wait);
    EXPECT_EQ(s.seconds, 0.25);

    s = One("until scene HomeScene timeout 20");
    EXPECT_EQ(s.action, A::UntilScene);
    EXPECT_EQ(s.text, "HomeScene");
    EXPECT_EQ(s.timeout, 20);
    s = One(R"(until text "ホーム")");
    EXPECT_EQ(s.action, A::UntilText);
    EXPECT_EQ(s.text, "ホーム");

    EXPECT_EQ(One("expect scene MessagePopup").action, A::ExpectScene);
    EXPECT_EQ(One(R"(expect text "はい")").action, A::ExpectText);
    // The word "no" is taken after expect but refused after until, as the table of mistakes below
    // shows.
    s = One(R"(expect no text "エラー")");
    EXPECT_EQ(s.action, A::ExpectNoText);
    EXPECT_EQ(s.text, "エラー");

    s = One("screenshot out/home.png");
    EXPECT_EQ(s.action, A::Screenshot);
    EXPECT_EQ(s.text, "out/home.png");
    s = One(R"(dump "tree of home.txt")");
    EXPECT_EQ(s.action, A::Dump);
    EXPECT_EQ(s.text, "tree of home.txt");

    s = One("until settled timeout 3");
    EXPECT_EQ(s.action, A::UntilSettled);
    EXPECT_EQ(s.timeout, 3);
}

TEST(ScriptTest, ALabelsNumberPicksOneOfSeveral) {
    // Index 0 means that no number was written, so it stays distinct from #1. A digit right after
    // '#' makes a node number, while "# the first one" is a comment; no blank is needed before the
    // '#'.
    const struct {
        const char* line;
        int index;
    } cases[] = {
        {R"(tap "テンプレート" #2)", 2},
        {R"(tap "テンプレート" #12 timeout 3)", 12},
        {R"(tap "テンプレート" # the first one)", 0},
        {R"(tap "テンプレート"#3)", 3},
    };
    for (const auto& c : cases) {
        const ScriptStep s = One(c.line);
        EXPECT_EQ(s.target.text, "テンプレート") << c.line;
        EXPECT_EQ(s.target.index, c.index) << c.line;
    }
    const ScriptStep drag = One(R"(drag "枠" #2 10 -20)");
    EXPECT_EQ(drag.target.index, 2);
    EXPECT_EQ(drag.move, (Engine::Vector2{10, -20}));
    EXPECT_EQ(One("tap 10 20 #2").target.index, 0) << "after a point '#' starts a comment";
}

TEST(ScriptTest, AnAdminCallKeepsItsBodyAsWritten) {
    // Cutting at the first '#' would end the body inside its string at "a ". The later '#' does
    // start a comment, and the blanks before it are trimmed from both the body and the source.
    ScriptStep s = One(R"(admin POST /admin/maintenance {"enabled": true, "message": "a # b"}   # the switch)");
    EXPECT_EQ(s.action, A::Admin);
    EXPECT_EQ(s.text, "POST");
    EXPECT_EQ(s.argument, "/admin/maintenance");
    EXPECT_EQ(s.secondArgument, R"({"enabled": true, "message": "a # b"})");
    EXPECT_EQ(s.source, R"(admin POST /admin/maintenance {"enabled": true, "message": "a # b"})");
    s = One("admin GET /admin/twitter/tweets");
    EXPECT_EQ(s.text, "GET");
    EXPECT_EQ(s.secondArgument, "");
}

TEST(ScriptTest, CommentsBlankLinesAndTheLineAsWritten) {
    const Script s = Script::Parse("# a tour\n\n  tap \"#1\"   # the first\r\n\twait 1\n", "tour.txt");
    ASSERT_EQ(s.steps().size(), 2u);
    EXPECT_EQ(s.steps()[0].line, 3);
    EXPECT_EQ(s.steps()[0].target.text, "#1") << "no comment inside quotes";
    EXPECT_EQ(s.steps()[0].source, "tap \"#1\"");
    EXPECT_EQ(s.steps()[1].line, 4);
    EXPECT_EQ(s.name(), "tour.txt");
}

TEST(ScriptTest, MistakesNameTheLineAndWhatIsWrong) {
    // Parse gets the name "s", which gives the prefix "s:"; in "wait 1\nfly away" the second line
    // fails, hence "s:2:". A timeout after a point is leftover text, although the same word is
    // accepted after a label or path.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"tap", "s:1: expected \"LABEL\", @path or X Y"},
        {"wait 1\nfly away", "s:2: unknown step \"fly\""},
        {"tap \"open", "s:1: a text in quotes has no closing quote"},
        {"wait soon", "s:1: \"soon\" is not a number (seconds)"},
        {"wait -1", "s:1: seconds cannot be negative"},
        {"tap 10", "s:1: expected y (a number)"},
        {"type hello", "s:1: expected the text to type in double quotes"},
        {"until page Home", "s:1: until needs scene or text, not \"page\""},
        {"until no text \"x\"", "s:1: until needs scene or text, not \"no\""},
        {"expect scene", "s:1: expected a scene name"},
        {"back now", "s:1: unexpected \"now\" at the end"},
        {"tap 1 2 timeout 3", "s:1: unexpected \"timeout\" at the end"},
        {"pinch 1 2 0", "s:1: a pinch scale must be above 0"},
        {"drag 1 2 3 4 steps 0", "s:1: steps must be a whole number 1..1000"},
        {"screenshot", "s:1: expected a file name"},
        {"tap @", "s:1: @ needs a node path"},
        {"tap \"x\" #0", "s:1: #0 is not a node number (#1, #2, ...)"},
        {"tap \"x\" #2b", "s:1: #2b is not a node number (#1, #2, ...)"},
        {"expect settled", "s:1: expect needs scene or text, not \"settled\""},
        {"admin PUT /admin/ban {}", "s:1: admin takes GET or POST, not \"PUT\""},
        {"admin POST /api/v1/users/me {}", "s:1: admin needs a path under /admin/"},
        {"admin GET /admin/twitter/tweets {}", "s:1: a GET takes no body"},
    };
    for (const auto& c : cases) {
        try {
            Script::Parse(c.text, "s");
            // Reached when Parse accepted a bad line; the failure is recorded and the remaining
            // cases still run.
            ADD_FAILURE() << "parsed: " << c.text;
        } catch (const ScriptError& e) {
            // Made a std::string so that the characters are compared; two C strings would be
            // compared by address.
            EXPECT_EQ(std::string(e.what()), c.message) << c.text;
        }
    }
    // A file that cannot be opened surfaces as the same exception type as a syntax mistake.
    EXPECT_THROW(Script::Load("/nonexistent/tour.txt"), ScriptError);
}

} // namespace
