/*
 * Declares a component whose play calls take a key, a completion callback and, in most forms, a
 * delay, with the playing itself declared as routines filed under a key. The list of playable
 * objects is optional, so having no list is distinct from having an empty one. Its entries are raw
 * pointers and cannot show that an object has gone, which is why component handles are kept beside
 * them.
 */
#pragma once
// ObjectAnimationGroupPlayer: plays one key on every animated object below it and calls back
// once none of them is playing any more.

#include "engine/runtime/Routine.h"
#include "engine/runtime/Scheduler.h"
#include "engine/scene/Component.h"
#include "ui/IUIPlayableObject.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Quor {

class ObjectAnimationGroupPlayer : public Engine::Component {
public:
    using Callback = std::function<void()>;

    explicit ObjectAnimationGroupPlayer(bool privateGroup = false) : _privateGroup(privateGroup) {}

    bool privateGroup() const { return _privateGroup; }

    void ReCheckChild(bool includeInActive = false);
    void Play(const std::string& key, float delay = 0, Callback callback = {}, const std::string& cycleKey = "",
              float playAtTime = 0);
    // The second argument alone separates this overload from the one above, so its type must be
    // exact: 0.0f picks the delay and true picks the loop, while a plain 0 converts equally well
    // to both and does not compile.
    void Play(const std::string& key, bool isLoop, float delay = 0, Callback callback = {},
              const std::string& cycleKey = "");
    void DirectPlay(const std::string& key, float delay = 0, Callback callback = {}, const std::string& cycleKey = "",
                    float playAtTime = 0);
    void PlayNextFrame(const std::string& key, float delay = 0, Callback callback = {},
                       const std::string& cycleKey = "", float playAtTime = 0);
    void PlayIndependentUpdate(const std::string& key, Callback callback = {});
    void Stop(const std::string& key);
    void StopAll();
    void Reset();
    void ResetBuffer();
    bool IsProcessing();

    const std::optional<std::vector<IUIPlayableObject*>>& groupList() const { return _groupList; }

protected:
    void OnCreate() override;

private:
    void Register(const std::string& key, Engine::Routine routine);
    // Strings and callback come by value, so a routine running past the call does not refer to the
    // caller's temporaries.
    Engine::Routine CoGroupPlay(std::string key, float delay, Callback callback, std::string cycleKey, float playAtTime,
                                std::optional<float> overrideTime);
    Engine::Routine CoGroupPlayUnscaled(std::string key, Callback callback);
    Engine::Routine CoPlayNextFrame(std::string key, float delay, Callback callback, std::string cycleKey,
                                    float playAtTime);
    static bool HasKey(IUIPlayableObject* o, const std::string& key);
    bool Alive(IUIPlayableObject* o) const;

    bool _privateGroup = false;
    std::optional<std::vector<IUIPlayableObject*>> _groupList;
    std::vector<Engine::Handle<Engine::Component>> _groupHandles; // liveness of groupList entries
    std::map<std::string, std::optional<Engine::RoutineHandle>> _co;
};

} // namespace Quor
