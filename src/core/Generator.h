#pragma once
// Generator<T>: a lazy sequence written as a C++20 coroutine (co_yield each element). An input
// range: iterate it once; the body runs only as far as the caller reads. The coroutine's captured
// objects (a record's `this`) must outlive the iteration.

#include <coroutine>
#include <exception>
#include <iterator>
#include <optional>
#include <utility>

namespace Quor::Core {

template <class T>
class Generator {
public:
    struct promise_type {
        std::optional<T> current;
        std::exception_ptr exception;

        Generator get_return_object() { return Generator(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        template <class U>
        std::suspend_always yield_value(U&& value) {
            current.emplace(std::forward<U>(value));
            return {};
        }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    class iterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;

        iterator() = default;
        explicit iterator(Handle handle) : _handle(handle) { Advance(); }
        const T& operator*() const { return *_handle.promise().current; }
        const T* operator->() const { return &*_handle.promise().current; }
        iterator& operator++() {
            Advance();
            return *this;
        }
        void operator++(int) { Advance(); }
        friend bool operator==(const iterator& it, std::default_sentinel_t) { return !it._handle || it._handle.done(); }

    private:
        void Advance() {
            _handle.promise().current.reset();
            _handle.resume();
            if (_handle.done() && _handle.promise().exception) std::rethrow_exception(_handle.promise().exception);
        }
        Handle _handle;
    };

    Generator(Generator&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Generator& operator=(Generator&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Generator(const Generator&) = delete;
    Generator& operator=(const Generator&) = delete;
    ~Generator() {
        if (_handle) _handle.destroy();
    }

    // Starts the sequence; call once.
    iterator begin() { return iterator(_handle); }
    std::default_sentinel_t end() const { return {}; }

private:
    explicit Generator(Handle handle) : _handle(handle) {}
    Handle _handle;
};

} // namespace Quor::Core
