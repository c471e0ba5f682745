/*
 * Holds the registry of screen types by name and the default life cycle of a screen. The first
 * frame runs Init, but the screen counts as loaded only once its display adjuster is ready. From
 * then on, disabling it runs Format and enabling it runs Init again.
 */
#include "ui/SceneBase.h"

#include "core/DisplayAdjuster.h"
#include "core/ProcessState.h"
#include "engine/scene/TemplateRegistry.h"
#include "ui/QuorSceneManager.h"

#include <map>
#include <stdexcept>

using Quor::ScreenType;

namespace {
std::map<std::string, ScreenType, std::less<>>& Types() {
    static std::map<std::string, ScreenType, std::less<>> types;
    // A fresh process knows no screens (nor templates) until the composition root registers them.
    [[maybe_unused]] static const bool reset = Quor::Core::ProcessState::AddReset([] {
        types.clear();
        Engine::TemplateRegistry::Clear();
    });
    return types;
}
} // namespace

bool ScreenType::IsExactly(const SceneBase* screen) const { return screen && std::type_index(typeid(*screen)) == id; }

// Registering a name again replaces its earlier type.
void ScreenType::Register(const ScreenType& type) { Types()[type.name] = type; }

std::vector<std::string> ScreenType::RegisteredNames() {
    std::vector<std::string> names;
    for (const auto& entry : Types()) names.push_back(entry.first);
    return names;
}

std::optional<ScreenType> ScreenType::Find(std::string_view name) {
    auto& types = Types();
    auto it = types.find(name);
    if (it == types.end()) return std::nullopt;
    return it->second;
}

// The map is keyed by name, so this scans for the object's dynamic type; an unregistered class
// gives nullopt, even if its base is registered.
std::optional<ScreenType> ScreenType::OfObject(const SceneBase& screen) {
    const std::type_index id(typeid(screen));
    for (const auto& [name, type] : Types())
        if (type.id == id) return type;
    return std::nullopt;
}

Quor::Core::Scene::QuorSceneManager& SceneBase::sceneManager() {
    return Quor::Core::Scene::QuorSceneManager::Instance();
}

void SceneBase::OnCreate() {
    BaseScript::OnCreate();
    _displayAdjuster.Reset(GetComponentInChildren<Quor::Core::DisplayAdjuster>(true));
}

void SceneBase::OnEnabled() {
    BaseScript::OnEnabled();
    // Before loading ends this is skipped, which leaves the first Init to OnFirstFrame instead of
    // running it twice.
    if (_isSceneLoaded) Init();
}

void SceneBase::OnDisabled() {
    BaseScript::OnDisabled();
    if (_isSceneLoaded) Format();
}

void SceneBase::OnDestroyed() { BaseScript::OnDestroyed(); }

void SceneBase::OnFirstFrame() {
    BaseScript::OnFirstFrame();
    if (_firstFrameRun) return;
    _firstFrameRun = true;
    Init();
    auto* adjuster = _displayAdjuster.get();
    if (adjuster && adjuster->isReady()) {
        _isSceneLoaded = true;
        return;
    }
    StartTask(CoWaitForDisplayAdjuster());
}

// Needs an adjuster to finish: while there is none, the screen stays not loaded and enabling or
// disabling it runs neither Init nor Format.
Engine::Routine SceneBase::CoWaitForDisplayAdjuster() {
    while (!(_displayAdjuster && _displayAdjuster->isReady())) co_yield nullptr;
    _isSceneLoaded = true;
}

void SceneBase::Init() { _isInitialized = true; }

void SceneBase::InitWithParameter(const SceneParamPtr&) {}

// Completes before returning. An override must call onComplete itself, or the manager waits until
// hookTimeLimit and counts the load as cancelled.
void SceneBase::InitAsync(std::function<void()> onComplete) {
    if (!onComplete) throw std::invalid_argument("SceneBase::InitAsync needs a completion callback");
    onComplete();
}

void SceneBase::SceneStart() {
    // The callback is taken out of the member before it runs, and whatever it assigns there
    // meanwhile is dropped by the clearing below.
    if (!_isSceneLoaded)
        if (auto backward = std::exchange(onSceneBackwardEvent, nullptr)) backward();
    onSceneBackwardEvent = nullptr;
    _isSceneFirstLoaded = false;
}

void SceneBase::Format() { _isInitialized = false; }

void SceneBase::OnPressAndroidBackKey() {}

void SceneBase::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_displayAdjuster);
}
