// The live card's capture into card images, and its save into a local canvas slot.
//
// The capture camera sees the bleed rectangle exactly, at one card pixel per image pixel: the
// image of a landscape card is 1364 x 868 whatever the card's zoom on screen. A portrait card is
// turned a quarter counter-clockwise for the render, so every image is landscape.

#include "api/records/ProfileRecords.h"
#include "card/canvas/NameCardObject.h"
#include "card/canvas/SpriteTextureExtensions.h"
#include "card/model/NameCardCache.h"
#include "core/AsyncOperationHelper.h"
#include "core/AsyncOperationRunner.h"
#include "core/DataHandler.h"
#include "core/DisplayAdjuster.h"
#include "core/QuorDefines.h"
#include "core/RectTransformExtensions.h"
#include "engine/render/PngCodec.h"
#include "engine/render/TextureConversion.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Screen.h"
#include "ui/ShieldManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Quor {

using Engine::Vector3;

namespace {

// Raised for each way a capture can fail here. It travels through the routines into the finished
// operation, where the caller sees it as an operation without success.
class CaptureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Halves to the even neighbour (the default rounding mode).
int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

// Looks the card up again after a wait. The card can be destroyed while a routine is suspended, so
// a reference taken before a yield must not be used after it. The throw ends the routine, and
// CanvasRestore then cleans up.
NameCardObject& Alive(const Engine::Handle<NameCardObject>& card) {
    if (NameCardObject* c = card.get()) return *c;
    throw CaptureError("The card was destroyed during its capture");
}

Engine::Camera& Alive(const Engine::Handle<Engine::Camera>& camera) {
    if (Engine::Camera* c = camera.get()) return *c;
    throw CaptureError("The capture camera is gone");
}

// Points the camera at the bleed's bounds in the world, the target filling them.
void Aim(Engine::Camera& camera, const Engine::RectTransform& bleed) {
    // The smallest and largest coordinates are searched over the corners because a card turned by
    // a quarter no longer has its lowest left corner first.
    const auto corners = bleed.GetWorldCorners();
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vector3& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    // An orthographic size is half the visible height, so bounds 868 units high give 434. The
    // width then follows from the target's aspect ratio, which is why the target must have the
    // proportions of the turned bleed.
    const float halfHeight = (maxY - minY) / 2;
    // Written as negated comparisons so that a NaN height is refused as well as a zero one.
    if (!(halfHeight > 0) || !(maxX > minX)) throw CaptureError("The card has no area to capture");
    Engine::RectTransform& t = camera.rectTransform();
    t.rotation(Engine::Quaternion::identity());
    t.position({(minX + maxX) / 2, (minY + maxY) / 2, corners[0].z});
    camera.orthographicSize(halfHeight);
}

std::vector<std::uint8_t> FullSizePng(const std::shared_ptr<Engine::Texture2D>& target) {
    const auto full = SpriteTextureExtensions::GetFullSize(target);
    // The 350 ppi chunk written with the image, not spliced in after (the same bytes).
    return Engine::Render::PngCodec::Encode(
        Engine::Render::ToImage(*full),
        {.pixelsPerMeter = Engine::Render::PngCodec::kPrintPixelsPerMeter, .opaque = true});
}

// The trim area: the centred 9.1/9.9 x 5.5/6.3 of the image, fitted into the thumbnail box.
std::vector<std::uint8_t> ThumbnailPng(const std::shared_ptr<Engine::Texture2D>& target) {
    // An image of 1364 x 868 gives 1253.78 x 757.78, rounded to a trim of 1254 x 758.
    const QuorDefines::PixelSize trim{
        RoundHalfEven(QuorDefines::hNameCard.x / QuorDefines::hMaxSizeNameCard.x * target->width()),
        RoundHalfEven(QuorDefines::hNameCard.y / QuorDefines::hMaxSizeNameCard.y * target->height())};
    const auto crop = SpriteTextureExtensions::Crop(target, trim);
    if (!crop) throw CaptureError("The card image is too small for a thumbnail");
    // The crop is RGBA; the card image is opaque, and so is its thumbnail file.
    const auto thumbnail = SpriteTextureExtensions::GetThumbnailSize(crop);
    return Engine::Render::PngCodec::Encode(Engine::Render::ToImage(*thumbnail), {.opaque = true});
}

// Puts the card back as it is between captures, also when a capture fails or is dropped.
struct CanvasRestore {
    // A handle and not a reference, since this object can outlive the card.
    Engine::Handle<NameCardObject> card;
    // Holds a value only while the card may be turned: empty before the turn and again once the
    // rotation has been put back, so the destructor never applies a stale one.
    std::optional<Engine::Quaternion> rotation;
    // Set at the very end of a capture that has already reset the canvas itself; the destructor
    // then has nothing to do.
    bool done = false;
    ~CanvasRestore() {
        NameCardObject* c = card.get();
        if (done || !c) return;
        if (rotation) c->rectTransform().localRotation(*rotation);
        c->SetCanvas(false);
    }
};

} // namespace

// ---- one side

Engine::Routine NameCardObject::CoCapture(CaptureRequire captureRequire, Engine::Handle<Engine::Camera> camera) {
    // No reference locals here: g++ 12 keeps them pointing at the first frame's stack.
    const Engine::Handle<NameCardObject> self(this);
    // Lives in the coroutine's frame, so it runs on a throw and also when the suspended routine is
    // destroyed. It is created before SetCanvas(true) so that no later exit is missed.
    CanvasRestore restore{self};
    SetCanvas(true);
    // With a display adjuster found from the parent upward, the card takes that adjuster's
    // position; otherwise it stays where it is.
    if (Engine::Node* parent = node().parent())
        if (auto* adjuster = parent->GetComponentInParent<Core::DisplayAdjuster>(true))
            rectTransform().position(adjuster->rectTransform().position());
    co_yield Engine::WaitForEndOfFrame{};

    // Shared between the blocks below: created in the first, drawn in the second, and encoded
    // after the last wait.
    std::shared_ptr<Engine::Texture2D> target;
    {
        // The references end with this block, before the next yield; the next block looks the card
        // and the camera up anew.
        NameCardObject& card = Alive(self);
        Engine::Image* bleed = card._bleed.get();
        if (!bleed) throw CaptureError("The card has no bleed guide");
        const Engine::Vector2 size = bleed->rectTransform().sizeDelta();
        int rw = RoundHalfEven(size.x), rh = RoundHalfEven(size.y);
        // The comparison is strict, so a square bleed counts as portrait and is turned too.
        const bool landscape = size.x > size.y;
        // Must be read before the turn below, or the restore would keep the card turned.
        restore.rotation = card.rectTransform().localRotation();
        if (!landscape) {
            // The turn is added to the card's present rotation. For a bleed of 868 x 1364 the swap
            // then makes the target 1364 x 868, which matches the turned card.
            card.rectTransform().localRotation(*restore.rotation * Engine::Quaternion::AngleAxis(90, Vector3{0, 0, 1}));
            std::swap(rw, rh);
        }
        // The zoom on screen does not change the image; a card zoomed to nothing would.
        card.rectTransform().localScale({1, 1, 1});
        // Checked after rounding: a side of 0.4 is above zero but rounds to 0 pixels, and no
        // texture can be made from it. The turn made above is undone by the restore.
        if (rw <= 0 || rh <= 0) throw CaptureError("The card has no area to capture");
        // RGB without alpha, which fits the opaque flag used when the PNG files are encoded.
        target = std::make_shared<Engine::Texture2D>(rw, rh, Engine::TextureFormat::RGB24);
        Engine::Camera& cam = Alive(camera);
        const int layer = card.node().layer();
        // Only the card's own layer is drawn: layer 5 gives the mask 32. A layer outside 0 to 31
        // can't be shifted into a 32-bit mask, so the camera then shows every layer.
        cam.cullingMask(layer >= 0 && layer < 32 ? 1u << layer : ~0u);
        // Any part of the bleed that the card leaves uncovered comes out white.
        cam.backgroundColor(Engine::Color::white());
        cam.targetTexture(target);
    }
    co_yield Engine::WaitForEndOfFrame{};

    {
        NameCardObject& card = Alive(self);
        Engine::Camera& cam = Alive(camera);
        // Aiming has to follow the turn and the reset of the scale, because it measures the
        // bleed's corners in the world as they are now.
        Aim(cam, card._bleed->rectTransform());
        cam.targetTexture(target);
        // The texture's version tells whether Render wrote to it. If it is the same afterwards,
        // the capture fails instead of delivering an image that nobody drew.
        const std::uint64_t before = target->version();
        cam.Render();
        // Detached at once, so that the camera can't draw a later frame over the finished image.
        cam.targetTexture(nullptr);
        if (target->version() == before) throw CaptureError("No renderer drew the card");
    }
    co_yield Engine::WaitForEndOfFrame{};

    // The image is complete, so the card can turn back before the slower encoding. Emptying the
    // saved rotation afterwards keeps the destructor from setting it a second time.
    Alive(self).rectTransform().localRotation(*restore.rotation);
    restore.rotation.reset();
    co_yield Engine::WaitForEndOfFrame{};

    NameCardObject& card = Alive(self);
    // Replaces the scale of 1 that the capture needed with a zoom that fits the screen again.
    card.ZoomNameCardToMatchScreenHeight(false, CaptureZoomHeightFactor);
    CaptureData data = CaptureData::GetDefault();
    // Thumbnail skips the full image, FullSize skips the thumbnail, and Both passes the two tests.
    // An image not asked for stays as GetDefault made it. Both are encoded from the target, so the
    // card's present state no longer matters to them.
    if (captureRequire != CaptureRequire::Thumbnail) data.fullSize = FullSizePng(target);
    if (captureRequire != CaptureRequire::FullSize) data.thumbnail = ThumbnailPng(target);
    // The reset comes before the done flag. If encoding throws above, the flag is still false and
    // the destructor does this reset instead.
    card.SetCanvas(false);
    restore.done = true;
    // The last yielded value is what the operation started by Run hands out as its result.
    co_yield std::move(data);
}

// ---- both sides

Engine::Routine NameCardObject::CoCaptureCard(bool hasBack, CaptureRequire captureRequire,
                                              Engine::Handle<Engine::Camera> camera) {
    const Engine::Handle<NameCardObject> self(this);
    // Without a back, the second side keeps its default data, so callers can read both members in
    // either case.
    CaptureSides sides{CaptureData::GetDefault(), CaptureData::GetDefault()};
    // CoCapture is run directly and not through StartCapture: the capturing flag is already set
    // for the whole card, and a nested start would be refused.
    auto front = AsyncOperationRunner::Run<CaptureData>(CoCapture(captureRequire, camera));
    co_yield front;
    // Passes the inner failure on as this routine's own, so a failed front also means that the
    // back is not attempted.
    if (!front->success()) std::rethrow_exception(front->exception());
    sides.first = front->result();
    if (hasBack) {
        NameCardObject& card = Alive(self);
        // Turns the card to its back only after the front's image is finished. The local save
        // turns it to the front again when it has stored the sides.
        card.Swap();
        auto back = AsyncOperationRunner::Run<CaptureData>(card.CoCapture(captureRequire, camera));
        co_yield back;
        if (!back->success()) std::rethrow_exception(back->exception());
        sides.second = back->result();
    }
    co_yield std::move(sides);
}

// The one gate for captures of one side and of both. It refuses a start while another runs, sets
// the flag, and clears it again when the operation ends, passing that operation on unchanged.
template <class T>
std::shared_ptr<AsyncOperation<T>> NameCardObject::StartCapture(Engine::Routine capture) {
    // A second capture would move, turn and scale the same card.
    if (_isCapturing)
        return AsyncOperation<T>::Fault(std::make_exception_ptr(CaptureError("The card is being captured already")));
    // Set before the routine is started, so that nothing the routine triggers can begin another
    // capture.
    _isCapturing = true;
    const Engine::Handle<NameCardObject> self(this);
    return AsyncOperationHelper::Select(AsyncOperationRunner::Run<T>(std::move(capture)),
                                        [self](std::shared_ptr<AsyncOperation<T>> op) {
                                            // Runs after success and failure alike; otherwise one
                                            // failed capture would block all later ones. The
                                            // handle covers a card destroyed in the meantime.
                                            if (NameCardObject* card = self.get()) card->_isCapturing = false;
                                            return op;
                                        });
}

std::shared_ptr<AsyncOperation<NameCardObject::CaptureSides>> NameCardObject::CaptureCard(
    Engine::Camera& captureCamera, bool hasBack, CaptureRequire captureRequireType) {
    // The front has to show first, because the first image is stored as the front. During a
    // running capture the card is left alone, since a swap would change the side being drawn;
    // StartCapture then refuses the request.
    if (!_isCapturing) SwapIfBack();
    return StartCapture<CaptureSides>(
        CoCaptureCard(hasBack, captureRequireType, Engine::Handle<Engine::Camera>(&captureCamera)));
}

std::shared_ptr<AsyncOperation<NameCardObject::CaptureSides>> NameCardObject::CaptureCard(bool hasBack,
                                                                                          bool onlyThumbnail) {
    // The card's own camera, for this capture only: the screen's camera keeps its view.
    Engine::Node& cameraNode = Engine::Node::Create("NameCardCaptureCamera");
    auto& camera = cameraNode.AddComponent<Engine::Camera>();
    // This overload never asks for the full size alone: it is the thumbnail or both.
    auto capture = CaptureCard(camera, hasBack, onlyThumbnail ? CaptureRequire::Thumbnail : CaptureRequire::Both);
    const Engine::Handle<Engine::Node> made(&cameraNode);
    // The camera's node must live until the capture has ended, so it is destroyed in the
    // completion step, after a failed or refused capture too. The handle allows for a node that is
    // already gone.
    return AsyncOperationHelper::Select(capture, [made](std::shared_ptr<AsyncOperation<CaptureSides>> op) {
        if (Engine::Node* n = made.get()) Engine::Node::Destroy(*n);
        return op;
    });
}

std::shared_ptr<AsyncOperation<NameCardObject::CaptureData>> NameCardObject::Capture(CaptureRequire captureRequireType,
                                                                                     Engine::Camera& captureCamera) {
    // Captures whichever side is showing, without a swap.
    return StartCapture<CaptureData>(CoCapture(captureRequireType, Engine::Handle<Engine::Camera>(&captureCamera)));
}

// Switches the card between its normal and its capture state. Each call sets every value outright,
// so repeating a call with the same argument is harmless, and false needs no record of what true
// did. A canvas added here stays on the card.
void NameCardObject::SetCanvas(bool forCapture) {
    auto* canvas = GetComponent<Engine::Canvas>();
    // Only a card inside a canvas gets one of its own: a root canvas would be laid out as the screen.
    if (!canvas && forCapture)
        if (Engine::Node* parent = node().parent(); parent && parent->GetComponentInParent<Engine::Canvas>(true))
            canvas = &node().AddComponent<Engine::Canvas>();
    if (canvas) {
        // During a capture the card sorts by its own order, apart from its siblings; afterwards it
        // follows the parent canvas again.
        canvas->overrideSorting(forCapture);
        canvas->sortingOrder(forCapture ? CaptureSortingOrder : 0);
    }
    // The safe and base images are hidden so that they don't appear in the picture. The bleed is
    // left as it is, because its rectangle is still measured.
    if (Engine::Image* safe = _safe.get()) safe->node().SetActive(!forCapture);
    if (Engine::Image* base = _base.get()) base->node().SetActive(!forCapture);
    // Last among its siblings for the capture, then back to the fixed index 1, whatever index it
    // had before. A card without a parent has no order to change.
    if (node().parent()) {
        if (forCapture)
            node().SetAsLastSibling();
        else
            node().siblingIndex(1);
    }
}

void NameCardObject::ZoomNameCardToMatchScreenHeight(bool fullScreen, float hightFactor) {
    Engine::Image* bleed = _bleed.get();
    if (!bleed) return;
    // The padding is a share of the screen height: a factor of 0.1 on a screen 1080 high leaves
    // 108. Full screen uses none.
    const float paddingY = fullScreen ? 0 : hightFactor * static_cast<float>(Engine::Screen::height());
    RectTransformExtensions::ScaleMaximumToScreen(rectTransform(), bleed->rectTransform(), 0, paddingY);
}

// ---- saving into a local slot

void NameCardObject::SaveCurrentToMyLocalCanvas(const Model::Data::ProfileInfoData* profile, OnSaved onComplete) {
    // Stays up over the frames of the capture, and the completion step takes it down.
    ShieldManager::ShowScreenshotShield();
    // The back is captured only when the card's data exports both sides; a card without data saves
    // its front alone.
    const bool hasBack = _currentNameCardData && _currentNameCardData->exportBothSides();
    std::shared_ptr<const Model::Data::ProfileInfoData> kept;
    // Copied because the capture ends some frames later, when the caller's profile may no longer
    // exist. A null profile stays null.
    if (profile) kept = std::make_shared<Model::Data::ProfileInfoData>(*profile);
    const Engine::Handle<NameCardObject> self(this);
    AsyncOperationHelper::Select(CaptureCard(hasBack, false), [self, kept, onComplete = std::move(onComplete)](
                                                                  std::shared_ptr<AsyncOperation<CaptureSides>> op) {
        // Comes before any test, so that the shield is removed whatever the outcome.
        ShieldManager::HideScreenshotShield();
        NameCardObject* card = self.get();
        // A failed capture leaves the slot and the changed flag as they were.
        if (!op->success() || !card) {
            // An empty name tells the caller that nothing was saved.
            if (onComplete) onComplete("");
            return AsyncOperation<>::Success();
        }
        const CaptureSides& sides = op->result();
        // The file name is read now, not when the save was requested.
        card->SaveCurrentToMyLocalCanvas(card->_fileName, sides.first.thumbnail, sides.second.thumbnail,
                                         sides.first.fullSize, sides.second.fullSize, kept.get(), onComplete);
        return AsyncOperation<>::Success();
    });
}

void NameCardObject::SaveCurrentToMyLocalCanvas(const std::string& fileName, const Bytes& thumbnailSideA,
                                                const Bytes& thumbnailSideB, const Bytes& fullSideA,
                                                const Bytes& fullSideB, const Model::Data::ProfileInfoData* profile,
                                                OnSaved onComplete) {
    const auto& titles = QuorDefines::canvasDefaultTitle();
    const auto title = titles.find(fileName);
    // The table of default titles also decides which names are slots. An unknown name is turned
    // down before anything is written.
    if (title == titles.end()) {
        if (onComplete) onComplete("");
        return;
    }
    // The canvas record is written first, while the card still shows the captured side. If that
    // fails, the full images are not stored and the cached entry stays.
    if (!SaveNameCardCanvas(this, fileName, LocalFolder, title->second, thumbnailSideA, thumbnailSideB, profile)) {
        if (onComplete) onComplete("");
        return;
    }
    const Engine::Handle<NameCardObject> self(this);
    NameCardManager::Instance().SaveCardData(fileName, NameCardManager::SavePathType::MyCanvasPreivew, fullSideA,
                                             fullSideB, [self, onComplete = std::move(onComplete)](std::string saved) {
                                                 // The changed flag is cleared only once the full
                                                 // images have been stored under a name, so a failed
                                                 // store still counts as unsaved work.
                                                 if (NameCardObject* card = self.get(); card && !saved.empty())
                                                     card->isDirty = false;
                                                 if (onComplete) onComplete(std::move(saved));
                                             });
    SwapIfBack();
    // Drops the cached slot, which no longer matches the file just written.
    NameCardCache::Remove(fileName, LocalFolder);
}

} // namespace Quor
