// The card editor as quor runs it against an in-process quor-server: a user past the first-run
// tutorial opens a local canvas slot with the developer step, types a text, drags it, undoes and
// redoes the drag and saves the design to its slot (the example script editor.txt).
#include "EditorAppFixture.h"

namespace {

using namespace EditorTest;
using EditorScriptTest = EditorApp;

TEST_F(EditorScriptTest, ATextTypedDraggedUndoneAndRedoneIsSavedToTheSlotWithOneNotice) {
    FinishedUser();
    // The example begins on the title page.
    Launch();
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
