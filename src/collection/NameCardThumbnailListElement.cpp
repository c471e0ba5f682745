/*
 * Shows stored card images in list thumbnails. SetupCardData in the two subclasses turns a record
 * into a storage kind, an id and a two-sided flag; SetupRecord stores these, and Load passes them
 * to the card view. The result comes back through the base's OnCompleteLoadImage. Load reads the
 * element's fields, so they must be set before an image is requested.
 */
#include "collection/NameCardThumbnailListElement.h"

namespace Quor {

NameCardThumbnailListElement& NameCardThumbnailListElement::BuildTemplate(Engine::Node& root, Engine::Vector2 size,
                                                                          Engine::Vector2 cardSize) {
    return Build<NameCardThumbnailListElement>(root, size, cardSize);
}

// Without a NameCardView nothing is loaded and onCheckHasThumb is not called, so a caller can't
// count on an answer. The handle drops a result that arrives after the element is gone.
void NameCardThumbnailListElement::Load(bool isFront, bool isThumb, OnCheckHasThumb onCheckHasThumb) {
    NameCardView* view = nameCardView();
    if (!view) return;
    Engine::Handle<NameCardThumbnailListElement> self(this);
    view->Setup(fileName, _savePathType, hasBothSides, isFront, isThumb, [self, onCheckHasThumb](bool loaded) {
        if (auto* element = self.get()) element->OnCompleteLoadImage(loaded, onCheckHasThumb);
    });
}

void NameCardThumbnailListElement::SetUpImage(bool isFront, OnCheckHasThumb onCheckHasThumb) {
    Load(isFront, true, std::move(onCheckHasThumb));
}

void NameCardThumbnailListElement::SetUpFullImage(bool isFront, OnCheckHasThumb onCheckHasThumb) {
    Load(isFront, false, std::move(onCheckHasThumb));
}

void NameCardThumbnailListElement::ShowPreview() {
    if (NameCardView* view = nameCardView()) view->ShowPreview();
}

void NameCardThumbnailListElement::ShowPreview(std::vector<NameCardView::PreviewItem> previewList, int previewIndex,
                                               NameCardView::OnPreviewChangedIndex onCloseIndexResponse) {
    if (NameCardView* view = nameCardView())
        view->ShowPreview(std::move(previewList), previewIndex, true, std::move(onCloseIndexResponse));
}

// Leaves title, selection and interactable state alone, unlike the base's SetUp, so a reused
// element keeps them. No check callback is passed, but the element's image change callback still
// runs when loading ends.
void NameCardThumbnailListElement::SetupRecord(NameCardManager::SavePathType kind, const std::string& id, bool twoSided,
                                               bool isFront, bool isFull, OnElement onClick) {
    _savePathType = kind;
    hasBothSides = twoSided;
    fileName = id;
    SetUpOnClick(std::move(onClick));
    if (isFull)
        SetUpFullImage(isFront, nullptr);
    else
        SetUpImage(isFront, nullptr);
}

void MyNameCardThumbnailListElement::SetupCardData(const Model::Data::MycardInfoData& card, bool isFront, bool isFull,
                                                   OnElement onClick) {
    // A record without an id gives an empty file name, and the load is still requested with it.
    SetupRecord(NameCardManager::SavePathType::MyCard, card.id.value_or(""), card.hasBothSides, isFront, isFull,
                std::move(onClick));
}

void ExchangeNameCardThumbnailListElement::SetupCardData(const Model::Data::CollectionInfoData& card, bool isFront,
                                                         bool isFull, OnElement onClick) {
    SetupRecord(NameCardManager::SavePathType::CollectionCard, card.id.value_or(""), card.hasBothSides, isFront, isFull,
                std::move(onClick));
}

} // namespace Quor
