#pragma once
// PreviewNameCardPopup: the full-screen preview of a card list, opened by the card views. Only
// its entry is here for now; opening it shows nothing until the popup itself is built.

#include <vector>

#include "card/canvas/NameCardView.h"

class PreviewNameCardPopup {
public:
    using PreviewItem = Quor::NameCardView::PreviewItem;

    // Shows previewList[previewIndex] on its front (isFront) or back, growing out of
    // nameCardRect; onPreviewChangedIndex follows the page.
    static void Open(bool isFront, Engine::Handle<Engine::RectTransform> nameCardRect,
                     std::vector<PreviewItem> previewList, int previewIndex,
                     Quor::NameCardView::OnPreviewChangedIndex onPreviewChangedIndex);
};
