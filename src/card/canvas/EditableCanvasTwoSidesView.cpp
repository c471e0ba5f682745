/*
 * Builds and fills a preview that shows both sides of a card at once. BuildTemplate makes two
 * complete frames, and Setup picks one by the design's orientation, loads side A into its large
 * view and side B into its small one, then scales each into its box. The choice is kept in
 * _landscape, which largeThumb and smallThumb read, so they answer for the frame last set up.
 * Views of the hidden frame are not loaded.
 */
#include "card/canvas/EditableCanvasTwoSidesView.h"

#include "engine/scene/Graphic.h"
#include "engine/scene/Scene.h"
#include "engine/scene/UiBuilder.h"

#include <algorithm>

using Quor::EditableCanvasView;

struct EditableCanvasTwoSidesView::Place {
    Engine::Vector2 box, centre;
};

namespace {
const Engine::Color GrayCover{0.5f, 0.5f, 0.5f, 0.6f};

struct Frame {
    Engine::Node* root;
    EditableCanvasView* large;
    EditableCanvasView* small;
    Engine::Node* cover;
};

// Where a view goes in its frame, as fractions of the frame's size: the box it is fitted into and
// the box's centre from the frame's centre.
using Place = EditableCanvasTwoSidesView::Place;
// On a 1000 by 600 frame this is a box of 760 by 420 centred at (-110, 66). The two landscape
// boxes overlap near the large one's lower right corner, so the small view has to be created after
// the large one to lie on top.
const Place LandscapeLarge{{0.76f, 0.70f}, {-0.11f, 0.11f}};
const Place LandscapeSmall{{0.38f, 0.35f}, {0.30f, -0.325f}};
const Place PortraitLarge{{0.44f, 0.775f}, {-0.2f, 0.075f}};
const Place PortraitSmall{{0.23f, 0.41f}, {0.25f, -0.25f}};

// The card's paper: a blank design still shows as a card.
EditableCanvasView& BuildView(Engine::UiBuilder at) {
    auto& paper = at.Add<Engine::Image>();
    paper.color(Engine::Color::white());
    // The paper is only a background and must not catch touches.
    paper.raycastTarget(false);
    return EditableCanvasView::BuildTemplate(at.node());
}

Frame BuildFrame(Engine::Node& parent, const char* name) {
    Engine::UiBuilder frame = Engine::UiBuilder(parent).Child(name).Stretch();
    auto& large = BuildView(frame.Child("LargeThumb"));
    Engine::UiBuilder smallView = frame.Child("SmallThumb");
    auto& small = BuildView(smallView);
    // Over the small view, drawn after it.
    Engine::UiBuilder cover = smallView.Child("GrayCover").Stretch();
    cover.Add<Engine::Image>().color(GrayCover);
    cover.node().SetActive(false);
    return {&frame.node(), &large, &small, &cover.node()};
}
} // namespace

EditableCanvasTwoSidesView& EditableCanvasTwoSidesView::BuildTemplate(Engine::Node& root) {
    Engine::Scene::CreationBatch batch(root.scene());
    auto& view = root.AddComponent<EditableCanvasTwoSidesView>();
    const Frame landscape = BuildFrame(root, "Landscape");
    const Frame portrait = BuildFrame(root, "Portrait");
    view._landscapeRoot = landscape.root;
    view._largeThumbLandscape = landscape.large;
    view._smallThumbLandscape = landscape.small;
    view._grayCoverLandscape = landscape.cover;
    view._portraitRoot = portrait.root;
    view._largeThumbPortrait = portrait.large;
    view._smallThumbPortrait = portrait.small;
    view._grayCoverPortrait = portrait.cover;
    // Matches the initial _landscape of true, so the getters and the visible frame agree before
    // the first Setup.
    portrait.root->SetActive(false);
    return view;
}

EditableCanvasView* EditableCanvasTwoSidesView::largeThumb() const {
    return _landscape ? _largeThumbLandscape.get() : _largeThumbPortrait.get();
}
EditableCanvasView* EditableCanvasTwoSidesView::smallThumb() const {
    return _landscape ? _smallThumbLandscape.get() : _smallThumbPortrait.get();
}

void EditableCanvasTwoSidesView::Setup(const NameCardData& nameCardData) {
    // Set before anything else, because largeThumb and smallThumb below choose by it.
    _landscape = nameCardData.landscape();
    if (Engine::Node* n = _landscapeRoot.get()) n->SetActive(_landscape);
    if (Engine::Node* n = _portraitRoot.get()) n->SetActive(!_landscape);
    const bool oneSided = !nameCardData.hasBothSides();
    if (Engine::Node* n = _grayCoverLandscape.get()) n->SetActive(oneSided);
    if (Engine::Node* n = _grayCoverPortrait.get()) n->SetActive(oneSided);
    if (EditableCanvasView* large = largeThumb()) {
        // SetUp gives the view the card's size, which Fit then reads; the other way round Fit
        // would scale by an old size.
        large->SetUp(&nameCardData, true);
        Fit(*large, _landscape ? LandscapeLarge : PortraitLarge);
    }
    if (EditableCanvasView* small = smallThumb()) {
        small->SetUp(&nameCardData, false);
        Fit(*small, _landscape ? LandscapeSmall : PortraitSmall);
    }
}

// The view keeps the card's own pixel size (its objects are laid out in it) and is scaled down
// into its box of the frame.
void EditableCanvasTwoSidesView::Fit(Quor::EditableCanvasView& view, const Place& place) {
    Engine::RectTransform& rt = view.rectTransform();
    const Engine::Rect frame = rt.parentRect();
    const Engine::Vector2 size = rt.sizeDelta();
    // A view without a size is left as it is, which also avoids dividing by zero.
    if (size.x <= 0 || size.y <= 0) return;
    // The smaller ratio keeps the whole card inside the box without distortion. For a card of 800
    // by 500 in a box of 760 by 420 the ratios are 0.95 and 0.84, so both axes use 0.84.
    const float scale = std::min(frame.width * place.box.x / size.x, frame.height * place.box.y / size.y);
    rt.localScale({scale, scale, 1});
    rt.anchoredPosition({frame.width * place.centre.x, frame.height * place.centre.y});
}

void EditableCanvasTwoSidesView::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_largeThumbLandscape);
    v(_smallThumbLandscape);
    v(_grayCoverLandscape);
    v(_largeThumbPortrait);
    v(_smallThumbPortrait);
    v(_grayCoverPortrait);
    v(_landscapeRoot);
    v(_portraitRoot);
}
