/*
 * Keeps the side state of one detail page and announces its changes. Each state change is stored
 * before its event fires, so a handler can read the new value from the controller.
 */
#include "collection/PoolableNameCardDetailElementController.h"

namespace Quor {

std::vector<PoolableNameCardDetailElementController::PreviewItem>
PoolableNameCardDetailElementController::previewList() {
    // Built on the first call and kept, so the list holds the sides as they were then. Callers
    // receive a copy.
    if (!_previewListBuilt) {
        for (const auto& cardId : GetCardFileNames())
            _previewList.push_back({cardId, savePathType, hasBothSides, isFrontSideA});
        _previewListBuilt = true;
    }
    return _previewList;
}

// The array is left for derived kinds to read. Fires no event.
void PoolableNameCardDetailElementController::Init(const std::any&, int itemIndex,
                                                   OnPreviewChangedIndex onPreviewChanged) {
    onPreviewChangedIndex = std::move(onPreviewChanged);
    index = itemIndex;
    frontSide = 1;
    isFrontSideA = true;
}

void PoolableNameCardDetailElementController::ChangeSide() { ChangeSide(1); }

void PoolableNameCardDetailElementController::ChangeSide(std::int32_t side) {
    frontSide = side;
    onChangeSide.Invoke();
}

void PoolableNameCardDetailElementController::Swap() {
    isFrontSideA = !isFrontSideA;
    onSwap.Invoke(isFrontSideA);
}

void PoolableNameCardDetailElementController::ShowFrontPreview() { onShowFrontPreview.Invoke(); }

} // namespace Quor
