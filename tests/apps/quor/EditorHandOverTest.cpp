// One card editor page after another: saving a canvas, then opening the editor on another slot
// before the way back to the create mode has finished. The first page's side menu goes with it.
#include "EditorAppFixture.h"

#include "editor/CreateModeSelectScene.h"
#include "ui/SideMenuWindow.h"

namespace {

using namespace EditorTest;

class EditorHandOver : public EditorApp {};

TEST_F(EditorHandOver, ASecondEditorRightAfterSavingMeetsNoWindowOfTheFirst) {
    FinishedUser();
    ASSERT_TRUE(Run("open editor localSave00000\nuntil scene CreateNameCardScene timeout 30\nwait 1\n"
                    "tap \"文字\"\nuntil scene TextInputPopup timeout 10\ntap @InputArea/Input\ntype \"一枚目\"\n"
                    "tap \"OK\"\nuntil text \"一枚目\" timeout 10\nwait 0.5"));
    const Engine::Handle<CreateNameCardScene> first(Page());
    const Engine::Handle<SideMenuWindow> menu(screens().FindWindow<SideMenuWindow>());
    ASSERT_TRUE(menu) << "the text's menu";
    ASSERT_TRUE(Run("tap \"編集終了\"\nuntil scene CreateNameCardEditEndPopup timeout 10\ntap \"キャンバスに保存\"\n"
                    "until text \"キャンバスに保存しました。\" timeout 30\ntap \"OK\""));

    auto second = std::make_shared<CreateNameCardScene::SceneParam>();
    second->nameCardData = NameCardObject::Load("localSave00001", nullptr);
    ASSERT_TRUE(second->nameCardData);
    bool asked = false, menuOutlivedPage = false;
    ASSERT_TRUE(Until(
        [&] {
            // As the slot's opener asks once its count has come back: while the change still runs.
            if (!asked && dynamic_cast<CreateModeSelectScene*>(screens().currentScene())) {
                screens().ChangeScene<CreateNameCardScene>(second);
                asked = true;
            }
            if (!first && menu && screens().FindWindow<SideMenuWindow>() == menu.get()) menuOutlivedPage = true;
            return asked && Page() && Page()->nameCardData() == second->nameCardData && screens().isAvalible();
        },
        30));
    EXPECT_FALSE(menuOutlivedPage) << "the first page's menu was still found after the page had gone";
    EXPECT_FALSE(menu);
    EXPECT_FALSE(first);
}

} // namespace
