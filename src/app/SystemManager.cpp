#include "app/SystemManager.h"

#include "core/MonoUpdate.h"
#include "engine/scene/Node.h"

namespace Quor {

void SystemManager::OnCreate() {
    SceneSingleton::OnCreate();
    if (node().parent() == nullptr) node().PersistForProcess();
    node().GetOrAddComponent<Core::MonoUpdate>();
}

} // namespace Quor
