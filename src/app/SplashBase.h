#pragma once
// Quor::CommonUI::SplashBase: the splash logo: its image and the logo animation whose end on
// layer 0 sets how long the splash lasts.

#include "core/BaseScript.h"

namespace Engine {
class Animator;
class Image;
} // namespace Engine

namespace Quor::CommonUI {

class SplashBase : public BaseScript {
public:
    // False without an animator; true once layer 0's current clip reached its end.
    bool isAnimFinish() const;
    // An animation-event hook that does nothing.
    void OnAnimEventVoicePlay() {}

    // Template settings.
    Engine::Handle<Engine::Image> _viewImage;
    Engine::Handle<Engine::Animator> _animator;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    void OnFirstFrame() override;
};

} // namespace Quor::CommonUI
