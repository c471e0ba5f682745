// The card editor as quor runs it against an in-process quor-server: a user past the first-run
// tutorial opens a local canvas slot with the developer step, types a text, drags it, undoes and
// redoes the drag and saves the design to its slot (the example script editor.txt).
#include "AppProcess.h"
#include "TempDir.h"
#include "apps/quor/HeadlessFrames.h"
#include "card/canvas/NameCardObject.h"
#include "card/records/NameCardData.h"
#include "core/QuorPreferencesTable.h"
#include "engine/testing/HarnessRendering.h"
#include "engine/testing/Script.h"
#include "engine/testing/ScriptRunner.h"
#include "server/ServerTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using namespace Quor;
using Engine::Testing::Script;
using Engine::Testing::ScriptRunner;
namespace fs = std::filesystem;

const std::string FirstLaunch = "tap \"TOUCH TO START\"\n"
                                "until scene PrivacyAndTermsPopup timeout 30\n"
                                "tap @TermsToggle\ntap @PrivacyToggle\ntap \"同意する\"\n"
                                "until scene RukanLoginPopup timeout 30\ntap \"新規作成\"\n"
                                "until scene PersonalInformationScene timeout 30\ntap \"すべて同意\"\n"
                                "until scene HomeScene timeout 60\n";

class EditorScriptTest : public ::testing::Test {
protected:
    EditorScriptTest() { Engine::Testing::InstallHarnessRenderer(); }
    ~EditorScriptTest() override {
        frames.reset();
        app.Close();
    }

    void Launch() {
        frames.reset();
        app.Launch(data.path(), server.server().baseUrl(), server.server().certificates().caFile());
        frames = std::make_unique<Program::HeadlessFrames>(app.harness());
    }
    // A user whose tutorials are over, on the home page, with the design cautions switched off.
    void FinishedUser() {
        Launch();
        ASSERT_TRUE(Run(FirstLaunch));
        {
            auto& db = server.server().database();
            auto lock = db.Lock();
            db.Prepare("UPDATE users SET tutorial_finished=1, online_tutorial_finished=1").Run();
        }
        Launch();
        QuorPreferences::cardDesignCautionNotDisplay().SetValue(true).Save();
        ASSERT_TRUE(Run("until text \"TOUCH TO START\" timeout 30\ntap \"TOUCH TO START\"\n"
                        "until scene HomeScene timeout 60\nwait 1"));
        from = server.RequestLog().size();
    }
    bool Run(const Script& script) {
        ScriptRunner runner(*frames, {.outputDir = data.path()});
        if (runner.Run(script)) return true;
        ADD_FAILURE() << ScriptRunner::Report(script, *runner.failure());
        return false;
    }
    bool Run(const std::string& steps) { return Run(Script::Parse(steps, "steps")); }
    int Count(const std::string& line) const {
        const auto log = server.RequestLog();
        return static_cast<int>(std::count(log.begin() + static_cast<long>(from), log.end(), line));
    }

    QuorTest::TestServer server;
    QuorTest::TempDir data;
    QuorTest::AppProcess app;
    std::unique_ptr<Program::HeadlessFrames> frames;
    std::size_t from = 0;
};

TEST_F(EditorScriptTest, ATextTypedDraggedUndoneAndRedoneIsSavedToTheSlotWithOneNotice) {
    FinishedUser();
    ASSERT_TRUE(Run(Script::Load(fs::path(QUOR_SOURCE_DIR) / "apps/quor/examples/editor.txt")));
    EXPECT_EQ(Count("POST /api/v1/logging/start-creating-card 200"), 1);
    EXPECT_EQ(Count("GET /api/v1/mycards/count 200"), 1);

    auto saved = NameCardObject::Load("localSave00000", nullptr);
    ASSERT_NE(saved, nullptr);
    std::vector<std::shared_ptr<Model::Data::NameCardObjectSerializeData>> texts, notices;
    for (const auto& record : saved->nameCardSerializeData->sideAObjectsData()) {
        if (record->GetBoolValue("create_first_key", false))
            notices.push_back(record);
        else if (record->GetStringValue("text_string", "") == "名刺テスト")
            texts.push_back(record);
    }
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NEAR(notices[0]->localPosition.x, 500, 0.5f);
    EXPECT_NEAR(notices[0]->localPosition.y, -300, 0.5f);
    ASSERT_EQ(texts.size(), 1u);
    // Dragged right and down by the script's offset at the editor's zoom.
    EXPECT_GT(texts[0]->localPosition.x, 100);
    EXPECT_LT(texts[0]->localPosition.y, -60);
}

} // namespace
