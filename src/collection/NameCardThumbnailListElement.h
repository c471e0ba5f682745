#pragma once
// The card-file elements of the short thumbnail lists: a card id's ".card" images of one storage
// kind through a NameCardView. MyNameCardThumbnailListElement and
// ExchangeNameCardThumbnailListElement set themselves up from an own or a received card's record.

#include <vector>

#include "api/records/CollectionRecords.h"
#include "api/records/MycardRecords.h"
#include "card/canvas/NameCardView.h"
#include "collection/NameCardThumbnailListElementBase.h"

namespace Quor {

class NameCardThumbnailListElement : public NameCardThumbnailListElementBase {
public:
    NameCardManager::SavePathType _savePathType = NameCardManager::SavePathType::CollectionCard;
    bool hasBothSides = false;

    // An element of size with a card view of cardSize.
    static NameCardThumbnailListElement& BuildTemplate(Engine::Node& root, Engine::Vector2 size,
                                                       Engine::Vector2 cardSize);

    void SetUpImage(bool isFront, OnCheckHasThumb onCheckHasThumb) override;
    void SetUpFullImage(bool isFront, OnCheckHasThumb onCheckHasThumb) override;

    // The preview of this card alone (own and received cards only).
    void ShowPreview();
    // The preview over a list; onCloseIndexResponse follows the page.
    void ShowPreview(std::vector<NameCardView::PreviewItem> previewList, int previewIndex,
                     NameCardView::OnPreviewChangedIndex onCloseIndexResponse);

    NameCardView* nameCardView() const { return dynamic_cast<NameCardView*>(_nameCardView.get()); }

protected:
    template <class Element>
    static Element& Build(Engine::Node& root, Engine::Vector2 size, Engine::Vector2 cardSize) {
        return BuildElement<Element, NameCardView>(root, size, cardSize);
    }
    void SetupRecord(NameCardManager::SavePathType kind, const std::string& id, bool twoSided, bool isFront,
                     bool isFull, OnElement onClick);

private:
    void Load(bool isFront, bool isThumb, OnCheckHasThumb onCheckHasThumb);
};

class MyNameCardThumbnailListElement : public NameCardThumbnailListElement {
public:
    static MyNameCardThumbnailListElement& BuildTemplate(Engine::Node& root, Engine::Vector2 size,
                                                         Engine::Vector2 cardSize) {
        return Build<MyNameCardThumbnailListElement>(root, size, cardSize);
    }
    void SetupCardData(const Model::Data::MycardInfoData& card, bool isFront, bool isFull, OnElement onClick);
};

class ExchangeNameCardThumbnailListElement : public NameCardThumbnailListElement {
public:
    static ExchangeNameCardThumbnailListElement& BuildTemplate(Engine::Node& root, Engine::Vector2 size,
                                                               Engine::Vector2 cardSize) {
        return Build<ExchangeNameCardThumbnailListElement>(root, size, cardSize);
    }
    void SetupCardData(const Model::Data::CollectionInfoData& card, bool isFront, bool isFull, OnElement onClick);
};

} // namespace Quor
