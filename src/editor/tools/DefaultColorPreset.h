#pragma once
// DefaultColorPreset: one swatch of the colour picker's fixed palette: its image (whose colour is
// the swatch colour) and the mark shown while it is the selected one.

#include "core/BaseScript.h"

namespace Engine {
class Image;
}

class DefaultColorPreset : public BaseScript {
public:
    Engine::Image* Pallet() const { return _pallet.get(); }
    void Select();
    void CancelSelect();
    bool selected() const;

    // Template settings.
    Engine::Handle<Engine::Image> _pallet;
    Engine::Handle<Engine::Node> _selectIcon;

    void VisitReferences(Engine::ReferenceVisitor& v) override;
};
