/*
 * Decides by edge heights whether a dragged card has reached the send area, and lets the finger
 * count decide whether a drag follows the pointer.
 */
#include "exchange/ExchangeDragAbleUI.h"

#include "core/QuorInput.h"

namespace Quor::CommonUI {

bool ExchangeDragAbleUI::IsInSendArea(float y, float s, float h, float p, float Y, float S, float H, float P) {
    // A card at y 0 with scale 1, height 200 and pivot 0.5 has its top at 100.
    return y + s * h * (1 - p) >= Y - S * H * (1 - P);
}

bool ExchangeDragAbleUI::IsInSendArea(const Engine::RectTransform& card, const Engine::RectTransform& area) {
    return IsInSendArea(card.localPosition().y, card.localScale().y, card.rect().height, card.pivot().y,
                        area.localPosition().y, area.localScale().y, area.rect().height, area.pivot().y);
}

void ExchangeDragAbleUI::OnDrag(Engine::PointerEventData& e) {
    if (!allow2FingerDrag() && QuorInput::currentTapMaxTouchCount() > 1) return;
    FollowPointer(e);
}

} // namespace Quor::CommonUI
