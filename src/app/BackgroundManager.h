#pragma once
// BackgroundManager: the background under every screen: a white background, a background image
// with a gear animation, and a raw image that other screens fill (the QR reader's camera
// picture). Its template is instantiated once by the composition root, below every page.

#include "core/SceneSingleton.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Graphic.h"

#include <string_view>

class BackgroundManager : public Quor::Core::SceneSingleton<BackgroundManager> {
public:
    static constexpr std::string_view FullName = "Quor.BackgroundManager";
    static constexpr std::string_view TemplateName = "BackgroundManager";
    // Below every page.
    static constexpr int SortingOrder = -100;
    static void BuildTemplate(Engine::Node& root);

    void ShowBgImage();
    void HideBgImage();
    void ShowRawImage();
    void HideRawImage();
    void ShowWhiteBg();
    void HideWhiteBg();
    Engine::RawImage* bgRawImage() const { return _bgRawImage.get(); }
    Engine::Animator* gearAnimator() const { return _gearAnimator.get(); }

    // Template settings.
    Engine::Handle<Engine::Image> _bgImage;
    Engine::Handle<Engine::RawImage> _bgRawImage;
    Engine::Handle<Engine::Animator> _gearAnimator;
    Engine::Handle<Engine::Node> _whiteBgObj;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    void OnFirstFrame() override;
};
