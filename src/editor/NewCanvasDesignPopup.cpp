/*
 * Offers two buttons that each lead to OpenCanvasPopup, one for an automatic canvas and one for a
 * new one. BuildTemplate creates the buttons without text and stores them in handles; Init then
 * gives them labels and click handlers. During the tutorial Init also marks the framework button
 * as the target, and that button's path runs through the tutorial logging before the next popup
 * opens.
 */
#include "editor/NewCanvasDesignPopup.h"

#include "api/services/LoggingService.h"
#include "app/TutorialManager.h"
#include "core/TextDefines.h"
#include "editor/OpenCanvasPopup.h"
#include "engine/scene/Node.h"
#include "ui/CommonButton.h"
#include "ui/CommonPopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

using Quor::ScreenTemplates;
using Quor::Services::LoggingService;
using CreateMode = TextDefines::CreateMode;

void NewCanvasDesignPopup::Open() { sceneManager().OpenPopup<NewCanvasDesignPopup>(nullptr, false, true); }

void NewCanvasDesignPopup::Init() {
    PopupScene::Init();
    if (auto* panel = popupPanel()) {
        panel->labelText(CreateMode::newButton());
        if (auto* cancel = panel->cancel()) cancel->SetText(TextDefines::Common::cancel());
    }
    if (auto* b = _autoBtn.get())
        b->SetText(CreateMode::newDesignPopupFrameworkMenu()).SetOnClick([this] { OnOpenAutoPopup(); });
    if (auto* b = _newBtn.get())
        b->SetText(CreateMode::newDesignPopupEmptyMenu()).SetOnClick([this] { OnOpenNewCanvasPopup(); });
    // Only the framework button is made the target, matching the tutorial point logged in
    // OnOpenAutoPopup.
    if (Quor::TutorialManager::IsTutorial())
        if (auto* b = _autoBtn.get()) Quor::TutorialManager::SelectTarget(&b->node());
}

void NewCanvasDesignPopup::SceneStart() { PopupScene::SceneStart(); }

// The canvas popup is opened from the callback given to the logging service, so it appears only
// when that service runs the callback.
void NewCanvasDesignPopup::OnOpenAutoPopup() {
    LoggingService::LoggingTutorialPointIfNeed(LoggingService::TutorialPoint::TapFramework,
                                               [] { OpenCanvasPopup::OpenAutoCanvas(); });
}

void NewCanvasDesignPopup::OnOpenNewCanvasPopup() { OpenCanvasPopup::OpenNewCanvas(); }

void NewCanvasDesignPopup::VisitReferences(Engine::ReferenceVisitor& v) {
    PopupScene::VisitReferences(v);
    v(_autoBtn);
    v(_newBtn);
}

void NewCanvasDesignPopup::BuildTemplate(Engine::Node& root) {
    Engine::Node& body = ScreenTemplates::Frame(root, false);
    auto& panel = ScreenTemplates::Panel(body, 1200, 700, false, true);
    auto& popup = root.AddComponent<NewCanvasDesignPopup>();
    popup._popupPanel.Reset(&panel);
    // Both buttons are 150 high with centres at 120 and -80, so 50 remains between them.
    popup._autoBtn.Reset(
        &ScreenTemplates::Button(panel.node(), "Auto", "", ScreenTemplates::Positive, 0, 120, 900, 150));
    popup._newBtn.Reset(
        &ScreenTemplates::Button(panel.node(), "New", "", ScreenTemplates::HeaderBar, 0, -80, 900, 150));
}
