#pragma once
// SceneBase: the base of every screen (page, window, popup). The scene manager drives its life
// cycle: creation from the template named after the class, Init (first frame), then
// InitWithParameter, InitAsync and SceneStart; hiding and showing a loaded screen runs Format
// and Init again. ScreenType names a screen class: its template name and how to test an object.

#include "core/BaseScript.h"
#include "core/DisplayAdjuster.h"
#include "engine/scene/Object.h"
#include "engine/scene/TemplateRegistry.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Quor::Core {
class DisplayAdjuster;
}
namespace Quor::Core::Scene {
class QuorSceneManager;
}

class SceneBase;
class PopupScene;
class MessagePopup;

namespace Quor {

// A screen class as a value: what the scene manager loads, compares and keeps in its history.
struct ScreenType {
    std::string name; // the class's simple name, which is also its template's name
    std::type_index id = typeid(void);
    bool (*isInstance)(const SceneBase*) = nullptr; // the class or one derived from it
    bool isPopup = false;
    bool isMessagePopup = false;

    template <class T>
    static ScreenType Of() {
        return ScreenType{std::string(T::ClassName), typeid(T),
                          [](const SceneBase* s) { return dynamic_cast<const T*>(s) != nullptr; },
                          std::is_base_of_v<PopupScene, T>, std::is_same_v<MessagePopup, T>};
    }
    // Exactly this class (not a derived one).
    bool IsExactly(const SceneBase* screen) const;
    bool IsKindOf(const SceneBase* screen) const { return screen && isInstance && isInstance(screen); }
    friend bool operator==(const ScreenType& a, const ScreenType& b) { return a.id == b.id; }

    // Screen classes known by name (registered with their templates).
    static void Register(const ScreenType& type);
    // Every registered class name, sorted.
    static std::vector<std::string> RegisteredNames();
    static std::optional<ScreenType> Find(std::string_view name);
    // The registered class of a screen object (its most derived class).
    static std::optional<ScreenType> OfObject(const SceneBase& screen);
};

// Registers a screen class: its template builder (by default T::BuildTemplate, in the screen's
// own file) under its class name, and its type by name. Each subsystem's RegisterScreens() calls
// it for every screen it has, and the composition root calls those; nothing registers from
// static initialisers, which the linker may drop.
template <class T>
void RegisterScreen(Engine::TemplateBuilder builder = &T::BuildTemplate) {
    Engine::TemplateRegistry::Register(std::string(T::ClassName), std::move(builder));
    ScreenType::Register(ScreenType::Of<T>());
}

} // namespace Quor

class SceneBase : public BaseScript {
public:
    struct BaseSceneParam {
        virtual ~BaseSceneParam() = default;
    };
    using SceneParamPtr = std::shared_ptr<BaseSceneParam>;

    bool isInitialized() const { return _isInitialized; }
    bool isSceneLoaded() const { return _isSceneLoaded; }

    // Work to do when the screen is shown again; cleared by SceneStart.
    std::function<void()> onSceneBackwardEvent;

    static Quor::Core::Scene::QuorSceneManager& sceneManager();

    virtual void Init();
    virtual void InitWithParameter(const SceneParamPtr& sceneParam);
    virtual void InitAsync(std::function<void()> onComplete);
    virtual void SceneStart();
    virtual void Format();
    virtual void OnPressAndroidBackKey();

    Quor::Core::DisplayAdjuster* displayAdjuster() const { return _displayAdjuster.get(); }

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnFirstFrame() override;

    bool _isSceneFirstLoaded = true;

private:
    Engine::Routine CoWaitForDisplayAdjuster();

    Engine::Handle<Quor::Core::DisplayAdjuster> _displayAdjuster;
    bool _isInitialized = false;
    bool _isSceneLoaded = false;
    bool _firstFrameRun = false;
};
