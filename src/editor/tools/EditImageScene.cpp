/*
 * Runs a page on which a photo is retouched with a brush and handed back to the caller.
 * InitWithParameter keeps a pixel copy of the photo, then InitRawTexture puts the photo on an
 * otherwise empty card, focuses it and connects the brush to it. SceneStart fills the side menu,
 * whose entries change the brush mode or open windows for the brush values. Later steps find the
 * photo through the card's focus, so that focus has to stay on it. Saving and leaving both ask
 * first; only saving calls the caller's callback.
 */
#include "editor/tools/EditImageScene.h"

#include "card/canvas/MoveObjectWith2Touch.h"
#include "card/canvas/NameCardObject.h"
#include "card/canvas/PinchZoom.h"
#include "card/canvas/RawImageObject.h"
#include "core/QuorDefines.h"
#include "editor/tools/CommonColorPickerWindow.h"
#include "editor/tools/CommonSingleSliderWindow.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/CommonMenuWindow.h"
#include "ui/CopyButton.h"
#include "ui/MessagePopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"
#include "ui/ShieldManager.h"
#include "ui/SimpleMenu.h"

#include <algorithm>
#include <cmath>
#include <string>

using Engine::UiBuilder;
using Quor::Brush;
using Quor::NameCardObject;
using Quor::RawImageObject;
using Quor::ScreenTemplates;

namespace {
constexpr float ShieldFade = 0.2f;
constexpr const char* ConfirmTitle = "確認";
constexpr const char* DiscardMessage = "修正分を破棄してに戻りますか？";
constexpr const char* ApplyMessage = "修正分反映して戻りますか？";

// Clamping v keeps the result inside the range: for {10, 50}, 0.25 gives 20 and 1.5 gives 50.
float Lerp(EditImageScene::Range r, float v) { return r.first + (r.second - r.first) * std::clamp(v, 0.0f, 1.0f); }
// The inverse of Lerp: for {10, 50}, 20 gives 0.25. A range whose ends are equal gives 0, which
// avoids a division by zero.
float InverseLerp(EditImageScene::Range r, float value) {
    return r.second == r.first ? 0.0f : std::clamp((value - r.first) / (r.second - r.first), 0.0f, 1.0f);
}
} // namespace

SceneBase::SceneParamPtr EditImageScene::GetCommonMenuWindowParam() {
    return std::make_shared<CommonMenuWindow::SceneParam>(CommonMenuWindow::ShowType::BackAndHome);
}

void EditImageScene::InitWithParameter(const SceneParamPtr& sceneParam) {
    PageScene::InitWithParameter(sceneParam);
    auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    Texture texture = param ? param->requestEditTexture : nullptr;
    _onResponseEditTexture = param ? param->onResponseEditTexture : nullptr;
    // Without a usable photo the page works on a 1 x 1 texture, so the copy below and the card
    // still get a texture with a valid size.
    if (!texture || texture->width() <= 0 || texture->height() <= 0)
        texture = std::make_shared<Engine::Texture2D>(1, 1);
    if (NameCardObject* card = _nameCard.get())
        if (Quor::CommonUI::PinchZoom* zoom = card->pinchZoom()) zoom->SetZoomSize(ZoomMin, ZoomMax, nullptr);
    // The copy has pixels of its own, so changes to the texture on the card do not reach it. The
    // redo overlay shows this copy, and the brush receives it in Setup.
    _originalTexture = std::make_shared<Engine::Texture2D>(texture->width(), texture->height());
    _originalTexture->SetPixels32(texture->GetPixels32());
    _originalTexture->Apply();
    InitRawTexture(texture);
}

// Builds the card in a fixed order: size and empty side A into the data, SetUp with that data,
// then the photo. The rest waits in the EditMode callback, which needs the object generated for
// the photo.
void EditImageScene::InitRawTexture(Texture texture) {
    NameCardObject* card = _nameCard.get();
    if (!card || !texture) return;
    auto data = std::make_shared<Quor::Model::Data::NameCardData>();
    auto& layout = *data->nameCardSerializeData;
    layout.ApplySideADataArr({});
    layout.width = QuorDefines::hMaxSizeNameCard.x;
    layout.height = QuorDefines::hMaxSizeNameCard.y;
    card->SetUp(data, true);
    if (!card->AddRawImage(texture)) return;
    // The callback holds a handle instead of this, so it does nothing if the page is gone by the
    // time it runs.
    Engine::Handle<EditImageScene> self(this);
    card->EditMode(false, [self] {
        EditImageScene* page = self.get();
        NameCardObject* nameCard = page ? page->_nameCard.get() : nullptr;
        auto* photo = nameCard ? dynamic_cast<RawImageObject*>(nameCard->lastGenerateObject()) : nullptr;
        if (!photo) return;
        // currentFocusIconObject reads the card's focus; without this call neither HandBack nor
        // originalImageObject would find the photo.
        nameCard->OnObjectFocus(photo, true);
        photo->EditTextureMode();
        Engine::RectTransform& rect = photo->rectTransform();
        // Zooming and two-finger panning get the same photo rectangle for their overlap check.
        if (Quor::CommonUI::PinchZoom* zoom = nameCard->pinchZoom()) zoom->overlapCheckRecttransform(&rect);
        if (auto* pan = nameCard->GetComponent<MoveObjectWith2Touch>()) pan->overlapCheckRecttransform(&rect);
        Engine::RawImage& raw = photo->SwitchToRawImage();
        // The brush tells the picture from the rest by the first thing a touch hits.
        raw.raycastTarget(true);
        if (Brush* brush = page->_brush.get()) brush->Setup(&raw, page->_originalTexture, nullptr);
    });
}

// Null when the card is missing, nothing is focused or the focused object is not a raw image;
// callers have to check.
RawImageObject* EditImageScene::currentFocusIconObject() const {
    const NameCardObject* card = _nameCard.get();
    return card ? dynamic_cast<RawImageObject*>(card->currentFocusObject()) : nullptr;
}

void EditImageScene::SceneStart() {
    PageScene::SceneStart();
    if (CommonButton* save = _saveBtn.get()) save->SetOnClick([this] { OnClickOk(); });
    Quor::SimpleMenu* menu = _menu.get();
    if (!menu) return;
    // The position in this list is the level-1 index. The first entry has no action of its own,
    // because the brush modes are attached to index 0 as its level-2 entries. The six entries
    // match the six buttons made in BuildTemplate.
    menu->SetUpLv1(std::vector<std::pair<std::string, Quor::SideMenuBase::Action>>{
        {"Bursh Mode", nullptr},
        {"Bursh Trim Weight", [this] { ShowBrushTrimWeight(); }},
        {"Bursh Color", [this] { ShowBrushColorPicker(); }},
        {"Bursh Size", [this] { ShowBrushSize(); }},
        {"Bursh Weight", [this] { ShowBrushWeight(); }},
        {"Trim Weight", [this] { ShowTrimWeight(); }},
    });
    // Seven modes for the seven level-2 buttons; adding one here needs another button in
    // BuildTemplate.
    const std::pair<const char*, Brush::DrawCircleMode> modes[] = {
        {"Color", Brush::DrawCircleMode::color},       {"Additive", Brush::DrawCircleMode::additive},
        {"Multiply", Brush::DrawCircleMode::multiply}, {"Subtract", Brush::DrawCircleMode::subtract},
        {"Eraser", Brush::DrawCircleMode::eraser},     {"Redo Texture", Brush::DrawCircleMode::redo},
        {"Trim", Brush::DrawCircleMode::trim}};
    int sub = 0;
    for (const auto& [label, mode] : modes) {
        // Before C++20 a lambda cannot capture a structured binding, so the mode goes into a plain
        // local first.
        const Brush::DrawCircleMode m = mode;
        menu->SetUpLv2Action([this, m] { SetBrushMode(m); }, label, "", {0, sub++});
    }
    menu->Initialize();
}

// Creates the overlay on first use and returns the same one afterwards. While no photo is focused
// it returns null and stores nothing, so a later call can still succeed.
Engine::RawImage* EditImageScene::originalImageObject() {
    if (Engine::RawImage* made = _originalTextObject.get()) return made;
    RawImageObject* photo = currentFocusIconObject();
    Engine::RawImage* shown = photo ? &photo->SwitchToRawImage() : nullptr;
    if (!shown) return nullptr;
    UiBuilder overlay = UiBuilder(*shown->node().parent()).Child("OriginalImage");
    // Same parent and same size as the shown picture, so that the unedited copy lies over the
    // edited one.
    overlay.rect().sizeDelta(shown->node().rectTransform().sizeDelta());
    overlay.rect().localPosition({0, 0, 0});
    Engine::RawImage& image = overlay.Add<Engine::RawImage>();
    image.texture(_originalTexture);
    // The overlay lies over the picture; if it took touches, the brush would hit it first and not
    // the picture.
    image.raycastTarget(false);
    image.color(Engine::Color::white().WithAlpha(OriginalOverlayAlpha));
    overlay.node().SetActive(false);
    _originalTextObject = &image;
    return &image;
}

// The overlay is requested for every mode, so the first mode chosen creates it, but it is visible
// only in redo mode. Choosing another mode hides it again.
void EditImageScene::SetBrushMode(Brush::DrawCircleMode mode) {
    if (Brush* brush = _brush.get()) brush->drawMode = mode;
    if (Engine::RawImage* overlay = originalImageObject())
        overlay->node().SetActive(mode == Brush::DrawCircleMode::redo);
}

void EditImageScene::BackScene() {
    Engine::Handle<EditImageScene> self(this);
    MessagePopup::Open(ConfirmTitle, DiscardMessage, [self] {
        // The qualified call reaches the base version directly; a plain BackScene() would come
        // back to this override and ask again.
        if (EditImageScene* page = self.get()) page->PageScene::BackScene();
    });
}

// Two steps lie between the tap and the result: the confirmation, then the loading shield, which
// is given HandBack as its work. Both lambdas carry the handle, and the page is looked up only at
// the end.
void EditImageScene::OnClickOk() {
    Engine::Handle<EditImageScene> self(this);
    MessagePopup::Open(ConfirmTitle, ApplyMessage, [self] {
        Quor::ShieldManager::ShowLoading(
            [self] {
                if (EditImageScene* page = self.get()) page->HandBack();
            },
            ShieldFade);
    });
}

// The caller gets the texture before the page closes. With no photo, no texture or no callback
// nothing is delivered, but the page still closes. The base BackScene is used so that the discard
// question does not appear after saving.
void EditImageScene::HandBack() {
    RawImageObject* photo = currentFocusIconObject();
    Texture edited = photo ? photo->rawTexture2D() : nullptr;
    if (_onResponseEditTexture && edited) _onResponseEditTexture(edited);
    PageScene::BackScene();
}

// The value windows open on the brush's current values; each value they report goes to the
// On...Value setter (the window may outlive the page, so only a live page is called).
void EditImageScene::ShowBrushColorPicker() {
    Brush* brush = _brush.get();
    if (!brush) return;
    CommonColorPickerWindow::Open(
        "brush color",
        [self = Engine::Handle<EditImageScene>(this)](Engine::Color c) {
            // A colour has no range to map, so it is written straight to the brush, which may be
            // missing even while the page lives.
            if (EditImageScene* page = self.get())
                if (Brush* b = page->_brush.get()) b->brushColor = c;
        },
        brush->brushColor);
}
void EditImageScene::ShowBrushSize() {
    // The window works in slider positions, so the current size is first turned into 0 to 1;
    // OnBrushSizeValue does the reverse.
    if (Brush* brush = _brush.get())
        OpenValueWindow("brush size", InverseLerp(_brushSize, static_cast<float>(brush->brushSize())),
                        &EditImageScene::OnBrushSizeValue);
}
void EditImageScene::ShowBrushWeight() {
    if (Brush* brush = _brush.get())
        OpenValueWindow("brush weight", InverseLerp(_brushWeight, brush->brushWeight),
                        &EditImageScene::OnBrushWeightValue);
}
void EditImageScene::ShowTrimWeight() {
    if (Brush* brush = _brush.get())
        OpenValueWindow("trim weight", InverseLerp(_trimWeight, brush->trimWeight), &EditImageScene::OnTrimWeightValue);
}
void EditImageScene::ShowBrushTrimWeight() {
    if (Brush* brush = _brush.get())
        OpenValueWindow("brush trim weight", InverseLerp(_brushTrimWeight, brush->brushTrimWeight),
                        &EditImageScene::OnBrushTrimWeightValue);
}
// The slider always runs from 0 to 1; the setter passed in knows the range of its own value and
// converts. The member pointer lets one function serve all four number settings.
void EditImageScene::OpenValueWindow(const std::string& label, float start, void (EditImageScene::*setter)(float)) {
    CommonSingleSliderWindow::Open(
        label,
        [self = Engine::Handle<EditImageScene>(this), setter](float v) {
            if (EditImageScene* page = self.get()) (page->*setter)(v);
        },
        start, 0, 1, "", "", false);
}

void EditImageScene::OnBrushSizeValue(float v) {
    // The cast drops the fraction: with a range of {1, 50}, 0.5 gives 25.5 and the brush gets 25.
    // Reopened on 25, the slider would start at about 0.49 instead of 0.5.
    if (Brush* brush = _brush.get()) brush->brushSize(static_cast<int>(Lerp(_brushSize, v)));
}
void EditImageScene::OnBrushWeightValue(float v) {
    if (Brush* brush = _brush.get()) brush->brushWeight = Lerp(_brushWeight, v);
}
void EditImageScene::OnTrimWeightValue(float v) {
    if (Brush* brush = _brush.get()) brush->trimWeight = Lerp(_trimWeight, v);
}
void EditImageScene::OnBrushTrimWeightValue(float v) {
    if (Brush* brush = _brush.get()) brush->brushTrimWeight = Lerp(_brushTrimWeight, v);
}

void EditImageScene::VisitReferences(Engine::ReferenceVisitor& v) {
    PageScene::VisitReferences(v);
    v(_nameCard);
    v(_menu);
    v(_brush);
    v(_saveBtn);
    v(_originalTextObject);
}

void EditImageScene::BuildTemplate(Engine::Node& root) {
    Engine::Node& body = ScreenTemplates::Frame(root);
    ScreenTemplates::Fill(body, {0.86f, 0.87f, 0.9f, 1});
    auto& page = root.AddComponent<EditImageScene>();

    UiBuilder area = UiBuilder(body).Child("CardArea");
    area.Pos(120, 0).Size(1500, 900);
    NameCardObject& card = NameCardObject::BuildTemplate(area.Child("NameCard").node());
    page._nameCard = &card;

    UiBuilder brush = UiBuilder(body).Child("Brush");
    Brush& b = brush.Add<Brush>();
    // Both marker images ignore touches, so they cannot come between a finger and the picture, and
    // both start hidden.
    UiBuilder drawArea = brush.Child("DrawArea");
    drawArea.Add<Engine::Image>().raycastTarget(false);
    drawArea.Active(false);
    UiBuilder preview = brush.Child("DrawAreaPreview");
    preview.Add<Engine::Image>().raycastTarget(false);
    preview.Active(false);
    b._drawArea = drawArea.node().GetComponent<Engine::Image>();
    b._drawAreaPreview = preview.node().GetComponent<Engine::Image>();
    page._brush = &b;

    // The side menu: six level-1 buttons, seven level-2 buttons and a close button.
    constexpr float Width = 390;
    UiBuilder menuRoot = UiBuilder(body).Child("SimpleMenu");
    // The anchors span the parent's full height, so the size of -120 makes the menu 120 shorter
    // than its parent, and the shift of -60 puts that whole gap at one end.
    menuRoot.Anchors({0, 0}, {0, 1}).Pivot({0, 0.5f}).Pos(0, -60).Size(Width, -120);
    auto& menu = menuRoot.Add<Quor::SimpleMenu>();
    UiBuilder lv1 = menuRoot.Child("Lv1Panel");
    lv1.Stretch();
    UiBuilder lv2 = menuRoot.Child("Lv2Panel");
    lv2.Stretch();
    menu._lv1Panel = &lv1.node();
    menu._lv2Panel = &lv2.node();
    // Labels stay empty here, since SceneStart supplies them. A step of 130 with a height of 115
    // leaves 15 between buttons, from 400 for the first to -250 for the sixth.
    for (int i = 0; i < 6; ++i) {
        CommonButton& button =
            ScreenTemplates::Button(lv1.node(), "Main" + std::to_string(i), "", ScreenTemplates::HeaderBar, 0,
                                    400 - 130.0f * i, Width - 20, 115);
        menu._btnMain.emplace_back(&button);
        // One lock icon is added per button, which keeps both lists on the same index.
        menu._lockIconMainBtns.emplace_back(&LockIcon::BuildTemplate(button.node(), Engine::Color::white(), false));
    }
    // The last of these sits at 400 - 120 * 6 = -320, which leaves room for the close button at
    // -460.
    for (int i = 0; i < 7; ++i)
        menu._btnSub.emplace_back(&ScreenTemplates::Button(lv2.node(), "Sub" + std::to_string(i), "",
                                                           ScreenTemplates::HeaderBar, 0, 400 - 120.0f * i, Width - 20,
                                                           105));
    menu._btnLv2Close = &ScreenTemplates::Button(lv2.node(), "Close", "×", ScreenTemplates::Negative, 0, -460, 120, 90);
    page._menu = &menu;

    page._saveBtn = &ScreenTemplates::Button(body, "Save", "OK", ScreenTemplates::Positive, 840, -440, 200, 110);
}
