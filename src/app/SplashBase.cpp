/*
 * Shows the logo image on the first frame and reports when its animation has ended.
 */
#include "app/SplashBase.h"

#include "engine/scene/Animator.h"
#include "engine/scene/Graphic.h"

namespace Quor::CommonUI {

bool SplashBase::isAnimFinish() const {
    const auto* animator = _animator.get();
    if (!animator) return false;
    // normalizedTime counts clip lengths: 1 second into a 2-second clip gives 0.5.
    return animator->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1.0;
}

void SplashBase::OnFirstFrame() {
    BaseScript::OnFirstFrame();
    if (auto* image = _viewImage.get()) image->enabled(true);
}

void SplashBase::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_viewImage);
    v(_animator);
}

} // namespace Quor::CommonUI
