/*
 * Assembles the node tree and components that canvas objects have in common, and stores pointers
 * to them in the object's own fields. The object component must already sit on the node, since the
 * parts are built around it and the plate depends on its kind.
 */
#include "card/canvas/CanvasObjectTemplate.h"

#include "card/canvas/DragAbleUI.h"
#include "card/canvas/FreeTransformUI.h"
#include "card/canvas/RoundCornerBgObjectBase.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Collider2D.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/UiBuilder.h"

namespace Quor {

namespace {
constexpr float FocusFrameMargin = 4;
const Engine::Color FocusFrameColor{0.2f, 0.6f, 1.0f, 0.35f};
} // namespace

void CanvasObjectTemplate::BuildParts(ObjectBase& object, const Options& options) {
    Engine::UiBuilder root(object.node());
    root.Size(options.size.x, options.size.y);

    Engine::UiBuilder content = root.Child("Content").Stretch();
    content.Add<Engine::CanvasGroup>();
    // The whole rectangle takes touches, whatever the kind draws.
    content.Add<Engine::Image>().color(Engine::Color{1, 1, 1, 0});
    object._contentRoot = &content.rect();
    // Kinds without a rounded plate fail this cast and get no Bg child.
    if (auto* plated = dynamic_cast<RoundCornerBgObjectBase*>(&object)) {
        auto& plate = content.Child("Bg").Stretch().Add<ImageWithRoundedCorners>();
        plate.color({1, 1, 1, 0});
        plated->_bg = &plate;
    }

    // Negative margins push the frame outwards: an object of 200 by 100 gets a frame of 208 by
    // 108.
    Engine::UiBuilder frame =
        root.Child("ActiveFrame").Stretch(-FocusFrameMargin, -FocusFrameMargin, -FocusFrameMargin, -FocusFrameMargin);
    frame.node().decoration(true);
    auto& frameImage = frame.Add<Engine::Image>();
    frameImage.color(FocusFrameColor);
    // The frame lets touches through, so it does not cover the content it surrounds; it starts
    // hidden.
    frameImage.raycastTarget(false);
    frame.node().SetActive(false);
    object._activeImage = &frameImage;
    object._draggable = options.draggable;

    FreeTransformUI& knobs = FreeTransformUI::BuildTemplate(object.node(), options.withRotateKnob);
    knobs._resizeFree = options.resizeFree;
    root.Add<CommonUI::DragAbleUI>().enabled(options.draggable);
    root.Add<Engine::BoxCollider2D>().size(options.size);
}

} // namespace Quor
