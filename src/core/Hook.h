#pragma once
// Hook<R(A...)>: one entry of a hook table, the one way a lower layer asks an upper one (or the
// app) to do something. A layer that needs the app owns a table of named hooks; the composition
// root fills every entry at start-up. Notifications that go upwards are Engine::Event members
// instead.
//
// An entry still unset when called does nothing and answers R{}; a debug build reports the
// entry's name on stderr the first time that happens, so a missing link shows at once. Tables
// are read on the main thread; the root sets them before the first frame.

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Quor::Core {

class HookBase {
public:
    explicit HookBase(const char* name);
    virtual ~HookBase();
    HookBase(const HookBase&) = delete;
    HookBase& operator=(const HookBase&) = delete;

    const char* name() const { return _name; }
    virtual bool isSet() const = 0;
    virtual void Clear() = 0;

    // Every entry made so far (tables are made on first use) and those of them still unset.
    static std::vector<const HookBase*> All();
    static std::vector<std::string> UnsetNames();
    // Empties every entry: the state of a process before the root ran.
    static void ClearAll();

    // Debug builds: one line per entry name, the first time it is called unset. For callers that
    // take a fallback of their own when an entry is unset.
    void ReportUnset() const;

private:
    const char* _name;
};

template <class Signature>
class Hook;

template <class R, class... A>
class Hook<R(A...)> final : public HookBase {
public:
    using Function = std::function<R(A...)>;

    explicit Hook(const char* name) : HookBase(name) {}

    Hook& operator=(Function function) {
        _function = std::move(function);
        return *this;
    }
    bool isSet() const override { return static_cast<bool>(_function); }
    explicit operator bool() const { return isSet(); }
    void Clear() override { _function = nullptr; }
    // A copy of the linked call, for work that runs off the main thread and must not read the
    // table while the root may change it.
    Function function() const { return _function; }

    R operator()(A... args) const {
        if (!_function) {
            ReportUnset();
            if constexpr (!std::is_void_v<R>)
                return R{};
            else
                return;
        }
        return _function(std::forward<A>(args)...);
    }

private:
    Function _function;
};

} // namespace Quor::Core
