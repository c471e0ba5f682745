// The card editor page on the real screens, opened with fixture canvases as its openers do: how
// it starts (side, notices, profile, start log, cautions), the focus dispatch, lock and long
// press, the pickers, photo import from real PNG and JPEG files, the QR code, the side swap,
// delete and back.
#include "EditorAppFixture.h"

#include "app/TutorialManager.h"
#include "card/canvas/FreeTransformUI.h"
#include "card/canvas/RawImageObject.h"
#include "card/canvas/TextObject.h"
#include "core/QrCodeHelper.h"
#include "core/TextDefines.h"
#include "editor/CreateNameCardEditEndPopup.h"
#include "editor/NameCardDesignCautionPopup.h"
#include "editor/ScreenInfo.h"
#include "editor/tools/CropImageWindow.h"
#include "editor/tools/MaterialObjectPickerWindow.h"
#include "engine/device/FolderPhotoPicker.h"
#include "engine/io/Files.h"
#include "engine/render/JpegCodec.h"
#include "engine/render/PngCodec.h"
#include "src/card/canvas/LiveCardTestSupport.h"
#include "support/ScreenLayout.h"
#include "ui/CommonButton.h"
#include "ui/CommonPopup.h"
#include "ui/EventSystemManager.h"
#include "ui/MessagePopup.h"
#include "ui/SideMenuWindow.h"
#include "ui/TwoLevelMenu.h"

namespace {

using namespace EditorTest;
using CanvasTest::Design;
using CanvasTest::Text;
using Kind = CreateNameCardScene::SideMenuKind;
using Vector2 = Engine::Vector2;

// Helpers look the page up through Page() at the moment of use, so they follow the page that the
// latest Open put on screen. Those that read the card, the toast or the notices dereference the
// page with no check, so a test has to open an editor, and assert that it opened, before using
// them.
class EditorPage : public EditorApp {
protected:
    NameCardObject& Card() { return *Page()->_nameCard.get(); }
    std::vector<TextObject*> Notices(bool sideA) {
        std::vector<TextObject*> out;
        for (TextObject* t : Card().GetSideObjects<TextObject>(sideA, true))
            if (t->isCopyRightLock()) out.push_back(t);
        return out;
    }
    static bool Enabled(const Engine::Handle<CommonButton>& b) { return b->enabled(); }
    bool MenuOpen() { return screens().FindWindow<SideMenuWindow>() != nullptr; }
    std::string TopToast() { return Page()->_screenInfoTop->text(); }
    // Null entries in the card's list are left out, so the number can be compared before and after
    // a step that must add nothing.
    int ObjectCount() {
        int n = 0;
        for (ObjectBase* o : Card().GetAllObjects()) n += o ? 1 : 0;
        return n;
    }
};

// Opens four canvases one after another in the same running app. The start has to show side A
// whatever the canvas stored, and a notice goes on a side that exists and has no text: two blank
// sides give 1 and 1, a text on B alone gives 1 and 0, and a blank single side gives 1 and 0.
TEST_F(EditorPage, StartsOnSideAWithoutFocusAndANoticeOnEachSideWithoutText) {
    FinishedUser();
    struct Case {
        const char* name;
        std::shared_ptr<Model::Data::NameCardData> canvas;
        bool swap;
        int noticesA, noticesB;
        Vector2 at;
    };
    // Built ahead of the table because the stored side has to be changed after Design returns. It
    // is the case where the canvas says B and the page must still begin on A.
    auto storedOnB = Design({}, {}, true);
    storedOnB->isShowingFront = false;
    // The third argument of Design makes the canvas two-sided, and the portrait case passes false
    // as the fourth. The swap column is true for exactly the two-sided canvases.
    const Case cases[] = {
        {"two sides stored showing B", storedOnB, true, 1, 1, CreateNameCardScene::CopyRightLandscape},
        {"one side with a text", Design({Text("x")}), false, 0, 0, {}},
        {"two sides, a text on B only", Design({}, {Text("x")}, true), true, 1, 0,
         CreateNameCardScene::CopyRightLandscape},
        {"portrait", Design({}, {}, false, false), false, 1, 0, CreateNameCardScene::CopyRightPortrait},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Open(c.canvas), nullptr);
        EXPECT_TRUE(Card().isShowingFront());
        EXPECT_TRUE(Page()->isShowSideA());
        EXPECT_EQ(Card().currentFocusObject(), nullptr);
        // With one side there is nothing to turn to, so the swap button is expected to be off
        // there.
        EXPECT_EQ(Enabled(Page()->_reverseBtn), c.swap);
        EXPECT_FALSE(Enabled(Page()->_depthBtn));
        EXPECT_FALSE(Card().isDirty) << "the automatic notice is no edit";
        // Fatal, unlike the check for side B, because the position check below indexes the first
        // notice of side A.
        ASSERT_EQ(Notices(true).size(), static_cast<std::size_t>(c.noticesA));
        EXPECT_EQ(Notices(false).size(), static_cast<std::size_t>(c.noticesB));
        // Cases without a notice on A leave the position at its default and must skip this block.
        // The tolerance of half a unit absorbs layout rounding.
        if (c.noticesA) {
            const auto p = Notices(true)[0]->rectTransform().localPosition();
            EXPECT_NEAR(p.x, c.at.x, 0.5f);
            EXPECT_NEAR(p.y, c.at.y, 0.5f);
        }
    }
}

// The profile is taken from the parameter, then from the canvas, and if both are null the page
// still holds an empty one, which is why profile() is checked for null before its name is read.
// The second half reopens one and the same parameter object to show that the start log is tied to
// it and not to the page.
TEST_F(EditorPage, ProfileFallsBackToTheCanvasThenEmptyAndTheStartLogGoesOncePerParameter) {
    FinishedUser();
    auto named = [](const char* producer) {
        auto p = std::make_shared<Model::Data::ProfileInfoData>();
        p->producerName = producer;
        return p;
    };
    struct Case {
        std::shared_ptr<Model::Data::ProfileInfoData> given, canvas;
        std::string expected;
    };
    // The first row gives both sources, so a page that preferred the canvas would answer "canvas"
    // instead of "given".
    const Case cases[] = {
        {named("given"), named("canvas"), "given"}, {nullptr, named("canvas"), "canvas"}, {nullptr, nullptr, ""}};
    for (const Case& c : cases) {
        auto canvas = Design({Text("x")});
        canvas->profile = c.canvas;
        auto param = std::make_shared<CreateNameCardScene::SceneParam>();
        param->nameCardData = canvas;
        param->profile = c.given;
        ASSERT_NE(Open(param), nullptr);
        ASSERT_NE(Page()->profile(), nullptr);
        // An unset producer name and an empty one both read as "" here, so the last row accepts
        // either.
        EXPECT_EQ(Page()->profile()->producerName.value_or(""), c.expected);
    }
    auto param = std::make_shared<CreateNameCardScene::SceneParam>();
    param->nameCardData = Design({Text("x")});
    param->isOpenFromCreateCardSetting = true;
    ASSERT_NE(Open(param), nullptr);
    // The count has to be exactly 1, so this also shows that the three openings above, which did
    // not set the flag, sent nothing. Waiting for the answer before reopening keeps a slow first
    // request from being mistaken for a second one.
    ASSERT_TRUE(Until([&] { return Count("POST /api/v1/logging/start-creating-card 200") == 1; }));
    ASSERT_NE(Open(param), nullptr); // shown again with the same parameter
    // A request that must not come can only be shown by giving it time: a second log would have
    // these 30 frames to turn up.
    Frames(30);
    EXPECT_EQ(Count("POST /api/v1/logging/start-creating-card 200"), 1);

    // The cautions show at every start until their preference is set.
    QuorPreferences::cardDesignCautionNotDisplay().SetValue(false).Save();
    // The preference is cleared before the open because the page decides on the caution as it
    // starts.
    ASSERT_NE(Open(Design({Text("x")})), nullptr);
    EXPECT_TRUE(Until([&] { return dynamic_cast<NameCardDesignCautionPopup*>(screens().currentPopup()); }));
}

// Five objects on one side take the focus in turn, and the menu kind, the delete button and the
// depth button are compared with the table. The locked text has to stay last, since the toast
// checked after the loop is the one its focus leaves behind.
TEST_F(EditorPage, FocusOpensTheMenuOfTheKindAndALockedObjectOnlyItsToast) {
    FinishedUser();
    ASSERT_NE(Open(Design({Text("text", {-300, 0, 0}), Text("locked", {300, 0, 0})})), nullptr);
    std::vector<ObjectBase*> objects;
    // The texts are expected in the order given to Design, so index 0 is the free one and index 1
    // the one to lock.
    for (TextObject* t : Card().GetSideObjects<TextObject>(true, false)) objects.push_back(t);
    ObjectBase* locked = objects[1];
    locked->isLockedObject(true);
    ObjectBase* photo = Card().AddRawImage(CanvasTest::Picture(64, 48));
    // Adding the QR code leaves it focused, and that focus is how the test gets hold of the new
    // object.
    Page()->OnClickAddQrImage();
    ObjectBase* qr = Card().currentFocusObject();
    ObjectBase* notice = Notices(true).empty() ? nullptr : Notices(true)[0];
    ASSERT_EQ(notice, nullptr) << "the canvas has texts";
    // The side has texts, so the page placed no notice by itself and the notice case needs one
    // added by hand.
    notice = Card().AddCopyRight(true, {0, -200});
    struct Case {
        const char* name;
        ObjectBase* object;
        Kind menu;
        bool trash, depth;
    };
    const Case cases[] = {
        {"text", objects[0], Kind::Text, true, true},      {"photo", photo, Kind::Crop, true, true},
        {"QR code", qr, Kind::Restriction, true, true},    {"notice", notice, Kind::None, true, false},
        {"locked text", locked, Kind::None, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the focus on the card and then on the page, with frames between, so that a menu
        // from the previous case cannot be taken for this one. Without it the QR code's menu could
        // still be open when the notice, which must open none, is checked.
        Card().OnObjectFocus(nullptr, false);
        Frames(2);
        Page()->OnObjectUnFocus();
        Card().OnObjectFocus(c.object, true);
        Frames(3);
        EXPECT_EQ(MenuOpen(), c.menu != Kind::None);
        // For the notice and the locked text the absence of a menu is the whole expectation, so
        // the last kind is not compared.
        if (c.menu != Kind::None) {
            EXPECT_EQ(Page()->lastSideMenu(), c.menu);
        }
        EXPECT_EQ(Enabled(Page()->_trashBtn), c.trash);
        EXPECT_EQ(Enabled(Page()->_depthBtn), c.depth);
        // The locked text takes the focus too, although it gets neither a menu nor the two
        // buttons.
        EXPECT_EQ(Card().currentFocusObject(), c.object);
    }
    EXPECT_EQ(TopToast(), TextDefines::CreateNameCard::lockInfoDontEdit());
    // Read after the focus has moved on to the notice and the locked text, so the mode has to stay
    // with the QR code's own transform.
    EXPECT_TRUE(qr->freeTransform()->isTwitterMode());
}

// Follows one text through its lock: locked from the menu, refused by delete, focused again with
// just a toast, then unlocked by a long press. The steps build on each other and cannot be
// reordered.
TEST_F(EditorPage, LockingThroughTheMenuAndALongPressToUnlock) {
    FinishedUser();
    ASSERT_NE(Open(Design({Text("lockme", {-200, 0, 0})})), nullptr);
    ASSERT_TRUE(Run("tap \"lockme\"\nwait 0.5"));
    ObjectBase* text = Card().currentFocusObject();
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(MenuOpen());
    // Fatal because entry 0 is read and called next.
    ASSERT_FALSE(Page()->lv1Param().empty());
    EXPECT_EQ(Page()->lv1Param()[0].label, TextDefines::CreateNameCard::leftMenuLock());
    // Calls the entry's callback directly, so this step does not depend on where the menu draws
    // it.
    Page()->lv1Param()[0].onClick();
    EXPECT_TRUE(text->isLockedObject());
    EXPECT_FALSE(Enabled(Page()->_trashBtn));
    EXPECT_EQ(TopToast(), TextDefines::CreateNameCard::lockInfoLongPress());
    EXPECT_TRUE(MenuOpen()) << "the menu stays, with only the lock entry enabled";

    Page()->OnObjectDelete(); // a locked object is not deleted
    // The canvas began with this single text, so a list that is not empty means the locked text
    // survived the delete.
    EXPECT_EQ(Card().GetSideObjects<TextObject>(true, false).empty(), false);

    // A tap on it again, as the card reports it: only the toast.
    Page()->OnObjectForcedUnFocus();
    // The forced unfocus before this closes the menu left open by the locking, so the menu check
    // below speaks for this focus alone.
    Page()->OnObjectFocus(text);
    Frames(3);
    EXPECT_FALSE(MenuOpen());
    EXPECT_EQ(Card().currentFocusObject(), text);
    EXPECT_EQ(TopToast(), TextDefines::CreateNameCard::lockInfoDontEdit());
    // One hold of 1.5 seconds has to do everything: the lock goes, and the menu and the delete
    // button are back with no further tap.
    ASSERT_TRUE(Run("hold \"lockme\" 1.5\nwait 0.5"));
    EXPECT_FALSE(text->isLockedObject());
    EXPECT_TRUE(MenuOpen());
    EXPECT_TRUE(Enabled(Page()->_trashBtn));
}

// Covers three states at the time of the click: no picker, the common picker already open, and the
// idol picker open. They lead to opening, keeping and replacing.
TEST_F(EditorPage, TheCommonButtonOpensTheCommonPickerOnceAndReplacesTheIdolPicker) {
    FinishedUser();
    ASSERT_NE(Open(Design({Text("x")})), nullptr);
    using Group = MaterialObjectPickerWindow::PickGroup;
    auto picker = [&] { return MaterialObjectPickerWindow::Find(); };
    Page()->OnClickAddCommonMaterial();
    // The window is not expected in the same frame as the click, so the test polls for it.
    ASSERT_TRUE(Until([&] { return picker() != nullptr; }));
    MaterialObjectPickerWindow* first = picker();
    EXPECT_EQ(first->group(), Group::Common);
    Page()->OnClickAddCommonMaterial();
    Frames(5);
    // Compares addresses, so a picker that was closed and opened again with the same group would
    // be noticed.
    EXPECT_EQ(picker(), first) << "the open common picker stays as it is";

    MaterialObjectPickerWindow::CloseWindow();
    // Waits for the old window to go, or the next wait could be satisfied by it before the idol
    // picker is there.
    ASSERT_TRUE(Until([&] { return picker() == nullptr; }));
    MaterialObjectPickerWindow::Open(Group::Idol, nullptr, 3, nullptr, nullptr);
    ASSERT_TRUE(Until([&] { return picker() != nullptr; }));
    Page()->OnClickAddCommonMaterial();
    // The group is part of the condition because the idol picker may still be found for some
    // frames, and between the two there may be none.
    ASSERT_TRUE(Until([&] { return picker() && picker()->group() == Group::Common; }));
    // The idol picker was opened with null arguments; the one that replaces it has to report to
    // the page.
    EXPECT_EQ(picker()->result(), Page()->materialMenuResult());
}

// Real files in the photo library's folder: the fit happens before the crop window sees them.
TEST_F(EditorPage, PickedPhotosAreFittedBeforeTrimmingAndABrokenOneAddsNothing) {
    // The files are made under the test's own data folder and written before the picker that reads
    // this folder is installed.
    const fs::path photos = data.path() / "photos";
    fs::create_directories(photos);
    // Encodes a single-colour picture of the asked size into the photo folder. The lambda returns
    // nothing, as the fatal assertion inside it requires, so a failed write ends the lambda and
    // not the test.
    auto write = [&](const std::string& name, int w, int h, bool jpeg, bool truncate = false) {
        const Engine::Render::Image image(w, h, {200, 120, 40, 255});
        auto bytes = jpeg ? Engine::Render::JpegCodec::Encode(image) : Engine::Render::PngCodec::Encode(image);
        if (truncate) { // the header and the tables, no scan
            // FF DA is the JPEG marker that starts the scan. Cutting just before it keeps the part
            // that states the size, so the file looks like a photo until its pixels are decoded.
            const std::uint8_t sos[] = {0xFF, 0xDA};
            bytes.resize(
                static_cast<std::size_t>(std::search(bytes.begin(), bytes.end(), sos, sos + 2) - bytes.begin()));
        }
        ASSERT_TRUE(Engine::Io::AtomicWriteFile(photos / name, bytes));
    };
    write("wide.png", 2048, 1536, false);
    write("tall.jpg", 1024, 2048, true);
    write("small.png", 800, 600, false);
    write("broken.jpg", 1024, 768, true, true);
    FinishedUser();
    // Replaces the photo picker for the whole process, not just for this page, which is why the
    // last line of the test takes it out again.
    Engine::Device::IPhotoPicker::Install(
        std::make_shared<Engine::Device::FolderPhotoPicker>(photos, app.folders().cache()));
    ASSERT_NE(Open(Design({Text("x")})), nullptr);

    struct Case {
        const char* file;
        int width, height;
    };
    // The longer side comes down to 1024 with the aspect kept: 2048x1536 is halved to 1024x768 and
    // 1024x2048 to 512x1024. The 800x600 picture is already within the limit and must not be
    // enlarged.
    for (const Case& c : {Case{"wide.png", 1024, 768}, Case{"tall.jpg", 512, 1024}, Case{"small.png", 800, 600}}) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(Run(std::string("tap \"保存画像\"\ntap \"") + c.file + "\""));
        ASSERT_TRUE(Until([&] { return screens().FindWindow<CropImageWindow>() != nullptr; }));
        auto* crop = screens().FindWindow<CropImageWindow>();
        // The window can be found before its picture is in place, so the texture is read after a
        // second wait.
        ASSERT_TRUE(Until([&] { return crop->currentFocusIconObject() != nullptr; }));
        auto texture = crop->currentFocusIconObject()->texture2D();
        // Gives the layout some frames to settle before rectangles are measured.
        Frames(5);
        // The card's paper stays in the window, under its title bar.
        const QuorTest::Layout::Rect paper = QuorTest::Layout::ScreenRectOf(crop->_nameCard->_bleed->node());
        const auto* panel = crop->popupPanel();
        EXPECT_TRUE(paper.Inside(QuorTest::Layout::ScreenRectOf(panel->node()))) << paper;
        EXPECT_FALSE(paper.Overlaps(QuorTest::Layout::ScreenRectOf(*panel->node().Find("TitleBar")))) << paper;
        EXPECT_EQ(texture->width(), c.width);
        EXPECT_EQ(texture->height(), c.height);
        // After a good photo input has to be on again by this point, in contrast to the broken one
        // further down.
        EXPECT_TRUE(EventSystemManager::isEnable());
        crop->Close();
        // The window must be gone before the next file, or the wait for a crop window would find
        // this one and measure the wrong picture.
        ASSERT_TRUE(Until([&] { return screens().FindWindow<CropImageWindow>() == nullptr; }));
    }

    // Cancel closes the library and calls nothing.
    ASSERT_TRUE(Run("tap \"保存画像\"\ntap \"Cancel\"\nwait 0.5\nexpect no text \"wide.png\""));
    EXPECT_EQ(screens().FindWindow<CropImageWindow>(), nullptr);
    EXPECT_TRUE(EventSystemManager::isEnable());

    // Taken after the three crop windows were closed and the library cancelled, so the comparison
    // below concerns the broken file alone.
    const int before = ObjectCount();
    ASSERT_TRUE(Run("tap \"保存画像\"\ntap \"broken.jpg\""));
    Until([&] { return !Page()->isLoadingImage(); });
    // The loading flag clears first; these extra frames give a crop window or an error popup the
    // chance to appear, so that finding none means something.
    Frames(10);
    EXPECT_EQ(screens().FindWindow<CropImageWindow>(), nullptr);
    EXPECT_EQ(ObjectCount(), before);
    EXPECT_EQ(screens().currentPopup(), nullptr) << "nothing is shown";
    // The failed load does not switch input back on itself. It stays off until the tap lock runs
    // out, and the 5.2 seconds waited next are chosen to outlast that.
    EXPECT_FALSE(EventSystemManager::isEnable());
    ASSERT_TRUE(Run("wait 5.2"));
    EXPECT_TRUE(EventSystemManager::isEnable()) << "input comes back when the tap lock lapses";
    // Without this, later tests in the same process would keep a picker that reads this test's
    // folder.
    Engine::Device::IPhotoPicker::Install(nullptr);
}

// Two separate checks share a two-sided canvas: the QR code is decoded from its own pixels, then
// the card is turned twice in quick succession.
TEST_F(EditorPage, TheQrCodeReadsAsThePlaceholderAndTheSwapCompletesAPendingTurn) {
    FinishedUser();
    ASSERT_NE(Open(Design({Text("a")}, {Text("b")}, true)), nullptr);
    ASSERT_TRUE(Run("tap \"二次元コード\"\nwait 0.3"));
    auto* qr = dynamic_cast<RawImageObject*>(Card().currentFocusObject());
    ASSERT_NE(qr, nullptr);
    auto texture = qr->texture2D();
    // A picture that cannot be decoded yields "none", which fails the comparison with a readable
    // message instead of reading an empty optional.
    EXPECT_EQ(Core::QrCodeHelper::Decode(texture->bytes(), texture->width(), texture->height()).value_or("none"),
              "000000");

    // The side already shown: nothing.
    Page()->SwapCard(true);
    // Asking for the side already shown must start no turn; 20 frames would be enough for one to
    // become visible.
    Frames(20);
    EXPECT_TRUE(Card().isShowingFront());
    // Two quick taps: the first turn completes at once and the second begins.
    ASSERT_TRUE(Run("tap \"表示切替\"\nwait 0.2")); // past the first half: side B shows
    EXPECT_FALSE(Card().isShowingFront());
    // Side B is showing while the angle is not yet zero, which proves that the turn is still
    // running when the second press comes.
    EXPECT_NE(Card().rectTransform().localEulerAngles().y, 0);
    // Pressed in code right after the check, with no frame between, so the first turn cannot end
    // by itself beforehand.
    Page()->_reverseBtn->Invoke();
    // The page's flag names the side asked for and changes at the press, whereas isShowingFront is
    // the card's own state and is checked once the turn has ended.
    EXPECT_TRUE(Page()->isShowSideA()) << "the second asks for side A again";
    ASSERT_TRUE(Run("wait 0.5"));
    EXPECT_TRUE(Card().isShowingFront());
    EXPECT_NEAR(Card().rectTransform().localEulerAngles().y, 0, 0.01f);
}

// The first half stays on an unchanged canvas and gets the plain question on the way back. The
// second half adds a text and deletes it again, and gets the question about leaving without
// saving.
TEST_F(EditorPage, DeleteRefusesTheNoticeAndBackAsksAccordingToTheChanges) {
    FinishedUser();
    ASSERT_NE(Open(Design({})), nullptr);
    Page()->OnObjectDelete(); // no focus: nothing
    // A blank canvas is given a notice by the page, and the next line needs it to exist.
    ASSERT_EQ(Notices(true).size(), 1u);
    Card().OnObjectFocus(Notices(true)[0], true);
    Frames(2);
    Page()->OnObjectDelete();
    EXPECT_EQ(Page()->_screenInfoCenter->text(), TextDefines::CreateNameCard::dontDeleteCopyRight());
    EXPECT_EQ(Notices(true).size(), 1u);

    Page()->BackScene();
    ASSERT_TRUE(Until([&] { return screens().currentPopup() != nullptr; }));
    auto* dialog = dynamic_cast<MessagePopup*>(screens().currentPopup());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->messageText(), "ホームに戻りますか？");
    // Cancelling keeps the editor open, which the rest of the test relies on.
    ASSERT_TRUE(Run("tap \"キャンセル\"\nwait 0.5"));
    ASSERT_TRUE(Run("tap \"文字\"\nuntil scene TextInputPopup timeout 10\ntap @InputArea/Input\ntype \"t\"\n"
                    "tap \"OK\"\nwait 0.5"));
    ASSERT_NE(Card().currentFocusObject(), nullptr);
    // Keeps the key and not the pointer, because the object is about to be deleted and can then be
    // asked for only by key.
    const std::int64_t added = Card().currentFocusObject()->objectRefKey();
    Page()->OnObjectDelete();
    Frames(2);
    EXPECT_EQ(Card().GetObjectByRefKey(added), nullptr);
    Page()->BackScene();
    ASSERT_TRUE(Until([&] { return dynamic_cast<MessagePopup*>(screens().currentPopup()) != nullptr; }));
    // The added text is gone again, yet the canvas counts as changed: the question follows the
    // edits made and not a comparison of the contents.
    EXPECT_EQ(dynamic_cast<MessagePopup*>(screens().currentPopup())->messageText(), "保存しないでホームに戻りますか？");
    ASSERT_TRUE(Run("tap \"OK\"\nuntil scene HomeScene timeout 30"));
}

// Stays in the first-run tutorial instead of starting from a finished user, since the limits on
// the footer come from that state.
TEST_F(EditorPage, DuringTheFirstRunTutorialOnlyTheTextButtonOfTheFooterWorksAndNoCautionShows) {
    Launch();
    ASSERT_TRUE(Run(FirstLaunch + "until text \"トヴァリンとは？\" timeout 30\ntap \"閉じる\"\nwait 1"));
    ASSERT_TRUE(TutorialManager::IsTutorial());
    // Set so that the caution would be due, which leaves the tutorial as the reason for it not
    // showing.
    QuorPreferences::cardDesignCautionNotDisplay().SetValue(false).Save();
    // A static flag can carry a value from elsewhere; cleared here, its turning true below is this
    // page's doing.
    TutorialManager::didDisplayCreateCardTutor = false;
    ASSERT_NE(Open(Design({Text("x")})), nullptr);
    Frames(10);
    EXPECT_TRUE(TutorialManager::didDisplayCreateCardTutor);
    // The list holds pointers to the page's handles, so the handles themselves are not copied.
    for (auto* button : {&Page()->_idolBtn, &Page()->_loadLocalImageBtn, &Page()->_commonIconBtn, &Page()->_qrBtn})
        EXPECT_FALSE(Enabled(*button));
    EXPECT_TRUE(Enabled(Page()->_textBtn));
    EXPECT_TRUE(Enabled(Page()->_manualBtn)) << "the right menu is not restricted";
    // This wait is meant to run out: the popup has 2 seconds to appear and must not.
    EXPECT_FALSE(Until([&] { return dynamic_cast<NameCardDesignCautionPopup*>(screens().currentPopup()); }, 2));
}

// Hands the canvas and histories of one editor page to the next, then undoes on the new page a
// step made on the old one.
TEST_F(EditorPage, HistoriesHandedBackAreRestoredWithTheNewPagesCommands) {
    FinishedUser();
    ASSERT_NE(Open(Design({Text("x")})), nullptr);
    ASSERT_TRUE(Run("tap \"文字\"\nuntil scene TextInputPopup timeout 10\ntap @InputArea/Input\ntype \"new\"\n"
                    "tap \"OK\"\nwait 0.5"));
    // The second page builds its own objects, so the text is followed by its key, which has to
    // survive the saving and loading of the canvas.
    const std::int64_t added = Card().currentFocusObject()->objectRefKey();
    // As the finishing page hands them back: the canvas written on save and both histories.
    auto param = std::make_shared<CreateNameCardScene::SceneParam>();
    // Everything is collected while the old page is still there, because Page() means the new one
    // after the Open below.
    param->nameCardData = Page()->nameCardData();
    // Writes the card as it is now into the data. Without this step the canvas handed over would
    // lack the new text that the history wants to remove.
    param->nameCardData->nameCardSerializeData = Card().GetNameCardSerializeDataObject();
    param->undoRedoStacks = Page()->_undoRedo->GetUndoRedoStacks();
    // Stack 0 belongs to the side being edited and holds the single add.
    ASSERT_EQ(param->undoRedoStacks[0]->undoCount(), 1);
    ASSERT_NE(Open(param), nullptr);
    EXPECT_TRUE(Page()->_undoRedo->_undoBtn->enabled());
    EXPECT_FALSE(Page()->_undoRedo->_redoBtn->enabled());
    ASSERT_NE(Card().GetObjectByRefKey(added), nullptr);
    // This works only if the restored step acts on the new card; one still bound to the old page's
    // object would leave the text in place.
    ASSERT_TRUE(Run("tap \"戻す\"\nwait 0.3"));
    EXPECT_EQ(Card().GetObjectByRefKey(added), nullptr);
}

// A text added through its popup is one entry: the first 戻す removes it, 進める brings it back,
// and the pointer releases between (the popup's OK, a tap on the text, a tap beside the card)
// record nothing. On a blank card the text goes in under the side's notice, which stays on top.
TEST_F(EditorPage, TheFirstUndoAfterAddingATextRemovesIt) {
    // The same sequence of add, undo, redo and undo runs after three ways of reaching the editor,
    // since each may leave the history in a different state at the start.
    FinishedUser();
    struct Case {
        const char* name;
        // Reports success as a bool, so an opening that fails stops the test in the loop under the
        // name of its case.
        std::function<bool()> open;
        const char* kept; // a text that stays through the undo, or none
    };
    const Case cases[] = {
        {"a design with a text",
         [&] {
             return Open(Design({Text("x", {-300, 0, 0})})) != nullptr;
         },
         "x"},
        {"a blank slot opened at once",
         [&] { return Run("open editor localSave00001\nuntil scene CreateNameCardScene timeout 30\nwait 1"); },
         nullptr},
        {"a blank design through its set-up page",
         [&] {
             // The case before leaves its editor open, and this route begins with a button on the
             // home page.
             screens().JumpToScene<HomeScene>(nullptr, false);
             return Run("until scene HomeScene timeout 20\nwait 1\n"
                        "tap \"作成する\"\nuntil scene CreateModeSelectScene timeout 30\nwait 0.5\n"
                        "tap \"新しくデザイン\"\nuntil scene NewCanvasDesignPopup timeout 10\nwait 0.5\n"
                        "tap \"白紙からデザインする\"\nuntil scene OpenCanvasPopup timeout 10\nwait 1\n"
                        "tap \"未保存\"\nuntil scene OpenCanvasConfirmPopup timeout 10\nwait 0.5\n"
                        "tap \"OK\"\nuntil scene CreateCardSettingScene timeout 20\nwait 1\n"
                        "tap \"OK\"\nuntil scene CreateNameCardScene timeout 30\nwait 1");
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.open());
        ASSERT_TRUE(
            Run("tap \"文字\"\nuntil scene TextInputPopup timeout 10\ntap @InputArea/Input\ntype \"追加\"\n"
                "tap \"OK\"\nuntil text \"追加\" timeout 10\nwait 1\ntap \"追加\"\nwait 0.5\ntap 1500 880\nwait 0.5"));
        // The reference stays good through the case because the page is not replaced between here
        // and the last count.
        auto& history = *Page()->_undoRedo->GetUndoRedoStacks()[0];
        EXPECT_EQ(history.undoCount(), 1) << "the add alone";
        // Siblings later in the list are drawn over earlier ones, so being on top means index
        // childCount - 1. The design that came with a text has no notice and skips this loop.
        for (TextObject* notice : Notices(true)) {
            const int last = static_cast<int>(notice->node().parent()->childCount()) - 1;
            EXPECT_EQ(notice->node().siblingIndex(), last) << "the notice stays on top";
        }
        // Counted before the undo to show that it takes away the added text and leaves the side's
        // notice alone.
        const std::size_t notices = Notices(true).size();
        ASSERT_TRUE(Run("tap \"戻す\"\nwait 0.5\nexpect no text \"追加\"" +
                        (c.kept ? "\nexpect text \"" + std::string(c.kept) + "\"" : std::string())));
        EXPECT_EQ(Notices(true).size(), notices);
        EXPECT_EQ(history.undoCount(), 0);
        // Repeats the tap on the text and the tap beside the card after the redo. Had either been
        // recorded, the undo count would be 2 instead of 1.
        ASSERT_TRUE(
            Run("tap \"進める\"\nwait 0.5\nexpect text \"追加\"\ntap \"追加\"\nwait 0.5\ntap 1500 880\nwait 0.5"));
        EXPECT_EQ(history.undoCount(), 1);
        EXPECT_EQ(history.redoCount(), 0);
        // A second undo has to find the text that the redo brought back, and it leaves the side
        // ready for the next case.
        ASSERT_TRUE(Run("tap \"戻す\"\nwait 0.5\nexpect no text \"追加\""));
    }
}

namespace L = QuorTest::Layout;

// The text's side menu as drawn: every entry's label reads on its button, and the menu stays
// above the footer, whose first button remains uncovered.
TEST_F(EditorPage, TheTextSideMenuDrawsItsEntriesAboveTheFooter) {
    // Measures what is on the screen: rectangles decide where the menu lies, and a captured frame
    // decides whether the labels can be read.
    FinishedUser();
    ASSERT_NE(Open(Design({Text("x", {-300, 0, 0})})), nullptr);
    ASSERT_TRUE(Run("tap \"文字\"\nuntil scene TextInputPopup timeout 10\ntap @InputArea/Input\ntype \"追加\"\n"
                    "tap \"OK\"\nuntil text \"追加\" timeout 10\nwait 1"));
    auto* window = screens().FindWindow<SideMenuWindow>();
    ASSERT_TRUE(window && window->menu());
    const auto entries = window->menu()->mainMenuElements();
    ASSERT_FALSE(entries.empty());
    const L::Rect footerButton = L::ScreenRectOf(Page()->_idolBtn->node());
    const L::Rect menu = L::ScreenRectOf(window->menu()->node());
    EXPECT_FALSE(menu.Overlaps(footerButton)) << menu;
    // Screen y grows upward here, so a menu above the footer has a bottom no lower than the
    // footer's top. One unit is allowed for rounding.
    EXPECT_GE(menu.bottom, L::ScreenRectOf(*Page()->_footerMenuObj).top - 1) << menu;
    // Captured once and shared by the entries, which are all measured against the same picture.
    const auto frame = L::Frame(app.harness());
    for (MenuViewElement* entry : entries) {
        CommonButton* button = entry->_btnMain.get();
        ASSERT_TRUE(button && button->_textTMPro);
        SCOPED_TRACE(button->_textTMPro->text());
        const L::Rect r = L::ScreenRectOf(button->node());
        if (!r.Inside(menu)) continue; // scrolled out of the column
        EXPECT_FALSE(button->_textTMPro->text().empty());
        EXPECT_GT(L::InkContrast(frame, r), 3.0) << "the label reads on its face";
        EXPECT_TRUE(L::FitsItsRect(*button->_textTMPro)); // a label may hold a line break of its own
    }
}

// After the size window refits a text's box, the knobs sit on the box's new corners.
TEST_F(EditorPage, TheKnobsFollowATextWhoseSizeChanged) {
    // Adds a text, changes its size to 250 by typing, then compares the centres of the four knobs
    // with the corners of the new box.
    FinishedUser();
    ASSERT_NE(Open(Design({Text("x", {-300, 0, 0})})), nullptr);
    // The backspaces come first so that the old digits do not remain in front of 250, and the line
    // break at the end commits the number.
    ASSERT_TRUE(Run("tap \"文字\"\nuntil scene TextInputPopup timeout 10\ntap @InputArea/Input\ntype \"追加\"\n"
                    "tap \"OK\"\nuntil text \"追加\" timeout 10\nwait 1\n"
                    "tap \"サイズ\"\nuntil scene CommonSingleSliderWindow timeout 10\nwait 0.5\n"
                    "tap @Row/Number\ntype \"\\b\\b\\b\\b\\b250\\n\"\nwait 1"));
    ObjectBase* text = Card().currentFocusObject();
    ASSERT_TRUE(text && text->freeTransform());
    const auto& knobs = text->freeTransform()->knobButtons();
    ASSERT_EQ(knobs.size(), 4u);
    const L::Rect box = L::ScreenRectOf(text->node());
    // Guards the knob checks: with a box that had not grown, knobs left at their old places would
    // pass.
    EXPECT_GT(box.width(), 300) << "the box grew with the size";
    // Knob 0 bottom-right, 1 top-right, 2 top-left, 3 bottom-left.
    const Engine::Vector2 expected[] = {
        {box.right, box.bottom}, {box.right, box.top}, {box.left, box.top}, {box.left, box.bottom}};
    // The two units of tolerance apply to the knob's centre, not to its edge, so the size of the
    // knob does not matter.
    for (std::size_t i = 0; i < knobs.size(); ++i) {
        ASSERT_TRUE(knobs[i] && knobs[i]->node().activeInHierarchy()) << i;
        const L::Rect knob = L::ScreenRectOf(knobs[i]->node());
        EXPECT_NEAR((knob.left + knob.right) / 2, expected[i].x, 2) << i;
        EXPECT_NEAR(knob.centerY(), expected[i].y, 2) << i;
    }
}

// The edit-end popup's buttons clear their notes, and the design caution's OK clears its
// "次回以降は表示しない" row.
TEST_F(EditorPage, PopupButtonsClearTheirNotesAndRows) {
    // Visits two popups in a row and checks rectangles for overlap. The first has to be confirmed
    // and closed before the button that leads to the second can be tapped.
    FinishedUser();
    QuorPreferences::cardDesignCautionNotDisplay().SetValue(false).Save();
    ASSERT_NE(Open(Design({Text("x")})), nullptr);
    ASSERT_TRUE(Run("until scene NameCardDesignCautionPopup timeout 10\nwait 1"));
    {
        // The inner block ends the life of these pointers before the script below closes the popup
        // they point into.
        auto* caution = dynamic_cast<NameCardDesignCautionPopup*>(screens().currentPopup());
        ASSERT_TRUE(caution && caution->popupPanel() && caution->popupPanel()->ok());
        const L::Rect ok = L::ScreenRectOf(caution->popupPanel()->ok()->node());
        for (const char* row : {"NotDisplay", "Confirm"}) {
            const Engine::Node* holder = caution->popupPanel()->node().Find(row);
            ASSERT_TRUE(holder) << row;
            EXPECT_FALSE(L::ScreenRectOf(*holder).Overlaps(ok)) << row;
        }
    }
    // The confirm row has to be ticked before OK is tapped, because OK is disabled until then.
    ASSERT_TRUE(Run("tap @ConfirmToggle\ntap \"OK\"\nwait 1\ntap \"編集終了\"\n"
                    "until scene CreateNameCardEditEndPopup timeout 10\nwait 1"));
    auto* end = dynamic_cast<CreateNameCardEditEndPopup*>(screens().currentPopup());
    ASSERT_TRUE(end && end->popupPanel() && end->popupPanel()->cancel());
    const L::Rect panel = L::ScreenRectOf(end->popupPanel()->node());
    const L::Rect close = L::ScreenRectOf(end->popupPanel()->cancel()->node());
    const L::Rect titleBar = L::ScreenRectOf(*end->popupPanel()->node().Find("TitleBar"));
    // The four notes are held to the same rules: clear of the close button, clear of the title
    // bar, inside the panel, and with a text that fits its own box.
    for (const auto* info :
         {&end->_editEndInfoText, &end->_saveCanvesInfoText, &end->_notSaveInfoText, &end->_topInfoText}) {
        ASSERT_TRUE(*info);
        SCOPED_TRACE((*info)->text());
        const L::Rect r = L::ScreenRectOf((*info)->node());
        EXPECT_FALSE(r.Overlaps(close));
        EXPECT_TRUE(r.Inside(panel));
        EXPECT_FALSE(r.Overlaps(titleBar));
        EXPECT_TRUE(L::FitsItsRect(**info));
    }
    EXPECT_EQ(end->_notSaveInfoText->text(), "※編集中のデータは保存されないためご注意ください");
}

} // namespace
