/*
 * Turns a card record into images by building it on a private card, waiting until its image
 * objects have textures, and then running the card's own capture with a separate camera.
 * CaptureCard refuses a second run through _isCapturing and starts CoCaptureCard, whose Finish
 * guard empties the card and lowers the flag on the way out. CaptureFullSize wraps the same path
 * and keeps just the full-size bytes of both sides. Failures travel inside the returned operation,
 * so callers check success() on it.
 */
#include "card/canvas/NameCardCapturing.h"

#include "card/canvas/ImageBaseObject.h"
#include "card/canvas/MaterialObjectBase.h"
#include "core/AsyncOperationHelper.h"
#include "core/AsyncOperationRunner.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/UiBuilder.h"

#include <stdexcept>
#include <string>

namespace Quor {

namespace {

class CapturingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void DestroyChildren(Engine::RectTransform* root) {
    if (!root) return;
    // The list is copied first, since destroying a child changes the node's own list during the
    // loop.
    const auto children = root->node().children();
    for (const auto& child : children) Engine::Node::DestroyImmediate(*child);
}

void SetLayerOnAll(Engine::Node& node, int layer) {
    node.Walk(
        [layer](Engine::Node& n) {
            n.layer(layer);
            return true;
        },
        true);
}

double Now() { return Engine::Runtime::Current().time().realtimeSinceStartup(); }

} // namespace

// Builds the object with its card and camera and leaves it inactive; CoCaptureCard activates it
// for the length of a capture.
NameCardCapturing& NameCardCapturing::BuildTemplate(Engine::Node& parent) {
    Engine::Node& node = Engine::Node::Create(ObjectName, &parent);
    // A world-space canvas of its own: not laid out as the screen, drawn only where it is.
    node.AddComponent<Engine::Canvas>().renderMode(Engine::RenderMode::WorldSpace);
    node.rectTransform().localPosition({OffScreenX, 0, 0});
    auto& capturing = node.AddComponent<NameCardCapturing>();
    Engine::UiBuilder root(node);
    capturing._nameCard = &NameCardObject::BuildTemplate(root.Child("NameCard").node());
    Engine::Node& camera = root.Child("CaptureCamera").node();
    capturing._captureCam = &camera.AddComponent<Engine::Camera>();
    node.SetActive(false);
    return capturing;
}

NameCardCapturing* NameCardCapturing::Find(Engine::Node& root) {
    for (const auto& child : root.children())
        if (auto* capturing = child->GetComponent<NameCardCapturing>()) return capturing;
    return nullptr;
}

// A material object is named with its key, another image with its raw texture name, and one with
// neither by its node name alone. Two misses could read: Stamp "k1", Photo "p1".
std::string NameCardCapturing::MissingPictures(NameCardObject& card) {
    std::string missing;
    for (ImageBaseObject* image : card.GetObjects<ImageBaseObject>(true)) {
        if (image->texture2D()) continue;
        std::string name = image->node().name();
        if (auto* material = dynamic_cast<MaterialObjectBase*>(image); material && !material->materialKey().empty())
            name += " \"" + material->materialKey() + "\"";
        else if (!image->rawTexture().empty())
            name += " \"" + image->rawTexture() + "\"";
        missing += (missing.empty() ? "" : ", ") + name;
    }
    return missing;
}

void NameCardCapturing::ClearCard() {
    if (NameCardObject* card = _nameCard.get()) {
        DestroyChildren(card->sideABaseObj());
        DestroyChildren(card->sideBBaseObj());
    }
}

std::shared_ptr<AsyncOperation<NameCardCapturing::CaptureSides>> NameCardCapturing::CaptureCard(
    std::shared_ptr<Model::Data::NameCardData> cardCanvas, bool hasBack, CaptureRequire captureRequireType) {
    // Both checks come before the flag is raised, so a refused call leaves the running capture and
    // its flag untouched.
    if (_isCapturing)
        return AsyncOperation<CaptureSides>::Fault(
            std::make_exception_ptr(CapturingError("The capture object is capturing already")));
    if (!cardCanvas)
        return AsyncOperation<CaptureSides>::Fault(std::make_exception_ptr(CapturingError("No card to capture")));
    // Raised before the routine starts, so a second call is refused from this moment until Finish
    // lowers it.
    _isCapturing = true;
    return AsyncOperationRunner::Run<CaptureSides>(CoCaptureCard(std::move(cardCanvas), hasBack, captureRequireType));
}

Engine::Routine NameCardCapturing::CoCaptureCard(std::shared_ptr<Model::Data::NameCardData> cardCanvas, bool hasBack,
                                                 CaptureRequire captureRequireType) {
    // Cleared and inactive again whatever happens, even when the routine is dropped.
    struct Finish {
        Engine::Handle<NameCardCapturing> self;
        // If the object was destroyed during the capture the handle gives null and there is
        // nothing left to restore. Otherwise the objects go first, then the card lets go of the
        // record.
        ~Finish() {
            NameCardCapturing* c = self.get();
            if (!c) return;
            c->ClearCard();
            if (NameCardObject* card = c->_nameCard.get()) card->SetCurrentNameCardData(nullptr);
            c->node().SetActive(false);
            c->_isCapturing = false;
        }
    } finish{Engine::Handle<NameCardCapturing>(this)};
    const Engine::Handle<NameCardCapturing> self(this); // a copy: g++ 12 mishandles reference locals

    node().SetActive(true);
    ClearCard();
    co_yield nullptr;

    // The object may have been destroyed while the routine was suspended, so it is looked up again
    // through the handle after the yield.
    NameCardCapturing* capturing = self.get();
    NameCardObject* card = capturing ? capturing->_nameCard.get() : nullptr;
    if (!card || !capturing->_captureCam) throw CapturingError("The capture object has no card or camera");
    // The card writes its file name into the record it binds: give it the record's own.
    card->SetCurrentFileName(*cardCanvas);
    // The true shows side A; side B is generated too, but its root is left inactive.
    card->SetUp(cardCanvas, true);

    // The clock starts after SetUp, so building the objects does not use up the wait. With Now()
    // at 100 the limit is 110.
    const double deadline = Now() + TextureWaitLimit;
    const Engine::Handle<NameCardObject> held(card);
    for (;;) {
        NameCardObject* c = held.get();
        if (!c) throw CapturingError("The capture card was destroyed");
        std::string missing = MissingPictures(*c);
        if (missing.empty()) break;
        // Tested after the missing list, so a card whose last picture is found on this very pass
        // still succeeds, even past the deadline.
        if (Now() >= deadline) throw CapturingError("Pictures did not load in time: " + missing);
        co_yield nullptr;
    }

    capturing = self.get();
    card = held.get();
    if (!capturing || !card) throw CapturingError("The capture object was destroyed");
    // Runs after SetUp has created the objects, because they are the ones that must take over the
    // card's layer. Both sides are covered, whichever is shown.
    for (Engine::RectTransform* side : {card->sideABaseObj(), card->sideBBaseObj()})
        if (side) SetLayerOnAll(side->node(), card->node().layer());
    auto capture = card->CaptureCard(*capturing->_captureCam, hasBack, captureRequireType);
    co_yield capture;
    // Rethrown here, the card's failure becomes the failure of this routine's operation, and
    // Finish still runs as the stack unwinds.
    if (!capture->success()) std::rethrow_exception(capture->exception());
    // The last yielded value is the result that the CaptureSides operation hands to its caller.
    co_yield capture->result();
}

std::shared_ptr<AsyncOperation<std::pair<NameCardCapturing::Bytes, NameCardCapturing::Bytes>>>
NameCardCapturing::CaptureFullSize(NameCardCapturing* capturing, std::shared_ptr<Model::Data::NameCardData> cardCanvas,
                                   bool hasBack) {
    using Images = std::pair<Bytes, Bytes>;
    if (!capturing) return AsyncOperation<Images>::Fault(std::make_exception_ptr(CapturingError("No capture object")));
    return AsyncOperationHelper::Select(
        capturing->CaptureCard(std::move(cardCanvas), hasBack, CaptureRequire::FullSize),
        [](std::shared_ptr<AsyncOperation<CaptureSides>> op) -> std::shared_ptr<AsyncOperation<Images>> {
            if (!op->success()) return AsyncOperation<Images>::Fault(op->exception());
            // Without hasBack the second element is whatever the card's capture left in its second
            // side; callers should go by hasBack.
            return AsyncOperation<Images>::Success({op->result().first.fullSize, op->result().second.fullSize});
        });
}

void NameCardCapturing::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_nameCard);
    v(_captureCam);
}

} // namespace Quor
