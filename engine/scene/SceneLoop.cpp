/*
 * Registers handlers for five frame phases with the runtime. They capture raw pointers, so the
 * runtime and the scene must outlive the loop.
 */
#include "engine/scene/SceneLoop.h"

#include "engine/scene/Canvas.h"
#include "engine/scene/Collider2D.h"
#include "engine/scene/EventSystem.h"
#include "engine/scene/Input.h"
#include "engine/scene/LayoutGroup.h"
#include "engine/scene/TemplateRegistry.h"

namespace Engine {

SceneLoop::SceneLoop(Runtime& runtime, Scene& scene) {
    Scene* s = &scene;
    Runtime* r = &runtime;
    _registrations.push_back(runtime.AddPhaseHandler(FramePhase::Input, [r] {
        Input::BeginFrame();
        // Layout precedes Process so that pointer events meet up-to-date rects.
        Canvas::ForceUpdateCanvases();
        if (EventSystem* events = EventSystem::current()) events->Process(r->time().unscaledTime());
    }));
    _registrations.push_back(runtime.AddPhaseHandler(FramePhase::FirstFrame, [s] {
        // Runs first so that components queued by new templates still get their first frame from
        // the call below.
        TemplateRegistry::RunPending();
        s->RunFirstFrame();
    }));
    _registrations.push_back(runtime.AddPhaseHandler(FramePhase::Update, [s] {
        s->RunUpdate();
        Physics2D::Step();
    }));
    _registrations.push_back(runtime.AddPhaseHandler(FramePhase::LateUpdate, [s] {
        s->RunLateUpdate();
        LayoutRebuilder::RebuildAll();
    }));
    _registrations.push_back(runtime.AddPhaseHandler(FramePhase::DeferredDestroy, [s] { s->RunDeferredDestroy(); }));
}

} // namespace Engine
