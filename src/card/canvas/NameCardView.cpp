#include "card/canvas/NameCardView.h"

#include "card/records/NameCardBinaryData.h"

namespace Quor {

NameCardView::Hooks& NameCardView::hooks() {
    static Hooks instance;
    return instance;
}

NameCardView& NameCardView::BuildTemplate(Engine::Node& root, Engine::Vector2 size) {
    return BuildView<NameCardView>(root, size);
}

void NameCardView::Setup(const std::string& cardId, SavePathType savePathType, bool hasBothSides, bool showSideA,
                         bool isThumb, OnLoaded onComplete) {
    if (!_cardId.empty()) NameCardCache::RemoveNameCardRefObject(refObject());
    const Request request = NewSetup();
    if (_cardId != cardId) {
        _cardId = cardId;
        _sideAFileName = NameCardManager::GetFileName(cardId, true);
        _sideBFileName = NameCardManager::GetFileName(cardId, false);
    }
    _hasBothSides = hasBothSides;
    _savePathType = savePathType;
    _isFrontSideA = showSideA;
    // The kind's folders at once: a flip before the download answers reads where the card lives.
    _thumbnailBaseFolder = NameCardManager::GetFolderPath(savePathType, true);
    _fullImageBaseFolder = NameCardManager::GetFolderPath(savePathType, false);

    const auto requestType =
        isThumb ? NameCardManager::RequestType::THUMBNAIL : NameCardManager::RequestType::FULL_SIZE;
    // Files on disk, the usual case in lists: the set-up goes on inside the call, as the
    // download's answer then would, without the closure a download needs.
    if (NameCardManager::EnoughFiles(cardId, savePathType, hasBothSides, requestType))
        return DownloadDone(true, showSideA, isThumb, std::move(onComplete));
    _downloadAwaited = true;
    Engine::Handle<NameCardView> self(this);
    // The card changes only with a new set-up, which outdates the request.
    auto answer = [self, request, showSideA, isThumb, onComplete](std::string id) {
        NameCardView* view = self.get();
        if (view && view->IsCurrentSetup(request)) view->DownloadDone(!id.empty(), showSideA, isThumb, onComplete);
    };
    NameCardManager::Instance().DownloadCardData(cardId, hasBothSides, savePathType, requestType, std::move(answer));
    // The icons show only while a download is really awaited: an answer inside the call has set
    // them itself.
    if (IsCurrentSetup(request) && _downloadAwaited) {
        ShowEmptyIcon(true);
        ShowIcon(_downloadIconObj, true);
    }
}

void NameCardView::DownloadDone(bool succeeded, bool showSideA, bool isThumb, OnLoaded onComplete) {
    _downloadAwaited = false;
    if (!DownloadAnswered(_downloadIconObj, succeeded, onComplete)) return;
    // The folders are the set-up's own: only a new set-up changes them, and it outdates this one.
    NameCardViewBase::Setup(fileName(showSideA), _thumbnailBaseFolder, _fullImageBaseFolder, showSideA, isThumb,
                            std::move(onComplete));
}

void NameCardView::LoadThumbnailImage(bool isFront, OnLoaded onComplete) {
    LoadImage(isFront, true, std::move(onComplete));
}

void NameCardView::LoadFullImage(bool isFront, OnLoaded onComplete) {
    LoadImage(isFront, false, std::move(onComplete));
}

void NameCardView::LoadImage(bool isFront, bool isThumb, OnLoaded onComplete) {
    isShowingFront(isFront);
    const Request request = NewLoad();
    const std::string& folder = isThumb ? _thumbnailBaseFolder : _fullImageBaseFolder;
    // A warm entry, the usual answer in lists, is shown inside the call as the cache's hit
    // would answer it, without the closures a read needs.
    if (auto record = NameCardCache::FindNameCard(this->fileName(isFront), folder, refObject())) {
        SetCardImageSprite(record->Sprite());
        if (onComplete) onComplete(true);
        return;
    }
    Engine::Handle<NameCardView> self(this);
    auto wanted = [self, request, isFront](const std::string& fileName) {
        const NameCardView* view = self.get();
        return view && view->IsCurrent(request) && fileName == view->fileName(isFront);
    };
    const std::string& fileName = this->fileName(isFront);
    // The names change only with a new card, which outdates the request: the request alone
    // tells whether the answer is still wanted.
    auto show = [self, request, onComplete = std::move(onComplete)](NameCardCache::CardData record) {
        NameCardView* view = self.get();
        if (!view || !view->IsCurrent(request)) return;
        view->SetCardImageSprite(record ? record->Sprite() : nullptr);
        if (onComplete) onComplete(record != nullptr);
    };
    NameCardCache::LoadNameCardAsync(fileName, folder, refObject(), std::move(show),
                                     NameCardManager::IsCachePath(_savePathType), std::move(wanted));
}

void NameCardView::ShowPreview() {
    if (_savePathType != SavePathType::MyCard && _savePathType != SavePathType::CollectionCard) return;
    OpenPreview(_isFrontSideA == isShowingFront(), {{_cardId, _savePathType, _hasBothSides, _isFrontSideA}}, 0, {});
}

void NameCardView::ShowPreview(std::vector<PreviewItem> previewList, int previewIndex, bool isShowFront,
                               OnPreviewChangedIndex onPreviewChangedIndex) {
    OpenPreview((_isFrontSideA == isShowingFront()) == isShowFront, std::move(previewList), previewIndex,
                std::move(onPreviewChangedIndex));
}

void NameCardView::OpenPreview(bool isFront, std::vector<PreviewItem> previewList, int previewIndex,
                               OnPreviewChangedIndex onPreviewChangedIndex) {
    hooks().openPreview(isFront, Engine::Handle<Engine::RectTransform>(nameCardRect()), std::move(previewList),
                        previewIndex, std::move(onPreviewChangedIndex));
}

void NameCardView::VisitReferences(Engine::ReferenceVisitor& v) {
    NameCardViewBase::VisitReferences(v);
    v(_downloadIconObj);
}

} // namespace Quor
