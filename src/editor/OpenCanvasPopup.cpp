/*
 * Lets the user pick a canvas slot, with one mode value deciding the texts, which slots respond
 * and where a tap leads. The static openers fill a SceneParam through Param, and InitWithParameter
 * copies it into the popup. OnImageChanged then enables or disables each slot it is called for,
 * and OnClickThumb sends the slot's file name to the upload callback or, with the mode and
 * downloaded design, to OpenCanvasConfirmPopup.
 */
#include "editor/OpenCanvasPopup.h"

#include "app/TutorialManager.h"
#include "collection/NameCardCanvasListSetting.h"
#include "collection/NameCardCanvasThumbnailListElement.h"
#include "core/TextDefines.h"
#include "editor/OpenCanvasConfirmPopup.h"
#include "engine/scene/Node.h"
#include "ui/QuorSceneManager.h"
#include "ui/ShieldManager.h"

using CreateMode = TextDefines::CreateMode;

namespace {

// The masks depend on the numeric values of OpenCanvasType: 0x1a is bits 1, 3 and 4, and 0x24 is
// bits 2 and 5. Renumbering the enum or adding a mode means revising them, or IsChoosable will
// judge the wrong mode.
constexpr unsigned AnySlotModes = 0x1a;      // NewMode, AutoMode, DownloadedMode
constexpr unsigned DesignedSlotModes = 0x24; // OpenMode, UploadMode

} // namespace

void OpenCanvasPopup::Open(const SceneParam& param) {
    sceneManager().OpenPopup<OpenCanvasPopup>(std::make_shared<SceneParam>(param), false, true);
}

namespace {

// The defaults serve the modes that need neither a downloaded design nor a callback.
OpenCanvasPopup::SceneParam Param(OpenCanvasType type, std::string downloaded = "",
                                  std::function<void(const std::string&)> onOpenCanvas = nullptr) {
    OpenCanvasPopup::SceneParam param;
    param.type = type;
    param.slDownloadedCanvas = std::move(downloaded);
    param.onOpenCanvas = std::move(onOpenCanvas);
    return param;
}

} // namespace

void OpenCanvasPopup::OpenNewCanvas() { Open(Param(OpenCanvasType::NewMode)); }
void OpenCanvasPopup::OpenLoadCanvas() { Open(Param(OpenCanvasType::OpenMode)); }
void OpenCanvasPopup::OpenAutoCanvas() { Open(Param(OpenCanvasType::AutoMode)); }
void OpenCanvasPopup::OpenDownloadedCanvas(const std::string& slDownloadedCanvas) {
    Open(Param(OpenCanvasType::DownloadedMode, slDownloadedCanvas));
}
void OpenCanvasPopup::OpenUploadCanvas(std::function<void(const std::string&)> onOpenCanvas) {
    Open(Param(OpenCanvasType::UploadMode, "", std::move(onOpenCanvas)));
}

// Tests the mode's bit against both masks. A mode of value 3 gives bit 8, which is in 0x1a, so any
// slot will do; value 2 gives bit 4, which is only in 0x24, so holdsDesign decides. A mode in
// neither mask, such as value 0, can choose nothing. The value must be below 32 for the shift to
// be defined.
bool OpenCanvasPopup::IsChoosable(OpenCanvasType type, bool holdsDesign) {
    const unsigned bit = 1u << static_cast<unsigned>(type);
    if (bit & AnySlotModes) return true;
    if (bit & DesignedSlotModes) return holdsDesign;
    return false;
}

std::string OpenCanvasPopup::explainText() const {
    switch (_type) {
    case OpenCanvasType::NewMode: return CreateMode::newCanvasTopTitle();
    case OpenCanvasType::OpenMode: return CreateMode::openCanvasTopTitle();
    case OpenCanvasType::AutoMode: return CreateMode::autoCanvasTopTitle();
    case OpenCanvasType::DownloadedMode: return CreateMode::downloadedOpenCanvasTopTitle();
    case OpenCanvasType::UploadMode: return TextDefines::MyUploadDesign::uploadSelectPopupTitle();
    default: return "";
    }
}

std::string OpenCanvasPopup::alertText() const {
    switch (_type) {
    case OpenCanvasType::NewMode: return CreateMode::openCanvasNoEmptyCanvas();
    case OpenCanvasType::OpenMode:
    case OpenCanvasType::UploadMode: return CreateMode::openCanvasNoUserCanvas();
    case OpenCanvasType::AutoMode: return CreateMode::autoCanvasNoEmptyCanvas();
    // DownloadedMode has no case of its own and gets the empty text, unlike in explainText.
    default: return "";
    }
}

std::string OpenCanvasPopup::cancelBtnText() const { return TextDefines::Common::cancel(); }

void OpenCanvasPopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    // The fields are set before the base initialisation, so an override such as explainText or
    // alertText already sees the right mode if it is called from there.
    if (auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam)) {
        _type = param->type;
        _slDownloadedCanvas = param->slDownloadedCanvas;
        _onOpenCanvas = param->onOpenCanvas;
    }
    CreateModeCanvasBasePopup::InitWithParameter(sceneParam);
}

void OpenCanvasPopup::OnImageChanged(Thumb& thumb) {
    // A slot counts as designed when it has a thumbnail, so the choice is judged again whenever
    // its image changes. In OpenMode a slot without one is disabled; in NewMode it stays enabled.
    thumb.SetInteractable(IsChoosable(_type, thumb.hasThumb()), false, true);
    CreateModeCanvasBasePopup::OnImageChanged(thumb);
}

void OpenCanvasPopup::OnClickThumb(Thumb& thumb) {
    CreateModeCanvasBasePopup::OnClickThumb(thumb);
    // UploadMode ends here even without a callback, so it does not reach the confirmation.
    if (_type == OpenCanvasType::UploadMode) {
        if (_onOpenCanvas) _onOpenCanvas(thumb.fileName);
        return;
    }
    OnOpenOpenCanvasConfirmPopup(thumb.fileName);
}

void OpenCanvasPopup::OnOpenOpenCanvasConfirmPopup(const std::string& fileName) {
    OpenCanvasConfirmPopup::Open(fileName, _type, _slDownloadedCanvas);
}

void OpenCanvasPopup::SceneStart() {
    CreateModeCanvasBasePopup::SceneStart();
    if (Quor::TutorialManager::IsTutorial()) StartTask(CoTutorialTarget());
}

// Runs as a routine because the slot elements may not exist yet at SceneStart. The tutorial shield
// stays up while the list is empty, and comes down just before the first slot becomes the target.
Engine::Routine OpenCanvasPopup::CoTutorialTarget() {
    Quor::ShieldManager::ShowTutorial({}, 0.2f);
    while (elements().empty()) co_yield nullptr;
    Quor::ShieldManager::HideTutorial(0);
    if (auto* first = elements().front()) Quor::TutorialManager::SelectTarget(&first->node());
}

void OpenCanvasPopup::BuildTemplate(Engine::Node& root) {
    Build<OpenCanvasPopup, Quor::OpenCanvasMyNameCardThumbnailListElement>(root, false);
}
