#pragma once
// EditableCanvasView: a live, non-interactive preview of one side of a design: every object
// record is rebuilt as a real canvas object by the object factory, with touches switched off.

#include "card/canvas/NameCardObjectHelper.h"
#include "card/records/NameCardData.h"
#include "core/BaseScriptUpdate.h"

namespace Quor {

class EditableCanvasView : public BaseScriptUpdate {
public:
    using NameCardData = Model::Data::NameCardData;

    // Template settings.
    Engine::Handle<Engine::RectTransform> _canvasRoot;
    Engine::Handle<Engine::RectTransform> _baseRect;
    NameCardObjectHelper::Prototypes _refObjects = NameCardObjectHelper::DefaultPrototypes();

    // A view on root: the card area with the objects' parent filling it.
    static EditableCanvasView& BuildTemplate(Engine::Node& root);

    void SetUp(const NameCardData* nameCardData, bool isFront);
    void LoadFromData(const NameCardData* nameCardData, bool isFront);
    void GenerateObjects(const NameCardData& nameCardData, const NameCardObjectHelper::Records* records);

    void VisitReferences(Engine::ReferenceVisitor& v) override;
};

} // namespace Quor
