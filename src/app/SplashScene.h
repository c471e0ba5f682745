#pragma once
// Quor::SplashScene: the logo page between the launch page and the title page. It lasts as long
// as the logo animation and starts no music.

#include "engine/runtime/Routine.h"
#include "ui/PageScene.h"

#include <optional>
#include <string_view>

namespace Quor {

namespace CommonUI {
class SplashBase;
}

class SplashScene : public PageScene {
public:
    static constexpr std::string_view ClassName = "SplashScene";
    static constexpr std::string_view NextScene = "TitleScene";
    // Seconds the built-in logo animation plays.
    static constexpr double LogoAnimationLength = 2.0;
    static void BuildTemplate(Engine::Node& root);

    std::optional<Bgm> startBGMSound() const override { return std::nullopt; }

    // Template setting.
    Engine::Handle<CommonUI::SplashBase> _logoAnim;

    void Init() override;
    void SceneStart() override;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    Engine::Routine CoSplash();
};

} // namespace Quor
