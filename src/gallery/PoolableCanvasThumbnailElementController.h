#pragma once
// The controllers of pooled canvas thumbnails: the state of one thumbnail of a stored canvas (by
// id and canvas kind), which a bound view shows and follows through the events. The gallery's
// controller holds its design record.

#include <memory>
#include <optional>

#include "api/records/DesignRecords.h"
#include "card/model/CanvasManager.h"
#include "collection/PoolableNameCardThumbnailElementController.h"

namespace Quor {

// The card grid's controller (selection, sides, interactable state, events) over a canvas kind
// in place of a card image kind.
class PoolableCanvasThumbnailElementController : public PoolableNameCardThumbnailElementController {
public:
    // Hides the card image kind of the base: canvases are stored by canvas kind.
    CanvasManager::SavePathType savePathType = CanvasManager::SavePathType::TempCanvas;
};

class PoolableGalleryCanvasThumbnailElementController : public PoolableCanvasThumbnailElementController {
public:
    using RecordType = Model::Data::DesignInfoData;

    // initData: a std::shared_ptr<const DesignInfoData>.
    void Init(const std::any& initData, int i, bool slMode, OnClick onClickCard) override {
        PoolableCanvasThumbnailElementController::Init(initData, i, slMode, std::move(onClickCard));
        auto record = std::any_cast<std::shared_ptr<const RecordType>>(initData);
        // The source's record itself: the page looks designs up in its source by identity.
        data = std::const_pointer_cast<RecordType>(record);
        id = data->id.value_or("");
        hasBothSides = data->hasBothSides;
    }

    std::shared_ptr<RecordType> data;
};

} // namespace Quor
