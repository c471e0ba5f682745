/*
 * Asks the user to confirm a chosen canvas slot, then starts the scene that its mode calls for.
 * Open puts the mode, the slot's file name and the downloaded design into one SceneParam,
 * InitWithParameter keeps the mode and the design, and OnClickOk picks the next scene from the
 * kept mode.
 */
#include "editor/OpenCanvasConfirmPopup.h"

#include "app/TutorialManager.h"
#include "core/TextDefines.h"
#include "editor/CreateNameCardScene.h"
#include "editor/tools/CreateCardSettingScene.h"
#include "ui/CommonButton.h"
#include "ui/CommonPopup.h"
#include "ui/QuorSceneManager.h"

using CreateMode = TextDefines::CreateMode;

std::string OpenCanvasConfirmPopup::TitleOf(OpenCanvasType openType) {
    switch (openType) {
    case OpenCanvasType::NewMode: return CreateMode::openCanvasConfirmExplainText();
    case OpenCanvasType::OpenMode: return CreateMode::reopenCanvasConfirmExplainText();
    case OpenCanvasType::AutoMode: return CreateMode::autoCanvasConfirmExplainText();
    case OpenCanvasType::DownloadedMode: return CreateMode::downloadedCanvasConfirmExplainText();
    // UploadMode has no title here because OpenCanvasPopup hands such a slot to its caller instead
    // of opening this popup.
    default: return "";
    }
}

void OpenCanvasConfirmPopup::Open(const std::string& fileName, OpenCanvasType openType,
                                  const std::string& slDownloadedCanvas) {
    auto param = std::make_shared<SceneParam>();
    param->title = TitleOf(openType);
    param->fileName = fileName;
    param->openType = openType;
    param->slDownloadedCanvas = slDownloadedCanvas;
    sceneManager().OpenPopup<OpenCanvasConfirmPopup>(param, false, true);
}

std::string OpenCanvasConfirmPopup::alertText() const { return CreateMode::openCanvasConfirmAlertText(); }

void OpenCanvasConfirmPopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    CanvasConfirmPopupBase::InitWithParameter(sceneParam);
    // With a parameter of another type the mode stays None, and OK then merely closes the popup.
    if (auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam)) {
        _openType = param->openType;
        _slDownloadedCanvas = param->slDownloadedCanvas;
    }
}

void OpenCanvasConfirmPopup::SceneStart() {
    CanvasConfirmPopupBase::SceneStart();
    // In the tutorial the OK button becomes the target, as the first slot does in OpenCanvasPopup;
    // without a panel or button nothing is targeted.
    if (Quor::TutorialManager::IsTutorial())
        if (auto* panel = popupPanel(); panel && panel->ok()) Quor::TutorialManager::SelectTarget(&panel->ok()->node());
}

void OpenCanvasConfirmPopup::OnClickOk() {
    Close();
    switch (_openType) {
    case OpenCanvasType::NewMode:
    case OpenCanvasType::AutoMode:
    case OpenCanvasType::DownloadedMode:
        // Three modes share this scene, so the mode is passed along with the slot. The downloaded
        // design is "" when the chooser was opened by OpenNewCanvas or OpenAutoCanvas.
        sceneManager().ChangeScene<CreateCardSettingScene>(
            std::make_shared<CreateCardSettingScene::SceneParam>(_openType, _fileName, _slDownloadedCanvas));
        break;
    case OpenCanvasType::OpenMode: CreateNameCardScene::OpenFromLocalSlot(_fileName); break;
    default: break;
    }
}

void OpenCanvasConfirmPopup::BuildTemplate(Engine::Node& root) {
    auto& popup = root.AddComponent<OpenCanvasConfirmPopup>();
    BuildParts(root, popup);
}
