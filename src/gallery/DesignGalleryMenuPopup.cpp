/*
 * Offers three ways from the create mode into published designs and wires each template button to
 * a member handler in one loop. BuildTemplate makes the panel and the blank buttons and stores
 * their handles; Init later writes the texts and click callbacks through those handles. The use
 * button opens the download slots above this popup, while the other two close it before jumping to
 * another page.
 */
#include "gallery/DesignGalleryMenuPopup.h"

#include "core/TextDefines.h"
#include "editor/DownloadCanvasPopup.h"
#include "editor/OpenCanvasPopup.h"
#include "gallery/DesignGalleryScene.h"
#include "gallery/MyUploadDesignListScene.h"
#include "ui/CommonButton.h"
#include "ui/CommonPopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

using CreateMode = TextDefines::CreateMode;
using Quor::ScreenTemplates;

void DesignGalleryMenuPopup::Open() { sceneManager().OpenPopup<DesignGalleryMenuPopup>(nullptr, false, true); }

void DesignGalleryMenuPopup::Init() {
    PopupScene::Init();
    Engine::Handle<DesignGalleryMenuPopup> self(this);
    const std::pair<Engine::Handle<CommonButton>*, std::pair<const std::string*, void (DesignGalleryMenuPopup::*)()>>
        buttons[] = {
            {&_useBtn, {&CreateMode::designGalleryUseButton(), &DesignGalleryMenuPopup::OnClickUseButton}},
            {&_downloadBtn,
             {&CreateMode::designGalleryDownloadButton(), &DesignGalleryMenuPopup::OnClickDownloadButton}},
            {&_uploadBtn, {&CreateMode::designGalleryUploadButton(), &DesignGalleryMenuPopup::OnClickUploadButton}},
        };
    // A handle that yields null is skipped, so a template without one of the buttons still
    // initialises the others.
    for (const auto& [button, entry] : buttons)
        if (CommonButton* b = button->get()) {
            // Copied out of the table because the table is a local of Init, while the click
            // arrives after Init has returned. The callback holds a handle to the popup and does
            // nothing once that no longer resolves.
            const auto handler = entry.second;
            b->SetText(*entry.first).SetOnClick([self, handler] {
                if (auto* popup = self.get()) (popup->*handler)();
            });
        }
    if (CommonPopup* panel = popupPanel()) {
        panel->labelText(CreateMode::designGalleryButton());
        if (CommonButton* cancel = panel->cancel()) cancel->SetText(TextDefines::Common::cancel());
    }
}

// Stays open, unlike the other two handlers. The chosen slot's file name goes straight to
// OpenCanvasPopup.
void DesignGalleryMenuPopup::OnClickUseButton() {
    DownloadCanvasPopup::Open(
        [](bool, const std::string& fileName) { OpenCanvasPopup::OpenDownloadedCanvas(fileName); },
        DownloadCanvasPopup::PopupMode::Use);
}

// The scene manager's page change leaves this popup open over the new page: it closes itself.
void DesignGalleryMenuPopup::OnClickDownloadButton() {
    Close();
    sceneManager().JumpToScene<DesignGalleryScene>();
}

void DesignGalleryMenuPopup::OnClickUploadButton() {
    Close();
    sceneManager().JumpToScene<MyUploadDesignListScene>();
}

void DesignGalleryMenuPopup::VisitReferences(Engine::ReferenceVisitor& v) {
    PopupScene::VisitReferences(v);
    v(_useBtn);
    v(_downloadBtn);
    v(_uploadBtn);
}

// The buttons are built with empty texts, which Init fills in. Their rows sit at y 170, 20 and
// -130: steps of 150 with a height of 130 leave gaps of 20.
void DesignGalleryMenuPopup::BuildTemplate(Engine::Node& root) {
    Engine::Node& body = ScreenTemplates::Frame(root, false);
    auto& panel = ScreenTemplates::Panel(body, 1100, 760, false, true);
    auto& popup = root.AddComponent<DesignGalleryMenuPopup>();
    popup._popupPanel.Reset(&panel);
    popup._useBtn.Reset(
        &ScreenTemplates::Button(panel.node(), "UseButton", "", ScreenTemplates::HeaderBar, 0, 170, 800, 130));
    popup._downloadBtn.Reset(
        &ScreenTemplates::Button(panel.node(), "DownloadButton", "", ScreenTemplates::HeaderBar, 0, 20, 800, 130));
    popup._uploadBtn.Reset(
        &ScreenTemplates::Button(panel.node(), "UploadButton", "", ScreenTemplates::HeaderBar, 0, -130, 800, 130));
}
