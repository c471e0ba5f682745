#pragma once
// WindowScene: an overlay window above the page, optionally framed by a CommonPopup panel whose
// ok and cancel buttons it wires and whose in-animation its InitAsync waits for.

#include "ui/CommonPopup.h"
#include "ui/SceneBase.h"

#include <functional>

class CommonPopup;

class WindowScene : public SceneBase {
public:
    // Closes the window of this object's own class through the scene manager.
    virtual void Close();
    virtual void OnClickOk() { Close(); }
    virtual void OnClickCancel() { Close(); }
    virtual void OnPrePopupInAnimation() {}
    virtual void OnPostPopupInAnimation() {}
    virtual void OnPrePopupOutAnimation() {}
    virtual void OnPostPopupOutAnimation() {}
    // Run by the scene manager for a popup after its out-animation, before destruction.
    virtual void OnDidClose() {}

    void Init() override;
    void InitAsync(std::function<void()> onComplete) override;

    void OnShowPopupInAnimation(std::function<void()> onComplete);
    void OnShowPopupOutAnimation(std::function<void()> onComplete);

    template <class T>
    static void CloseWindow();

    CommonPopup* popupPanel() const { return _popupPanel.get(); }
    // Template setting.
    Engine::Handle<CommonPopup> _popupPanel;

    void VisitReferences(Engine::ReferenceVisitor& v) override;
};

#include "ui/QuorSceneManager.h"

template <class T>
void WindowScene::CloseWindow() {
    if (auto* window = Quor::Core::Scene::QuorSceneManager::Instance().template FindWindow<T>()) window->Close();
}
