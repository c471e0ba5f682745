#pragma once
// Engine::Event<Args...>: a list of callbacks invoked in the order they were added.
// Subscribe() hands back a token that removes the callback when it is destroyed; AddListener()
// keeps the callback until RemoveAllListeners(). Callbacks added during an Invoke take effect from
// the next Invoke; removed ones are skipped at once. Copying an event gives an empty
// one: listeners belong to the object they were added to, never to its clones.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

// Removes its callback from its event when destroyed or reset. Copying gives an empty token so
// that objects holding tokens stay copyable (clones subscribe on their own).
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> remove) : _remove(std::move(remove)) {}
    Subscription(const Subscription&) {}
    Subscription& operator=(const Subscription& other) {
        if (this != &other) Reset();
        return *this;
    }
    Subscription(Subscription&& other) noexcept : _remove(std::exchange(other._remove, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _remove = std::exchange(other._remove, nullptr);
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto remove = std::exchange(_remove, nullptr)) remove();
    }
    // Leaves the callback registered for the event's lifetime.
    void Release() { _remove = nullptr; }
    bool active() const { return static_cast<bool>(_remove); }

private:
    std::function<void()> _remove;
};

template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) : Event() {}
    Event& operator=(const Event&) { return *this; }
    Event(Event&& other) noexcept : _state(std::exchange(other._state, std::make_shared<State>())) {}
    Event& operator=(Event&& other) noexcept {
        std::swap(_state, other._state);
        return *this;
    }

    [[nodiscard]] Subscription Subscribe(Callback callback) {
        const auto id = Add(std::move(callback));
        std::weak_ptr<State> weak = _state;
        return Subscription([weak, id] {
            if (auto state = weak.lock()) state->Remove(id);
        });
    }

    // A listener that stays until RemoveAllListeners(), like a template's wired callback.
    void AddListener(Callback callback) { Add(std::move(callback)); }
    void RemoveAllListeners() {
        for (auto& slot : _state->slots) slot->alive = false;
        _state->Compact();
    }
    std::size_t listenerCount() const {
        std::size_t count = 0;
        for (const auto& slot : _state->slots) count += slot->alive ? 1 : 0;
        return count;
    }

    // Calls the listeners present when it starts, without copying the list: removals during the
    // call only mark their slot and are swept when the outermost Invoke ends; additions land past
    // the end it walks to.
    void Invoke(Args... args) const {
        if (_state->slots.empty()) return;
        const std::shared_ptr<State> state = _state; // a listener may destroy the event's owner
        const std::size_t count = state->slots.size();
        ++state->invoking;
        struct Finish {
            State& state;
            ~Finish() {
                --state.invoking;
                state.Compact();
            }
        } finish{*state};
        for (std::size_t i = 0; i < count && i < state->slots.size(); ++i) {
            if (!state->slots[i]->alive) continue;
            const std::shared_ptr<Slot> slot = state->slots[i]; // survives its own removal
            slot->callback(args...);
        }
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

private:
    struct Slot {
        std::uint64_t id;
        Callback callback;
        bool alive = true;
    };
    struct State {
        std::vector<std::shared_ptr<Slot>> slots;
        std::uint64_t nextId = 1;
        int invoking = 0;
        void Remove(std::uint64_t id) {
            for (auto& slot : slots)
                if (slot->id == id) slot->alive = false;
            Compact();
        }
        // Drops dead slots, but never while an Invoke walks the list.
        void Compact() {
            if (invoking > 0) return;
            std::erase_if(slots, [](const std::shared_ptr<Slot>& slot) { return !slot->alive; });
        }
    };

    std::uint64_t Add(Callback callback) {
        auto slot = std::make_shared<Slot>(Slot{_state->nextId++, std::move(callback)});
        _state->slots.push_back(std::move(slot));
        return _state->nextId - 1;
    }

    std::shared_ptr<State> _state = std::make_shared<State>();
};

} // namespace Engine
