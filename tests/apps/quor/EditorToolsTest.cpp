// The editor's tools on the real screens: the photo crop window (what a frame may trim, the
// confirmation, rotation, re-trimming, the placeholder), the text entry (Shift_JIS byte limits as
// Python's cp932 counts them, empty entries, the profile writers) and the edit-end popup (the
// card limit, a slot save that cannot be written).
#include "EditorAppFixture.h"

#include "card/canvas/RawImageObject.h"
#include "card/canvas/SpriteTextureExtensions.h"
#include "card/canvas/TextObject.h"
#include "core/TextDefines.h"
#include "editor/CreateNameCardEditEndPopup.h"
#include "editor/ObjectBaseParameterHelper.h"
#include "editor/tools/CropImageWindow.h"
#include "engine/scene/InputField.h"
#include "src/card/canvas/LiveCardTestSupport.h"
#include "ui/MessagePopup.h"
#include "ui/TextInputPopup.h"

namespace {

using namespace EditorTest;
using CanvasTest::Design;
using CanvasTest::Text;
using Engine::Color;
using Texture = std::shared_ptr<Engine::Texture2D>;

// Adds look-ups and steps for the editor's tools to the shared fixture. Each look-up asks the
// screens anew, so a test that waits for a popup or window to come or go calls it again inside
// Until instead of holding an old pointer.
class EditorTools : public EditorApp {
protected:
    // Null both when no popup is up and when the current one is of another kind, so a null here
    // rules out a message popup only.
    MessagePopup* Dialog() { return dynamic_cast<MessagePopup*>(screens().currentPopup()); }
    CropImageWindow* Crop() { return screens().FindWindow<CropImageWindow>(); }
    // Returns null if the window does not become ready in time, so callers assert on the result
    // before they use Crop(). Ready means the photo object exists and the screens accept input;
    // the window alone is not enough, since the tests read that object straight away.
    CropImageWindow* OpenCrop(std::shared_ptr<CropImageWindow::SceneParam> param) {
        CropImageWindow::Open(std::move(param));
        if (!Until([&] { return Crop() && Crop()->currentFocusIconObject() && screens().isAvalible(); }))
            return nullptr;
        Frames(5); // the edit mode's zoom, then the frame over the photo
        return Crop();
    }
    // The crop frame at (x, y) of the card, w x h.
    void Frame(float x, float y, float w, float h) {
        // Sets the frame directly instead of dragging its handles, which gives the tests exact
        // numbers. The frame that follows lets the window see the new rectangle before OK is
        // pressed.
        Crop()->_cropArea->localPosition({x, y, 0});
        Crop()->_cropArea->sizeDelta({w, h});
        Frames(1);
    }
    TextInputPopup* Entry() { return dynamic_cast<TextInputPopup*>(screens().currentPopup()); }
};

// Checks the colour rule by itself, without screens; the next test meets the same rule through the
// OK button.
TEST(CropImageWindowColours, OneBrightEnoughPixelIsEnough) {
    struct Case {
        std::vector<Color> colors;
        bool accepted;
    };
    // No pixels at all is a refusal, and so is opaque red, so one strong channel does not count as
    // bright. Grey 0.3 passes at alpha 0.2 but not at 0.1, so alpha counts too. In the last case a
    // single passing pixel outweighs the two refused ones before it.
    const Case cases[] = {{{}, false},
                          {{{0, 0, 0, 1}}, false},
                          {{{1, 0, 0, 1}}, false},
                          {{{0.3f, 0.3f, 0.3f, 0.2f}}, true},
                          {{{0.3f, 0.3f, 0.3f, 0.1f}}, false},
                          {{{0, 0, 0, 1}, {1, 0, 0, 1}, {0.25f, 0.25f, 0.25f, 0.15f}}, true}};
    for (const Case& c : cases) EXPECT_EQ(CropImageWindow::CheckRangeColor(c.colors), c.accepted);
}

TEST_F(EditorTools, TheCropFrameMustCoverVisiblePixelsOfThePhoto) {
    FinishedUser();
    // Left half black with one mid-grey pixel at (50, 50), right half red.
    auto photo = std::make_shared<Engine::Texture2D>(200, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) photo->SetPixel(x, y, x < 100 ? Color{0, 0, 0, 1} : Color{1, 0, 0, 1});
    // The only pixel in the photo that passes the colour rule; a frame is accepted or refused by
    // whether it takes this one in.
    photo->SetPixel(50, 50, {0.3f, 0.3f, 0.3f, 0.2f});
    photo->Apply();
    Texture trimmed;
    Color tint{};
    auto param = std::make_shared<CropImageWindow::SceneParam>();
    param->requestCropTexture = photo;
    // The callback writes to locals by reference, so trimmed stays null until the window answers,
    // which is how the test tells a cancelled confirmation from an accepted one.
    param->respCropTexture = [&](Texture t, Color c) {
        trimmed = t;
        tint = c;
    };
    ASSERT_NE(OpenCrop(param), nullptr);
    struct Case {
        const char* name;
        float x, y, w, h;
    };
    // With the 200 x 100 photo centred on the origin, the black frame spans x -90 to -60, which is
    // columns 10 to 40 and misses column 50. The red one spans columns 130 to 170, and the last
    // starts at x 375, far past the photo's edge at 100.
    for (const Case& c : {Case{"black", -75, -25, 30, 30}, Case{"red", 50, 0, 40, 40}, Case{"off", 400, 0, 50, 50}}) {
        SCOPED_TRACE(c.name);
        Frame(c.x, c.y, c.w, c.h);
        Crop()->OnClickOk();
        Frames(3);
        // A refused frame shows the notice inside the window and never reaches the confirmation.
        EXPECT_TRUE(Crop()->showingNotImage());
        EXPECT_EQ(Dialog(), nullptr);
    }
    // Spans x -60 to -40 and y -10 to 10, so columns and rows 40 to 60, with the grey pixel in the
    // middle.
    Frame(-50, 0, 20, 20);
    Crop()->OnClickOk();
    ASSERT_TRUE(Until([&] { return Dialog() != nullptr; }));
    EXPECT_EQ(Dialog()->messageText(), TextDefines::CreateNameCard::trimmingWindowAskRelect());
    ASSERT_TRUE(Run("tap \"キャンセル\"\nwait 0.5"));
    ASSERT_NE(Crop(), nullptr) << "cancelling the confirmation keeps the window";
    EXPECT_NEAR(Crop()->_cropArea->localPosition().x, -50, 0.01f);
    EXPECT_EQ(trimmed, nullptr);
    Crop()->OnClickOk();
    ASSERT_TRUE(Until([&] { return Dialog() != nullptr; }));
    ASSERT_TRUE(Run("tap \"OK\""));
    // Waits for both the answer and the closing of the window, as OK must bring about the two.
    ASSERT_TRUE(Until([&] { return trimmed && !Crop(); }));
    // One pixel of slack allows for rounding at the frame's edges.
    EXPECT_NEAR(trimmed->width(), 20, 1);
    EXPECT_NEAR(trimmed->height(), 20, 1);
    // The request named no base colour, so the answer carries plain white.
    EXPECT_EQ(tint, Color::white());
}

TEST_F(EditorTools, TwoTurnsTrimAHalfTurnAndARetrimComesBackWithItsObject) {
    FinishedUser();
    auto photo = std::make_shared<Engine::Texture2D>(40, 20);
    // Red grows with the column and green with the row, so a turned or mirrored result differs
    // from the original. The 0.3 base keeps the dark corner from being near black, which the
    // colour rule refuses.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) photo->SetPixel(x, y, {x / 40.0f + 0.3f, y / 20.0f + 0.3f, 0.5f, 1});
    photo->Apply();
    ASSERT_NE(Open(Design({Text("x")})), nullptr);
    Quor::RawImageObject* source = Page()->_nameCard->AddRawImage(photo);
    source->imageColor({0.5f, 0.8f, 1, 1});
    Texture trimmed;
    Quor::ImageBaseObject* answered = nullptr;
    auto param = std::make_shared<CropImageWindow::SceneParam>();
    param->requestCropTexture = photo;
    param->requestBaseImageColor = source->imageColor();
    param->refImageObj = source;
    // This form of the answer also hands back the object given as refImageObj, so the caller knows
    // which image on the card to update.
    param->respCropTextureByImageObj = [&](Texture t, Quor::ImageBaseObject* o) {
        trimmed = t;
        answered = o;
    };
    ASSERT_NE(OpenCrop(param), nullptr);
    EXPECT_EQ(Crop()->currentFocusIconObject()->imageColor(), source->imageColor());
    Crop()->RotateTexture();
    // Lets the first turn finish before the second is asked for.
    Frames(5);
    Crop()->RotateTexture();
    Frames(5);
    // After two quarter turns the photo is 40 wide and 20 high again, so this frame covers it
    // whole and the sizes below can be compared exactly.
    Frame(0, 0, 40, 20);
    Crop()->OnClickOk();
    ASSERT_TRUE(Until([&] { return Dialog() != nullptr; }));
    ASSERT_TRUE(Run("tap \"OK\""));
    ASSERT_TRUE(Until([&] { return trimmed != nullptr; }));
    EXPECT_EQ(answered, source);
    ASSERT_EQ(trimmed->width(), 40);
    ASSERT_EQ(trimmed->height(), 20);
    for (auto [x, y] : {std::pair{0, 0}, std::pair{39, 0}, std::pair{13, 7}}) {
        // Pixel (13, 7) must come from (26, 12), with red 26/40 + 0.3 = 0.95; without the turn it
        // would be 0.625. The tolerance of 0.02 is below the 0.025 step between columns, so a
        // shift by one column fails too. Comparing with the untinted photo also shows that the
        // source's colour is not multiplied into the trimmed pixels.
        const Color a = trimmed->GetPixel(x, y), b = photo->GetPixel(39 - x, 19 - y);
        EXPECT_NEAR(a.r, b.r, 0.02f);
        EXPECT_NEAR(a.g, b.g, 0.02f);
    }

    // An empty photo becomes the 10 x 10 placeholder.
    auto empty = std::make_shared<CropImageWindow::SceneParam>();
    ASSERT_NE(OpenCrop(empty), nullptr);
    EXPECT_EQ(Crop()->currentFocusIconObject()->texture2D()->width(), CropImageWindow::PlaceholderSize);
    EXPECT_EQ(Crop()->currentFocusIconObject()->texture2D()->height(), CropImageWindow::PlaceholderSize);
}

TEST_F(EditorTools, TextEntryCountsShiftJisBytesAndEmptyEntriesAddNothing) {
    FinishedUser();
    ASSERT_NE(Open(Design({Text("x")})), nullptr);
    auto& card = *Page()->_nameCard.get();
    // Types one text through the real popup and returns what the card kept. It uses EXPECT because
    // a fatal assertion cannot be used in a function that returns a value.
    auto added = [&](const std::string& typed) -> std::string {
        // The last object stays the same when nothing is added, so a new text is recognised by its
        // changed key; 0 stands for a card without one.
        const std::int64_t before = card.lastGenerateObject() ? card.lastGenerateObject()->objectRefKey() : 0;
        EXPECT_TRUE(Run("tap \"文字\"\nuntil scene TextInputPopup timeout 10\ntap @InputArea/Input"));
        // Writes to the focused field, so the tap on the input just before has to come first.
        Engine::InputField::current()->text(typed);
        EXPECT_TRUE(Run("tap \"OK\"\nwait 0.5"));
        auto* made = dynamic_cast<Quor::TextObject*>(card.lastGenerateObject());
        return made && made->objectRefKey() != before ? made->text() : "(none)";
    };
    // Python: len(s.encode("cp932")); half-width katakana is one byte there, line breaks count 0.
    const std::string a59 = [] {
        std::string s;
        for (int i = 0; i < 59; ++i) s += "あ";
        return s;
    }();
    struct Case {
        const char* name;
        std::string typed, kept;
    };
    // The limit is 120 bytes at two per full-width character, while substr counts UTF-8 bytes,
    // three per character. In the third case 118 + 1 + 1 fills the limit and the b is dropped. In
    // the first, a counted line break would make 121 and cost the last character.
    const Case cases[] = {
        {"60 full-width on two lines (120 bytes)", a59.substr(0, 30 * 3) + "\n" + a59.substr(0, 29 * 3) + "あ",
         a59.substr(0, 30 * 3) + "\n" + a59.substr(0, 29 * 3) + "あ"},
        {"a 61st full-width character is cut", a59 + "ああ", a59 + "あ"},
        {"59 full-width, a half-width kana and 'ab' (121 bytes)", a59 + "ｱab", a59 + "ｱa"},
        {"empty", "", "(none)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(added(c.typed), c.kept);
    }

    // Editing a text to white space leaves an empty text object.
    auto* text = dynamic_cast<Quor::TextObject*>(card.lastGenerateObject());
    // The empty case added nothing, so this is the text made by the case before it.
    ASSERT_NE(text, nullptr);
    ObjectBaseParameterHelper::EditText(text);
    ASSERT_TRUE(Until([&] { return Entry() && Entry()->isSceneLoaded(); }));
    ASSERT_TRUE(Run("tap @InputArea/Input"));
    Engine::InputField::current()->text("   ");
    ASSERT_TRUE(Run("tap \"OK\"\nwait 0.5"));
    EXPECT_EQ(text->text(), "");
    EXPECT_EQ(card.GetObjectByRefKey(text->objectRefKey()), text);
}

TEST_F(EditorTools, ProfileWritersPrefillFromTheProfileOrNothing) {
    FinishedUser();
    ASSERT_NE(Open(Design({Text("x")})), nullptr);
    auto* card = Page()->_nameCard.get();
    Model::Data::ProfileInfoData profile;
    profile.producerName = "名刺　太郎";
    profile.officeName = "事務所";
    auto account = std::make_shared<Model::Data::SnsAccountData>();
    account->account = "@quor";
    profile.sns = Model::Data::RecordList<Model::Data::SnsAccountData>({account});
    using H = ObjectBaseParameterHelper;
    struct Case {
        const char* name;
        std::function<void()> write;
        std::string prefill;
    };
    // The profile holds no idols, so index 5 has to give an empty entry instead of reading past
    // the end. The single account fills the twitter entry only; the last writer leaves its entry
    // empty.
    const Case cases[] = {
        {"producer", [&] { H::WriteProducerName(card, profile); }, "名刺　太郎"},
        {"office", [&] { H::WriteOfficeName(card, profile); }, "事務所"},
        {"idol beyond the list", [&] { H::WriteIdolDescription(card, profile, 5); }, ""},
        {"twitter", [&] { H::WriteTwitterAccount(card, profile); }, "@quor"},
        {"game id with one account", [&] { H::WriteCorvID(card, profile, 0); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.write();
        // The field is read only once the popup has loaded and the screens are free.
        ASSERT_TRUE(Until([&] { return Entry() && Entry()->isSceneLoaded() && screens().isAvalible(); }));
        EXPECT_EQ(Entry()->_input->text(), c.prefill);
        EXPECT_EQ(Entry()->inputLimit(), H::OneLineByteLimit);
        Entry()->Close();
        // Without this wait the next case could find the closing popup and check its text instead.
        ASSERT_TRUE(Until([&] { return !Entry(); }));
    }
}

TEST_F(EditorTools, TheEditEndPopupShowsTheLimitAndAnUnwritableSlotTheUnknownError) {
    FinishedUser();
    auto canvas = Design({Text("x")});
    // A file name that cannot be saved as a slot, which makes the canvas save near the end fail.
    canvas->fileName = "not-a-slot";
    auto param = std::make_shared<CreateNameCardScene::SceneParam>();
    param->nameCardData = canvas;
    // Passed in with the scene, so the limit is reached without filling the server with cards.
    param->isCardReachLimit = true;
    ASSERT_NE(Open(param), nullptr);
    ASSERT_TRUE(Run("tap \"編集終了\"\nuntil scene CreateNameCardEditEndPopup timeout 10\nwait 0.5"));
    auto* popup = dynamic_cast<CreateNameCardEditEndPopup*>(screens().currentPopup());
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isCardReachLimit());
    ASSERT_TRUE(Run("tap \"完成品として保存\""));
    ASSERT_TRUE(Until([&] { return Dialog() != nullptr; }));
    EXPECT_EQ(Dialog()->titleText(), TextDefines::ExportNameCard::cardMaxPopupTitle());
    // The limit message returns to the same popup, from which the canvas save is then tried.
    ASSERT_TRUE(Run("tap \"OK\"\nwait 0.5\nexpect scene CreateNameCardEditEndPopup"));

    ASSERT_TRUE(Run("tap \"キャンバスに保存\""));
    // The save gets a longer wait than the other popups here.
    ASSERT_TRUE(Until([&] { return Dialog() != nullptr; }, 30));
    EXPECT_EQ(Dialog()->messageText(), TextDefines::Error::UnknownError());
    // The failure must not be accompanied by the message that the canvas was saved.
    EXPECT_TRUE(ScriptRunner::FindVisibleText("キャンバスに保存しました。", true).empty());
}

} // namespace
