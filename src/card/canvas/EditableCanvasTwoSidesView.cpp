#include "card/canvas/EditableCanvasTwoSidesView.h"

#include "engine/scene/Graphic.h"
#include "engine/scene/Scene.h"
#include "engine/scene/UiBuilder.h"

using Quor::EditableCanvasView;

namespace {
const Engine::Color GrayCover{0.5f, 0.5f, 0.5f, 0.6f};

struct Frame {
    Engine::Node* root;
    EditableCanvasView* large;
    EditableCanvasView* small;
    Engine::Node* cover;
};

Frame BuildFrame(Engine::Node& parent, const char* name, Engine::Vector2 largeAt, Engine::Vector2 smallAt) {
    Engine::UiBuilder frame = Engine::UiBuilder(parent).Child(name).Stretch();
    auto& large = EditableCanvasView::BuildTemplate(frame.Child("LargeThumb").Pos(largeAt.x, largeAt.y).node());
    Engine::UiBuilder smallView = frame.Child("SmallThumb").Pos(smallAt.x, smallAt.y);
    auto& small = EditableCanvasView::BuildTemplate(smallView.node());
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
    const Frame landscape = BuildFrame(root, "Landscape", {-150, 0}, {450, -150});
    const Frame portrait = BuildFrame(root, "Portrait", {-200, 0}, {300, -100});
    view._landscapeRoot = landscape.root;
    view._largeThumbLandscape = landscape.large;
    view._smallThumbLandscape = landscape.small;
    view._grayCoverLandscape = landscape.cover;
    view._portraitRoot = portrait.root;
    view._largeThumbPortrait = portrait.large;
    view._smallThumbPortrait = portrait.small;
    view._grayCoverPortrait = portrait.cover;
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
    _landscape = nameCardData.landscape();
    if (Engine::Node* n = _landscapeRoot.get()) n->SetActive(_landscape);
    if (Engine::Node* n = _portraitRoot.get()) n->SetActive(!_landscape);
    const bool oneSided = !nameCardData.hasBothSides();
    if (Engine::Node* n = _grayCoverLandscape.get()) n->SetActive(oneSided);
    if (Engine::Node* n = _grayCoverPortrait.get()) n->SetActive(oneSided);
    if (EditableCanvasView* large = largeThumb()) large->SetUp(&nameCardData, true);
    if (EditableCanvasView* small = smallThumb()) small->SetUp(&nameCardData, false);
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
