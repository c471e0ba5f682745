#include "core/UIDisplayAdjuster.h"

#include "engine/scene/Camera.h"
#include "engine/scene/Canvas.h"

namespace Quor::Core {

void UIDisplayAdjuster::ExcecuteAdjust() {
    if (auto* canvas = GetComponent<Engine::Canvas>()) {
        canvas->worldCamera(Engine::Handle<Engine::Camera>(Engine::Camera::main()));
        canvas->renderMode(Engine::RenderMode::ScreenSpaceCamera);
    }
    DisplayAdjuster::ExcecuteAdjust();
}

} // namespace Quor::Core
