#pragma once
// PoolableGalleryNameCardDetailElementView: a page of the gallery's detail pager: the detail page
// view with a notice for designs without side B, whose small view then takes no tap.

#include "collection/PoolableNameCardDetailElementView.h"

namespace Quor {

class PoolableGalleryNameCardDetailElementView : public PoolableNameCardDetailElementView {
public:
    // Template setting.
    Engine::Handle<Engine::Node> _backEmptyLblObj;

    static PoolableGalleryNameCardDetailElementView& BuildTemplate(Engine::Node& root, Engine::Vector2 size);

    void SetupController(const std::shared_ptr<IPoolableScrollElement>& setupCtrl) override;
    bool backEmptyShown() const { return _backEmptyLblObj && _backEmptyLblObj->activeSelf(); }

    void VisitReferences(Engine::ReferenceVisitor& v) override;
};

} // namespace Quor
