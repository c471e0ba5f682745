#pragma once
// PageScene: a full-screen page. Adds the page's music, loading shield, tap effect, header
// window, back navigation and the "show_scene"/"hide_scene" animations of the player on the
// first child of the page's first child.

#include "ui/SceneBase.h"
#include "ui/SoundManager.h"

#include <optional>
#include <string>

namespace Quor {
class IScreenAnimationPlayer;
}

class PageScene : public SceneBase {
public:
    // Page settings (overridden by concrete pages).
    // The music the page starts with (cross-faded, kept when it already plays); none stops it.
    virtual std::optional<Bgm> startBGMSound() const { return Bgm::bgm_001; }
    virtual bool _showLoadingScreenOnChange() const { return false; }
    virtual bool _showTapEffect() const { return true; }
    virtual bool triggerGC() const { return false; }
    virtual bool useMultiTounch() const { return false; }
    // The header window's parameter (a CommonMenuWindow::SceneParam), or null for no header.
    virtual SceneParamPtr GetCommonMenuWindowParam() { return nullptr; }
    virtual void PrepareChangeScene(std::function<void()> onComplete);
    virtual void BackScene();

    void Init() override;
    void InitAsync(std::function<void()> onComplete) override;
    void SceneStart() override;
    void OnPressAndroidBackKey() override;

    void OnPageInAnimation(std::function<void()> onComplete);
    void OnPageOutAnimation(std::function<void()> onComplete);

    bool showingBackButton() const { return _showingBackButton; }
    // The fade player of the built-in templates, when that is the page's player.
    Quor::IScreenAnimationPlayer* pageAnimation() const;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    void OnCreate() override;

    bool _showingBackButton = false;

private:
    Engine::Handle<Engine::Component> _pageAnimation;
};
