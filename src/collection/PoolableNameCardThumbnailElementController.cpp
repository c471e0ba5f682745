/*
 * Keeps the state of one thumbnail and announces each change through an event. Fields are written
 * before their event is raised, so a listener that reads the controller sees the new state. Unless
 * forced, selection needs the selectable mode, and changing that mode needs an interactable card.
 */
#include "collection/PoolableNameCardThumbnailElementController.h"

namespace Quor {

void PoolableNameCardThumbnailElementController::Init(const std::any&, int i, bool slMode, OnClick onClickCard) {
    index = i;
    _onClickCard = std::move(onClickCard);
    isShowingFront = true;
    SetSelectableMode(slMode, false);
}

void PoolableNameCardThumbnailElementController::SelectCard(bool select, bool force) {
    if (!selectableMode && !force) return;
    isSelecting = select;
    onSelectCard(select);
}

void PoolableNameCardThumbnailElementController::SetSelectableMode(bool able, bool force) {
    if (!interactable && !force) return;
    selectableMode = able;
    onSetSelectableMode(able);
}

void PoolableNameCardThumbnailElementController::SetInteractable(bool able, bool onlyColor) {
    interactable = able;
    colorOnly = !able && onlyColor;
    if (!able && selectableMode) {
        SelectCard(false, true);
        // Force is needed because interactable is already false here: an unforced call would
        // return early and leave a greyed card selectable. Enabling the card later does not bring
        // the mode back.
        SetSelectableMode(false, true);
    }
    onInteractableCard(able, onlyColor);
}

void PoolableNameCardThumbnailElementController::Swap(bool isFront, float delay,
                                                      std::optional<Engine::Vector3> rotation) {
    isShowingFront = isFront;
    onSwapCard(isFront, delay, rotation);
}

void PoolableNameCardThumbnailElementController::Swap(float delay, std::optional<Engine::Vector3> rotation) {
    Swap(!isShowingFront, delay, rotation);
}

void PoolableNameCardThumbnailElementController::OnClickCard() {
    if (_onClickCard) _onClickCard(*this);
}

} // namespace Quor
