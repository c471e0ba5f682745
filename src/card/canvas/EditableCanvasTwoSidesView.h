#pragma once
// EditableCanvasTwoSidesView: side A large and side B small, in a landscape or a portrait frame
// by the design's orientation; a grey cover lies over the small view of a one-sided design.

#include "card/canvas/EditableCanvasView.h"
#include "core/BaseScript.h"

class EditableCanvasTwoSidesView : public BaseScript {
public:
    using NameCardData = Quor::Model::Data::NameCardData;

    // Template settings.
    Engine::Handle<Quor::EditableCanvasView> _largeThumbLandscape;
    Engine::Handle<Quor::EditableCanvasView> _smallThumbLandscape;
    Engine::Handle<Engine::Node> _grayCoverLandscape;
    Engine::Handle<Quor::EditableCanvasView> _largeThumbPortrait;
    Engine::Handle<Quor::EditableCanvasView> _smallThumbPortrait;
    Engine::Handle<Engine::Node> _grayCoverPortrait;
    Engine::Handle<Engine::Node> _landscapeRoot;
    Engine::Handle<Engine::Node> _portraitRoot;

    // Both frames on root, each with its large and small view and the cover over the small one.
    static EditableCanvasTwoSidesView& BuildTemplate(Engine::Node& root);

    void Setup(const NameCardData& nameCardData);

    bool landscape() const { return _landscape; }
    Quor::EditableCanvasView* largeThumb() const;
    Quor::EditableCanvasView* smallThumb() const;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

    struct Place;

private:
    static void Fit(Quor::EditableCanvasView& view, const Place& place);
    bool _landscape = true;
};
