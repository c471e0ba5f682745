#pragma once
// The screen toolkit in a headless scene, for tests of the layers that show dialogs and popups
// (the error mapping, the caches' shields, the content downloads): the toolkit's screens and
// managers as the app's first scene has them, and what the user would see. Header-only; the test
// target links quor_ui.

#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoop.h"
#include "ui/ButtonManager.h"
#include "ui/MessagePopup.h"
#include "ui/PopupScene.h"
#include "ui/QuorSceneManager.h"
#include "ui/ShieldManager.h"
#include "ui/UiScreens.h"

namespace QuorTest {

class Screens {
public:
    // The runtime must be current; the scene becomes the current one. Run a frame before use:
    // the shields begin hidden from their first frame on.
    explicit Screens(Engine::Runtime& runtime) : _loop(runtime, _scene) {
        Quor::Ui::RegisterScreens();
        Engine::Node::Create("Buttons").AddComponent<Quor::ButtonManager>().Initialize();
        Quor::Ui::CreateManagers();
    }

    Quor::Core::Scene::QuorSceneManager& manager() { return Quor::Core::Scene::QuorSceneManager::Instance(); }
    // The popup shown now, when it is a message popup that has started.
    MessagePopup* Dialog() {
        auto* dialog = dynamic_cast<MessagePopup*>(manager().currentPopup());
        return dialog && dialog->isSceneLoaded() && manager().isAvalible() ? dialog : nullptr;
    }
    template <class T>
    T* Popup() {
        return dynamic_cast<T*>(manager().currentPopup());
    }
    bool loading() const { return Quor::ShieldManager::isLoading(); }

    // What one dialog showed.
    struct Shown {
        std::string title;
        std::string message;
        std::vector<std::string> buttons;
        bool closeable = true;
        bool important = false;
        bool operator==(const Shown&) const = default;
    };
    static Shown Describe(const MessagePopup& dialog) {
        Shown shown{dialog.titleText(), dialog.messageText(), {}, dialog.closeable(), dialog.isImportant()};
        for (auto* button : {dialog.button1(), dialog.button2()})
            if (button) shown.buttons.push_back(button->GetText());
        return shown;
    }

    Engine::Scene& scene() { return _scene; }

    // Counts what the user sees of the loading shield: each time it comes up from hidden, and
    // each time its fade-out ends. Call after the first frame (shields start hidden).
    struct LoadingCount {
        int shown = 0;
        int hidden = 0;
    };
    std::shared_ptr<LoadingCount> CountLoadingShield() {
        auto count = std::make_shared<LoadingCount>();
        if (auto* shield = Quor::ShieldManager::Instance()._loadingShiled.get())
            shield->node().AddComponent<LoadingProbe>().count = count;
        return count;
    }

private:
    class LoadingProbe : public Engine::Component {
    public:
        std::shared_ptr<LoadingCount> count;

    protected:
        void OnEnabled() override {
            if (count) ++count->shown;
        }
        void OnDisabled() override {
            if (count) ++count->hidden;
        }
    };

    Engine::Scene _scene;
    Engine::SceneLoop _loop;
};

} // namespace QuorTest
