// The picture pages on the real screens: the image editor (a stroke through the page, its
// questions, the mode menu), the camera page (the resolution chooser, swap, mirrored and turned
// photos, refusal, no device, release on leaving) and the illustration-replace popup.
#include "EditorAppFixture.h"

#include "card/canvas/RawImageObject.h"
#include "card/canvas/SpriteTextureExtensions.h"
#include "content/QuorIdolMaterial.h"
#include "editor/tools/CameraCaptureScene.h"
#include "editor/tools/CommonColorPickerWindow.h"
#include "editor/tools/CommonSingleSliderWindow.h"
#include "editor/tools/CropImageWindow.h"
#include "editor/tools/EditImageScene.h"
#include "editor/tools/SelectIdolIllustPopup.h"
#include "engine/device/FakeCameraService.h"
#include "engine/device/FakePermissionService.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Slider.h"
#include "src/card/canvas/LiveCardTestSupport.h"
#include "support/ScreenLayout.h"
#include "ui/CommonToggleButton.h"
#include "ui/MessagePopup.h"
#include "ui/SimpleMenu.h"

namespace {

using namespace EditorTest;
using Engine::Color;
using Texture = std::shared_ptr<Engine::Texture2D>;
namespace Device = Engine::Device;

// Shared helpers for driving the real screens. Each test opens a page through screens(), polls
// with Until until Dialog or Current returns something, and then calls the page directly or runs
// tap scripts. The pointers belong to the screen system, so a page pointer is fetched again after
// each change of scene.
class Pictures : public EditorApp {
protected:
    // Null unless a MessagePopup is the current popup, has finished loading and the screens accept
    // input. A tap sent earlier could fall into the opening transition, so the tests wait for this
    // before they read or answer a question.
    MessagePopup* Dialog() {
        auto* dialog = dynamic_cast<MessagePopup*>(screens().currentPopup());
        return dialog && dialog->isSceneLoaded() && screens().isAvalible() ? dialog : nullptr;
    }
    // The same three conditions for the current scene. A page of another type gives null rather
    // than a bad cast, so this also serves to check which page the user is on.
    template <class T>
    T* Current() {
        auto* page = dynamic_cast<T*>(screens().currentScene());
        return page && page->isSceneLoaded() && screens().isAvalible() ? page : nullptr;
    }
    // The home page loads from the server: allow for a slow one.
    bool Home() {
        return Until([&] { return Current<HomeScene>() != nullptr; }, 120);
    }
};

// Plain TEST without the app: the choice is a pure function of the offered sizes and the three
// numbers passed with them.
TEST(CameraResolution, TheChooserOrdersByAspectThenArea) {
    struct Case {
        const char* name;
        std::vector<Device::CameraResolution> offered;
        Device::CameraResolution chosen;
    };
    // Taken as width over height, the screen is 1080 / 2160 = 0.5, so 4:3 (1.33) is nearer than
    // 16:9 (1.78). In the first case 640x480 and 1280x960 come earlier in that order, but their
    // heights of 480 and 960 are too small, which leaves 1600x1200. When no size is large enough,
    // the last in the order is expected.
    const Case cases[] = {
        {"4:3 nearest, smallest large enough", {{1920, 1080}, {1280, 960}, {1600, 1200}, {640, 480}}, {1600, 1200}},
        {"none large enough: the farthest aspect", {{640, 480}, {1280, 720}}, {1280, 720}},
        {"equal aspects: the larger last", {{320, 240}, {640, 480}}, {640, 480}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Device::ChooseCameraResolution({"cam", false, c.offered}, 1080, 2160, 1024), c.chosen) << c.name;
}

TEST_F(Pictures, ImageEditPaintsAStrokeAndHandsTheEditedPictureBackOnSave) {
    FinishedUser();
    // 200 x 120 puts the centre at (100, 60). The pixel positions checked after the stroke are
    // counted from there.
    auto white = CanvasTest::Picture(200, 120, Color::white());
    white->Apply();
    Texture handedBack;
    // Counts the calls, so that a second answer, or one given on cancel, is noticed and not hidden
    // by the last texture.
    int answers = 0;
    auto param = std::make_shared<EditImageScene::SceneParam>();
    param->requestEditTexture = white;
    param->onResponseEditTexture = [&](Texture t) {
        handedBack = t;
        ++answers;
    };
    screens().ChangeScene<EditImageScene>(param);
    EditImageScene* page = nullptr;
    // The loaded page alone is not enough: the stroke and the final pixel checks go through the
    // brush's target image, which has to exist as well.
    ASSERT_TRUE(Until([&] { return (page = Current<EditImageScene>()) && page->_brush->target(); }));
    Frames(5);
    // The page must work on a copy: another texture object with equal pixels. Otherwise a
    // discarded edit would already have changed the caller's picture.
    EXPECT_NE(page->originalTexture(), white);
    EXPECT_EQ(page->originalTexture()->GetPixels32(), white->GetPixels32());

    // The menu: the labels as they stand, the modes under the first entry.
    Quor::SimpleMenu& menu = *page->_menu.get();
    // The pair is the first-level entry and the second-level entry under it. The actions are
    // called straight from the parameters, so the menu need not be opened on the screen.
    EXPECT_EQ(menu.lv2Param({0, 5})->label, "Redo Texture");
    EXPECT_EQ(menu.lv2Param({0, 6})->label, "Trim");
    menu.lv2Param({0, 5})->btnAct();
    EXPECT_EQ(page->_brush->drawMode, Quor::Brush::DrawCircleMode::redo);
    // Redo mode shows the original picture's object. It must not be a raycast target, or it could
    // take the touches meant for the picture being painted.
    ASSERT_NE(page->originalImageObject(), nullptr);
    EXPECT_TRUE(page->originalImageObject()->node().activeSelf());
    EXPECT_FALSE(page->originalImageObject()->raycastTarget());
    // Also puts the brush back to painting for the stroke below, which expects black pixels and
    // not restored ones.
    menu.lv2Param({0, 0})->btnAct();
    EXPECT_FALSE(page->originalImageObject()->node().activeSelf());
    // The value windows' 0..1 onto the settings' ranges.
    page->OnBrushSizeValue(0);
    // The range is mapped linearly as 1 + value * 199, so 0 gives 1 and 1 gives 200. The slider's
    // 0.5 further down gives 100.5, which is kept as the whole number 100.
    EXPECT_EQ(page->_brush->brushSize(), 1);
    page->OnBrushSizeValue(1);
    EXPECT_EQ(page->_brush->brushSize(), 200);
    page->OnTrimWeightValue(0);
    EXPECT_FLOAT_EQ(page->_brush->trimWeight, 0.02f);
    // The size and colour entries open their windows on the current values; what they report
    // reaches the brush.
    page->ShowBrushSize();
    CommonSingleSliderWindow* size = nullptr;
    ASSERT_TRUE(
        Until([&] { return (size = screens().FindWindow<CommonSingleSliderWindow>()) && size->isSceneLoaded(); }));
    // The brush still has the 200 set through OnBrushSizeValue(1), so the window has to open at
    // the top of its range and not at a default.
    EXPECT_EQ(size->_slider->value(), 1.0f) << "200 in (1, 200)";
    // Setting the slider's value must reach the brush by way of the window's report to the page;
    // nothing here calls the page itself.
    size->_slider->value(0.5f);
    EXPECT_EQ(page->_brush->brushSize(), 100);
    WindowScene::CloseWindow<CommonSingleSliderWindow>();
    // Lets the closed window go away before the next one is opened.
    Frames(30);
    page->ShowBrushColorPicker();
    CommonColorPickerWindow* colour = nullptr;
    ASSERT_TRUE(
        Until([&] { return (colour = screens().FindWindow<CommonColorPickerWindow>()) && colour->isSceneLoaded(); }));
    // Closed without a choice, so the brush keeps its colour; the stroke is expected in black.
    WindowScene::CloseWindow<CommonColorPickerWindow>();
    Frames(30);
    // A brush of about 1 + 5 = 6 pixels keeps the stroke thin, so the pixel at (100, 100), 40 rows
    // away from it, must stay white.
    page->OnBrushSizeValue(5 / 199.0f);

    // One stroke across the picture's middle, on the screen.
    Engine::RawImage& raw = *page->_brush->target();
    Engine::Testing::Harness& h = app.harness();
    const Engine::Vector2 centre = h.ScreenCenterOf(raw.node());
    // The stroke is given in screen units but checked in texture pixels; the image's overall scale
    // on the screen converts one to the other.
    const Engine::Vector3 scale = raw.node().rectTransform().lossyScale();
    ASSERT_TRUE(Run("wait 0.1"));
    const float step = 60 * scale.x; // 60 texture pixels either side of the centre
    h.Press(centre - Engine::Vector2{step, 0});
    ASSERT_TRUE(Run("wait 0.3"));
    // Twenty moves of 6 texture pixels each, one per frame, from x = 40 to x = 160. The frame
    // between moves lets the page handle each position as part of one drag.
    for (int i = 1; i <= 20; ++i) {
        h.MoveTo(centre + Engine::Vector2{-step + 2 * step * i / 20.0f, 0});
        Frames(1);
    }
    ASSERT_TRUE(Run("wait 0.3"));
    h.Release();
    ASSERT_TRUE(Run("wait 1.2"));
    // The texture is fetched after the release and the wait, so the checks read what the image
    // shows once the stroke is finished.
    const Texture painted = raw.texture();
    // The samples run from 45 to 155, 5 pixels inside the stroke's ends at 40 and 160, so the
    // shape of the ends does not matter. The white samples lie off the line: (100, 100) to one
    // side and (10, 60) 30 pixels before its start.
    for (int x = 45; x <= 155; x += 10) EXPECT_EQ(painted->GetPixel(x, 60), Color::black()) << x;
    EXPECT_EQ(painted->GetPixel(100, 100), Color::white());
    EXPECT_EQ(painted->GetPixel(10, 60), Color::white());

    // Back asks; cancel stays.
    page->BackScene();
    ASSERT_TRUE(Until([&] { return Dialog() != nullptr; }));
    EXPECT_EQ(Dialog()->titleText(), "確認");
    EXPECT_EQ(Dialog()->messageText(), "修正分を破棄してに戻りますか？");
    ASSERT_TRUE(Run("tap \"キャンセル\"\nwait 0.5"));
    // Comparing with the old pointer shows that the same page is still there with its stroke, not
    // one opened anew.
    ASSERT_EQ(Current<EditImageScene>(), page);

    // Saving asks, then hands the painted pixels back once and goes back.
    ASSERT_TRUE(Run("tap @Save\nwait 0.5"));
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->messageText(), "修正分反映して戻りますか？");
    ASSERT_TRUE(Run("tap \"OK\""));
    ASSERT_TRUE(Home());
    // One answer over the whole visit: neither the cancelled question nor the way home may have
    // called back.
    EXPECT_EQ(answers, 1);
    ASSERT_NE(handedBack, nullptr);
    EXPECT_EQ(handedBack->GetPixel(100, 60), Color::black());
    EXPECT_EQ(handedBack->GetPixel(100, 100), Color::white());
}

TEST_F(Pictures, CameraPhotosAreMirroredForTheSecondCameraAndTurnedInPortrait) {
    FinishedUser();
    Device::FakeCameraSettings settings;
    settings.devices = Device::FakeCameraSettings::BackCamera();
    auto camera = std::make_shared<Device::FakeCameraService>(settings);
    // Red grows with x and green with y, at most 63 * 4 = 252 and 47 * 5 = 235, so nothing
    // overflows a byte. No two pixels are alike, and a mirrored or turned photo cannot pass for
    // the plain one.
    Engine::Render::Image picture(64, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            picture.SetPixel(x, y, {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 5), 60, 255});
    camera->SetPicture(picture);
    // Installed before the page opens, because the page takes its device count when it starts.
    Device::ICameraService::Install(camera);
    std::vector<Texture> photos;
    auto param = std::make_shared<CameraCaptureScene::SceneParam>();
    // Without cropping, the photo goes straight to the callback and the page closes. The callback
    // serves all three visits, so photos grows by one for each picture taken.
    param->needCropTexture = false;
    param->onResponseCameraTexture = [&](Texture t, Color c) {
        EXPECT_EQ(c, Color::white());
        photos.push_back(t);
    };
    screens().ChangeScene<CameraCaptureScene>(param);
    CameraCaptureScene* page = nullptr;
    // Waits for a current texture too, because the size and device checks need a running camera
    // and not just a loaded page.
    ASSERT_TRUE(Until([&] { return (page = Current<CameraCaptureScene>()) && page->currentTexture(); }));
    EXPECT_EQ(page->deviceNum, 1);
    // The landscape screen's 16:9 sizes come first; 1920 x 1080 is the first large enough.
    EXPECT_EQ(page->cameraTexture()->requestedWidth(), 1920);
    EXPECT_EQ(page->cameraTexture()->requestedHeight(), 1080);
    EXPECT_NEAR(page->aspectRatio(), 1920 / 1080.0f, 1e-4f);
    // One camera: the swap does nothing.
    ASSERT_TRUE(Run("tap @SwapCamera\nwait 0.3"));
    EXPECT_EQ(page->currentDeviceIndex(), 0);

    // A front camera appears; the page counted its devices when it started, so it comes back.
    camera->AddDevice(Device::FakeCameraSettings::FrontCameraOnly().front());
    // Held weakly: a shared pointer here would itself keep the camera texture alive and the check
    // after leaving would fail.
    std::weak_ptr<Device::CameraTexture> first = page->cameraTexture();
    ASSERT_TRUE(Run("tap @BackHolder/Back\nuntil scene HomeScene timeout 120"));
    EXPECT_TRUE(first.expired()) << "leaving lets the camera texture go";
    screens().ChangeScene<CameraCaptureScene>(param);
    ASSERT_TRUE(Until([&] { return (page = Current<CameraCaptureScene>()) && page->currentTexture(); }));
    EXPECT_EQ(page->deviceNum, 2);
    ASSERT_TRUE(Run("tap @SwapCamera\nwait 0.3"));
    EXPECT_EQ(page->currentDeviceIndex(), 1);
    EXPECT_EQ(page->cameraTexture()->deviceName(), "Front Camera");
    // The preview is mirrored by a negative x scale on the image. The pixels of the photo are
    // flipped separately, which is checked next.
    EXPECT_EQ(page->_rawImage->node().rectTransform().localScale().x, -1);

    // Portrait: mirrored, then turned clockwise.
    Engine::ScreenInfo portrait = Engine::Screen::info();
    // Screen information is global, so the landscape values are kept to be put back after the
    // photo. The last visit expects an unturned picture.
    const Engine::ScreenInfo landscape = portrait;
    portrait.orientation = Engine::ScreenOrientation::Portrait;
    Engine::Screen::Configure(portrait);
    // The expected photo is built from the camera's own pixels. The picture is a still one, so a
    // read just before the shutter matches what the page captures.
    const Device::CameraFrame frame = page->cameraTexture()->ReadPixels();
    auto raw = std::make_shared<Engine::Texture2D>(frame.width, frame.height);
    std::copy(frame.rgba.begin(), frame.rgba.end(), raw->bytes().begin());
    // The order matters. Turning first and flipping afterwards would give the same picture upside
    // down, which the pixel comparison would reject.
    const Texture expected = Quor::SpriteTextureExtensions::Rotate(Quor::SpriteTextureExtensions::FlipX(raw), true);
    ASSERT_TRUE(Run("tap @TakePhoto\nwait 0.5"));
    Engine::Screen::Configure(landscape);
    ASSERT_EQ(photos.size(), 1u);
    // A quarter turn exchanges the sides, so the photo is as wide as the frame is high.
    EXPECT_EQ(photos[0]->width(), frame.height);
    EXPECT_EQ(photos[0]->GetPixels32(), expected->GetPixels32());
    // Handed straight back: the page is left.
    ASSERT_TRUE(Home());

    // Swapping twice returns to the first camera, unmirrored.
    screens().ChangeScene<CameraCaptureScene>(param);
    ASSERT_TRUE(Until([&] { return (page = Current<CameraCaptureScene>()) && page->currentTexture(); }));
    // With two devices the index goes 0, 1 and back to 0. The second step has to wrap round and
    // also take back the mirroring of the front camera.
    ASSERT_TRUE(Run("tap @SwapCamera\nwait 0.2\ntap @SwapCamera\nwait 0.2"));
    EXPECT_EQ(page->currentDeviceIndex(), 0);
    EXPECT_EQ(page->cameraTexture()->deviceName(), "Back Camera");
    EXPECT_EQ(page->_rawImage->node().rectTransform().localScale().x, 1);
    ASSERT_TRUE(Run("tap @TakePhoto\nwait 0.5"));
    ASSERT_TRUE(Home());
    ASSERT_EQ(photos.size(), 2u);
    // In landscape the photo keeps the camera's full width of 1920, neither turned nor cropped.
    EXPECT_EQ(photos[1]->width(), 1920);
}

// The crop window over the camera page hides the page: where the shutter and the camera switch
// lie beyond the window's panel, the screen shows the ground beside them.
TEST_F(Pictures, TheCropWindowHidesThePageUnderIt) {
    namespace L = QuorTest::Layout;
    FinishedUser();
    auto camera = std::make_shared<Device::FakeCameraService>(Device::FakeCameraSettings{});
    Engine::Render::Image picture(64, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) picture.SetPixel(x, y, {200, 180, 90, 255});
    camera->SetPicture(picture);
    Device::ICameraService::Install(camera);
    // Default parameters, unlike the test above: here taking a photo opens the crop window and
    // does not hand the picture back at once.
    screens().ChangeScene<CameraCaptureScene>(std::make_shared<CameraCaptureScene::SceneParam>());
    CameraCaptureScene* page = nullptr;
    ASSERT_TRUE(Until([&] { return (page = Current<CameraCaptureScene>()) && page->currentTexture(); }));
    // The picture is compared pixel by pixel, so the window's opening has to be over before the
    // frame is taken.
    ASSERT_TRUE(Run("tap @TakePhoto\nuntil scene CropImageWindow timeout 10\nuntil settled"));
    auto* crop = screens().FindWindow<CropImageWindow>();
    ASSERT_TRUE(crop && crop->popupPanel());
    // Screen rectangles have y growing upwards, so a smaller bottom value is lower on the screen.
    const L::Rect panel = L::ScreenRectOf(crop->popupPanel()->node());
    const auto frame = L::Frame(app.harness());
    int checked = 0;
    for (CommonButton* button : {page->_takePhoto.get(), page->_swapCamera.get()}) {
        const L::Rect rect = L::ScreenRectOf(button->node());
        // The button's strip below the panel, if any.
        if (rect.bottom >= panel.bottom) continue;
        const int x = static_cast<int>((rect.left + rect.right) / 2);
        // The middle of the part of the button that sticks out below the panel. For a button from
        // 20 to 120 and a panel bottom at 100, that part runs from 20 to 100 and the sample is
        // taken at 60.
        const int y = static_cast<int>((rect.bottom + std::min(rect.top, panel.bottom)) / 2);
        // The same row near the panel's left edge (under its shadow too), beside every button.
        const int beside = static_cast<int>(panel.left) + 10;
        // Image rows count from the top and screen positions from the bottom, hence the flip: in a
        // frame 1080 high, y = 60 is row 1019.
        const auto shown = frame.GetPixel(x, frame.height() - 1 - y);
        const auto ground = frame.GetPixel(beside, frame.height() - 1 - y);
        EXPECT_EQ(shown, ground) << button->node().name() << " shows below the window at " << x << ", " << y;
        ++checked;
    }
    // If the layout changes so that both buttons lie behind the panel, the loop skips them both.
    // This makes the test fail then instead of passing with nothing compared.
    EXPECT_GT(checked, 0) << "no page button reaches beyond the panel here: nothing was checked";
}

TEST_F(Pictures, CameraRefusedOrMissing) {
    FinishedUser();
    auto permissions = std::make_shared<Device::FakePermissionService>();
    // The service answers the camera request by itself, so no system dialog has to be handled.
    permissions->SetAnswer(Device::Permission::Camera, Device::PermissionAnswer::Deny);
    Device::IPermissionService::Install(permissions);
    screens().ChangeScene<CameraCaptureScene>();
    ASSERT_TRUE(Until([&] { return Dialog() != nullptr; }));
    EXPECT_EQ(Dialog()->titleText(), "エラー");
    EXPECT_EQ(Dialog()->messageText(), "カメラがないよ！");
    ASSERT_TRUE(Run("tap \"OK\"\nwait 0.5"));
    ASSERT_NE(Current<CameraCaptureScene>(), nullptr) << "OK only closes the dialog";
    // After a refusal no camera texture may have been made, even though the user stays on the
    // page.
    EXPECT_EQ(Current<CameraCaptureScene>()->cameraTexture(), nullptr);
    Current<CameraCaptureScene>()->BackScene();
    ASSERT_TRUE(Home());
    // A second visit tries the dialog's other button. The refusal has to be reported again, not
    // only the first time.
    screens().ChangeScene<CameraCaptureScene>();
    ASSERT_TRUE(Until([&] { return Dialog() != nullptr; }));
    ASSERT_TRUE(Run("tap \"キャンセル\""));
    ASSERT_TRUE(Home()) << "cancel leaves the page";

    // Granted, but no camera: an empty preview until the user leaves.
    Device::IPermissionService::Install(nullptr);
    Device::FakeCameraSettings none;
    none.devices.clear();
    Device::ICameraService::Install(std::make_shared<Device::FakeCameraService>(none));
    screens().ChangeScene<CameraCaptureScene>();
    // Waits for the page only. Waiting for a texture as well, as the other tests do, would never
    // end in success without a camera.
    ASSERT_TRUE(Until([&] { return Current<CameraCaptureScene>() != nullptr; }));
    // The shutter is tapped with nothing to photograph: it must neither make a picture nor bring
    // up a message.
    ASSERT_TRUE(Run("wait 1\ntap @TakePhoto\nwait 0.3"));
    EXPECT_EQ(Current<CameraCaptureScene>()->currentTexture(), nullptr);
    EXPECT_EQ(Dialog(), nullptr);
    // (The device back key goes to the header window, which passes it on to no page: the header's
    // back button is the way back here.)
    ASSERT_TRUE(Run("tap @BackHolder/Back"));
    ASSERT_TRUE(Home());
}

TEST_F(Pictures, IllustrationReplaceListsByIdolOrderAndReportsOnlyOnClose) {
    FinishedUser();
    using Quor::Model::Data::QuorIdolMaterialSaveData;
    using Quor::Model::Data::QuorIdolMaterialType;
    using Data = CanvasTest::Data;
    // One illustration on the card: its material key names the type and the idol, and
    // object_ref_key is the number by which the popup tells the rows apart and reports the choice.
    auto illust = [](QuorIdolMaterialType type, int id, int refKey) {
        return CanvasTest::Object("IdolMaterialObject", {}, {100, 100},
                                  {Data::Create("idol_material_key", QuorIdolMaterialSaveData::GetKey(type, id)),
                                   Data::Create("object_ref_key", std::to_string(refKey))});
    };
    // Fixture idols 4, 3 and 1 have display orders 5, 2 and 4; idol 1 twice.
    auto design = CanvasTest::Design({illust(QuorIdolMaterialType::IdolBgOn, 4, 11),
                                      illust(QuorIdolMaterialType::IdolBgOn, 1, 12),
                                      illust(QuorIdolMaterialType::IdolBgOn, 3, 13)},
                                     {illust(QuorIdolMaterialType::IdolBgOff, 1, 14)}, true);
    // Collects the keys over all three openings, so one list shows that only the first of them
    // reported anything.
    std::vector<std::int64_t> reported;
    auto open = [&](std::int64_t current) -> SelectIdolIllustPopup* {
        auto param = std::make_shared<SelectIdolIllustPopup::SceneParam>();
        param->nameCardData = design;
        param->currentTargetRefKey = current;
        param->onSelected = [&](std::int64_t key) { reported.push_back(key); };
        screens().OpenPopup<SelectIdolIllustPopup>(param, false, true);
        SelectIdolIllustPopup* popup = nullptr;
        // The preview's pictures are not downloaded here: a notice about them is answered.
        const double until = frames->now() + 2;
        // Runs for the full two seconds even when no notice appears, since one may come late. An
        // unanswered notice would stay the current popup and hide the one under test.
        while (frames->now() < until) {
            if (MessagePopup* notice = Dialog()) {
                std::cerr << "notice over the popup: " << notice->titleText() << " / " << notice->messageText() << "\n";
                notice->OnClickOk();
            }
            frames->RunFrame();
        }
        // Looks up the popup again on each try; the result stays null if some other popup is on
        // top.
        Until([&] {
            popup = dynamic_cast<SelectIdolIllustPopup*>(screens().currentPopup());
            return popup && popup->isSceneLoaded() && screens().isAvalible();
        });
        return popup;
    };
    SelectIdolIllustPopup* popup = open(14);
    ASSERT_NE(popup, nullptr);
    std::vector<std::int64_t> keys;
    std::vector<std::string> labels;
    for (int i = 0; i < popup->elements().Count(); ++i) {
        keys.push_back(popup->elements()[i]->refKey);
        labels.push_back(popup->elements()[i]->_toggleCompo->label());
    }
    // By display order: idol 3 (order 2) gives 13, idol 1 (order 4) gives 12 and 14, idol 4 (order
    // 5) gives 11. Within idol 1 the entry from the first list comes before the one from the
    // second.
    EXPECT_EQ(keys, (std::vector<std::int64_t>{13, 12, 14, 11}));
    // Both rows of idol 1 carry the same name, so only the key tells them apart.
    EXPECT_EQ(labels[1], labels[2]);
    EXPECT_EQ(labels[1], "天海 星");
    // Row 2 has key 14, the current target given to open, and so starts selected.
    EXPECT_TRUE(popup->elements()[2]->isSelected());
    EXPECT_EQ(popup->popupPanel()->labelText(), "差し替えるアイドルのイラストを選んでください");
    // Another row, then the close button: that row's key.
    popup->elements()[1]->_toggleCompo->isOn(true);
    // The rows exclude each other: turning row 1 on has to turn the current one off.
    EXPECT_FALSE(popup->elements()[2]->isSelected());
    ASSERT_TRUE(Run("tap \"閉じる\"\nwait 0.5"));
    EXPECT_EQ(reported, (std::vector<std::int64_t>{12}));
    // A choice and then the back key: nothing; no row on and the close button: nothing.
    popup = open(11);
    ASSERT_NE(popup, nullptr);
    // Selects key 13 in place of the current 11. Leaving with the back key must drop that choice.
    popup->elements()[0]->_toggleCompo->isOn(true);
    ASSERT_TRUE(Run("back\nwait 0.5"));
    // No illustration has the key 99, so no row starts selected and the close button has nothing
    // to report.
    popup = open(99);
    ASSERT_NE(popup, nullptr);
    for (int i = 0; i < popup->elements().Count(); ++i) EXPECT_FALSE(popup->elements()[i]->isSelected());
    ASSERT_TRUE(Run("tap \"閉じる\"\nwait 0.5"));
    // Still the single 12 from the first opening.
    EXPECT_EQ(reported, (std::vector<std::int64_t>{12}));
}

} // namespace
