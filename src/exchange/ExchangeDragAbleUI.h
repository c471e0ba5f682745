#pragma once
// ExchangeDragAbleUI: the drag handle of the own card on the exchange page. As the canvas
// objects' handle, without transform knobs: the pivot moves under the touch when the drag begins
// and stays there (the page's spring-back restores it); three touches refuse the drag; a second
// finger keeps following only when two-finger drags are allowed.

#include "card/canvas/DragAbleUI.h"

namespace Quor::CommonUI {

class ExchangeDragAbleUI : public DragAbleUI {
public:
    // The card's top edge (local y `y`, y-scale `s`, rect height `h`, pivot y `p`) has reached the
    // bottom edge of the send area (`Y`, `S`, `H`, `P`): y + s·h·(1 − p) ≥ Y − S·H·(1 − P).
    static bool IsInSendArea(float y, float s, float h, float p, float Y, float S, float H, float P);
    static bool IsInSendArea(const Engine::RectTransform& card, const Engine::RectTransform& area);

    void OnDrag(Engine::PointerEventData& e) override;
};

} // namespace Quor::CommonUI
