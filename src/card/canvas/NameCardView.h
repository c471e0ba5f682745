#pragma once
// NameCardView: one side of a card id's ".card" images, of a storage kind of the card image
// store: missing images are downloaded first (the download icon shows meanwhile), then the
// thumbnail or the full image is read through the card cache, bound to the view. A view set up
// with another card unbinds the first card-image entry bound to it; the others stay bound until
// the view goes. Opens the full-screen preview of its card.

#include <functional>
#include <string>
#include <vector>

#include "card/canvas/NameCardViewBase.h"
#include "card/model/NameCardManager.h"
#include "core/Hook.h"

namespace Quor {

class NameCardView : public NameCardViewBase {
public:
    using SavePathType = NameCardManager::SavePathType;

    // One card of the list the full-screen preview pages through.
    struct PreviewItem {
        std::string cardId;
        SavePathType savePathType = SavePathType::MyCard;
        bool hasBothSides = false;
        bool isFrontSideA = true; // the card's front is side A

        friend bool operator==(const PreviewItem&, const PreviewItem&) = default;
    };
    using OnPreviewChangedIndex = std::function<void(int)>;

    struct Hooks {
        // The full-screen preview over a list, showing previewIndex on its front (isFront) or
        // back, growing out of the card image's rectangle.
        Core::Hook<void(bool isFront, Engine::Handle<Engine::RectTransform> nameCardRect,
                        std::vector<PreviewItem> previewList, int previewIndex,
                        OnPreviewChangedIndex onPreviewChangedIndex)>
            openPreview{"NameCardView.openPreview"};
    };
    static Hooks& hooks();

    // Template setting.
    Engine::Handle<Engine::Node> _downloadIconObj;

    // A view on root of that size: the card image, the empty icon, the download icon and the
    // fade group.
    static NameCardView& BuildTemplate(Engine::Node& root, Engine::Vector2 size);

    // Shows side A (showSideA) or B of the card, its thumbnail (isThumb) or full image, after
    // downloading what is missing. onComplete(false) when the download failed or the file could
    // not be read.
    void Setup(const std::string& cardId, SavePathType savePathType, bool hasBothSides, bool showSideA, bool isThumb,
               OnLoaded onComplete = {});

    void LoadThumbnailImage(bool isFront, OnLoaded onComplete) override;
    void LoadFullImage(bool isFront, OnLoaded onComplete) override;

    // The preview of this card alone; only for own and received cards.
    void ShowPreview();
    // The preview over a list; isShowFront: the page shows the card's front.
    void ShowPreview(std::vector<PreviewItem> previewList, int previewIndex, bool isShowFront,
                     OnPreviewChangedIndex onPreviewChangedIndex);

    const std::string& cardId() const { return _cardId; }
    SavePathType savePathType() const { return _savePathType; }
    bool hasBothSides() const { return _hasBothSides; }
    bool isFrontSideA() const { return _isFrontSideA; }

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    // The set-up's files are there (succeeded) or could not be had: the icons go, and the side
    // shown is loaded or the set-up answers false.
    void DownloadDone(bool succeeded, bool showSideA, bool isThumb, OnLoaded onComplete);
    void LoadImage(bool isFront, bool isThumb, OnLoaded onComplete);
    void OpenPreview(bool isFront, std::vector<PreviewItem> previewList, int previewIndex,
                     OnPreviewChangedIndex onPreviewChangedIndex);

    const std::string& fileName(bool isSideA) const { return isSideA ? _sideAFileName : _sideBFileName; }

    std::string _cardId;
    // The ".card" names of _cardId's sides, made once per card rather than on every load and
    // every validation.
    std::string _sideAFileName = NameCardManager::GetFileName({}, true);
    std::string _sideBFileName = NameCardManager::GetFileName({}, false);
    SavePathType _savePathType = SavePathType::MyCard;
    bool _hasBothSides = false;
    bool _isFrontSideA = true;
    // The current set-up's download has not answered yet.
    bool _downloadAwaited = false;
};

} // namespace Quor
