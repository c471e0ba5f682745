/*
 * Runs the create-mode menu page: five buttons lead to the popups that start, load, delete or copy
 * a design or open the gallery menu, and the list of downloaded designs can open by itself on
 * arrival. BuildTemplate makes the buttons and stores their handles, Init gives them texts and
 * clicks, InitWithParameter reads the request for the list and SceneStart acts on it, so the
 * request must be read before SceneStart runs. During the tutorial the page points at the
 * new-design button and leaves the list closed.
 */
#include "editor/CreateModeSelectScene.h"

#include "api/services/LoggingService.h"
#include "app/HomeScene.h"
#include "app/TutorialManager.h"
#include "core/TextDefines.h"
#include "editor/DeleteCanvasPopup.h"
#include "editor/DownloadCanvasPopup.h"
#include "editor/DuplicateCanvasPopup.h"
#include "editor/NewCanvasDesignPopup.h"
#include "editor/OpenCanvasPopup.h"
#include "editor/tools/CreateCardSettingState.h"
#include "engine/scene/Node.h"
#include "ui/CommonButton.h"
#include "ui/CommonMenuWindow.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

using Quor::ScreenTemplates;
using Quor::Services::LoggingService;
using CreateMode = TextDefines::CreateMode;

SceneBase::SceneParamPtr CreateModeSelectScene::GetCommonMenuWindowParam() {
    return std::make_shared<CommonMenuWindow::SceneParam>(CommonMenuWindow::ShowType::BackAndTitleAndHome,
                                                          CreateMode::title());
}

void CreateModeSelectScene::Init() {
    PageScene::Init();
    // Texts and clicks are bound on the first load alone; the reset of the set-up choices below
    // stands outside this block and runs at each Init.
    if (_isSceneFirstLoaded) {
        const std::pair<Engine::Handle<CommonButton>*, std::pair<const std::string*, void (CreateModeSelectScene::*)()>>
            buttons[] = {
                {&_new, {&CreateMode::newButton(), &CreateModeSelectScene::OnOpenNewCanvasPopup}},
                {&_load, {&CreateMode::loadButton(), &CreateModeSelectScene::OnOpenLoadCanvasPopup}},
                {&_designGallery,
                 {&CreateMode::designGalleryButton(), &CreateModeSelectScene::OnOpenDesignGalleryMenuPopup}},
                {&_delete, {&CreateMode::deleteButton(), &CreateModeSelectScene::OnOpenDeleteCanvasPopup}},
                {&_copy, {&CreateMode::duplicateButton(), &CreateModeSelectScene::OnOpenDuplicateCanvasPopup}},
            };
        for (const auto& [button, entry] : buttons)
            if (auto* b = button->get()) {
                // The member pointer is copied out because the table is local to this block, while
                // the click runs long after the table is gone.
                const auto action = entry.second;
                b->SetText(*entry.first).SetOnClick([this, action] { (this->*action)(); });
            }
    }
    // Every design started from here begins with fresh set-up choices.
    Quor::CreateCardSettingState::Instance().Reset();
}

void CreateModeSelectScene::InitWithParameter(const SceneParamPtr& sceneParam) {
    PageScene::InitWithParameter(sceneParam);
    // Cleared before the cast, so that a missing parameter or one of another type leaves the list
    // closed instead of keeping the request of an earlier visit.
    _isOpenDownloadCanvasPopup = false;
    if (auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam)) {
        _isOpenDownloadCanvasPopup = param->isOpenDownloadCanvasPopup;
        // Used up: a return through the history does not open the list again.
        param->isOpenDownloadCanvasPopup = false;
    }
}

void CreateModeSelectScene::SceneStart() {
    PageScene::SceneStart();
    if (Quor::TutorialManager::IsTutorial()) {
        Engine::Handle<CreateModeSelectScene> self(this);
        Quor::TutorialManager::OpenTutorialImageIfHas(std::string(ClassName), [self] {
            if (auto* page = self.get(); page && page->_new) Quor::TutorialManager::SelectTarget(&page->_new->node());
        });
        // Leaving here skips the downloaded-design list even when it was asked for, so it cannot
        // cover the button the tutorial points at.
        return;
    }
    if (_isOpenDownloadCanvasPopup)
        DownloadCanvasPopup::Open(
            [](bool, const std::string& fileName) { OpenCanvasPopup::OpenDownloadedCanvas(fileName); },
            DownloadCanvasPopup::PopupMode::Use);
}

void CreateModeSelectScene::BackScene() { sceneManager().JumpToScene<HomeScene>(nullptr, false); }

void CreateModeSelectScene::OnOpenNewCanvasPopup() {
    LoggingService::LoggingTutorialPointIfNeed(LoggingService::TutorialPoint::TapNewDesign,
                                               [] { NewCanvasDesignPopup::Open(); });
}

CreateModeSelectScene::Hooks& CreateModeSelectScene::hooks() {
    // Built at the first call and shared by all pages of this type, so a hook linked once serves
    // each later visit.
    static Hooks table;
    return table;
}

void CreateModeSelectScene::OnOpenLoadCanvasPopup() { OpenCanvasPopup::OpenLoadCanvas(); }
void CreateModeSelectScene::OnOpenDesignGalleryMenuPopup() { hooks().openDesignGalleryMenu(); }
void CreateModeSelectScene::OnOpenDeleteCanvasPopup() { DeleteCanvasPopup::Open(); }
void CreateModeSelectScene::OnOpenDuplicateCanvasPopup() { DuplicateCanvasPopup::Open(); }

void CreateModeSelectScene::VisitReferences(Engine::ReferenceVisitor& v) {
    PageScene::VisitReferences(v);
    v(_new);
    v(_load);
    v(_designGallery);
    v(_delete);
    v(_copy);
}

void CreateModeSelectScene::BuildTemplate(Engine::Node& root) {
    Engine::Node& content = ScreenTemplates::PageLayout(root);
    auto& page = root.AddComponent<CreateModeSelectScene>();
    page._new.Reset(&ScreenTemplates::Button(content, "New", "", ScreenTemplates::Positive, -420, 150, 760, 220));
    page._load.Reset(&ScreenTemplates::Button(content, "Load", "", ScreenTemplates::HeaderBar, 420, 150, 760, 220));
    const std::pair<const char*, Engine::Handle<CommonButton> CreateModeSelectScene::*> small[] = {
        {"DesignGallery", &CreateModeSelectScene::_designGallery},
        {"Delete", &CreateModeSelectScene::_delete},
        {"Copy", &CreateModeSelectScene::_copy},
    };
    // The three small buttons stand at x -560, 0 and 560. With a width of 500 and a step of 560,
    // 60 units stay free between neighbours.
    float x = -560;
    for (const auto& [name, member] : small) {
        (page.*member)
            .Reset(&ScreenTemplates::Button(content, name, "", ScreenTemplates::HeaderBar, x, -200, 500, 150));
        x += 560;
    }
}
