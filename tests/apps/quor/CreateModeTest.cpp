// Starting a design from the home page against quor-server, as a user does: the create-mode page,
// the choice popup, the slot chooser and its confirmation, the set-up and format pages, the
// editor and the slot save; a framework design from the server's templates; copying a slot into
// a blank one and blanking it again.
#include "EditorAppFixture.h"

#include "card/model/CanvasManager.h"
#include "card/records/NameCardSaveData.h"
#include "collection/NameCardThumbnailListElementBase.h"
#include "editor/CreateModeCanvasBasePopup.h"
#include "editor/CreateModeSelectScene.h"
#include "engine/scene/Screen.h"
#include "engine/testing/Harness.h"
#include "editor/tools/CreateCardSettingScene.h"
#include "editor/tools/CreateCardSettingState.h"
#include "engine/io/Files.h"

#include <cmath>
#include <span>

namespace {

using namespace EditorTest;
using SaveData = Model::Data::NameCard::NameCardSaveData;

class CreateMode : public EditorApp {
protected:
    // The slot's canvas as stored now.
    std::shared_ptr<SaveData> Slot(const std::string& name) {
        auto text = Engine::Io::ReadFileText(NameCardObject::GetAbsolutePath("canvas/local/") / (name + ".canvas"));
        if (!text) return nullptr;
        auto record = SaveData::ReadRecordText(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text->data()), text->size()));
        return record ? std::make_shared<SaveData>(std::move(*record)) : nullptr;
    }
    static bool HasTextAt(const std::vector<std::string>& side, float x, float y) {
        for (const auto& text : side) {
            auto record = Model::Data::NameCardObjectSerializeData::FromJson(text);
            if (record && std::abs(record->localPosition.x - x) < 0.5f && std::abs(record->localPosition.y - y) < 0.5f)
                return true;
        }
        return false;
    }
    // Taps the slot of the list popup shown now, as a finger would: the slot's titles lie under
    // its button, so the step aims at the button.
    bool TapSlot(const std::string& fileName) {
        auto* popup = dynamic_cast<CreateModeCanvasBasePopup*>(screens().currentPopup());
        if (!popup) return false;
        for (auto* element : popup->elements())
            if (element->fileName == fileName && element->_button) {
                const auto p = Engine::Testing::ScreenCenterOf(element->_button->node());
                return Run("tap " + std::to_string(static_cast<int>(p.x)) + " " +
                           std::to_string(static_cast<int>(static_cast<float>(Engine::Screen::height()) - p.y)));
            }
        ADD_FAILURE() << "no slot " << fileName;
        return false;
    }
    bool ToCreateMode() {
        return Run("tap \"作成する\"\nuntil scene CreateModeSelectScene timeout 30\nuntil text \"新しくデザイン\"\nwait 0.5");
    }
};

TEST_F(CreateMode, ABlankPortraitDesignIsSavedIntoItsSlot) {
    FinishedUser();
    ASSERT_TRUE(ToCreateMode());
    ASSERT_TRUE(Run("tap \"新しくデザイン\"\nuntil scene NewCanvasDesignPopup timeout 10\nwait 0.5\n"
                    "tap \"白紙からデザインする\"\nuntil scene OpenCanvasPopup timeout 10\nwait 1"));
    ASSERT_TRUE(TapSlot("localSave00000"));
    ASSERT_TRUE(Run("until scene OpenCanvasConfirmPopup timeout 10\nwait 1\n"
                    "tap \"OK\"\nuntil scene CreateCardSettingScene timeout 20\nwait 1\n"
                    "expect text \"白紙からデザイン\"\n"
                    "tap \"名刺形式変更\"\nuntil scene CardFormatSettingScene timeout 20\nwait 1\n"
                    "tap \"縦型\"\ntap \"OK\"\nuntil scene CreateCardSettingScene timeout 20\nwait 1\n"
                    "tap \"OK\"\nuntil scene CreateNameCardScene timeout 30\nwait 1"));
    EXPECT_EQ(Count("GET /api/v1/mycards/count 200"), 1);
    EXPECT_FALSE(CreateCardSettingState::Instance().nameCardData()) << "the state is emptied after the editor opened";
    ASSERT_TRUE(Run("tap \"編集終了\"\nuntil scene CreateNameCardEditEndPopup timeout 10\n"
                    "tap \"キャンバスに保存\"\nuntil text \"キャンバスに保存しました。\" timeout 30\ntap \"OK\"\n"
                    "until scene CreateModeSelectScene timeout 30"));
    auto slot = Slot("localSave00000");
    ASSERT_TRUE(slot);
    const auto& layout = *slot->nameCardCanvasData;
    EXPECT_NEAR(layout.width, 6.3, 1e-3);
    EXPECT_NEAR(layout.height, 9.9, 1e-3);
    EXPECT_TRUE(layout.hasBothSides);
    EXPECT_TRUE(HasTextAt(layout.sideADataArr, 260, -560)) << "side A's notice";
    EXPECT_TRUE(HasTextAt(layout.sideBDataArr, 260, -560)) << "side B's notice";
}

// Without templates on the device (the harness's user has not downloaded the content) the
// framework design goes on with the slot's card, made landscape and two-sided.
TEST_F(CreateMode, AFrameworkDesignWithoutTemplatesIsLandscapeAndTwoSided) {
    FinishedUser();
    ASSERT_FALSE(CreateCardSettingState::Instance().GetDefaultFramework());
    ASSERT_TRUE(ToCreateMode());
    ASSERT_TRUE(Run("tap \"新しくデザイン\"\nuntil scene NewCanvasDesignPopup timeout 10\nwait 0.5\n"
                    "tap \"フレームワークを使ってデザインする\"\nuntil scene OpenCanvasPopup timeout 10\nwait 1"));
    ASSERT_TRUE(TapSlot("localSave00001"));
    ASSERT_TRUE(Run("until scene OpenCanvasConfirmPopup timeout 10\nwait 1\n"
                    "tap \"OK\"\nuntil scene CreateCardSettingScene timeout 20\nwait 1\n"
                    "expect text \"フレームワークを使ってデザイン\"\nexpect text \"フレームワーク変更\"\n"
                    "expect no text \"名刺形式変更\""));
    auto* page = dynamic_cast<CreateCardSettingScene*>(screens().currentScene());
    ASSERT_TRUE(page && page->nameCardData());
    EXPECT_EQ(page->nameCardData(), CreateCardSettingState::Instance().nameCardData()) << "the page shows the state's card";
    const auto& layout = *page->nameCardData()->nameCardSerializeData;
    EXPECT_GT(layout.width, layout.height);
    EXPECT_TRUE(layout.hasBothSides);
    ASSERT_TRUE(Run("tap \"OK\"\nuntil scene CreateNameCardScene timeout 30\nwait 1"));
    EXPECT_EQ(Count("GET /api/v1/mycards/count 200"), 1);
}

TEST_F(CreateMode, CopyingTitlesTheTargetAndBlankingGivesTheEmptyRecordAgain) {
    FinishedUser();
    const auto blank = Engine::Io::ReadFileBytes(NameCardObject::GetAbsolutePath("canvas/local/") / "localSave00002.canvas");
    ASSERT_TRUE(blank);
    // A design in slot A first, saved from the editor.
    ASSERT_TRUE(Run("open editor localSave00000\nuntil scene CreateNameCardScene timeout 30\nwait 1\n"
                    "tap \"編集終了\"\nuntil scene CreateNameCardEditEndPopup timeout 10\n"
                    "tap \"キャンバスに保存\"\nuntil text \"キャンバスに保存しました。\" timeout 30\ntap \"OK\"\n"
                    "until scene CreateModeSelectScene timeout 30\nwait 1"));
    const auto before = Slot("localSave00000");
    ASSERT_TRUE(before);
    ASSERT_TRUE(Run("tap \"デザインをコピーする\"\nuntil scene DuplicateCanvasPopup timeout 10\nwait 1\n"
                    "expect text \"コピー元のキャンバスを選んでください\""));
    ASSERT_TRUE(TapSlot("localSave00000"));
    ASSERT_TRUE(Run("until text \"コピー先のキャンバスをを選んでください\" timeout 10\nwait 1"));
    ASSERT_TRUE(TapSlot("localSave00002"));
    ASSERT_TRUE(Run("until scene DuplicateCanvasConfirmPopup timeout 10\nwait 1\n"
                    "tap \"OK\"\nuntil text \"デザインをコピーしました。\" timeout 20\ntap \"OK\"\nwait 1"));
    auto copy = Slot("localSave00002");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->titleName, "キャンバスC");
    EXPECT_GE(copy->updatedDate, before->updatedDate) << "the copy's date is its own";
    EXPECT_EQ(copy->nameCardCanvasData->sideADataArr, before->nameCardCanvasData->sideADataArr);

    ASSERT_TRUE(Run("tap \"デザインを白紙にする\"\nuntil scene DeleteCanvasPopup timeout 10\nwait 1"));
    ASSERT_TRUE(TapSlot("localSave00002"));
    ASSERT_TRUE(Run("until scene DeleteCanvasConfirmPopup timeout 10\nwait 1\n"
                    "expect text \"白紙にした内容は戻すことができません\"\n"
                    "tap \"OK\"\nuntil text \"デザインを白紙にしました。\" timeout 20\ntap \"OK\"\nwait 1"));
    EXPECT_EQ(Engine::Io::ReadFileBytes(NameCardObject::GetAbsolutePath("canvas/local/") / "localSave00002.canvas"), blank);
}

} // namespace
