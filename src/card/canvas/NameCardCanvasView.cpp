/*
 * Shows one side's picture out of a canvas record, found by file name or by id. SetupWithId has
 * the canvas downloaded if needed and then goes through Setup, while both load overrides meet in
 * LoadImage, which asks the card cache. Answers may come after the view has moved on, so the load
 * and download callbacks hold a handle, a request token and the file name, and drop an answer that
 * no longer matches.
 */
#include "card/canvas/NameCardCanvasView.h"

#include "card/records/NameCardSaveData.h"

namespace Quor {

NameCardCanvasView& NameCardCanvasView::BuildTemplate(Engine::Node& root, Engine::Vector2 size) {
    return BuildView<NameCardCanvasView>(root, size);
}

void NameCardCanvasView::Setup(const std::string& fileName, bool isFront, OnLoaded onComplete, SavePathType pathType,
                               bool isThumb) {
    _pathType = pathType;
    const std::string folder = CanvasManager::GetFolderPath(pathType);
    // The same folder goes in twice because thumbnail and full image are both parts of the one
    // canvas record.
    NameCardViewBase::Setup(fileName, folder, folder, isFront, isThumb, std::move(onComplete));
}

void NameCardCanvasView::SetupWithId(const std::string& canvasId, bool isFront, OnLoaded onComplete,
                                     SavePathType pathType, bool isThumb) {
    const Request request = NewSetup();
    const std::string fileName = CanvasManager::GetFileNameWithoutExtension(canvasId);
    // Set before the download is asked for, because the callback compares it with its own copy of
    // the name.
    _fileName = fileName;
    ShowIcon(_downloadIconObj, true);
    ShowEmptyIcon(true);
    Engine::Handle<NameCardCanvasView> self(this);
    CanvasManager::Instance().DownloadIfNeed(
        canvasId, pathType, [self, request, fileName, isFront, onComplete, pathType, isThumb](std::string id) {
            NameCardCanvasView* view = self.get();
            // A superseded request ends here without calling onComplete, so a caller must not
            // count on an answer for each call.
            if (!view || !view->IsCurrentSetup(request) || view->_fileName != fileName) return;
            if (!view->DownloadAnswered(view->_downloadIconObj, !id.empty(), onComplete)) return;
            view->Setup(fileName, isFront, onComplete, pathType, isThumb);
        });
}

void NameCardCanvasView::LoadThumbnailImage(bool isFront, OnLoaded onComplete) {
    LoadImage(isFront, true, std::move(onComplete));
}

void NameCardCanvasView::LoadFullImage(bool isFront, OnLoaded onComplete) {
    LoadImage(isFront, false, std::move(onComplete));
}

void NameCardCanvasView::LoadImage(bool isFront, bool isThumb, OnLoaded onComplete) {
    ShowIcon(_downloadIconObj, false);
    isShowingFront(isFront);
    const Request request = NewLoad();
    const std::string fileName = _fileName;
    Engine::Handle<NameCardCanvasView> self(this);
    NameCardCache::LoadCanvasAsync(
        fileName, isThumb ? _thumbnailBaseFolder : _fullImageBaseFolder, refObject(),
        [self, request, fileName, isFront, isThumb, onComplete](NameCardCache::CanvasData record) {
            NameCardCanvasView* view = self.get();
            if (!view || !view->IsCurrent(request) || view->_fileName != fileName) return;
            std::shared_ptr<Engine::Sprite> sprite;
            // Without a record the sprite stays null and is still set, so the previous card's
            // picture does not remain. The answer below depends on the record alone, not on the
            // sprite.
            if (record && isThumb) sprite = isFront ? record->thumbnailSideASprite() : record->thumbnailSideBSprite();
            if (record && !isThumb) sprite = isFront ? record->fullSideASprite() : record->fullSideBSprite();
            view->SetCardImageSprite(std::move(sprite));
            if (onComplete) onComplete(record != nullptr);
        },
        CanvasManager::IsCachePath(_pathType));
}

void NameCardCanvasView::RequestUpdateDate(std::function<void(DateTime)> onResp) {
    Engine::Handle<NameCardCanvasView> self(this);
    NameCardCache::RequestCanvasUpdatedDate(
        _fileName, _thumbnailBaseFolder, refObject(),
        [self, onResp](DateTime date) {
            // Nothing is reported once the view is gone; unlike LoadImage, this does not check
            // whether the view has since changed to another canvas.
            if (self.get() && onResp) onResp(date);
        },
        CanvasManager::IsCachePath(_pathType));
}

void NameCardCanvasView::VisitReferences(Engine::ReferenceVisitor& v) {
    NameCardViewBase::VisitReferences(v);
    v(_downloadIconObj);
}

} // namespace Quor
