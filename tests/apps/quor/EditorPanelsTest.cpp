// The property panels, the text side menu and the editor's side windows on the real screens: the
// text menu's tables against the profile, the font-size panel's start snap, the size and colour
// rules of the panels, the layer moves, the nudge window's tap and repeat, the background colour
// across a restart and the design caution popup in both modes.
#include "EditorAppFixture.h"

#include "card/canvas/FreeTransformUI.h"
#include "card/canvas/RawImageObject.h"
#include "card/canvas/TextObject.h"
#include "core/ColorExtensions.h"
#include "core/DataHandler.h"
#include "core/QuorPreferencesStore.h"
#include "core/TextDefines.h"
#include "editor/LayerChangeMenuWindow.h"
#include "editor/LongPressChangeColorBg.h"
#include "editor/NameCardDesignCautionPopup.h"
#include "editor/ObjectBaseParameterHelper.h"
#include "editor/ObjectMoveWindow.h"
#include "editor/tools/CommonColorPickerWindow.h"
#include "editor/tools/CommonGradientPickerWindow.h"
#include "editor/tools/CommonSingleSlider2DWindow.h"
#include "editor/tools/CommonSingleSliderWindow.h"
#include "editor/tools/DoubleSliderWindow.h"
#include "editor/tools/TileBgSelectWindow.h"
#include "editor/tools/TileElementView.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/HsvColorPicker.h"
#include "engine/scene/LayoutGroup.h"
#include "engine/scene/Slider.h"
#include "src/card/canvas/LiveCardTestSupport.h"
#include "ui/CommonToggleButton.h"
#include "ui/PoolableScrollListView.h"
#include "ui/QuorFont.h"
#include "ui/SideMenuWindow.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

using namespace EditorTest;
using CanvasTest::Design;
using CanvasTest::Text;
using Engine::Color;
using Engine::Vector3;
using CreateNameCard = TextDefines::CreateNameCard;

// The helpers look up the page, the card and the windows afresh, because tests here open, close
// and replace them. Windows load over several frames, so Window and Opened separate one that is
// there from one that is ready.
class EditorPanels : public EditorApp {
protected:
    NameCardObject& Card() { return *Page()->_nameCard.get(); }
    std::vector<TextObject*> Texts() {
        std::vector<TextObject*> out;
        for (TextObject* t : Card().GetSideObjects<TextObject>(true, false)) out.push_back(t);
        return out;
    }
    // Gives null for a window that is still loading as well as for one that does not exist. A null
    // answer therefore means "not usable now", and a test that must know it is gone has to ask
    // FindWindow.
    template <class W>
    W* Window() {
        auto* w = screens().FindWindow<W>();
        return w && w->isSceneLoaded() ? w : nullptr;
    }
    // Waits for the window to be loaded and the screens to be free, then looks it up again. It
    // returns null when the wait runs out, so callers assert the result before touching the
    // window's members.
    template <class W>
    W* Opened() {
        return Until([&] { return Window<W>() != nullptr && screens().isAvalible(); }) ? Window<W>() : nullptr;
    }
    Quor::TwoLevelMenu* Menu() {
        auto* w = Window<SideMenuWindow>();
        return w ? w->menu() : nullptr;
    }
    // Tells two kinds of absence apart: "(none)" when there is no menu or no entry at that place,
    // and an empty string when the entry exists without a label.
    std::string Lv2Label(int lv1, int lv2) {
        auto entry = Menu() ? Menu()->lv2Param({lv1, lv2}) : nullptr;
        return entry ? entry->label : "(none)";
    }
    // The focus is dropped first, so focusing the object that already had it opens its menu anew
    // with the current values.
    void Focus(ObjectBase* o) {
        Card().OnObjectFocus(nullptr, false);
        Frames(2);
        Card().OnObjectFocus(o, true);
        Frames(3);
    }
    Vector3 At(ObjectBase* o) { return o->rectTransform().localPosition(); }
    // Prefers the rich text and falls back to the plain one; a button with neither reads as empty.
    static std::string Label(CommonButton* b) {
        if (auto* rich = b->_textTMPro.get()) return rich->text();
        return b->_text ? b->_text->text() : "";
    }
};

// Notes its window's name in a shared list when the window goes.
class GoneRecorder : public Engine::Component {
public:
    // Points at a list owned by the test, which has to outlive the window that carries this
    // component. Left null, nothing is noted.
    std::vector<std::string>* gone = nullptr;
    std::string name;

protected:
    void OnDestroyed() override {
        if (gone) gone->push_back(name);
    }
};

std::shared_ptr<Model::Data::SnsAccountData> Account(std::int32_t kind, std::string account) {
    auto entry = std::make_shared<Model::Data::SnsAccountData>();
    entry->typeId = kind;
    entry->account = std::move(account);
    return entry;
}

// Runs without the app, since the parser needs nothing but the string. Rejected input has to give
// an empty optional, not a default colour.
TEST(LongPressChangeColorBgParse, HashFormsAndTheSixteenNamesOnly) {
    struct Case {
        const char* text;
        std::optional<Color> color;
    };
    // 0x80 is 128, so this is 128/255, about 0.502 and not exactly one half.
    const float h = 0x80 / 255.0f;
    // Digits in the short forms are doubled: "#00F8" reads as 00, 00, FF, 88, an opaque blue
    // brought down to alpha 136/255. Without alpha digits the colour is opaque, and names match in
    // any letter case. Five digits, a letter beyond F, a missing hash sign, an unknown name and a
    // lone hash sign are refused.
    const Case cases[] = {{"#FFFFFF00", Color{1, 1, 1, 0}},
                          {"#ff000080", Color{1, 0, 0, h}},
                          {"#0f0", Color{0, 1, 0, 1}},
                          {"#00F8", Color{0, 0, 1, 0x88 / 255.0f}},
                          {"#808080", Color{h, h, h, 1}},
                          {"Navy", Color{0, 0, h, 1}},
                          {"aqua", Color{0, 1, 1, 1}},
                          {"#12345", std::nullopt},
                          {"#GG0000", std::nullopt},
                          {"FF0000", std::nullopt},
                          {"orange", std::nullopt},
                          {"", std::nullopt},
                          {"#", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = LongPressChangeColorBg::ParseHtmlColor(c.text);
        ASSERT_EQ(parsed.has_value(), c.color.has_value());
        // The rejected forms end here because there is no colour to compare.
        if (!parsed) continue;
        EXPECT_NEAR(parsed->r, c.color->r, 1e-6f);
        EXPECT_NEAR(parsed->g, c.color->g, 1e-6f);
        EXPECT_NEAR(parsed->b, c.color->b, 1e-6f);
        EXPECT_NEAR(parsed->a, c.color->a, 1e-6f);
    }
}

// Checks the menu's two levels by index, so the positions are part of what is tested: the first
// number is the row in the label list below, the second the entry under it.
TEST_F(EditorPanels, TheTextMenuListsWhatTheProfileHasAndActsOnItsText) {
    FinishedUser();
    auto param = std::make_shared<CreateNameCardScene::SceneParam>();
    param->nameCardData = Design({Text("words", {-200, 0, 0})});
    auto profile = Model::Data::ProfileInfoData::GetEmptyData();
    // The producer name is present but empty, which differs from a missing one: its entry is still
    // listed, and choosing it clears the text.
    profile->producerName = "";
    profile->sns = std::vector<std::shared_ptr<Model::Data::SnsAccountData>>{
        Account(1, "@first"), Account(99, "nolabel"), Account(2, "second")};
    param->profile = profile;
    ASSERT_NE(Open(param), nullptr);
    TextObject* text = Texts()[0];
    Focus(text);
    ASSERT_NE(Menu(), nullptr);
    const auto& lv1 = Page()->lv1Param();
    // Fatal because the loop below reads indices 0 to 11.
    ASSERT_EQ(lv1.size(), 12u);
    const std::string labels[] = {
        CreateNameCard::leftMenuLock(),  CreateNameCard::leftMenuTextChange(), CreateNameCard::leftMenuProfile(),
        CreateNameCard::leftMenuMove(),  CreateNameCard::param2Size(),         CreateNameCard::leftMenuChangeColor(),
        CreateNameCard::leftMenuFont(),  CreateNameCard::leftMenuShadow(),     CreateNameCard::leftMenuOutLine(),
        CreateNameCard::leftMenuStyle(), CreateNameCard::leftMenuTexture(),    CreateNameCard::leftMenuSpace()};
    for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(lv1[i].label, labels[i]) << i;
    EXPECT_EQ(lv1[2].subTitleLabel, CreateNameCard::WindowTitleProfile());

    // No idols, office or comment: only the producer name and the labelled accounts, in order.
    EXPECT_EQ(Lv2Label(2, 0), "プロデューサー名");
    // Places 1 to 5 stand for what this profile lacks. They keep their position with an empty
    // label, so the accounts start at 6 whatever else is filled in.
    for (int k : {1, 2, 3, 4, 5}) EXPECT_EQ(Lv2Label(2, k), "") << k;
    EXPECT_EQ(Lv2Label(2, 6), Model::Data::SnsAccountDataHelper::GetName(1));
    // The account of kind 99 has no name to show but still takes its place, so the third account
    // is at 8 and not at 7.
    EXPECT_EQ(Lv2Label(2, 7), "");
    EXPECT_EQ(Lv2Label(2, 8), Model::Data::SnsAccountDataHelper::GetName(2));
    // Runs the entry's own action, which must write the account into the focused text and not its
    // label.
    Menu()->lv2Param({2, 8})->btnAct();
    EXPECT_EQ(text->text(), "second");
    Menu()->lv2Param({2, 0})->btnAct(); // the empty producer name empties the text
    EXPECT_EQ(text->text(), "");
    // Puts a visible text back for the steps that follow.
    text->SetTextAndResize("words");

    // Bold twice leaves the text as it was.
    const bool bold = text->bold();
    Menu()->lv2Param({9, 0})->btnAct();
    // Checked between the two presses, or a button that did nothing at all would pass as well.
    EXPECT_NE(text->bold(), bold);
    Menu()->lv2Param({9, 0})->btnAct();
    EXPECT_EQ(text->bold(), bold);
    EXPECT_EQ(Lv2Label(9, 0), "<b>太字</b>");

    // Fonts: the first 30 of the registry, the current one marked, none for an unlisted font.
    const auto& fonts = Quor::QuorFont::instance().fontNameList();
    // More than 30 fonts are needed, or the missing entry at index 30 would not prove that the
    // list is cut after index 29.
    ASSERT_GE(fonts.size(), 31u);
    EXPECT_EQ(Lv2Label(6, 30), "(none)");
    // The font is changed behind the menu's back, so the text is focused again to get a menu that
    // marks the new one.
    text->ChangeFont(fonts[3]);
    Focus(text);
    EXPECT_EQ(Page()->textSelectIndex(), 3);
    EXPECT_TRUE(Menu()->lv2Param({6, 3})->isSelect);
    EXPECT_FALSE(Menu()->lv2Param({6, 0})->isSelect);
    text->font("NotAFont");
    Focus(text);
    // With a font outside the list the index is -1, so no entry may be taken as the current one.
    EXPECT_EQ(Page()->textSelectIndex(), -1);

    // The copyright notice opens nothing.
    ObjectBase* notice = Card().AddCopyRight(true, {0, -200});
    // The menu of the text is closed beforehand; otherwise Menu() would still find it and say
    // nothing about the notice.
    WindowScene::CloseWindow<SideMenuWindow>();
    Frames(3);
    Page()->OnTextObjectFocus(static_cast<TextObject*>(notice));
    Frames(3);
    EXPECT_EQ(Menu(), nullptr);
}

// Opening the panel can by itself change the size: 245 becomes 250 before the slider is touched,
// while 100.25 must stay exactly as it was. The slider is then moved in code and the text read
// back.
TEST_F(EditorPanels, FontSizePanelKeepsAnUnsnappedSizeAndTakesTheSnappedStartAtOnce) {
    FinishedUser();
    ASSERT_NE(Open(Design({Text("size")})), nullptr);
    TextObject* text = Texts()[0];
    struct Case {
        float size, after;
    };
    for (const Case c : {Case{100.25f, 100.25f}, Case{245, 250}}) {
        SCOPED_TRACE(c.size);
        text->textMesh()->fontSize(c.size);
        ObjectBaseParameterHelper::ShowFontSizeSlider(text, CreateNameCard::windowTitleSizeChange());
        auto* w = Opened<CommonSingleSliderWindow>();
        ASSERT_NE(w, nullptr);
        Frames(2);
        // The refit after a change lets the box settle the size within a hair of the asked one.
        EXPECT_NEAR(text->textMesh()->fontSize(), c.after, c.after == c.size ? 0 : 0.01f);
        w->_slider->value(0.0001f); // the smallest step still leaves a size to touch
        EXPECT_NEAR(text->textMesh()->fontSize(), 1, 0.01f);
        // A position of 0.3 has to arrive as 150, with a hundredth allowed for the refit of the
        // box.
        w->_slider->value(0.3f);
        EXPECT_NEAR(text->textMesh()->fontSize(), 150, 0.01f);
        WindowScene::CloseWindow<CommonSingleSliderWindow>();
        // The panel of this case has to be gone, or the next one would be given the old window
        // with its old start value.
        ASSERT_TRUE(Until([&] { return !Window<CommonSingleSliderWindow>(); }));
    }
}

// Two ways of filling a background start from the same invisible colour and end differently: the
// tile makes it opaque white, the gradient just raises the alpha to 1.
TEST_F(EditorPanels, BackgroundTileAndGradientMakeATransparentBackgroundOpaque) {
    FinishedUser();
    ASSERT_NE(Open(Design({Text("bg")})), nullptr);
    TextObject* text = Texts()[0];
    // The alpha is 0 but red, green and blue are neither white nor black, so keeping them and
    // replacing them give different results.
    text->bgColor({0.2f, 0.4f, 0.6f, 0});
    ObjectBaseParameterHelper::ShowTileSpriteSelectIcon(text);
    auto* tiles = Opened<TileBgSelectWindow>();
    ASSERT_NE(tiles, nullptr);
    // Leaves time for the tile views to be created before the first is taken from the list.
    Frames(10);
    auto* tile = dynamic_cast<TileElementView*>(tiles->_scrollView->GetAllView().at(0));
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(app.harness().Tap(tile->node()));
    Frames(20);
    EXPECT_FALSE(text->tileSpriteKey().empty());
    EXPECT_EQ(text->bgColor(), Color::white()) << "a tile on a transparent background: opaque white";

    // The tile turned the colour white, so the starting colour is set again for the second rule.
    text->bgColor({0.2f, 0.4f, 0.6f, 0});
    ObjectBaseParameterHelper::ShowBgGradientColorPicker(text);
    auto* gradient = Opened<CommonGradientPickerWindow>();
    ASSERT_NE(gradient, nullptr);
    Frames(10);
    const std::array<Color, 4> picked{Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{0, 0, 1, 1}, Color{1, 1, 1, 1}};
    gradient->SyncColor(picked);
    // SyncColor puts the four colours into the window, and SendAction passes them on to the text
    // as a pick by hand would.
    gradient->SendAction();
    EXPECT_EQ(text->bgColor(), (Color{0.2f, 0.4f, 0.6f, 1})) << "opaque, keeping its red, green and blue";
    EXPECT_EQ(text->bgGradient(), picked);
}

// The picture is 100x50, so its native aspect is 2:1, and the expected numbers follow from that.
// The checks run on one photo, and later ones rely on the size that earlier ones left.
TEST_F(EditorPanels, ImageSizePanelsKeepTheAspectFloorAtOnePercentAndResetEffects) {
    FinishedUser();
    ASSERT_NE(Open(Design({Text("x")})), nullptr);
    auto* photo = dynamic_cast<Quor::ImageBaseObject*>(Card().AddRawImage(CanvasTest::Picture(100, 50)));
    ASSERT_NE(photo, nullptr);
    Frames(2);
    // At 150 wide the native aspect gives a height of 75. The stretched 300 has to be corrected on
    // opening the panel, before any slider moves.
    photo->rectTransform().sizeDelta({150, 300}); // stretched
    ObjectBaseParameterHelper::ShowIconScaleSingleSlider(photo, CreateNameCard::windowTitleSizeChange());
    EXPECT_NEAR(photo->rectTransform().rect().height, 75, 0.01f) << "the native aspect at the current width";
    auto* single = Opened<CommonSingleSliderWindow>();
    ASSERT_NE(single, nullptr);
    // The lowest position gives 1 percent of native, 1 by 0.5, so the picture never reaches zero
    // size. The highest gives a width of 300, three times native.
    single->_slider->value(0);
    EXPECT_NEAR(photo->rectTransform().rect().width, 1, 0.01f);
    EXPECT_NEAR(photo->rectTransform().rect().height, 0.5f, 0.01f);
    single->_slider->value(1);
    EXPECT_NEAR(photo->rectTransform().rect().width, 300, 0.01f);

    ObjectBaseParameterHelper::ShowIconScaleDoubleSlider(photo, CreateNameCard::windowTitleSizeChange());
    auto* twin = Opened<DoubleSliderWindow>();
    ASSERT_NE(twin, nullptr);
    // The width of 300 is still the one set through the single slider, so it shows that this
    // slider changes the height alone.
    twin->_sliderL->value(0.0f); // height to 1 % of native, width kept
    EXPECT_NEAR(photo->rectTransform().rect().height, 0.5f, 0.01f);
    EXPECT_NEAR(photo->rectTransform().rect().width, 300, 0.01f);

    ObjectBaseParameterHelper::ShowIconBlurSwitch(photo);
    ObjectBaseParameterHelper::ResetIconEffect(photo);
    // One effect at a time: blur, then negative, then sepia, so sepia is left at 0.001 and not 0.
    EXPECT_FLOAT_EQ(photo->sepia(), ObjectBaseParameterHelper::effectValueMin);
    EXPECT_NE(photo->blur(), 1);
}

// Opens seven panels of different window types together, closes them in one call and checks the
// order in which they go. The second half is about the layer window, whose moves must have no
// effect at either end of the stack.
TEST_F(EditorPanels, CloseAllClosesEveryPanelAndTheLayerWindowBouncesAtTheEnds) {
    FinishedUser();
    ASSERT_NE(Open(Design({Text("a", {-300, 0, 0}), Text("b", {0, 0, 0}), Text("c", {300, 0, 0})})), nullptr);
    TextObject* text = Texts()[0];
    ObjectBaseParameterHelper::ShowCornerSlider(text);
    ObjectBaseParameterHelper::ShowShadowSlider2D(text);
    ObjectBaseParameterHelper::ShowIconScaleDoubleSlider(
        dynamic_cast<Quor::ImageBaseObject*>(Card().AddRawImage(CanvasTest::Picture(10, 10))), "");
    ObjectBaseParameterHelper::ShowBgColorPicker(text);
    ObjectBaseParameterHelper::ShowTileSpriteSelectIcon(text);
    ObjectBaseParameterHelper::ShowFontGradientColorPicker(text);
    ObjectBaseParameterHelper::ShowObjectMove(text, CreateNameCard::windowTitleMove());
    // Asks for loaded windows, because each of them has a recorder attached next and a null one
    // would be dereferenced.
    auto allOpen = [&] {
        return Window<CommonSingleSliderWindow>() && Window<CommonSingleSlider2DWindow>() &&
               Window<DoubleSliderWindow>() && Window<CommonColorPickerWindow>() && Window<TileBgSelectWindow>() &&
               Window<CommonGradientPickerWindow>() && Window<ObjectMoveWindow>();
    };
    ASSERT_TRUE(Until(allOpen));
    std::vector<std::string> gone;
    // Attaches a recorder to the window's node, so the name is written when the node is really
    // destroyed and not when closing is requested.
    auto record = [&](SceneBase* w, std::string name) {
        auto& r = w->node().AddComponent<GoneRecorder>();
        r.gone = &gone;
        r.name = std::move(name);
    };
    // Registered here in another order than the closing one.
    record(Window<ObjectMoveWindow>(), "move");
    record(Window<CommonGradientPickerWindow>(), "gradient");
    record(Window<CommonColorPickerWindow>(), "colour");
    record(Window<CommonSingleSliderWindow>(), "single");
    record(Window<TileBgSelectWindow>(), "tile");
    record(Window<DoubleSliderWindow>(), "double");
    record(Window<CommonSingleSlider2DWindow>(), "2d");
    ObjectBaseParameterHelper::CloseAllParameterPopup();
    EXPECT_TRUE(Until([&] {
        return !Window<CommonSingleSliderWindow>() && !Window<CommonSingleSlider2DWindow>() &&
               !Window<DoubleSliderWindow>() && !Window<CommonColorPickerWindow>() && !Window<TileBgSelectWindow>() &&
               !Window<CommonGradientPickerWindow>() && !Window<ObjectMoveWindow>();
    }));
    Frames(1); // closed at once, their objects go at the end of the frame
    // Compares the whole sequence, so a panel that was missed, closed twice or closed in another
    // order shows up.
    EXPECT_EQ(gone, (std::vector<std::string>{"single", "2d", "double", "colour", "tile", "gradient", "move"}));

    // The stacking order through the window's buttons; it stays open between clicks.
    std::vector<TextObject*> texts = Texts();
    ObjectBase* top = texts.back();
    // The picture added for the double slider also lies on this side, so the last text has to be
    // brought to the very top before "no further up" can be tested.
    top->node().SetAsLastSibling();
    Focus(top);
    // The right menu is passed along so that the window can hide it while open and bring it back
    // on closing.
    LayerChangeMenuWindow::Open(top, Page()->_rightMenuObj.get());
    auto* layers = Opened<LayerChangeMenuWindow>();
    ASSERT_NE(layers, nullptr);
    ASSERT_TRUE(Until([&] { return !Page()->_rightMenuObj->node().activeSelf(); })) << "the right menu hides";
    const int index = top->node().siblingIndex();
    EXPECT_EQ(Label(layers->_menuBtns[1].get()), "前面へ");
    // The wait is kept to 0.05 seconds so that the bounce is still under way when the scale is
    // read below.
    ASSERT_TRUE(Run("tap \"前面へ\"\nwait 0.05"));
    EXPECT_EQ(top->node().siblingIndex(), index) << "the top stays on top";
    EXPECT_NE(top->rectTransform().localScale(), top->beforeFocusAnimationScale()) << "and still bounces";
    // Entry 3 takes the object to the bottom in one move, and entry 2 then tries one more step
    // down, which must leave it at 0. The settings are called directly with the object, without
    // the buttons.
    LayerChangeMenuWindow::menuSettings()[3].second(top);
    EXPECT_EQ(top->node().siblingIndex(), 0);
    LayerChangeMenuWindow::menuSettings()[2].second(top);
    EXPECT_EQ(top->node().siblingIndex(), 0) << "the bottom stays at 0";
    layers->Close();
    // Checked before waiting for the window to go, because the menu has to return with the call to
    // Close and not with the end of the window.
    EXPECT_TRUE(Page()->_rightMenuObj->node().activeSelf()) << "the right menu is back at once";
    EXPECT_TRUE(Until([&] { return !Window<LayerChangeMenuWindow>(); }));
    // Without an object there is nothing to move, so no window may open.
    LayerChangeMenuWindow::Open(nullptr, Page()->_rightMenuObj.get());
    Frames(5);
    EXPECT_EQ(Window<LayerChangeMenuWindow>(), nullptr);
}

// One step is one unit. The tap is checked for a single step along x, the hold for many steps
// along y, with the other axis unchanged.
TEST_F(EditorPanels, ANudgeTapMovesOnceAtTheReleaseAndAHoldOncePerFrameFromTheRepeat) {
    FinishedUser();
    ASSERT_NE(Open(Design({Text("nudge")})), nullptr);
    TextObject* text = Texts()[0];
    Focus(text);
    ObjectBaseParameterHelper::ShowObjectMove(text, CreateNameCard::windowTitleMove());
    auto* move = Opened<ObjectMoveWindow>();
    ASSERT_NE(move, nullptr);
    Frames(10);
    const Vector3 start = At(text);
    ASSERT_TRUE(Run("tap @MoveRight\nwait 0.5"));
    EXPECT_NEAR(At(text).x - start.x, 1, 1e-3f);
    // Held for 2 s: nothing before 0.9 s, then one step per frame; the release adds none.
    const Vector3 before = At(text);
    ASSERT_TRUE(Run("hold @MoveUp 2\nwait 0.5"));
    const float moved = At(text).y - before.y;
    // The exact number of steps depends on the frames that fit into the hold, so a lower bound is
    // tested here and the whole number on the next line.
    EXPECT_GT(moved, 20);
    // Steps of 1 add up to a whole number; a fraction would mean that the movement was scaled by
    // time.
    EXPECT_FLOAT_EQ(moved, std::round(moved));
    EXPECT_NEAR(At(text).x, before.x, 1e-3f);
}

// Follows the colour from the long press through the picker to the page and the stored preference,
// then starts the app again and looks for it on a new page.
TEST_F(EditorPanels, TheBackgroundColourIsPickedByALongPressAndBackAfterARestart) {
    FinishedUser();
    ASSERT_NE(Open(Design({Text("x", {600, 300, 0})})), nullptr);
    // Reads through Page() at each call, so the same lambda serves the page opened after the
    // restart.
    auto bg = [&] { return Page()->_unfocusAllButton->node().GetComponent<Engine::Image>()->color(); };
    EXPECT_EQ(bg(), (Color{1, 1, 1, 0})) << "no stored colour: transparent white";
    // A point beside the card, where the shown side's root takes the touch.
    std::optional<Engine::Vector2> spot;
    // Tries points 80 apart and stops at the first where the touch lands on the root of side A
    // itself and not on a button or an object. This avoids a fixed position that a change of
    // layout would break.
    for (float x = 40; x < 1900 && !spot; x += 80)
        for (float y = 40; y < 1060 && !spot; y += 80)
            if (app.harness().eventSystem().Raycast({x, y}).node.get() == &Card().sideABaseObj()->node())
                spot = Engine::Vector2{x, y};
    // The lambda runs just when the assertion fails, and names what a touch at one sample point
    // would hit.
    ASSERT_TRUE(spot) << [&] {
        auto* hit = app.harness().eventSystem().Raycast({40, 540}).node.get();
        return hit ? hit->path() : std::string("nothing");
    }();
    app.harness().Press(*spot);
    const double pressed = frames->now();
    // The press is held until the frame clock, not the wall clock, has moved on by more than a
    // second; then it is released.
    ASSERT_TRUE(Until([&] { return frames->now() - pressed > 1.0; }));
    app.harness().Release();
    auto* picker = Opened<CommonColorPickerWindow>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->popupPanel()->labelText(), "編集画面の背景色");
    Frames(10);
    ASSERT_TRUE(app.harness().Tap(picker->_defoultColorPresetButton.at(2)->node())); // a palette swatch
    Frames(2);
    // The test does not know the swatch's colour, so it takes what the picker reports after the
    // tap.
    const Color chosen = picker->_colorPicker->currentColor();
    // The choice has to differ from the default, or the checks that follow would also pass if
    // nothing had been applied.
    EXPECT_NE(ColorExtensions::ToHexColor(chosen), "#FFFFFF00");
    // Compared as hex strings, the form in which the colour is stored, so that rounding to 8 bits
    // does not count as a difference.
    EXPECT_EQ(ColorExtensions::ToHexColor(bg()), ColorExtensions::ToHexColor(chosen));
    EXPECT_EQ(Core::Preferences::Store()->GetString("edit_menu_color").value_or(""),
              ColorExtensions::ToHexColor(chosen));

    // Starts the app again. The chosen colour lives on in the test's local variable, while the
    // page has to get it back from the preferences.
    Launch();
    ASSERT_TRUE(Run("until text \"TOUCH TO START\" timeout 30\ntap \"TOUCH TO START\"\n"
                    "until scene HomeScene timeout 60\nwait 1"));
    ASSERT_NE(Open(Design({Text("x")})), nullptr);
    Frames(2);
    EXPECT_EQ(ColorExtensions::ToHexColor(bg()), ColorExtensions::ToHexColor(chosen));
}

// The same popup is opened in the editor, where it must be confirmed, and on the home page, where
// it can simply be closed.
TEST_F(EditorPanels, TheCautionNeedsItsTickInTheEditorAndIsAPlainNoticeElsewhere) {
    FinishedUser();
    QuorPreferences::cardDesignCautionNotDisplay().SetValue(false).Save();
    ASSERT_NE(Open(Design({Text("x")})), nullptr);
    auto* caution = Opened<NameCardDesignCautionPopup>();
    ASSERT_NE(caution, nullptr);
    ASSERT_TRUE(caution->isEditorMode());
    CommonButton* ok = caution->popupPanel()->ok();
    EXPECT_EQ(Label(ok), "OK");
    EXPECT_FALSE(ok->enabled());
    // Tries both ways around the buttons, the dimmer and the back key, before anything has been
    // ticked.
    caution->OnClickShield();
    ASSERT_TRUE(Run("back\nwait 0.3"));
    EXPECT_NE(Window<NameCardDesignCautionPopup>(), nullptr) << "neither the dimmer nor back dismisses it";
    ASSERT_TRUE(Run("tap @NotDisplayToggle\nwait 0.3"));
    // The preference is written at the tick itself; OK has not been tapped yet.
    EXPECT_TRUE(QuorPreferences::cardDesignCautionNotDisplay().GetValue());
    ASSERT_TRUE(Run("tap @ConfirmToggle\nwait 0.3"));
    EXPECT_TRUE(ok->enabled());
    ASSERT_TRUE(Run("tap \"OK\""));
    // Uses FindWindow and not the helper, so a window that exists in whatever state still counts
    // as open.
    EXPECT_TRUE(Until([&] { return !screens().FindWindow<NameCardDesignCautionPopup>(); }));

    // From the home page: one close button, no ticks, closeable.
    screens().JumpToScene<HomeScene>(nullptr, false);
    // The popup is opened only once the home page is the current scene and the screens are free,
    // since the mode must come out as the one for outside the editor.
    ASSERT_TRUE(Until([&] { return dynamic_cast<HomeScene*>(screens().currentScene()) && screens().isAvalible(); }));
    NameCardDesignCautionPopup::Open();
    caution = Opened<NameCardDesignCautionPopup>();
    ASSERT_NE(caution, nullptr);
    EXPECT_FALSE(caution->isEditorMode());
    EXPECT_EQ(Label(caution->popupPanel()->ok()), "閉じる");
    // The ticks are hidden and not removed: the popup's members stay valid, and their nodes are
    // merely inactive.
    EXPECT_FALSE(caution->_confirmToggle->node().activeInHierarchy());
    EXPECT_FALSE(caution->_notDisplayNextToggle->node().activeInHierarchy());
    EXPECT_FALSE(caution->_baseLayoutElement->ignoreLayout);
    EXPECT_TRUE(caution->closeable());
    ASSERT_TRUE(Run("tap \"閉じる\""));
    EXPECT_TRUE(Until([&] { return !screens().FindWindow<NameCardDesignCautionPopup>(); }));
}

} // namespace

namespace {

using namespace EditorTest;
using EditorPanelsScript = EditorApp;

// Plays an example script from the source tree and then checks what it left on disk: the canvas in
// the first slot and the two preset files.
TEST_F(EditorPanelsScript, SizeTypedInThePanelColourPresetAndSeededGradientsReachTheirFiles) {
    FinishedUser();
    // The example begins on the title page.
    Launch();
    ASSERT_TRUE(Run(Script::Load(fs::path(QUOR_SOURCE_DIR) / "apps/quor/examples/panels.txt")));
    auto saved = NameCardObject::Load("localSave00000", nullptr);
    ASSERT_NE(saved, nullptr);
    std::shared_ptr<Model::Data::NameCardObjectSerializeData> text;
    // Finds the record by its text, so the order of the objects in the saved canvas does not
    // matter.
    for (const auto& record : saved->nameCardSerializeData->sideAObjectsData())
        if (record->GetStringValue("text_string", "") == "パネル") text = record;
    ASSERT_NE(text, nullptr);
    // The size is stored as a fraction of the range: (250 - 1) / (500 - 1) = 249 / 499, about
    // 0.499.
    EXPECT_FLOAT_EQ(text->GetFloatValue("text_max_size", 0), 0.499f) << "font size 250 of 1..500";

    // A file that cannot be opened reads as an empty string, which then fails the check of its
    // beginning.
    auto read = [](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const fs::path presets = Core::tools::DataHandler::PERSISTENT_DATA_PATH() / "preset";
    const auto colours = read(presets / "preset.json");
    // rfind with position 0 can match at the start alone, so this is a starts-with test. It also
    // fixes the order of the keys, which a comparison of parsed JSON would not.
    EXPECT_EQ(colours.rfind("{\"listId\":\"default\",\"color\":[{\"r\":", 0), 0u) << colours;
    const auto gradients = read(presets / "gradientpreset.json");
    EXPECT_EQ(gradients.rfind("{\"gradientArr\":[{\"color1\":", 0), 0u) << gradients;
    // Both parse as JSON outside our own reader too.
    for (const char* file : {"preset.json", "gradientpreset.json"}) {
        // Needs jq and a POSIX shell on the machine running the test. The path is quoted for the
        // shell, and a missing jq gives a nonzero status and fails the check just as bad JSON
        // does.
        const std::string command = "jq -e . '" + (presets / file).string() + "' > /dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0) << file;
    }
}

} // namespace
