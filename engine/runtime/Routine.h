#pragma once
// Engine::Routine: a cooperative task written as a C++20 coroutine. A routine is lazy: it runs
// only when stepped (MoveNext), by the scheduler or by hand. What it co_yields tells the
// scheduler when to resume it:
//   co_yield nullptr / NextFrame{}          a later frame
//   co_yield OtherRoutine()                 runs the nested routine to its end (its first step at
//                                           once), then this one resumes in the same frame
//   co_yield WaitForSeconds{s}              s seconds of scaled game time, at least one frame
//   co_yield WaitForSecondsRealtime{s}      s seconds of unscaled real time, at least one frame
//   co_yield WaitUntil{pred} / WaitWhile{}  until pred is true / while it is true (checked at
//                                           once, then once per frame)
//   co_yield WaitForEndOfFrame{}            the end-of-frame phase of this frame
//   co_yield shared_ptr<YieldInstruction>   while keepWaiting() is true (checked at once, then
//                                           once per frame); an AsyncOperation is one
//   co_yield anything else (a value)        kept for whoever steps the routine (an operation
//                                           runner takes its result this way); the scheduler
//                                           treats it as a later frame
// A routine may only co_return (no value). Take coroutine parameters by value: references to
// the caller's temporaries dangle at the next frame.
// g++ 12 destroys a WaitUntil/WaitWhile written inside the co_yield expression twice; when its
// predicate owns anything (a captured shared_ptr, a std::function copy), build it as a named
// local first: `WaitUntil wait{[flag] { return *flag; }}; co_yield std::move(wait);`.

#include <any>
#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace Engine {

struct NextFrame {};
struct WaitForSeconds {
    double seconds = 0.0;
};
struct WaitForSecondsRealtime {
    double seconds = 0.0;
};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};
struct WaitForEndOfFrame {};

// A waitable object: the yielding routine resumes once keepWaiting() turns false.
class YieldInstruction {
public:
    virtual ~YieldInstruction() = default;
    virtual bool keepWaiting() = 0;
};

class Yielded;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            _handle = std::exchange(other._handle, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    // Holds a coroutine frame (a default or moved-from routine does not).
    explicit operator bool() const { return static_cast<bool>(_handle); }
    // Ran to its end (or failed); an empty routine counts as done.
    bool done() const { return !_handle || _handle.done(); }

    // Runs the routine up to its next co_yield. Returns false once it has ended. An exception
    // the routine raised is rethrown here (the routine is then done).
    bool MoveNext();
    // What the last step yielded (Null before the first step and after the end).
    Yielded& current();

private:
    friend class Scheduler; // steps the innermost frame directly
    explicit Routine(Handle handle) : _handle(handle) {}
    void Destroy() {
        if (_handle) std::exchange(_handle, nullptr).destroy();
    }
    Handle _handle;
};

namespace Detail {
template <class T>
struct IsSharedPtr : std::false_type {};
template <class U>
struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {
    using Element = U;
};
template <class T>
concept Instruction = IsSharedPtr<T>::value && std::derived_from<typename IsSharedPtr<T>::Element, YieldInstruction>;
template <class T>
concept BuiltinYield = std::same_as<T, std::nullptr_t> || std::same_as<T, NextFrame> || std::same_as<T, Routine> ||
    std::same_as<T, WaitForSeconds> || std::same_as<T, WaitForSecondsRealtime> || std::same_as<T, WaitUntil> ||
    std::same_as<T, WaitWhile> || std::same_as<T, WaitForEndOfFrame> || std::same_as<T, Yielded> || Instruction<T>;
} // namespace Detail

// The last value a routine yielded.
class Yielded {
public:
    enum class Kind : std::uint8_t {
        Null,
        Routine,
        Seconds,
        SecondsRealtime,
        Until,
        While,
        EndOfFrame,
        Instruction,
        Value
    };

    Kind kind() const { return static_cast<Kind>(_storage.index()); }
    bool isNull() const { return _storage.index() == 0; }

    void SetNull() {
        if (_storage.index() != 0) _storage.emplace<0>();
    }
    void Set(Routine routine) { _storage.emplace<1>(std::move(routine)); }
    void Set(WaitForSeconds wait) { _storage.emplace<2>(wait); }
    void Set(WaitForSecondsRealtime wait) { _storage.emplace<3>(wait); }
    void Set(WaitUntil wait) { _storage.emplace<4>(std::move(wait)); }
    void Set(WaitWhile wait) { _storage.emplace<5>(std::move(wait)); }
    void Set(WaitForEndOfFrame) { _storage.emplace<6>(); }
    // A null instruction is a null yield.
    void Set(std::shared_ptr<YieldInstruction> instruction) {
        if (instruction)
            _storage.emplace<7>(std::move(instruction));
        else
            SetNull();
    }
    // Any other value; a null shared_ptr is a null yield, a C string becomes a std::string.
    template <class T>
    requires(!Detail::BuiltinYield<std::remove_cvref_t<T>>) void SetValue(T&& value) {
        using V = std::decay_t<T>;
        if constexpr (Detail::IsSharedPtr<V>::value) {
            if (!value) return SetNull();
        }
        if constexpr (std::is_same_v<V, const char*> || std::is_same_v<V, char*>)
            _storage.emplace<8>(std::string(value));
        else
            _storage.emplace<8>(std::forward<T>(value));
    }

    // The yielded value as a T when it is one, else nothing. A shared_ptr to a YieldInstruction
    // subclass matches a yielded instruction of that dynamic type. Moves the value out.
    template <class T>
    std::optional<T> Take();

    // Moves a nested routine out (the yield becomes Null).
    Routine TakeRoutine();

    const WaitForSeconds* seconds() const { return std::get_if<2>(&_storage); }
    const WaitForSecondsRealtime* secondsRealtime() const { return std::get_if<3>(&_storage); }
    const WaitUntil* until() const { return std::get_if<4>(&_storage); }
    const WaitWhile* whileHolds() const { return std::get_if<5>(&_storage); }
    const std::shared_ptr<YieldInstruction>* instruction() const { return std::get_if<7>(&_storage); }
    const std::any* value() const { return std::get_if<8>(&_storage); }

private:
    std::variant<std::monostate, Routine, WaitForSeconds, WaitForSecondsRealtime, WaitUntil, WaitWhile,
                 WaitForEndOfFrame, std::shared_ptr<YieldInstruction>, std::any>
        _storage;
};

struct Routine::promise_type {
    std::exception_ptr exception; // first: read after every step, next to the frame's header
    Yielded current;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }

    std::suspend_always yield_value(std::nullptr_t) {
        current.SetNull();
        return {};
    }
    std::suspend_always yield_value(NextFrame) {
        current.SetNull();
        return {};
    }
    std::suspend_always yield_value(Routine routine) {
        current.Set(std::move(routine));
        return {};
    }
    std::suspend_always yield_value(WaitForSeconds wait) {
        current.Set(wait);
        return {};
    }
    std::suspend_always yield_value(WaitForSecondsRealtime wait) {
        current.Set(wait);
        return {};
    }
    std::suspend_always yield_value(WaitUntil wait) {
        current.Set(std::move(wait));
        return {};
    }
    std::suspend_always yield_value(WaitWhile wait) {
        current.Set(std::move(wait));
        return {};
    }
    std::suspend_always yield_value(WaitForEndOfFrame wait) {
        current.Set(wait);
        return {};
    }
    template <class U>
    requires std::derived_from<U, YieldInstruction> std::suspend_always yield_value(std::shared_ptr<U> instruction) {
        current.Set(std::shared_ptr<YieldInstruction>(std::move(instruction)));
        return {};
    }
    // Passes on what another routine yielded, unchanged (an operation runner's hook does this).
    std::suspend_always yield_value(Yielded&& other) {
        current = std::move(other);
        return {};
    }
    template <class T>
    requires(!Detail::BuiltinYield<std::remove_cvref_t<T>>) std::suspend_always yield_value(T&& value) {
        current.SetValue(std::forward<T>(value));
        return {};
    }
};

inline bool Routine::MoveNext() {
    if (!_handle || _handle.done()) return false;
    _handle.resume();
    if (_handle.promise().exception) std::rethrow_exception(std::exchange(_handle.promise().exception, nullptr));
    return !_handle.done();
}

inline Yielded& Routine::current() {
    if (!_handle) [[unlikely]] {
        static thread_local Yielded empty;
        empty.SetNull();
        return empty;
    }
    return _handle.promise().current;
}

inline Routine Yielded::TakeRoutine() {
    Routine routine;
    if (auto* nested = std::get_if<1>(&_storage)) routine = std::move(*nested);
    SetNull();
    return routine;
}

template <class T>
std::optional<T> Yielded::Take() {
    if constexpr (Detail::Instruction<T>) {
        if (auto* p = std::get_if<7>(&_storage)) {
            if (auto cast = std::dynamic_pointer_cast<typename Detail::IsSharedPtr<T>::Element>(*p)) return cast;
        }
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, WaitForSeconds> || std::is_same_v<T, WaitForSecondsRealtime> ||
                         std::is_same_v<T, WaitUntil> || std::is_same_v<T, WaitWhile> ||
                         std::is_same_v<T, WaitForEndOfFrame>) {
        if (auto* p = std::get_if<T>(&_storage)) return std::move(*p);
        return std::nullopt;
    } else {
        if (auto* a = std::get_if<8>(&_storage))
            if (auto* p = std::any_cast<T>(a)) return std::move(*p);
        return std::nullopt;
    }
}

} // namespace Engine
