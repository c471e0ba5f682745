#pragma once
// The card store's kinds of storage and of image requests. They belong to the card store
// (NameCardManager::SavePathType, NameCardManager::RequestType); they live here so that the
// card caches, which sit below the store, can name them.

namespace Quor {

enum class CardSavePathType {
    MyCard = 0,
    CollectionCard = 1,
    TempCard = 2,
    TempCanvasPreview = 3,
    MyCanvasPreivew = 4,
    MyUploadCanvasPreview = 5,
};

// Which images a card download must provide.
enum class CardRequestType { BOTH = 0, FULL_SIZE = 1, THUMBNAIL = 2 };

} // namespace Quor
