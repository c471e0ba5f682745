#include "apps/quor/AppStart.h"

#include "app/HomeScene.h"
#include "app/SystemManager.h"
#include "engine/scene/Node.h"
#include "ui/QuorSceneManager.h"

namespace Quor::Program {

void StartApp() {
    Engine::Node::Create("SystemManager").AddComponent<Quor::SystemManager>();
    Quor::Core::Scene::QuorSceneManager::Instance().JumpToScene<HomeScene>();
}

} // namespace Quor::Program
