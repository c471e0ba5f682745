/*
 * Plays a key on the animations collected below a node as one unit and reports when the group has
 * come to rest. ReCheckChild builds two parallel lists, raw interface pointers and handles; the
 * handle is tested before the pointer of the same index is used, since an animation may be
 * destroyed later. Each play runs as a coroutine filed in _co under its key, so a new play of that
 * key replaces the old one and Stop can find it.
 */
#include "ui/ObjectAnimationGroupPlayer.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "ui/ObjectAnimation.h"

#include <algorithm>

namespace Quor {

void ObjectAnimationGroupPlayer::OnCreate() {
    Component::OnCreate();
    // Passing false leaves out children that are inactive at this point; ReCheckChild(true) takes
    // them in.
    ReCheckChild(false);
}

void ObjectAnimationGroupPlayer::ReCheckChild(bool includeInActive) {
    std::vector<IUIPlayableObject*> list;
    std::vector<Engine::Handle<Engine::Component>> handles;
    for (ObjectAnimation* a : node().GetComponentsInChildren<ObjectAnimation>(includeInActive)) {
        ObjectAnimationGroupPlayer* first = a->MyFirstGroupPlayer();
        // Skips only animations whose first player is another one marked private. Those under a
        // nested, non-private player belong to both groups.
        if (!first || &first->node() == &node() || !first->_privateGroup) {
            list.push_back(a);
            handles.emplace_back(a);
        }
    }
    _groupList = std::move(list);
    _groupHandles = std::move(handles);
}

bool ObjectAnimationGroupPlayer::Alive(IUIPlayableObject* o) const {
    for (std::size_t i = 0; i < _groupList->size(); ++i)
        if ((*_groupList)[i] == o) return static_cast<bool>(_groupHandles[i]);
    return false;
}

bool ObjectAnimationGroupPlayer::HasKey(IUIPlayableObject* o, const std::string& key) {
    const auto keys = o->AllKeys();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

void ObjectAnimationGroupPlayer::Register(const std::string& key, Engine::Routine routine) {
    auto it = _co.find(key);
    if (it == _co.end())
        it = _co.emplace(key, std::nullopt).first;
    else if (it->second) {
        it->second->Stop();
        it->second.reset();
    }
    Engine::RoutineHandle handle = StartTask(std::move(routine));
    // Looked up afresh, because the first step may run a callback that changes _co, for instance
    // through Reset.
    auto again = _co.find(key);
    // A task that ended within its first step has already cleared its entry.
    if (handle.isRunning() && again != _co.end()) again->second = handle;
}

void ObjectAnimationGroupPlayer::Play(const std::string& key, float delay, Callback callback,
                                      const std::string& cycleKey, float playAtTime) {
    if (destroyed()) return;
    Register(key, CoGroupPlay(key, delay, std::move(callback), cycleKey, playAtTime, std::nullopt));
}

void ObjectAnimationGroupPlayer::Play(const std::string& key, bool isLoop, float delay, Callback callback,
                                      const std::string& cycleKey) {
    if (destroyed()) return;
    // The cast is needed because loopOn is set on ObjectAnimation, not through the interface. The
    // setting stays on the animation after this play and covers its other keys too.
    if (_groupList)
        for (std::size_t i = 0; i < _groupList->size(); ++i)
            if (_groupHandles[i])
                if (auto* a = dynamic_cast<ObjectAnimation*>((*_groupList)[i]); a && HasKey(a, key)) a->loopOn = isLoop;
    Play(key, delay, std::move(callback), cycleKey, 0);
}

void ObjectAnimationGroupPlayer::DirectPlay(const std::string& key, float delay, Callback callback,
                                            const std::string& cycleKey, float playAtTime) {
    if (destroyed()) return;
    // An override of 0 gives the tweens no duration; delays set in the steps still count.
    Register(key, CoGroupPlay(key, delay, std::move(callback), cycleKey, playAtTime, 0.0f));
}

void ObjectAnimationGroupPlayer::PlayNextFrame(const std::string& key, float delay, Callback callback,
                                               const std::string& cycleKey, float playAtTime) {
    if (destroyed()) return;
    StartTask(CoPlayNextFrame(key, delay, std::move(callback), cycleKey, playAtTime));
}

Engine::Routine ObjectAnimationGroupPlayer::CoPlayNextFrame(std::string key, float delay, Callback callback,
                                                            std::string cycleKey, float playAtTime) {
    co_yield Engine::WaitForEndOfFrame{};
    Play(key, delay, std::move(callback), cycleKey, playAtTime);
}

void ObjectAnimationGroupPlayer::PlayIndependentUpdate(const std::string& key, Callback callback) {
    if (destroyed()) return;
    Register(key, CoGroupPlayUnscaled(key, std::move(callback)));
}

Engine::Routine ObjectAnimationGroupPlayer::CoGroupPlay(std::string key, float delay, Callback callback,
                                                        std::string cycleKey, float playAtTime,
                                                        std::optional<float> overrideTime) {
    if (!_groupList) co_return;
    if (delay > 0) co_yield Engine::WaitForSeconds{delay};
    // playAtTime is a point on the game clock, not a length, and is checked after the delay.
    // Started at 10 with a delay of 2, a play with playAtTime 11 begins at about 12, one with 15
    // at about 15.
    if (playAtTime > 0)
        while (Engine::Runtime::Current().time().time() < playAtTime) co_yield nullptr;
    for (std::size_t i = 0; i < _groupList->size(); ++i)
        if (_groupHandles[i] && HasKey((*_groupList)[i], key)) (*_groupList)[i]->Play(key, cycleKey, overrideTime);
    // Waits for the whole group, so an animation busy with another key also holds back the
    // callback.
    co_yield Engine::WaitWhile{[this] { return IsProcessing(); }};
    if (callback) callback();
    _co[key].reset();
}

Engine::Routine ObjectAnimationGroupPlayer::CoGroupPlayUnscaled(std::string key, Callback callback) {
    if (!_groupList) co_return;
    for (std::size_t i = 0; i < _groupList->size(); ++i)
        if (_groupHandles[i] && HasKey((*_groupList)[i], key)) (*_groupList)[i]->PlayIndependentUpdate(key);
    co_yield Engine::WaitWhile{[this] { return IsProcessing(); }};
    if (callback) callback();
    _co[key].reset();
}

void ObjectAnimationGroupPlayer::Stop(const std::string& key) {
    auto it = _co.find(key);
    // Animations are left alone unless this player has a running play of the key.
    if (it == _co.end() || !it->second || !it->second->isRunning()) return;
    // HasKey asks whether an animation defines the key, not whether it is playing it, so one busy
    // with another of its keys is stopped too.
    if (_groupList)
        for (std::size_t i = 0; i < _groupList->size(); ++i)
            if (_groupHandles[i] && HasKey((*_groupList)[i], key)) (*_groupList)[i]->Stop();
    it->second->Stop();
    it->second.reset();
}

void ObjectAnimationGroupPlayer::StopAll() {
    std::vector<std::string> keys;
    for (const auto& [k, v] : _co) keys.push_back(k);
    for (const auto& k : keys) Stop(k);
}

void ObjectAnimationGroupPlayer::Reset() {
    // The coroutines go first: if they outlived the animations' Reset, they would see the group
    // idle and run their callbacks.
    for (auto& [k, v] : _co)
        if (v) v->Stop();
    _co.clear();
    if (_groupList)
        for (std::size_t i = 0; i < _groupList->size(); ++i)
            if (_groupHandles[i]) (*_groupList)[i]->Reset();
}

// Restores nothing: it records the present values as those Reset will return to.
void ObjectAnimationGroupPlayer::ResetBuffer() {
    if (_groupList)
        for (std::size_t i = 0; i < _groupList->size(); ++i)
            if (_groupHandles[i]) (*_groupList)[i]->SetBufferValue();
}

bool ObjectAnimationGroupPlayer::IsProcessing() {
    if (!_groupList) return false;
    for (std::size_t i = 0; i < _groupList->size(); ++i)
        if (_groupHandles[i] && (*_groupList)[i]->IsProcessing()) return true;
    return false;
}

} // namespace Quor
