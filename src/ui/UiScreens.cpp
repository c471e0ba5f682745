/*
 * Registers the toolkit's common screens and sets up the managers they rely on. The event gate and
 * the shield are looked up in the current scene first, so a repeated call adds no second one.
 */
#include "ui/UiScreens.h"

#include "engine/scene/EventSystem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "ui/CommonMenuWindow.h"
#include "ui/EventSystemManager.h"
#include "ui/MessagePopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/ShieldManager.h"
#include "ui/SideMenuWindow.h"
#include "ui/SoundManager.h"
#include "ui/TextInputPopup.h"

namespace Quor::Ui {

namespace {

// Gives the first match, or null when the scene has none.
template <class T>
T* FirstOf(Engine::Scene& scene) {
    auto all = scene.FindObjectsOfType<T>(true);
    return all.empty() ? nullptr : all.front();
}

} // namespace

void RegisterScreens() {
    RegisterScreen<MessagePopup>();
    RegisterScreen<TextInputPopup>();
    RegisterScreen<CommonMenuWindow>();
    RegisterScreen<SideMenuWindow>();
}

void CreateManagers(Engine::Node* parent) {
    Engine::Scene& scene = Engine::Scene::Current();
    if (!FirstOf<EventSystemManager>(scene)) {
        // The gate owns the scene's event system (a desktop window or the headless harness made
        // it); a scene without one gets its own.
        Engine::EventSystem* events = FirstOf<Engine::EventSystem>(scene);
        Engine::Node& holder = events ? events->node() : Engine::Node::Create("EventSystem", parent);
        holder.AddComponent<EventSystemManager>(true);
        // Only a holder created here is made to persist; the node of an event system found in the
        // scene keeps the lifetime its maker gave it.
        if (!events) holder.PersistForProcess();
    }
    if (!FirstOf<ShieldManager>(scene)) ShieldManager::CreateDefault();
    SoundManager::Instance();
    auto& scenes = Core::Scene::QuorSceneManager::Instance();
    // Without a parent the scene manager stays where it is.
    if (parent) scenes.node().SetParent(parent, false);
}

} // namespace Quor::Ui
