/*
 * Shows stored canvases as list elements: local slots, copy targets, download slots, frameworks
 * and a framed preview. The slot kinds take a file name in SetUp, measure the file, then request
 * image and title; the image answer returns through OnCompleteLoadImage, where the empty-slot mark
 * is refreshed. Frameworks skip the file and take their preview from a material record.
 * Asynchronous answers go through handles, so one that arrives after its element is gone is
 * dropped. Whether a slot counts as empty rests on hasThumb(), which is asked again after each
 * load.
 */
#include "collection/NameCardCanvasThumbnailListElement.h"

#include "content/QuorFrameworkMaterial.h"
#include "core/DataHandler.h"
#include "core/TextDefines.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/GraphicsExtensions.h"
#include "ui/QuorColor.h"
#include "ui/ScreenTemplates.h"
#include "ui/TemplateIcons.h"

namespace Quor {

using Core::tools::DataHandler;

// ---- canvas elements

void NameCardCanvasThumbnailListElement::Load(bool isFront, bool isThumb, OnCheckHasThumb onCheckHasThumb) {
    NameCardCanvasView* view = canvasView();
    // Without a canvas view nothing is loaded and onCheckHasThumb is not called.
    if (!view) return;
    Engine::Handle<NameCardCanvasThumbnailListElement> self(this);
    auto answer = [self, onCheckHasThumb](bool loaded) {
        if (auto* element = self.get()) element->OnCompleteLoadImage(loaded, onCheckHasThumb);
    };
    // Downloadable canvases are looked up by id under the temporary canvas path, so the folder and
    // path settings below do not apply to them. The base class answers false here, and so do the
    // kinds in this file.
    if (_isDownloadableCanvas()) {
        view->SetupWithId(fileName, isFront, std::move(answer), CanvasManager::SavePathType::TempCanvas, isThumb);
        return;
    }
    // The view is fully configured before either load call, because the load has to find its
    // folder, name, path type and side in place. Thumbnail and full image share one folder.
    view->_thumbnailBaseFolder = view->_fullImageBaseFolder = baseFolder();
    view->_fileName = fileName;
    view->pathType(_savePathType());
    view->isShowingFront(isFront);
    view->isThumbnail(isThumb);
    view->ShowEmptyIcon(true);
    if (isThumb)
        view->LoadThumbnailImage(isFront, std::move(answer));
    else
        view->LoadFullImage(isFront, std::move(answer));
}

void NameCardCanvasThumbnailListElement::SetUpImage(bool isFront, OnCheckHasThumb onCheckHasThumb) {
    Load(isFront, true, std::move(onCheckHasThumb));
}

void NameCardCanvasThumbnailListElement::SetUpFullImage(bool isFront, OnCheckHasThumb onCheckHasThumb) {
    Load(isFront, false, std::move(onCheckHasThumb));
}

void NameCardCanvasThumbnailListElement::SetUpNameCardTitle() {
    Engine::Handle<NameCardCanvasThumbnailListElement> self(this);
    // The title is requested by file name and folder, so fileName must be set first. The answer
    // goes to the overload that takes the text.
    NameCardCache::RequestCanvasTitleName(fileName, baseFolder(), refObject(), [self](std::string title) {
        if (auto* element = self.get()) element->SetUpNameCardTitle(title);
    });
}

void NameCardCanvasThumbnailListElement::CheckIfEmptyFile() {
    // The comparison is strict: a file of 5000 bytes still counts as empty, one of 5001 holds a
    // design. An empty name gives false without asking for a size. Run this after fileName is set
    // and before relying on _hasFileSize.
    _hasFileSize =
        !fileName.empty() && DataHandler::GetFileSize(CanvasManager::GetFileName(fileName), baseFolder(),
                                                      CanvasManager::IsCachePath(_savePathType())) > EmptyFileSize;
}

Engine::Node& NameCardCanvasThumbnailListElement::AddLabel(NameCardThumbnailListElementBase& element, const char* name,
                                                           const std::string& text, Engine::Color face, float y) {
    // Placed from the card's centre: the tags lie on the card, clear of the title under it.
    const float cardY = element._nameCardView ? element._nameCardView->rectTransform().anchoredPosition().y : 0;
    Engine::UiBuilder label = Engine::UiBuilder(element.node()).Child(name);
    // With the card at y = 20 and an offset of -60, the tag lands at y = -40. The card view must
    // therefore be built before its labels; without one the offset counts from 0.
    label.Pos(0, cardY + y).Size(220, 56);
    // The tag takes no raycast, so its background does not catch taps meant for the card.
    ScreenTemplates::Fill(label.node(), face).raycastTarget(false);
    ScreenTemplates::Label(label.node(), "Label", text, 28, Engine::Color::white());
    label.Active(false);
    return label.node();
}

Engine::Node& NameCardCanvasThumbnailListElement::AddEmptySlot(NameCardThumbnailListElementBase& element) {
    Engine::Node& tag = AddLabel(element, "EmptySlot", "未保存", {0.55f, 0.57f, 0.62f, 1}, -32);
    // The icon is a child of the tag, so switching the tag shows or hides both. Its 76 offset is
    // added to the tag's -32, which puts it 44 above the card's centre.
    Engine::UiBuilder(TemplateIcons::Icon(tag, "Slot", "icon_empty_slot", 76).node()).Pos(0, 76);
    return tag;
}

// ---- local slots

void OpenCanvasMyNameCardThumbnailListElement::SetUp(const std::any& paramData, bool, OnElement onClick) {
    SetInteractable(false, false, true);
    // Every step below that touches the canvas reads fileName, so it is set before the size check,
    // the image request and the title request.
    fileName = ItemText(paramData);
    CheckIfEmptyFile();
    SetUpOnClick(std::move(onClick));
    SetUpImage(true, nullptr);
    SetUpNameCardTitle();
    // Clears the mark left by an earlier set-up; the owner of the list sets it again on the
    // element it applies to.
    SetActiveLastUpdate(false);
    // Gives the mark a state while the image is still loading; OnCompleteLoadImage evaluates it
    // again.
    ShowEmptySlot();
}

void OpenCanvasMyNameCardThumbnailListElement::OnCompleteLoadImage(bool hasSprite, OnCheckHasThumb onCheckHasThumb) {
    // A loaded canvas is in the cache now: the date answers at once, before the image-changed
    // callback reads it.
    if (NameCardCanvasView* view = canvasView()) {
        Engine::Handle<OpenCanvasMyNameCardThumbnailListElement> self(this);
        view->RequestUpdateDate([self](DateTime date) {
            if (auto* element = self.get()) element->updateDate = date;
        });
    }
    NameCardCanvasThumbnailListElement::OnCompleteLoadImage(hasSprite, std::move(onCheckHasThumb));
    // Comes after the base handling, so that hasThumb() is asked with the load's outcome already
    // processed.
    ShowEmptySlot();
}

void OpenCanvasMyNameCardThumbnailListElement::ShowEmptySlot() {
    if (Engine::Node* label = _emptySlot.get()) label->SetActive(!hasThumb());
}

bool OpenCanvasMyNameCardThumbnailListElement::emptySlotShown() const { return _emptySlot && _emptySlot->activeSelf(); }

void OpenCanvasMyNameCardThumbnailListElement::SetActiveLastUpdate(bool active) {
    // The flag is kept apart from the label's visibility, because a copy target hides the label
    // while it is marked as the source and needs the flag to bring it back.
    _isLastUpdate = active;
    if (Engine::Node* label = _lastUpdate.get()) label->SetActive(active);
}

void OpenCanvasMyNameCardThumbnailListElement::VisitReferences(Engine::ReferenceVisitor& v) {
    NameCardCanvasThumbnailListElement::VisitReferences(v);
    v(_lastUpdate);
    v(_emptySlot);
}

DuplicateCanvasMyNameCardThumbnailListElement& DuplicateCanvasMyNameCardThumbnailListElement::BuildTemplate(
    Engine::Node& root, Engine::Vector2 size, Engine::Vector2 cardSize) {
    auto& element = Build<DuplicateCanvasMyNameCardThumbnailListElement>(root, size, cardSize);
    // Sits 60 below the card's centre, while the last-update tag sits 60 above it.
    element._copySource.Reset(&AddLabel(element, "CopySource", "コピー元", {0.25f, 0.55f, 0.92f, 1}, -60));
    return element;
}

void DuplicateCanvasMyNameCardThumbnailListElement::SetUp(const std::any& paramData, bool slMode, OnElement onClick) {
    OpenCanvasMyNameCardThumbnailListElement::SetUp(paramData, slMode, std::move(onClick));
    // The base set-up has just cleared _isLastUpdate, so this leaves both tags hidden.
    SetCopySource(false);
}

void DuplicateCanvasMyNameCardThumbnailListElement::SetCopySource(bool marked) {
    Engine::Node* label = _copySource.get();
    if (label) label->SetActive(marked);
    // The source mark takes precedence over the last-update tag. With _isLastUpdate true, marking
    // hides that tag and unmarking shows it again. Set the last-update state before the mark,
    // since SetActiveLastUpdate switches the label without looking at the mark.
    if (Engine::Node* last = _lastUpdate.get()) last->SetActive(!marked && _isLastUpdate);
    // The source is greyed with the rest of the non-interactable slot; its mark is not.
    if (marked && label) GraphicsExtensions::SetColorOverlayAllGraphicInChildren(*label, Engine::Color::white());
}

void DuplicateCanvasMyNameCardThumbnailListElement::VisitReferences(Engine::ReferenceVisitor& v) {
    OpenCanvasMyNameCardThumbnailListElement::VisitReferences(v);
    v(_copySource);
}

// ---- download slots

DownloadCanvasThumbnailListElement& DownloadCanvasThumbnailListElement::BuildTemplate(Engine::Node& root,
                                                                                      Engine::Vector2 size,
                                                                                      Engine::Vector2 cardSize) {
    auto& element = BuildElement<DownloadCanvasThumbnailListElement, NameCardCanvasView>(root, size, cardSize);
    element._emptySlot.Reset(&AddEmptySlot(element));
    element._lastUpdate.Reset(&AddLabel(element, "LastUpdate", "最終更新", {0.91f, 0.31f, 0.48f, 1}, 60));
    return element;
}

void DownloadCanvasThumbnailListElement::SetUp(const std::any& paramData, bool, OnElement onClick) {
    SetInteractable(false, false, true);
    // Both names receive the item's text unchanged; no extension is cut off here.
    fileNameWithoutExtension = fileName = ItemText(paramData);
    CheckIfEmptyFile();
    SetUpOnClick(std::move(onClick));
    // Takes the same route as a local slot; the overridden _savePathType is what points it at the
    // download folder.
    SetUpImage(true, nullptr);
    SetUpNameCardTitle();
    if (Engine::Node* last = _lastUpdate.get()) last->SetActive(false);
    if (Engine::Node* empty = _emptySlot.get()) empty->SetActive(!hasThumb());
}

void DownloadCanvasThumbnailListElement::OnCompleteLoadImage(bool hasSprite, OnCheckHasThumb onCheckHasThumb) {
    NameCardCanvasThumbnailListElement::OnCompleteLoadImage(hasSprite, std::move(onCheckHasThumb));
    // The mark set in SetUp may predate the image, so it is decided again once the base has
    // handled the result.
    if (Engine::Node* empty = _emptySlot.get()) empty->SetActive(!hasThumb());
}

void DownloadCanvasThumbnailListElement::VisitReferences(Engine::ReferenceVisitor& v) {
    NameCardCanvasThumbnailListElement::VisitReferences(v);
    v(_lastUpdate);
    v(_emptySlot);
}

// ---- frameworks

void FrameworkNameCardThumbnailListElement::SetUp(const std::any& paramData, bool, OnElement onClick) {
    SetInteractable(false, false, true);
    // The pointer form of any_cast gives null for an item of another type instead of throwing; the
    // lookup then runs with an empty name.
    const auto* row = std::any_cast<Model::Data::FrameworkData>(&paramData);
    fileName = row ? row->GetTemplateFileName() : std::string();
    auto record = QuorFrameworkMaterial::Instance().GetFrameworkMaterialByFileName(fileName);
    // Without a record the element stays grey and takes no tap.
    if (!record) return;
    Engine::Handle<FrameworkNameCardThumbnailListElement> self(this);
    record->GetcanvasAsync([self, onClick](std::shared_ptr<Model::Data::NameCard::NameCardSaveData> canvas) {
        auto* element = self.get();
        // A missing canvas or an empty side-A thumbnail ends here, before the click is bound, so
        // the element stays as the first line of SetUp left it.
        if (!element || !canvas || canvas->thumbnailSideA.empty()) return;
        // Set by hand because CheckIfEmptyFile is not run for frameworks: the canvas comes from
        // the material record, not from a measured slot file.
        element->_hasFileSize = true;
        element->SetUpOnClick(onClick);
        try {
            if (NameCardViewBase* view = element->_nameCardView.get())
                view->SetCardImageSprite(canvas->thumbnailSideASprite());
        } catch (const std::exception&) {
            // An unreadable preview leaves the empty icon; the template is still usable.
        }
        // Also reached when the preview threw, since the catch swallows the exception; hasThumb()
        // then decides whether the element takes taps.
        element->SetInteractable(element->hasThumb(), false, true);
    });
}

// ---- side-settings preview

PreviewMyCanvasThumbnailListElement& PreviewMyCanvasThumbnailListElement::BuildTemplate(Engine::Node& root,
                                                                                        Engine::Vector2 size,
                                                                                        Engine::Vector2 cardSize) {
    auto& element = BuildElement<PreviewMyCanvasThumbnailListElement, NameCardCanvasView>(root, size, cardSize);
    Engine::UiBuilder frame = Engine::UiBuilder(root).Child("Frame");
    // The extra 16 leaves a border of 8 on each side: a card 300 wide gets a frame 316 wide.
    // Sharing the card's anchored position keeps the border even.
    frame.Size(cardSize.x + 16, cardSize.y + 16);
    frame.rect().anchoredPosition(element._nameCardView->rectTransform().anchoredPosition());
    auto& image = frame.Add<Engine::Image>();
    image.raycastTarget(false);
    element._frame.Reset(&image);
    // The first sibling is drawn first, so the card covers the frame's middle and just the border
    // shows.
    frame.node().SetAsFirstSibling();
    Engine::UiBuilder label = frame.Child("FrameLabel");
    // Anchored at the frame's top-left corner with the pivot at its own bottom-left, the label
    // stands on top of the frame, outside the card.
    label.Anchors({0, 1}, {0, 1}).Pivot({0, 0}).Size(200, 48);
    element._frameLabel.Reset(&ScreenTemplates::Label(label.node(), "Label", "", 30, Engine::Color::white()));
    frame.Active(false);
    return element;
}

void PreviewMyCanvasThumbnailListElement::ShowFrame(bool isFront) {
    // One colour serves both frame and label, so they cannot disagree about the side. Calling this
    // again for the other side recolours them without a HideFrame in between.
    const Engine::Color color = isFront ? QuorColor::common().pink : QuorColor::common().blue;
    if (Engine::TextLabel* label = _frameLabel.get()) {
        label->text(isFront ? TextDefines::Common::frontCanvasText() : TextDefines::Common::backCanvasText());
        label->color(color);
    }
    if (Engine::Image* frame = _frame.get()) {
        frame->color(color);
        frame->node().SetActive(true);
    }
}

void PreviewMyCanvasThumbnailListElement::HideFrame() {
    // The label is a child of the frame and disappears with it.
    if (Engine::Image* frame = _frame.get()) frame->node().SetActive(false);
}

PreviewMyCanvasThumbnailListElement& PreviewMyCanvasThumbnailListElement::SetUpFront(const std::string& name) {
    SetUpViewOnlyMyNameCardWithSlideIn(name, true);
    // Returning the element lets a caller chain the calls, as in SetUpFront(name).ShowTitleName().
    return *this;
}

PreviewMyCanvasThumbnailListElement& PreviewMyCanvasThumbnailListElement::SetUpBack(const std::string& name) {
    SetUpViewOnlyMyNameCardWithSlideIn(name, false);
    return *this;
}

PreviewMyCanvasThumbnailListElement& PreviewMyCanvasThumbnailListElement::ShowTitleName() {
    // Kept separate from the side set-up, so a preview can go without a title. It uses the current
    // fileName, which has to be in place by then.
    SetUpNameCardTitle();
    return *this;
}

void PreviewMyCanvasThumbnailListElement::VisitReferences(Engine::ReferenceVisitor& v) {
    NameCardCanvasThumbnailListElement::VisitReferences(v);
    v(_frame);
    v(_frameLabel);
}

} // namespace Quor
