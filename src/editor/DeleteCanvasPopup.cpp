/*
 * Offers the local canvas slots for blanking and blanks the chosen one once a second popup has
 * confirmed it. A tap on a thumbnail and the OK button both end in OpenConfirm, which hands the
 * confirmation a callback into the list popup. That callback deletes the slot's file, runs the
 * opener's action, closes the list and answers from the file's size whether the slot is now empty.
 * The answer travels back to OnDelete, which shows the completion message only when it is true.
 */
#include "editor/DeleteCanvasPopup.h"

#include "card/canvas/NameCardObject.h"
#include "collection/NameCardCanvasThumbnailListElement.h"
#include "core/DataHandler.h"
#include "core/TextDefines.h"
#include "ui/MessagePopup.h"
#include "ui/QuorSceneManager.h"

using CreateMode = TextDefines::CreateMode;

namespace {

constexpr const char* DeletedTitle = "削除完了";
constexpr const char* DeletedMessage = "デザインを白紙にしました。";

// The slot's file is there and holds no design.
bool IsBlankSlot(const std::string& fileName) {
    // Both bounds count: a size of 0 or less is not taken for a blank slot, and one above
    // EmptyFileSize means a design is still stored.
    const auto size = Quor::Core::tools::DataHandler::GetFileSize(fileName + ".canvas", "canvas/local/", false);
    return size > 0 && size <= Quor::NameCardCanvasThumbnailListElement::EmptyFileSize;
}

} // namespace

void DeleteCanvasPopup::Open(std::function<void()> onDeleteCanvas) {
    auto param = std::make_shared<SceneParam>();
    param->onDeleteCanvas = std::move(onDeleteCanvas);
    sceneManager().OpenPopup<DeleteCanvasPopup>(param, false, true);
}

std::string DeleteCanvasPopup::explainText() const { return CreateMode::deleteCanvasTopTitle(); }
std::string DeleteCanvasPopup::alertText() const { return CreateMode::deleteCanvasNoUserCanvas(); }
std::string DeleteCanvasPopup::cancelBtnText() const { return TextDefines::Common::cancel(); }

std::function<void(const std::string&)> DeleteCanvasPopup::onClickOk() {
    // The returned function may be called after the popup has gone, so it holds a handle and
    // checks it instead of capturing this.
    Engine::Handle<DeleteCanvasPopup> self(this);
    return [self](const std::string& fileName) {
        if (auto* popup = self.get(); popup && !fileName.empty()) popup->OpenConfirm(fileName);
    };
}

void DeleteCanvasPopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    if (auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam)) _onDeleteCanvas = param->onDeleteCanvas;
    CreateModeCanvasBasePopup::InitWithParameter(sceneParam);
}

void DeleteCanvasPopup::OnImageChanged(Thumb& thumb) {
    // A slot without a thumbnail has nothing to delete, so it cannot be chosen.
    thumb.SetInteractable(thumb.hasThumb(), false, true);
    CreateModeCanvasBasePopup::OnImageChanged(thumb);
}

void DeleteCanvasPopup::OnClickThumb(Thumb& thumb) {
    CreateModeCanvasBasePopup::OnClickThumb(thumb);
    OpenConfirm(thumb.fileName);
}

void DeleteCanvasPopup::OpenConfirm(const std::string& fileName) {
    Engine::Handle<DeleteCanvasPopup> self(this);
    // The name is captured by value because the confirmation answers long after this call has
    // returned. If the list popup is gone by then, the callback gives false: nothing is deleted
    // and no message appears.
    DeleteCanvasConfirmPopup::Open(fileName, [self, fileName] {
        auto* popup = self.get();
        return popup && popup->OnDeleteLocalConFirmPopupCloseResponse(fileName);
    });
}

bool DeleteCanvasPopup::OnDeleteLocalConFirmPopupCloseResponse(const std::string& fileName) {
    Quor::NameCardObject::DeleteLocalCanvas(fileName);
    // Runs after the deletion, so the opener's action finds the slot already blanked. Once Close()
    // is called no member is read; the result needs just the file name.
    if (_onDeleteCanvas) _onDeleteCanvas();
    Close();
    return IsBlankSlot(fileName);
}

void DeleteCanvasPopup::BuildTemplate(Engine::Node& root) {
    Build<DeleteCanvasPopup, Quor::OpenCanvasMyNameCardThumbnailListElement>(root, false);
}

// ---- DeleteCanvasConfirmPopup

void DeleteCanvasConfirmPopup::Open(const std::string& fileName, std::function<bool()> deleteCallback) {
    auto param = std::make_shared<SceneParam>();
    param->title = CreateMode::deleteCanvasConfirmExplainText();
    param->fileName = fileName;
    param->onDeleteCallback = std::move(deleteCallback);
    sceneManager().OpenPopup<DeleteCanvasConfirmPopup>(param, false, true);
}

std::string DeleteCanvasConfirmPopup::alertText() const { return CreateMode::deleteCanvasConfirmAlertText(); }

void DeleteCanvasConfirmPopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    CanvasConfirmPopupBase::InitWithParameter(sceneParam);
    if (auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam)) _onDeleteCallback = param->onDeleteCallback;
}

void DeleteCanvasConfirmPopup::OnDelete() {
    // With no callback set, blanked is false and the popup just closes.
    const bool blanked = _onDeleteCallback && _onDeleteCallback();
    if (blanked) MessagePopup::OpenOK(DeletedTitle, DeletedMessage);
    Close();
}

void DeleteCanvasConfirmPopup::BuildTemplate(Engine::Node& root) {
    auto& popup = root.AddComponent<DeleteCanvasConfirmPopup>();
    BuildParts(root, popup);
}
