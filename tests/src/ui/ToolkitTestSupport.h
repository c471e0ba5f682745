#pragma once
// A headless app frame with the persistent managers the UI toolkit expects: the button registry,
// the input gate on the harness's event system, and a screen canvas.

#include "core/MonoUpdate.h"
#include "core/ProcessState.h"
#include "core/QuorInput.h"
#include "core/QuorPreferencesStore.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/scene/UiBuilder.h"
#include "engine/testing/Harness.h"
#include "engine/tween/TweenManager.h"
#include "ui/ButtonManager.h"
#include "ui/CommonButton.h"
#include "ui/EventSystemManager.h"
#include "ui/GraphicsExtensions.h"
#include "ui/ObjectAnimation.h"
#include "ui/QuorColor.h"
#include "ui/SoundManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace QuorTest {

class UiFixture : public ::testing::Test {
protected:
    explicit UiFixture(double frameStep = 0.02)
        : h({.screen = {.width = 1920, .height = 1080, .dpi = 160}, .frameStep = frameStep}) {
        Quor::Core::ProcessState::ResetForTests();
        Quor::Core::Preferences::SetStore(std::make_shared<Quor::Core::MemoryPreferencesStore>());
        Quor::QuorColor::Unload();
        // What the root manager's object carries: the button registry and the dispatcher.
        Engine::Node& system = Engine::Node::Create("SystemManager");
        system.AddComponent<Quor::Core::MonoUpdate>();
        buttons = &system.AddComponent<Quor::ButtonManager>();
        buttons->Initialize();
        if (!EventSystemManager::instance()) h.eventSystem().node().AddComponent<EventSystemManager>();
        canvas = &h.CreateCanvas("Screen");
        h.RunFrames(1);
    }
    ~UiFixture() override {
        Engine::TweenManager::Instance().Reset();
        Quor::Core::ProcessState::ResetForTests();
    }

    // A 200×100 button (or of the given size) centred at (x, y) of the 1920×1080 canvas.
    CommonButton& MakeButton(const std::string& name, float x, float y, float w = 200, float h_ = 100,
                             Engine::Node* parent = nullptr) {
        Engine::UiBuilder b = Engine::UiBuilder(parent ? *parent : *canvas).Child(name);
        b.Anchors({0, 0}, {0, 0}).Pos(x, y).Size(w, h_);
        b.Add<Engine::Image>().color({0.2f, 0.5f, 0.9f, 1});
        b.Add<Engine::Button>();
        return b.Add<CommonButton>();
    }

    Engine::Testing::Harness h;
    Engine::Node* canvas = nullptr;
    Quor::ButtonManager* buttons = nullptr;
};

} // namespace QuorTest
