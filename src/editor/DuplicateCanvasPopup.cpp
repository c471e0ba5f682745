/*
 * Copies one local canvas into a blank slot through a two-step choice and a confirmation.
 * _sourceCanvasFileName carries the step: while it is empty a tap picks the source, and once it is
 * set a tap on a blank slot picks the target and opens the confirmation. MakeSource is the one
 * place that changes the name, moving the source handle, the choosable slots and the explanation
 * along with it. Confirming makes the copy, returns the list popup to step 1, runs the opener's
 * action and closes the list.
 */
#include "editor/DuplicateCanvasPopup.h"

#include "editor/OpenCanvasThumbPreview.h"

#include "card/canvas/NameCardObject.h"
#include "collection/NameCardCanvasThumbnailListElement.h"
#include "core/DataHandler.h"
#include "core/QuorDefines.h"
#include "core/TextDefines.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/MessagePopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

using Quor::DuplicateCanvasMyNameCardThumbnailListElement;
using CreateMode = TextDefines::CreateMode;
using Quor::ScreenTemplates;

void DuplicateCanvasPopup::Open(std::function<void()> onDuplicatedCanvas) {
    auto param = std::make_shared<SceneParam>();
    param->onDuplicatedCanvas = std::move(onDuplicatedCanvas);
    sceneManager().OpenPopup<DuplicateCanvasPopup>(param, false, true);
}

std::string DuplicateCanvasPopup::explainText() const {
    return _sourceCanvasFileName.empty() ? CreateMode::duplicateSelectSourceCanvasTopTitle()
                                         : CreateMode::duplicateSelectTargetCanvasTopTitle();
}

std::string DuplicateCanvasPopup::alertText() const {
    // The two errors exclude each other. When both kinds of slot exist, or none has been found
    // yet, the text is empty.
    if (noEmptyCanvasError()) return CreateMode::duplicateCanvasNoEmptyCanvas();
    if (noUserCanvasError()) return CreateMode::duplicateCanvasNoUserCanvas();
    return "";
}

std::string DuplicateCanvasPopup::cancelBtnText() const { return TextDefines::Common::cancel(); }

void DuplicateCanvasPopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    if (auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam)) _onDuplicatedCanvas = param->onDuplicatedCanvas;
    CreateModeCanvasBasePopup::InitWithParameter(sceneParam);
}

void DuplicateCanvasPopup::OnImageChanged(Thumb& thumb) {
    const bool step1 = _sourceCanvasFileName.empty();
    // Step 1 offers the slots with a design, step 2 the blank ones, so a copy never targets a slot
    // showing a design, the source included.
    thumb.SetInteractable(step1 ? thumb.hasThumb() : !thumb.hasThumb(), false, true);
    CreateModeCanvasBasePopup::OnImageChanged(thumb);
}

void DuplicateCanvasPopup::CheckCardStatus() {
    const auto listed = elements();
    // Both flags are set before the base check runs, since alertText() and SetCanvasInteractable()
    // depend on them.
    _hasUserCanvas = std::any_of(listed.begin(), listed.end(), [](Thumb* e) { return e->hasThumb(); });
    _hasEmptyCanvas = std::any_of(listed.begin(), listed.end(), [](Thumb* e) { return !e->hasThumb(); });
    // Shown again after its confirmation: the remembered source is the source again.
    if (!_sourceCanvasFileName.empty() && !_source)
        for (Thumb* element : listed)
            if (element->fileName == _sourceCanvasFileName)
                _source.Reset(dynamic_cast<DuplicateCanvasMyNameCardThumbnailListElement*>(element));
    SetCanvasInteractable();
    CreateModeCanvasBasePopup::CheckCardStatus();
    // The mark is set last, after the slots' interactable state has been renewed, in the same
    // order as in MakeSource.
    if (auto* source = _source.get()) source->SetCopySource(true);
}

void DuplicateCanvasPopup::SetCanvasInteractable() {
    const bool step1 = _sourceCanvasFileName.empty();
    // A copy needs a design and a blank slot. With every slot filled, for example, nothing can be
    // chosen even in step 1, as no target would be left.
    const bool usable = _hasUserCanvas && _hasEmptyCanvas;
    for (Thumb* element : elements())
        element->SetInteractable(usable && (step1 ? element->hasThumb() : !element->hasThumb()), false, true);
    // The explanation depends on the step, so it is renewed together with the slots.
    if (auto* label = _detailText.get()) label->text(explainText());
}

// Enters step 2 with a source, or goes back to step 1 with null. The old source loses its mark
// before the handle moves on, and the file name is set before SetCanvasInteractable(), which reads
// the step from it.
void DuplicateCanvasPopup::MakeSource(DuplicateCanvasMyNameCardThumbnailListElement* source) {
    if (auto* old = _source.get()) old->SetCopySource(false);
    _source.Reset(source);
    _sourceCanvasFileName = source ? source->fileName : std::string();
    SetCanvasInteractable();
    if (source) source->SetCopySource(true);
}

void DuplicateCanvasPopup::OnClickThumb(Thumb& thumb) {
    CreateModeCanvasBasePopup::OnClickThumb(thumb);
    if (_sourceCanvasFileName.empty()) {
        // A thumbnail of another type casts to null, which leaves the popup in step 1.
        MakeSource(dynamic_cast<DuplicateCanvasMyNameCardThumbnailListElement*>(&thumb));
        return;
    }
    // A slot without a title of its own gets the default title for its file name; if the table has
    // none either, the title stays empty.
    std::string title = thumb.title();
    if (title.empty())
        if (auto found = QuorDefines::canvasDefaultTitle().find(thumb.fileName);
            found != QuorDefines::canvasDefaultTitle().end())
            title = found->second;
    DuplicateCanvas(thumb.fileName, title);
}

void DuplicateCanvasPopup::OnClickCancel() {
    // In step 2 cancel only drops the source and keeps the popup open; in step 1 it is the
    // ordinary cancel.
    if (_sourceCanvasFileName.empty()) {
        CreateModeCanvasBasePopup::OnClickCancel();
        return;
    }
    MakeSource(nullptr);
}

void DuplicateCanvasPopup::DuplicateCanvas(const std::string& destFileName, const std::string& destTitle) {
    // Copied by value for the callback, so that it does not depend on the member, which
    // MakeSource(nullptr) clears.
    const std::string source = _sourceCanvasFileName;
    Engine::Handle<DuplicateCanvasPopup> self(this);
    DuplicateCanvasConfirmPopup::Open(source, destTitle, [self, source, destFileName, destTitle] {
        // The copy does not need the list popup: it is made even if that has gone, and only the
        // steps after it check the handle.
        Quor::NameCardObject::DuplicateLocalCanvas(destTitle, source, destFileName, [destFileName] {
            // The message follows a copy that was written.
            const auto size =
                Quor::Core::tools::DataHandler::GetFileSize(destFileName + ".canvas", "canvas/local/", false);
            // A size up to EmptyFileSize means the target is still blank, so no completion message
            // is shown.
            if (size > Quor::NameCardCanvasThumbnailListElement::EmptyFileSize)
                MessagePopup::OpenOK(CreateMode::duplicateCanvasCompletedTitle(),
                                     CreateMode::duplicateCanvasCompletedDetail());
        });
        auto* popup = self.get();
        if (!popup) return;
        // Clears the source before the opener's action and Close(), so a later showing starts at
        // step 1 instead of restoring the old source.
        popup->MakeSource(nullptr);
        if (popup->_onDuplicatedCanvas) popup->_onDuplicatedCanvas();
        popup->Close();
    });
}

void DuplicateCanvasPopup::VisitReferences(Engine::ReferenceVisitor& v) {
    CreateModeCanvasBasePopup::VisitReferences(v);
    // The handle to the source thumbnail is reported in addition to those the base class visits.
    v(_source);
}

void DuplicateCanvasPopup::BuildTemplate(Engine::Node& root) {
    Build<DuplicateCanvasPopup, DuplicateCanvasMyNameCardThumbnailListElement>(root, false);
}

// ---- DuplicateCanvasConfirmPopup

void DuplicateCanvasConfirmPopup::Open(const std::string& sourceFileName, const std::string& destCanvasTitle,
                                       std::function<void()> onClickOk) {
    auto param = std::make_shared<SceneParam>();
    param->title = CreateMode::duplicateCanvasConfirmExplainText();
    param->fileName = sourceFileName;
    param->destCanvasTitle = destCanvasTitle;
    param->onClickOk = std::move(onClickOk);
    sceneManager().OpenPopup<DuplicateCanvasConfirmPopup>(param, false, true);
}

void DuplicateCanvasConfirmPopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    CanvasConfirmPopupBase::InitWithParameter(sceneParam);
    auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    if (param) _onClickOk = param->onClickOk;
    // Without a matching parameter the title is cleared, so no text from the template remains.
    if (auto* label = _destCanvasName.get()) label->text(param ? param->destCanvasTitle : std::string());
    // The target is a blank slot with no save date, so the placeholder text stands in its place.
    if (auto* label = _destDate.get()) label->text(CreateMode::emptyUpdateDate());
}

void DuplicateCanvasConfirmPopup::OnClickOk() {
    // The action is moved out of the member before it runs, so a second OK finds nothing and
    // cannot start the copy twice. It also stays alive in the local while it executes.
    if (auto action = std::exchange(_onClickOk, nullptr)) action();
    Close();
}

void DuplicateCanvasConfirmPopup::VisitReferences(Engine::ReferenceVisitor& v) {
    CanvasConfirmPopupBase::VisitReferences(v);
    v(_destCanvasName);
    v(_destDate);
}

void DuplicateCanvasConfirmPopup::BuildTemplate(Engine::Node& root) {
    auto& popup = root.AddComponent<DuplicateCanvasConfirmPopup>();
    // Must come first: the previews moved below are read from the popup's handles, and the panel
    // it returns is the parent of the destination labels.
    Engine::Node& panel = BuildParts(root, popup);
    // The source on the left, the target's title and placeholder date on the right.
    for (auto* preview : {popup._landCardPreview.get(), popup._porCardPreview.get()})
        if (preview) preview->node().rectTransform().anchoredPosition({-320, 90});
    Engine::UiBuilder dest = Engine::UiBuilder(panel).Child("Destination");
    dest.Pos(420, 90).Size(500, 200);
    Engine::UiBuilder name = dest.Child("Name");
    name.Pos(0, 40).Size(500, 60);
    // Created empty; InitWithParameter fills this label and the date through the handles set here.
    popup._destCanvasName.Reset(&ScreenTemplates::Label(name.node(), "Label", "", 36, ScreenTemplates::Ink));
    Engine::UiBuilder date = dest.Child("Date");
    date.Pos(0, -30).Size(500, 50);
    popup._destDate.Reset(&ScreenTemplates::Label(date.node(), "Label", "", 30, ScreenTemplates::Ink));
}
