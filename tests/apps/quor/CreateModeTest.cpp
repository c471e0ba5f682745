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
#include "editor/DuplicateCanvasPopup.h"
#include "editor/OpenCanvasPopup.h"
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
    CreateMode() = default;
    explicit CreateMode(const QuorTest::TestServer::Tune& tune) : EditorApp(tune) {}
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
    // From the home page to the set-up page of a framework design on slot B.
    bool ToFrameworkSetUp() {
        return ToCreateMode() &&
               Run("tap \"新しくデザイン\"\nuntil scene NewCanvasDesignPopup timeout 10\nwait 0.5\n"
                   "tap \"フレームワークを使ってデザインする\"\nuntil scene OpenCanvasPopup timeout 10\nwait 1") &&
               TapSlot("localSave00001") &&
               Run("until scene OpenCanvasConfirmPopup timeout 10\nwait 1\n"
                   "tap \"OK\"\nuntil scene CreateCardSettingScene timeout 20\nwait 1\n"
                   "expect text \"フレームワークを使ってデザイン\"\nexpect text \"フレームワーク変更\"");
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

// The format page turns the shared card at once, for its preview, and its OK keeps the turn for
// the set-up page (the state's orientation follows the card).
TEST_F(CreateMode, TheFormatPageTurnsTheSharedCardAndItsOkKeepsTheTurn) {
    FinishedUser();
    ASSERT_TRUE(ToCreateMode());
    auto& state = CreateCardSettingState::Instance();
    ASSERT_TRUE(Run("tap \"新しくデザイン\"\nuntil scene NewCanvasDesignPopup timeout 10\nwait 0.5\n"
                    "tap \"白紙からデザインする\"\nuntil scene OpenCanvasPopup timeout 10\nwait 1"));
    ASSERT_TRUE(TapSlot("localSave00000"));
    ASSERT_TRUE(Run("until scene OpenCanvasConfirmPopup timeout 10\nwait 1\n"
                    "tap \"OK\"\nuntil scene CreateCardSettingScene timeout 20\nwait 1\n"
                    "tap \"名刺形式変更\"\nuntil scene CardFormatSettingScene timeout 20\nwait 1\n"
                    "tap \"縦型\"\nwait 0.5"));
    ASSERT_TRUE(state.nameCardData());
    const auto& turned = *state.nameCardData()->nameCardSerializeData;
    EXPECT_LT(turned.width, turned.height) << "the preview turns at once";
    EXPECT_TRUE(state.landscape) << "not decided yet";
    ASSERT_TRUE(Run("tap \"OK\"\nuntil scene CreateCardSettingScene timeout 20\nwait 1"));
    auto* page = dynamic_cast<CreateCardSettingScene*>(screens().currentScene());
    ASSERT_TRUE(page && page->nameCardData());
    const auto& layout = *page->nameCardData()->nameCardSerializeData;
    EXPECT_LT(layout.width, layout.height);
    EXPECT_FALSE(state.landscape);
}

// Without templates on the device (the harness's user has not downloaded the content) the
// framework design goes on with the slot's card, made landscape and two-sided.
TEST_F(CreateMode, AFrameworkDesignWithoutTemplatesIsLandscapeAndTwoSided) {
    FinishedUser();
    ASSERT_FALSE(CreateCardSettingState::Instance().GetDefaultFramework());
    ASSERT_TRUE(ToFrameworkSetUp());
    ASSERT_TRUE(Run("expect no text \"名刺形式変更\""));
    auto* page = dynamic_cast<CreateCardSettingScene*>(screens().currentScene());
    ASSERT_TRUE(page && page->nameCardData());
    EXPECT_EQ(page->nameCardData(), CreateCardSettingState::Instance().nameCardData()) << "the page shows the state's card";
    const auto& layout = *page->nameCardData()->nameCardSerializeData;
    EXPECT_GT(layout.width, layout.height);
    EXPECT_TRUE(layout.hasBothSides);
    ASSERT_TRUE(Run("tap \"OK\"\nuntil scene CreateNameCardScene timeout 30\nwait 1"));
    EXPECT_EQ(Count("GET /api/v1/mycards/count 200"), 1);
}

// The server hands out the fixtures' content, which the first launch downloads: the framework
// templates are on the device.
class CreateModeWithContent : public CreateMode {
protected:
    CreateModeWithContent() : CreateMode([](Quor::Server::ServerOptions& options) { options.seedContent = true; }) {}
    // The texts of a side that carry the producer name's profile tag.
    static std::vector<std::string> ProducerTexts(const Model::Data::NameCardSerializeData::ObjectList& side) {
        std::vector<std::string> texts;
        for (const auto& record : side)
            if (record && record->GetStringValue("text_profile_tag", "0") == "1")
                texts.push_back(record->GetStringValue("text_string", ""));
        return texts;
    }
};

TEST_F(CreateModeWithContent, AFrameworkDesignTakesTheServersTemplateWithTheProfileOnBothSides) {
    FinishedUser(FirstLaunchWithContent);
    ASSERT_TRUE(CreateCardSettingState::Instance().GetDefaultFramework()) << "the content brought the templates";
    ASSERT_TRUE(ToFrameworkSetUp());
    ASSERT_TRUE(Run("tap \"OK\"\nuntil scene CreateNameCardScene timeout 30\nwait 1"));
    ASSERT_TRUE(Page() && Page()->nameCardData());
    auto& layout = *Page()->nameCardData()->nameCardSerializeData;
    EXPECT_GT(layout.width, layout.height);
    EXPECT_TRUE(layout.hasBothSides);
    EXPECT_EQ(ProducerTexts(layout.sideAObjectsData()), std::vector<std::string>{"名刺　太郎"});
    EXPECT_EQ(ProducerTexts(layout.sideBObjectsData()), std::vector<std::string>{"名刺　太郎"});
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

// The slot choosers by what the slots hold: which slots can be chosen, and the alert shown when
// none can (a tap on it shakes it).
TEST_F(CreateMode, SlotChoosersOfferTheSlotsTheirPurposeTakesAndOtherwiseTheirAlert) {
    FinishedUser();
    const fs::path folder = NameCardObject::GetAbsolutePath("canvas/local/");
    // A design in slot A, saved from the editor, then copied into every slot.
    ASSERT_TRUE(Run("open editor localSave00000\nuntil scene CreateNameCardScene timeout 30\nwait 1\n"
                    "tap \"編集終了\"\nuntil scene CreateNameCardEditEndPopup timeout 10\n"
                    "tap \"キャンバスに保存\"\nuntil text \"キャンバスに保存しました。\" timeout 30\ntap \"OK\"\n"
                    "until scene CreateModeSelectScene timeout 30\nwait 1"));
    const auto designed = Engine::Io::ReadFileBytes(folder / "localSave00000.canvas");
    const auto blank = Engine::Io::ReadFileBytes(folder / "localSave00001.canvas");
    ASSERT_TRUE(designed && blank);
    enum class Slots { Blank, Designed, None };
    auto lay = [&](Slots slots) {
        for (int i = 0; i < 9; ++i) {
            const fs::path file = folder / ("localSave0000" + std::to_string(i) + ".canvas");
            if (slots == Slots::None)
                fs::remove(file);
            else
                ASSERT_TRUE(Engine::Io::AtomicWriteFile(file, slots == Slots::Blank ? *blank : *designed, {.sync = false}));
        }
    };
    const struct {
        const char* name;
        Slots slots;
        std::function<void()> open;
        int choosable;        // of the nine
        const char* alert;    // empty: none shown
    } cases[] = {
        {"new design, all blank", Slots::Blank, [] { OpenCanvasPopup::OpenNewCanvas(); }, 9, ""},
        {"continuing, all blank", Slots::Blank, [] { OpenCanvasPopup::OpenLoadCanvas(); }, 0, "*"},
        {"copying, all blank", Slots::Blank, [] { DuplicateCanvasPopup::Open(); }, 0,
         "デザインを保存しているキャンバスがないため、キャンバスコピーできません"},
        {"new design, all designed", Slots::Designed, [] { OpenCanvasPopup::OpenNewCanvas(); }, 9, ""},
        {"continuing, all designed", Slots::Designed, [] { OpenCanvasPopup::OpenLoadCanvas(); }, 9, ""},
        {"copying, all designed", Slots::Designed, [] { DuplicateCanvasPopup::Open(); }, 0,
         "白紙のキャンバスがないため、キャンバスコピーできません"},
        {"new design, no canvas file", Slots::None, [] { OpenCanvasPopup::OpenNewCanvas(); }, 0,
         "白紙のキャンバスがないため、新規でデザインを開始できません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lay(c.slots);
        c.open();
        CreateModeCanvasBasePopup* popup = nullptr;
        ASSERT_TRUE(Until([&] {
            popup = dynamic_cast<CreateModeCanvasBasePopup*>(screens().currentPopup());
            return popup && popup->isSceneLoaded() && screens().isAvalible() && popup->loadingCardCount() == 0;
        }));
        Frames(10);
        int choosable = 0;
        for (auto* element : popup->elements()) choosable += element->interactable() ? 1 : 0;
        EXPECT_EQ(choosable, c.choosable);
        EXPECT_EQ(popup->alertShown(), *c.alert != '\0');
        if (*c.alert && std::string(c.alert) != "*") {
            EXPECT_EQ(popup->_alertText->text(), c.alert);
        }
        if (popup->alertShown()) {
            const auto still = popup->_alertGroup->rectTransform().localPosition();
            popup->OnClickAlert();
            Frames(3);
            const auto moved = popup->_alertGroup->rectTransform().localPosition();
            EXPECT_TRUE(moved.x != still.x || moved.y != still.y) << "the alert shakes";
        }
        screens().ClosePopup(ScreenType::OfObject(*popup).value());
        ASSERT_TRUE(Until([&] { return !screens().currentPopup() && screens().isAvalible(); }));
    }
}

} // namespace
