#include "collection/PreviewNameCardPopup.h"

void PreviewNameCardPopup::Open(bool, Engine::Handle<Engine::RectTransform>, std::vector<PreviewItem>, int,
                                Quor::NameCardView::OnPreviewChangedIndex) {}
