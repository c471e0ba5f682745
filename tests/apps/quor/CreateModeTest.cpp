// Starting a design from the home page against quor-server, as a user does: the create-mode page,
// the choice popup, the slot chooser and its confirmation, the set-up and format pages, the
// editor and the slot save; a framework design from the server's templates; copying a slot into
// a blank one and blanking it again; the set-up page, the choosers and the create-mode page at
// their edges, in and out of the first-run tutorial.
#include "EditorAppFixture.h"

#include "app/TutorialImagePopup.h"
#include "app/TutorialManager.h"
#include "collection/NameCardCanvasListSetting.h"
#include "content/UserDataManager.h"
#include "core/AsyncOperationRunner.h"
#include "editor/DownloadCanvasPopup.h"
#include "editor/tools/AutoDesignFrameworkScene.h"
#include "editor/tools/AutoDesignIdolScene.h"
#include "editor/tools/CardFormatSettingScene.h"
#include "ui/CommonButton.h"
#include "ui/CommonMenuWindow.h"
#include "ui/CommonPopup.h"
#include "ui/MessagePopup.h"

#include "card/canvas/EditableCanvasTwoSidesView.h"
#include "card/model/CanvasManager.h"
#include "card/records/NameCardSaveData.h"
#include "collection/NameCardThumbnailListElementBase.h"
#include "editor/CreateModeCanvasBasePopup.h"
#include "editor/CreateModeSelectScene.h"
#include "editor/DuplicateCanvasPopup.h"
#include "editor/OpenCanvasPopup.h"
#include "editor/tools/CreateCardSettingScene.h"
#include "editor/tools/CreateCardSettingState.h"
#include "engine/io/Files.h"
#include "engine/scene/Screen.h"
#include "engine/testing/Harness.h"
#include "support/ScreenLayout.h"

#include <cmath>
#include <span>

namespace {

using namespace EditorTest;
using SaveData = Model::Data::NameCard::NameCardSaveData;
using Quor::ScreenType;

class CreateMode : public EditorApp {
protected:
    CreateMode() = default;
    explicit CreateMode(const QuorTest::TestServer::Tune& tune) : EditorApp(tune) {}
    // The slot's canvas as stored now.
    std::shared_ptr<SaveData> Slot(const std::string& name) {
        auto text = Engine::Io::ReadFileText(NameCardObject::GetAbsolutePath("canvas/local/") / (name + ".canvas"));
        if (!text) return nullptr;
        auto record = SaveData::ReadRecordText(
            std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text->data()), text->size()));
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
        return Run(
            "tap \"作成する\"\nuntil scene CreateModeSelectScene timeout 30\nuntil text \"新しくデザイン\"\nwait 0.5");
    }
    // The first-run tutorial at its create-mode step, or over, as a new process starts it.
    void Tutorial(bool playing) {
        using Progress = TutorialManager::Progress;
        if (auto user = Model::Data::UserDataManager::userInfo()) user->tutorialFinished = !playing;
        QuorPreferences::tutorialProgress<Progress>().SetValue(playing ? Progress::Start : Progress::End).Save();
        TutorialManager::EndSelect();
        TutorialManager::ResetInstanceForTesting();
        auto init = AsyncOperationRunner::Run(TutorialManager::Instance().CoInit());
        ASSERT_TRUE(Until([&] { return init->isDone(); }));
        ASSERT_EQ(TutorialManager::IsTutorial(), playing);
    }
    // The page has changed (or its change was called off) and nothing is loading.
    bool Settled() {
        return Until([&] { return !screens().isChangingScene() && screens().isAvalible(); });
    }
    template <class T>
    T* Shown() {
        auto* page = dynamic_cast<T*>(screens().currentScene());
        return page && page->isSceneLoaded() ? page : nullptr;
    }
    template <class T>
    T* ShownPopup() {
        return dynamic_cast<T*>(screens().currentPopup());
    }
    bool Tap(Engine::Component* button) { return button && app.harness().Tap(button->node()); }
    // Every object record of both sides, as stored.
    static std::vector<std::string> Records(Model::Data::NameCardSerializeData& layout) {
        std::vector<std::string> texts;
        for (const auto* side : {&layout.sideAObjectsData(), &layout.sideBObjectsData()})
            for (const auto& record : *side) texts.push_back(record ? record->ToJson() : "null");
        return texts;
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
    EXPECT_EQ(page->nameCardData(), CreateCardSettingState::Instance().nameCardData())
        << "the page shows the state's card";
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
    const auto blank =
        Engine::Io::ReadFileBytes(NameCardObject::GetAbsolutePath("canvas/local/") / "localSave00002.canvas");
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
    EXPECT_EQ(Engine::Io::ReadFileBytes(NameCardObject::GetAbsolutePath("canvas/local/") / "localSave00002.canvas"),
              blank);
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
                ASSERT_TRUE(
                    Engine::Io::AtomicWriteFile(file, slots == Slots::Blank ? *blank : *designed, {.sync = false}));
        }
    };
    const struct {
        const char* name;
        Slots slots;
        std::function<void()> open;
        int choosable;     // of the nine
        const char* alert; // empty: none shown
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

// The set-up page serves a blank, a framework and a downloaded design only: any other mode, and a
// downloaded design that is missing or unreadable, calls the page change off.
TEST_F(CreateMode, OtherModesAndAnUnreadableDownloadCallThePageChangeOff) {
    FinishedUser();
    ASSERT_TRUE(ToCreateMode());
    const fs::path downloads = NameCardObject::GetAbsolutePath("canvas/download/");
    fs::create_directories(downloads);
    ASSERT_TRUE(Engine::Io::AtomicWriteFile(downloads / "broken.canvas", std::string("not a canvas"), {.sync = false}));
    const struct {
        const char* name;
        OpenCanvasType type;
        const char* downloaded;
    } cases[] = {
        {"None", OpenCanvasType::None, ""},
        {"OpenMode", OpenCanvasType::OpenMode, ""},
        {"UploadMode", OpenCanvasType::UploadMode, ""},
        {"a missing download", OpenCanvasType::DownloadedMode, "missing.canvas"},
        {"an unreadable download", OpenCanvasType::DownloadedMode, "broken.canvas"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screens().ChangeScene<CreateCardSettingScene>(
            std::make_shared<CreateCardSettingScene::SceneParam>(c.type, "localSave00000", c.downloaded));
        ASSERT_TRUE(Settled());
        Frames(5);
        EXPECT_TRUE(Shown<CreateModeSelectScene>()) << "the user stays where they were";
        EXPECT_FALSE(CreateCardSettingState::Instance().nameCardData());
    }
}

// The slot chooser as a user sees it: no empty title bar, the instruction or the alert line inside
// the panel, and all nine slots on the screen at once, clear of the line and of キャンセル.
TEST_F(CreateMode, TheSlotChooserShowsAllNineSlotsBetweenItsLineAndItsButton) {
    namespace L = QuorTest::Layout;
    FinishedUser();
    const fs::path folder = NameCardObject::GetAbsolutePath("canvas/local/");
    for (const bool noCanvas : {false, true}) {
        SCOPED_TRACE(noCanvas ? "alert" : "instruction");
        if (noCanvas)
            for (int i = 0; i < 9; ++i) fs::remove(folder / ("localSave0000" + std::to_string(i) + ".canvas"));
        OpenCanvasPopup::OpenNewCanvas();
        OpenCanvasPopup* popup = nullptr;
        ASSERT_TRUE(Until([&] {
            popup = ShownPopup<OpenCanvasPopup>();
            return popup && popup->isSceneLoaded() && screens().isAvalible() && popup->loadingCardCount() == 0;
        }));
        Frames(10);
        const CommonPopup* panel = popup->popupPanel();
        ASSERT_TRUE(panel && panel->cancel());
        const L::Rect face = L::ScreenRectOf(panel->node());
        const L::Rect cancel = L::ScreenRectOf(panel->cancel()->node());
        EXPECT_FALSE(panel->node().Find("TitleBar")->activeInHierarchy()) << "no title: no bar";
        const Engine::TextLabel* line = noCanvas ? popup->_alertText.get() : popup->_detailText.get();
        ASSERT_TRUE(line && line->node().activeInHierarchy());
        const L::Rect lineRect = L::ScreenRectOf(line->node());
        EXPECT_TRUE(lineRect.Inside(face)) << lineRect;
        EXPECT_TRUE(L::FitsOneLine(*line) && L::FitsItsRect(*line));
        ASSERT_EQ(popup->elements().size(), noCanvas ? 0u : 9u);
        for (auto* slot : popup->elements()) {
            SCOPED_TRACE(slot->fileName);
            const L::Rect r = L::ScreenRectOf(slot->node());
            EXPECT_TRUE(r.Inside(face) && r.Inside(L::ScreenRect())) << r;
            EXPECT_FALSE(r.Overlaps(cancel)) << r;
            EXPECT_FALSE(r.Overlaps(lineRect)) << r;
        }
        screens().ClosePopup(ScreenType::OfObject(*popup).value());
        ASSERT_TRUE(Until([&] { return !screens().currentPopup() && screens().isAvalible(); }));
    }
}

// A slot whose file was cut in half (a crash while saving, a full disk): starting a framework
// design on it says it cannot load, opens no page and leaves the file for the user to keep or blank.
TEST_F(CreateMode, AFrameworkDesignOnACutSlotFileSaysItCannotLoadAndKeepsTheFile) {
    FinishedUser();
    ASSERT_TRUE(Run("open editor localSave00000\nuntil scene CreateNameCardScene timeout 30\nwait 1\n"
                    "tap \"編集終了\"\nuntil scene CreateNameCardEditEndPopup timeout 10\n"
                    "tap \"キャンバスに保存\"\nuntil text \"キャンバスに保存しました。\" timeout 30\ntap \"OK\"\n"
                    "until scene CreateModeSelectScene timeout 30\nwait 1"));
    const fs::path file = NameCardObject::GetAbsolutePath("canvas/local/") / "localSave00000.canvas";
    const auto whole = Engine::Io::ReadFileBytes(file);
    ASSERT_TRUE(whole && whole->size() > 2);
    const std::vector<std::uint8_t> half(whole->begin(), whole->begin() + static_cast<long>(whole->size() / 2));
    ASSERT_TRUE(Engine::Io::AtomicWriteFile(file, half, {.sync = false}));
    ASSERT_TRUE(Run("tap \"新しくデザイン\"\nuntil scene NewCanvasDesignPopup timeout 10\nwait 0.5\n"
                    "tap \"フレームワークを使ってデザインする\"\nuntil scene OpenCanvasPopup timeout 10\nwait 1"));
    ASSERT_TRUE(TapSlot("localSave00000"));
    ASSERT_TRUE(Run("until scene OpenCanvasConfirmPopup timeout 10\nwait 1\n"
                    "tap \"OK\"\nuntil text \"名刺がロードできません。\" timeout 20\nwait 1\n"
                    "expect scene MessagePopup\ntap \"OK\"\nwait 1\nexpect no text \"名刺がロードできません。\""));
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(Shown<CreateModeSelectScene>()) << "no page opens";
    EXPECT_EQ(Engine::Io::ReadFileBytes(file), half) << "the file is kept as it is";
}

// The set-up page of a blank design shows it: side A large and side B small as white cards in the
// card's proportions, on the screen and clear of the page's buttons, in both orientations.
TEST_F(CreateMode, TheSetUpPageShowsTheBlankCardOnBothSides) {
    namespace L = QuorTest::Layout;
    FinishedUser();
    ASSERT_TRUE(ToCreateMode());
    ASSERT_TRUE(Run("tap \"新しくデザイン\"\nuntil scene NewCanvasDesignPopup timeout 10\nwait 0.5\n"
                    "tap \"白紙からデザインする\"\nuntil scene OpenCanvasPopup timeout 10\nwait 1"));
    ASSERT_TRUE(TapSlot("localSave00000"));
    ASSERT_TRUE(Run("until scene OpenCanvasConfirmPopup timeout 10\nwait 1\n"
                    "tap \"OK\"\nuntil scene CreateCardSettingScene timeout 20\nwait 1"));
    for (const bool landscape : {true, false}) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        auto* page = Shown<CreateCardSettingScene>();
        ASSERT_TRUE(page && page->_cardTwoSidesPreview);
        auto* preview = page->_cardTwoSidesPreview.get();
        ASSERT_TRUE(preview->largeThumb() && preview->smallThumb());
        const L::Rect large = L::ScreenRectOf(preview->largeThumb()->node());
        const L::Rect small = L::ScreenRectOf(preview->smallThumb()->node());
        const auto frame = L::Frame(app.harness());
        for (const L::Rect& side : {large, small}) {
            EXPECT_TRUE(side.Inside(L::ScreenRect())) << side;
            EXPECT_NEAR(side.width() / side.height(), landscape ? 9.1 / 5.5 : 5.5 / 9.1, 0.05) << side;
            for (CommonButton* button : {page->_changeShapeBtn.get(), page->_profileBtn.get(), page->_okBtn.get()})
                EXPECT_FALSE(side.Overlaps(L::ScreenRectOf(button->node()))) << side;
            const auto paper = frame.GetPixel(static_cast<int>((side.left + side.right) / 2),
                                              frame.height() - 1 - static_cast<int>(side.centerY()));
            EXPECT_EQ(paper, (Engine::Render::Rgba8{255, 255, 255, 255})) << "a blank card is white paper";
        }
        EXPECT_GT(large.width() * large.height(), 2.5f * small.width() * small.height());
        EXPECT_FALSE(large.Overlaps(small));
        EXPECT_FALSE(page->_cardTwoSidesPreview->_grayCoverLandscape->activeInHierarchy()) << "two-sided";
        if (landscape) {
            ASSERT_TRUE(Run("tap \"名刺形式変更\"\nuntil scene CardFormatSettingScene timeout 20\nwait 1\n"
                            "tap \"縦型\"\ntap \"OK\"\nuntil scene CreateCardSettingScene timeout 20\nwait 1"));
        }
    }
}

// Back from the set-up page empties the state on its own (here the page was opened from home,
// whose set-up does not reset it).
TEST_F(CreateMode, BackFromTheSetUpPageEmptiesTheState) {
    FinishedUser();
    auto& state = CreateCardSettingState::Instance();
    state.Reset();
    screens().ChangeScene<CreateCardSettingScene>(
        std::make_shared<CreateCardSettingScene::SceneParam>(OpenCanvasType::NewMode, "localSave00000", ""));
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(Shown<CreateCardSettingScene>());
    ASSERT_TRUE(state.nameCardData());
    state.useProfileIndex = 3;
    state.selectingIdolId(1);
    auto* header = screens().FindWindow<CommonMenuWindow>();
    ASSERT_TRUE(header && header->_backBtn);
    ASSERT_TRUE(Tap(header->_backBtn.get()));
    ASSERT_TRUE(Until([&] { return Shown<HomeScene>() && screens().isAvalible(); }));
    EXPECT_FALSE(state.nameCardData());
    EXPECT_EQ(state.useProfileIndex, 0);
    EXPECT_EQ(state.selectingIdolId(), 8) << "the default idol again, not the chosen one";
}

// The fixtures' frameworks 2 and 4 are of type 1, framework 1 of type 2 (framework 3 is locked
// and its type has no category): two tabs in the order the types come, each with its frameworks.
// The default idol (order 1) has no illustration: its chooser lists nothing, and OK keeps the card.
TEST_F(CreateModeWithContent, TheChoosersShowTheFixturesTabsAndTheDefaultIdolKeepsTheCard) {
    FinishedUser(FirstLaunchWithContent);
    ASSERT_TRUE(ToFrameworkSetUp());
    ASSERT_TRUE(Run("tap \"フレームワーク変更\"\nuntil scene AutoDesignFrameworkScene timeout 20\nwait 1"));
    auto* chooser = Shown<AutoDesignFrameworkScene>();
    ASSERT_TRUE(chooser);
    EXPECT_TRUE(chooser->showingBackButton());
    std::vector<std::string> labels;
    for (auto* tab : chooser->tabs()) labels.push_back(tab->label());
    EXPECT_EQ(labels, (std::vector<std::string>{"かわいい", "シンプル"}));
    ASSERT_EQ(chooser->tabs().size(), 2u);
    EXPECT_TRUE(chooser->tabs()[0]->selected());
    EXPECT_FALSE(chooser->tabs()[1]->selected());
    EXPECT_EQ(chooser->gridFileNames(), (std::vector<std::string>{"template_001_000002", "template_001_000004"}));
    // The tabs, the message and the thumbnails each keep to their own part of the screen.
    std::vector<std::pair<std::string, QuorTest::Layout::Rect>> parts{
        {"message", QuorTest::Layout::ScreenRectOf(chooser->_messageLbl->node())}};
    for (auto* tab : chooser->tabs()) parts.emplace_back(tab->label(), QuorTest::Layout::ScreenRectOf(tab->node()));
    for (const auto& item : chooser->_myNameCardScrollView->elementList)
        parts.emplace_back(item->fileName, QuorTest::Layout::ScreenRectOf(item->node()));
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(parts[i].second.Inside(QuorTest::Layout::ScreenRect())) << parts[i].first << parts[i].second;
        for (std::size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(parts[i].second.Overlaps(parts[j].second))
                << parts[i].first << parts[i].second << " " << parts[j].first << parts[j].second;
    }
    ASSERT_TRUE(Run("tap \"シンプル\"\nwait 0.5"));
    EXPECT_EQ(chooser->gridFileNames(), std::vector<std::string>{"template_002_000001"});
    EXPECT_FALSE(chooser->tabs()[0]->selected());
    EXPECT_TRUE(chooser->tabs()[1]->selected());
    chooser->BackScene();
    ASSERT_TRUE(Until([&] { return Shown<CreateCardSettingScene>() && screens().isAvalible(); }));

    auto& state = CreateCardSettingState::Instance();
    ASSERT_TRUE(state.nameCardData());
    const auto before = Records(*state.nameCardData()->nameCardSerializeData);
    ASSERT_TRUE(Run("tap \"アイドル変更\"\nuntil scene AutoDesignIdolScene timeout 20\nwait 1"));
    auto* idols = Shown<AutoDesignIdolScene>();
    ASSERT_TRUE(idols);
    EXPECT_TRUE(idols->elements().empty());
    EXPECT_FALSE(ShownPopup<PopupScene>()) << "no picker and no download prompt";
    EXPECT_EQ(idols->idolNameText(), "三浦 葵");
    ASSERT_TRUE(Run("tap \"OK\"\nuntil scene CreateCardSettingScene timeout 20\nwait 1"));
    EXPECT_EQ(state.selectingIdolId(), 8);
    EXPECT_EQ(state.selectingIdolMaterial(), "");
    ASSERT_TRUE(state.nameCardData());
    EXPECT_EQ(Records(*state.nameCardData()->nameCardSerializeData), before) << "the card is kept";
}

// During the first-run tutorial the choosers' headers have no back button, a framework tap moves
// the set-up page's highlight one button on, and the highlight stops at OK.
TEST_F(CreateModeWithContent, DuringTheTutorialTheHighlightWalksTheSetUpButtons) {
    FinishedUser(FirstLaunchWithContent);
    ASSERT_TRUE(ToFrameworkSetUp());
    auto& state = CreateCardSettingState::Instance();
    Tutorial(true);
    auto target = [&] {
        const auto lit = TutorialManager::Instance().highlightObjects();
        return lit.size() == 1 ? lit.front() : nullptr;
    };
    // The set-up page shown again at each step of the tutorial.
    auto reshow = [&](int index) -> CreateCardSettingScene* {
        state.tutorialSelectedIndex = index;
        auto format = std::make_shared<CardFormatSettingScene::SceneParam>();
        format->nameCardData = state.nameCardData();
        screens().ChangeScene<CardFormatSettingScene>(format);
        if (!Until([&] { return Shown<CardFormatSettingScene>() && screens().isAvalible(); })) return nullptr;
        screens().Back();
        if (!Until([&] { return Shown<CreateCardSettingScene>() && screens().isAvalible(); })) return nullptr;
        Frames(2);
        return Shown<CreateCardSettingScene>();
    };
    const struct {
        int index;
        Engine::Handle<CommonButton> CreateCardSettingScene::*button;
    } steps[] = {{0, &CreateCardSettingScene::_frameworkBtn},
                 {1, &CreateCardSettingScene::_idolBtn},
                 {2, &CreateCardSettingScene::_profileBtn},
                 {3, &CreateCardSettingScene::_okBtn},
                 {7, &CreateCardSettingScene::_okBtn}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.index);
        auto* page = reshow(step.index);
        ASSERT_TRUE(page);
        EXPECT_EQ(target(), &(page->*step.button)->node());
    }

    auto* page = reshow(0);
    ASSERT_TRUE(page);
    page->OnClickFramework();
    ASSERT_TRUE(Until([&] { return Shown<AutoDesignFrameworkScene>() && screens().isAvalible(); }, 30));
    auto* chooser = Shown<AutoDesignFrameworkScene>();
    EXPECT_FALSE(chooser->showingBackButton());
    const auto names = chooser->gridFileNames();
    ASSERT_FALSE(names.empty());
    Quor::NameCardThumbnailListElementBase* thumb = nullptr;
    ASSERT_TRUE(Until([&] {
        for (const auto& item : chooser->_myNameCardScrollView->elementList)
            if (auto* element = item.get(); element && element->fileName == names.front()) thumb = element;
        return thumb != nullptr;
    }));
    chooser->OnClickThumb(thumb);
    ASSERT_TRUE(Until([&] { return Shown<CreateCardSettingScene>() && screens().isAvalible(); }, 30));
    Frames(2);
    EXPECT_EQ(state.tutorialSelectedIndex, 1);
    EXPECT_EQ(target(), &Shown<CreateCardSettingScene>()->_idolBtn->node()) << "on to the idol button";

    Shown<CreateCardSettingScene>()->OnClickIdol();
    ASSERT_TRUE(Until([&] { return Shown<AutoDesignIdolScene>() && screens().isAvalible(); }, 30));
    EXPECT_FALSE(Shown<AutoDesignIdolScene>()->showingBackButton());
    Tutorial(false);
}

// An idol whose illustrations are not on the device (the harness's user has no content): its
// chooser lists them and asks to download them in a dialog that cannot be closed.
TEST_F(CreateMode, TheIllustrationDownloadPromptCannotBeClosed) {
    FinishedUser();
    ASSERT_TRUE(ToFrameworkSetUp());
    CreateCardSettingState::Instance().selectingIdolId(1);
    ASSERT_TRUE(Run("tap \"アイドル変更\"\nuntil scene AutoDesignIdolScene timeout 20"));
    MessagePopup* prompt = nullptr;
    ASSERT_TRUE(Until([&] { return (prompt = ShownPopup<MessagePopup>()) && screens().isAvalible(); }));
    EXPECT_EQ(prompt->titleText(), "確認");
    EXPECT_NE(
        prompt->messageText().find("こちらの素材はまだダウンロードしていません\nダウンロードしますか？\n\n\nサイズ"),
        std::string::npos);
    EXPECT_FALSE(prompt->closeable());
    EXPECT_FALSE(Shown<AutoDesignIdolScene>()->elements().empty());
}

// The create-mode page empties the set-up state whenever it is set up, its parameter's list flag
// is used up at once (a return through the history does not open the list again), and during the
// tutorial it shows its tips instead of the list, then lights the new-design button.
TEST_F(CreateMode, TheCreateModePageResetsConsumesItsFlagAndInTheTutorialShowsTipsFirst) {
    FinishedUser();
    auto& state = CreateCardSettingState::Instance();
    auto param = std::make_shared<CreateModeSelectScene::SceneParam>();
    param->isOpenDownloadCanvasPopup = true;
    state.useProfileIndex = 2;
    state.SaveNameCard(std::make_shared<Model::Data::NameCardData>());
    screens().ChangeScene<CreateModeSelectScene>(param);
    ASSERT_TRUE(Until([&] { return ShownPopup<DownloadCanvasPopup>() && screens().isAvalible(); }));
    EXPECT_FALSE(param->isOpenDownloadCanvasPopup) << "used up";
    EXPECT_FALSE(state.nameCardData());
    EXPECT_EQ(state.useProfileIndex, 0);
    screens().ClosePopup(ScreenType::OfObject(*ShownPopup<DownloadCanvasPopup>()).value());
    ASSERT_TRUE(Until([&] { return !screens().currentPopup() && screens().isAvalible(); }));

    // To the set-up page and back through the history (not the page's own back, which resets too).
    ASSERT_TRUE(Run("tap \"新しくデザイン\"\nuntil scene NewCanvasDesignPopup timeout 10\nwait 0.5\n"
                    "tap \"白紙からデザインする\"\nuntil scene OpenCanvasPopup timeout 10\nwait 1"));
    ASSERT_TRUE(TapSlot("localSave00000"));
    ASSERT_TRUE(Run("until scene OpenCanvasConfirmPopup timeout 10\nwait 1\n"
                    "tap \"OK\"\nuntil scene CreateCardSettingScene timeout 20\nwait 1"));
    ASSERT_TRUE(state.nameCardData());
    state.useProfileIndex = 2;
    screens().Back();
    ASSERT_TRUE(Until([&] { return Shown<CreateModeSelectScene>() && screens().isAvalible(); }));
    Frames(10);
    EXPECT_FALSE(ShownPopup<DownloadCanvasPopup>()) << "the list does not open again";
    EXPECT_FALSE(state.nameCardData()) << "the return set the page up again";
    EXPECT_EQ(state.useProfileIndex, 0);

    // In the tutorial: the tips, no list, then the new-design button lit.
    screens().JumpToScene<HomeScene>(nullptr, false);
    ASSERT_TRUE(Until([&] { return Shown<HomeScene>() && screens().isAvalible(); }));
    Tutorial(true);
    param->isOpenDownloadCanvasPopup = true;
    screens().ChangeScene<CreateModeSelectScene>(param);
    TutorialImagePopup* tips = nullptr;
    ASSERT_TRUE(Until([&] { return (tips = ShownPopup<TutorialImagePopup>()) && screens().isAvalible(); }));
    EXPECT_EQ(tips->pageCount(), 2);
    EXPECT_TRUE(TutorialManager::Instance().highlightObjects().empty()) << "nothing lit before the tips close";
    ASSERT_TRUE(Tap(tips->_nextBtn.get()));
    Frames(30);
    ASSERT_TRUE(Tap(tips->popupPanel()->cancel()));
    auto* page = Shown<CreateModeSelectScene>();
    ASSERT_TRUE(page);
    ASSERT_TRUE(Until([&] { return TutorialManager::Instance().highlightObjects().size() == 1; }));
    EXPECT_EQ(TutorialManager::Instance().highlightObjects().front(), &page->_new->node());
    EXPECT_FALSE(ShownPopup<DownloadCanvasPopup>());
    Tutorial(false);
}

} // namespace
