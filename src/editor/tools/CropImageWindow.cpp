/*
 * Shows one photo on a temporary card under a movable crop frame and hands the cut-out part to a
 * callback from the window's parameter. InitRawTexture builds that card, both on opening and after
 * each rotation, so a rotation also starts the frame afresh. OK first tests whether the frame
 * holds something visible, then asks the user, and Trim cuts, delivers and closes. The photo, card
 * and frame are reached through handles that are checked at each use, because edit mode, the popup
 * and the loading shield answer through callbacks.
 */
#include "editor/tools/CropImageWindow.h"

#include <algorithm>

#include "card/canvas/DragAbleUI.h"
#include "card/canvas/FreeTransformUI.h"
#include "card/canvas/ImageBaseObject.h"
#include "card/canvas/NameCardObject.h"
#include "card/canvas/RawImageObject.h"
#include "card/canvas/SpriteTextureExtensions.h"
#include "core/QuorDefines.h"
#include "core/TextDefines.h"
#include "editor/tools/ToastAnimation.h"
#include "engine/scene/Collider2D.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/CommonPopup.h"
#include "ui/MessagePopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"
#include "ui/ShieldManager.h"

#include <utility>

using Engine::UiBuilder;
using Engine::Vector2;
using Quor::FreeTransformUI;
using Quor::ImageBaseObject;
using Quor::NameCardObject;
using Quor::ObjectBase;
using Quor::ScreenTemplates;
using Quor::SpriteTextureExtensions;

namespace {
constexpr float ShieldFade = 0.2f;
constexpr Engine::Color CropGround{0.1f, 0.1f, 0.12f, 1};
} // namespace

void CropImageWindow::Open(std::shared_ptr<SceneParam> param) { OnWindowOpen(std::move(param)); }

void CropImageWindow::OnWindowOpen(std::shared_ptr<SceneParam> param) {
    sceneManager().OpenWindow<CropImageWindow>(std::move(param));
}

void CropImageWindow::Init() {
    WindowScene::Init();
    if (auto* panel = popupPanel())
        if (auto* ok = panel->ok()) ok->SetText(TextDefines::CreateNameCard::trimmingWindowComplete());
    if (auto* text = _textNotImage.get()) text->text(TextDefines::CreateNameCard::trimmingWindowNotTrimming());
    if (auto* rotate = _rotateButton.get()) rotate->SetOnClick([this] { RotateTexture(); });
}

// A missing parameter, or one of another type, is replaced by an empty one: the window then opens
// on the placeholder. The message is hidden again so that one from an earlier showing does not
// stay.
void CropImageWindow::InitWithParameter(const SceneParamPtr& sceneParam) {
    WindowScene::InitWithParameter(sceneParam);
    _param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    if (!_param) _param = std::make_shared<SceneParam>();
    InitRawTexture(_param->requestCropTexture);
    if (auto* info = _infoAnimation.get()) info->Play(Quor::EditorTools::HideMessageKey);
    _showingNotImage = false;
}

// Replaces the whole card, not just its picture. The tint comes from the parameter each time, so
// it survives a rotation.
void CropImageWindow::InitRawTexture(Texture texture) {
    NameCardObject* card = _nameCard.get();
    if (!card) return;
    // A missing or zero-sized texture becomes a blank square, so there is still a photo object to
    // focus and crop.
    if (!texture || texture->width() == 0 || texture->height() == 0)
        texture = std::make_shared<Engine::Texture2D>(PlaceholderSize, PlaceholderSize);
    auto data = std::make_shared<Quor::Model::Data::NameCardData>();
    auto& layout = *data->nameCardSerializeData;
    // Side A is emptied so that the photo is the one object on the card; OnClickOk relies on this
    // when it takes the first object it finds.
    layout.ApplySideADataArr({});
    layout.width = QuorDefines::hMaxSizeNameCard.x;
    layout.height = QuorDefines::hMaxSizeNameCard.y;
    layout.hasBothSides = false;
    card->SetUp(data, true);

    Quor::RawImageObject* photo = card->AddRawImage(texture);
    if (!photo) return;
    photo->imageColor(_param ? _param->requestBaseImageColor : Engine::Color::white());
    // Set right away instead of waiting for the edit mode callback, so rotating and OK have a
    // target from here on.
    _currentFocusIconObject = photo;
    const Vector2 size{static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    // The callback may run after the window is gone, so it holds a handle and not the bare
    // pointer.
    Engine::Handle<CropImageWindow> self(this);
    card->EditMode(true, [self, size] {
        CropImageWindow* window = self.get();
        if (!window) return;
        NameCardObject* nameCard = window->_nameCard.get();
        // Order matters: the card is fitted after the photo enters crop mode, since that zoom is
        // what may make it too large, and the knobs read the card's scale only after the fitting
        // has settled it.
        if (ObjectBase* focused = nameCard ? nameCard->currentFocusObject() : nullptr) focused->CropMode();
        if (nameCard) window->FitCardInArea(*nameCard);
        if (FreeTransformUI* knobs = window->_cropKnobs.get()) {
            knobs->NormalMode();
            if (nameCard) {
                const Engine::Vector3 scale = nameCard->rectTransform().localScale();
                knobs->SetImageSizeBaseOnParentScale({scale.x, scale.y});
                knobs->SetScaleBaseOnParentScale(&nameCard->rectTransform());
            }
        }
        if (Engine::RectTransform* crop = window->_cropArea.get()) {
            // The frame starts at the texture's pixel size around the card's origin: a 1200 by 800
            // photo gets a 1200 by 800 frame.
            crop->sizeDelta(size);
            crop->localPosition({0, 0, 0});
        }
        if (FreeTransformUI* knobs = window->_cropKnobs.get()) knobs->Show(false);
    });
}

// The zoom to the photo may leave the card's paper larger than the window's card area: it would
// lie over the title bar and past the panel's edge.
void CropImageWindow::FitCardInArea(NameCardObject& card) {
    // Only ever shrinks. In an area of 1700 by 770, a paper of 1000 by 700 allows 1.7 across and
    // 1.1 down, so a scale of 2 becomes 1.1 while a scale of 1 stays. Both axes take the same
    // value, which keeps the proportions.
    Engine::RectTransform& rt = card.rectTransform();
    const Engine::Image* paper = card._bleed.get();
    const Engine::Rect area = rt.parentRect();
    if (!paper) return;
    const Engine::Rect bleed = paper->rectTransform().rect();
    // A paper without a size yet would lead to a division by zero below.
    if (bleed.width <= 0 || bleed.height <= 0) return;
    const Engine::Vector3 scale = rt.localScale();
    const float fit = std::min({scale.x, area.width / bleed.width, area.height / bleed.height});
    if (fit < scale.x) rt.localScale({fit, fit, scale.z});
}

void CropImageWindow::SceneStart() {
    WindowScene::SceneStart();
    // If the card's focus is a photo by now, it becomes the target; otherwise the one from
    // InitRawTexture is kept.
    if (NameCardObject* card = _nameCard.get())
        if (auto* photo = dynamic_cast<Quor::RawImageObject*>(card->currentFocusObject()))
            _currentFocusIconObject = photo;
    if (FreeTransformUI* knobs = _cropKnobs.get()) knobs->UpdateSortOrder();
}

// Turns the texture now shown, not the one from the parameter, so repeated presses add up.
void CropImageWindow::RotateTexture() {
    ImageBaseObject* target = _currentFocusIconObject.get();
    if (!target) return;
    InitRawTexture(SpriteTextureExtensions::Rotate(target->texture2D(), true));
}

// One colour is enough, but all four of its channels must reach their limit: grey 0.3 at full
// alpha passes, pure red does not, since its green and blue are 0. An empty list gives false.
bool CropImageWindow::CheckRangeColor(const std::vector<Engine::Color>& colors) {
    for (const Engine::Color& c : colors)
        if (c.r >= 0.25f && c.g >= 0.25f && c.b >= 0.25f && c.a >= 0.15f) return true;
    return false;
}

namespace {
// The rectangle the whole texture is shown in.
const Engine::RectTransform& ImageRect(ImageBaseObject& object) {
    // The picture may sit on a node of its own inside the object; the crop has to be measured
    // against that node where there is one.
    if (Engine::Image* image = object.image()) return image->node().rectTransform();
    return object.rectTransform();
}
} // namespace

// Accepts the crop only if the frame meets the photo and at least one colour inside it passes
// CheckRangeColor. Any other outcome, a missing part included, shows the message and leaves the
// window open for another try.
void CropImageWindow::OnClickOk() {
    NameCardObject* card = _nameCard.get();
    if (!card) return;
    ObjectBase* first = nullptr;
    for (ObjectBase* object : card->GetSideObjects<ObjectBase>(true, false)) {
        first = object;
        break;
    }
    if (!first) return;
    FreeTransformUI* objectKnobs = first->freeTransform();
    FreeTransformUI* cropKnobs = _cropKnobs.get();
    ImageBaseObject* target = _currentFocusIconObject.get();
    bool accepted = false;
    if (objectKnobs && cropKnobs && target && _cropArea.get()) {
        const auto o = objectKnobs->InverseCornerPoints(); // bottom-left, top-left, top-right, bottom-right
        const auto c = cropKnobs->InverseCornerPoints();
        // Compares the two as upright boxes: right against left both ways, then top against bottom
        // both ways. Touching edges count, so a photo ending at x = 100 meets a frame starting at
        // 100, and the colours then decide. This cheap test comes first to spare reading pixels
        // when the two are apart.
        const bool overlap = c[2].x >= o[1].x && o[3].x >= c[0].x && c[1].y >= o[0].y && o[2].y >= c[3].y;
        if (overlap) {
            const auto colors =
                SpriteTextureExtensions::CropWithRectColors(target->texture2D(), ImageRect(*target), *_cropArea.get());
            accepted = colors && CheckRangeColor(*colors);
        }
    }
    if (!accepted) {
        ShowNotImage();
        return;
    }
    // The user answers the popup later, and the shield calls back later still, so both steps carry
    // the handle.
    Engine::Handle<CropImageWindow> self(this);
    MessagePopup::Open(TextDefines::CreateNameCard::CropWindowMessagePopTitle(),
                       TextDefines::CreateNameCard::trimmingWindowAskRelect(), [self] {
                           Quor::ShieldManager::ShowLoading(
                               [self] {
                                   if (auto* window = self.get()) window->Trim();
                               },
                               ShieldFade);
                       });
}

// Runs under the loading shield raised by OnClickOk. The shield is hidden and the window closed
// even when nothing could be cut or no callback is set, otherwise the user would be stuck behind
// it.
void CropImageWindow::Trim() {
    ImageBaseObject* target = _currentFocusIconObject.get();
    Engine::RectTransform* crop = _cropArea.get();
    if (target && crop && _param) {
        Texture trimmed = SpriteTextureExtensions::CropWithRect(target->texture2D(), ImageRect(*target), *crop);
        // A living source object gets the result through its own callback and the plain one is not
        // called. The plain callback serves when there is no such object, and it is given white as
        // the colour, not the tint the photo was shown with.
        if (ImageBaseObject* source = _param->refImageObj.get()) {
            if (_param->respCropTextureByImageObj) _param->respCropTextureByImageObj(trimmed, source);
        } else if (_param->respCropTexture) {
            _param->respCropTexture(trimmed, Engine::Color::white());
        }
    }
    Quor::ShieldManager::HideLoading(ShieldFade);
    Close();
}

void CropImageWindow::ShowNotImage() {
    _showingNotImage = true;
    if (auto* info = _infoAnimation.get()) info->Play(Quor::EditorTools::ShowMessageKey);
}

void CropImageWindow::VisitReferences(Engine::ReferenceVisitor& v) {
    WindowScene::VisitReferences(v);
    v(_nameCard);
    v(_cropArea);
    v(_cropKnobs);
    v(_infoAnimation);
    v(_textNotImage);
    v(_rotateButton);
    v(_currentFocusIconObject);
}

void CropImageWindow::BuildTemplate(Engine::Node& root) {
    Engine::Node& body = ScreenTemplates::Frame(root, false);
    // An opaque ground over the whole screen: the page under the window (the camera's shutter,
    // the editor) neither shows around the panel nor takes taps while the photo is trimmed.
    ScreenTemplates::Fill(body, CropGround);
    auto& panel = ScreenTemplates::Panel(body, 1800, 1040, true, true);
    auto& window = root.AddComponent<CropImageWindow>();
    window._popupPanel.Reset(&panel);
    // The window has no title: no empty band above the photo.
    if (auto* bar = panel.node().Find("TitleBar")) bar->SetActive(false);

    UiBuilder area = UiBuilder(panel.node()).Child("CardArea");
    // Below the title bar (the panel's top 120), across the panel but its margins.
    area.Pos(0, 5).Size(1700, 770);
    // The card hangs directly under CardArea, which makes that 1700 by 770 rectangle the limit
    // FitCardInArea reads as the parent's.
    NameCardObject& card = NameCardObject::BuildTemplate(area.Child("NameCard").node());
    window._nameCard = &card;

    // The crop frame lies over the side roots, in the same coordinates as the photo.
    UiBuilder crop = UiBuilder(card.node()).Child("CropArea").Size(100, 100);
    // Mostly see-through, so the photo stays visible inside the frame.
    crop.Add<Engine::Image>().color({1, 1, 1, 0.25f});
    crop.Add<Engine::BoxCollider2D>();
    crop.Add<Quor::CommonUI::DragAbleUI>();
    FreeTransformUI& knobs = FreeTransformUI::BuildTemplate(crop.node(), false);
    knobs._resizeFree = true;
    window._cropArea = &crop.rect();
    window._cropKnobs = &knobs;

    // Below the card area, clear of the crop frame's knobs at its lower edge.
    // One row of buttons at the panel's foot, lower than the panel gives its own: on a wide screen
    // the photo is zoomed to the screen's height and its knobs reach down to there.
    constexpr float RowY = -460, RowHeight = 90;
    window._rotateButton =
        &ScreenTemplates::Button(panel.node(), "Rotate", "90°", ScreenTemplates::HeaderBar, -700, RowY, 200, RowHeight);
    for (CommonButton* button : {panel.cancel(), panel.ok()})
        if (button) {
            const UiBuilder place(button->node());
            // Only height and vertical place change; the panel's own horizontal place and width
            // are kept.
            place.Pos(button->node().rectTransform().anchoredPosition().x, RowY)
                .Size(button->node().rectTransform().sizeDelta().x, RowHeight);
        }
    UiBuilder info = UiBuilder(panel.node()).Child("NotImage");
    info.Pos(0, 0).Size(1200, 120);
    window._textNotImage = &ScreenTemplates::Label(info.node(), "Label", "", 48, ScreenTemplates::Positive);
    // The toast sits on the label's parent node, so playing it shows or hides the text with it.
    window._infoAnimation = &Quor::EditorTools::BuildToastAnimation(info.node());
    // A large photo zoomed to the screen's height would otherwise lie over the panel's buttons.
    if (CommonButton* ok = panel.ok()) ok->node().SetAsLastSibling();
    if (CommonButton* cancel = panel.cancel()) cancel->node().SetAsLastSibling();
}
