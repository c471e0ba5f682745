#pragma once
// The canvas-file elements of the short thumbnail lists: one side of a stored canvas of a kind,
// through a NameCardCanvasView, titled with the canvas's title. The kinds: the local slots to
// open (OpenCanvas…) or to copy into (DuplicateCanvas…), the download slots, the frameworks of
// automatic design and the single preview of the editor's side settings.

#include "api/records/FrameworkRecords.h"
#include "card/canvas/NameCardCanvasView.h"
#include "collection/NameCardThumbnailListElementBase.h"
#include "core/DateTime.h"

namespace Quor {

class NameCardCanvasThumbnailListElement : public NameCardThumbnailListElementBase {
public:
    // A slot's canvas file holds a design above this many bytes.
    static constexpr std::int64_t EmptyFileSize = 5000;

    virtual CanvasManager::SavePathType _savePathType() const { return CanvasManager::SavePathType::LocalCanvas; }
    virtual bool _isDownloadableCanvas() const { return false; }
    std::string baseFolder() const { return CanvasManager::GetFolderPath(_savePathType()); }

    static NameCardCanvasThumbnailListElement& BuildTemplate(Engine::Node& root, Engine::Vector2 size,
                                                             Engine::Vector2 cardSize) {
        return BuildElement<NameCardCanvasThumbnailListElement, NameCardCanvasView>(root, size, cardSize);
    }

    void SetUpImage(bool isFront, OnCheckHasThumb onCheckHasThumb) override;
    void SetUpFullImage(bool isFront, OnCheckHasThumb onCheckHasThumb) override;
    void SetUpNameCardTitle() override;
    using NameCardThumbnailListElementBase::SetUpNameCardTitle;
    void CheckIfEmptyFile();

    NameCardCanvasView* canvasView() const { return dynamic_cast<NameCardCanvasView*>(_nameCardView.get()); }

protected:
    // A label node on the element, centred over its card, hidden.
    static Engine::Node& AddLabel(NameCardThumbnailListElementBase& element, const char* name, const std::string& text,
                                  Engine::Color face, float y);
    // The empty slot's mark: the slot picture above its "未保存" tag, hidden.
    static Engine::Node& AddEmptySlot(NameCardThumbnailListElementBase& element);

private:
    void Load(bool isFront, bool isThumb, OnCheckHasThumb onCheckHasThumb);
};

// A local slot to open: the empty-slot label while it holds no design, its canvas's update time.
class OpenCanvasMyNameCardThumbnailListElement : public NameCardCanvasThumbnailListElement {
public:
    Engine::Handle<Engine::Node> _lastUpdate;
    Engine::Handle<Engine::Node> _emptySlot;
    DateTime updateDate;

    static OpenCanvasMyNameCardThumbnailListElement& BuildTemplate(Engine::Node& root, Engine::Vector2 size,
                                                                   Engine::Vector2 cardSize) {
        return Build<OpenCanvasMyNameCardThumbnailListElement>(root, size, cardSize);
    }

    int elementCountForEachRow() const override { return 3; }
    void SetUp(const std::any& paramData, bool slMode, OnElement onClick) override;
    void OnCompleteLoadImage(bool hasSprite, OnCheckHasThumb onCheckHasThumb) override;
    void SetActiveLastUpdate(bool active);
    bool isLastUpdate() const { return _isLastUpdate; }
    bool emptySlotShown() const;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    template <class Element>
    static Element& Build(Engine::Node& root, Engine::Vector2 size, Engine::Vector2 cardSize) {
        auto& element = BuildElement<Element, NameCardCanvasView>(root, size, cardSize);
        element._emptySlot.Reset(&AddEmptySlot(element));
        element._lastUpdate.Reset(&AddLabel(element, "LastUpdate", "最終更新", {0.91f, 0.31f, 0.48f, 1}, 60));
        return element;
    }
    void ShowEmptySlot();

    bool _isLastUpdate = false;
};

// A local slot to copy into; the copy's source is marked.
class DuplicateCanvasMyNameCardThumbnailListElement : public OpenCanvasMyNameCardThumbnailListElement {
public:
    Engine::Handle<Engine::Node> _copySource;

    static DuplicateCanvasMyNameCardThumbnailListElement& BuildTemplate(Engine::Node& root, Engine::Vector2 size,
                                                                        Engine::Vector2 cardSize);

    void SetUp(const std::any& paramData, bool slMode, OnElement onClick) override;
    void SetCopySource(bool marked);
    bool copySourceShown() const { return _copySource && _copySource->activeSelf(); }

    void VisitReferences(Engine::ReferenceVisitor& v) override;
};

// A download slot.
class DownloadCanvasThumbnailListElement : public NameCardCanvasThumbnailListElement {
public:
    Engine::Handle<Engine::Node> _lastUpdate;
    Engine::Handle<Engine::Node> _emptySlot;
    std::string fileNameWithoutExtension;

    static DownloadCanvasThumbnailListElement& BuildTemplate(Engine::Node& root, Engine::Vector2 size,
                                                             Engine::Vector2 cardSize);

    CanvasManager::SavePathType _savePathType() const override { return CanvasManager::SavePathType::DownloadCanvas; }
    int elementCountForEachRow() const override { return 3; }
    void SetUp(const std::any& paramData, bool slMode, OnElement onClick) override;
    void OnCompleteLoadImage(bool hasSprite, OnCheckHasThumb onCheckHasThumb) override;
    bool emptySlotShown() const { return _emptySlot && _emptySlot->activeSelf(); }

    void VisitReferences(Engine::ReferenceVisitor& v) override;
};

// A framework of automatic design: its template's side-A preview, tappable once it has shown.
class FrameworkNameCardThumbnailListElement : public NameCardCanvasThumbnailListElement {
public:
    static FrameworkNameCardThumbnailListElement& BuildTemplate(Engine::Node& root, Engine::Vector2 size,
                                                                Engine::Vector2 cardSize) {
        return BuildElement<FrameworkNameCardThumbnailListElement, NameCardCanvasView>(root, size, cardSize);
    }

    int elementCountForEachRow() const override { return 4; }
    // item: a Model::Data::FrameworkData.
    void SetUp(const std::any& paramData, bool slMode, OnElement onClick) override;
};

// The single preview of the editor's side settings, framed pink for the front, blue for the back.
class PreviewMyCanvasThumbnailListElement : public NameCardCanvasThumbnailListElement {
public:
    Engine::Handle<Engine::Image> _frame;
    Engine::Handle<Engine::TextLabel> _frameLabel;

    static PreviewMyCanvasThumbnailListElement& BuildTemplate(Engine::Node& root, Engine::Vector2 size,
                                                              Engine::Vector2 cardSize);

    int elementCountForEachRow() const override { return 1; }
    void ShowFrame(bool isFront);
    void HideFrame();
    PreviewMyCanvasThumbnailListElement& SetUpFront(const std::string& name);
    PreviewMyCanvasThumbnailListElement& SetUpBack(const std::string& name);
    PreviewMyCanvasThumbnailListElement& ShowTitleName();

    void VisitReferences(Engine::ReferenceVisitor& v) override;
};

} // namespace Quor
