#pragma once
// Object: what nodes and components share (an instance id that is never reused and the
// destroyed state), and Handle<T>, the weak reference that scene code keeps instead of pointers.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

using InstanceId = std::int64_t;

class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    // A copy is a new object: it gets its own id and starts alive.
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;

    InstanceId instanceId() const { return _instanceId; }
    // True from the moment the object is destroyed (immediately or at the end of the frame that
    // asked for it); its memory may live a little longer, handles already report it gone.
    bool destroyed() const { return _destroyed; }
    // Destroy() was called and the end of the frame has not come yet.
    bool destroyPending() const { return _destroyPending; }

private:
    friend class Node;
    friend class Component;
    friend class Scene;
    InstanceId _instanceId;
    bool _destroyed = false;
    bool _destroyPending = false;
};

// A weak reference to a node or component. Converts to false once the object is destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) { Reset(object); }
    Handle(T& object) { Reset(&object); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : _life(other._life), _raw(other._raw) {}

    void Reset(T* object = nullptr) {
        _raw = object;
        _life = object ? std::weak_ptr<const Object>(static_cast<const Object*>(object)->weak_from_this())
                       : std::weak_ptr<const Object>{};
    }

    bool alive() const {
        if (!_raw) return false;
        auto life = _life.lock();
        return life && !static_cast<const Object*>(_raw)->destroyed();
    }
    explicit operator bool() const { return alive(); }
    // The object, or nullptr when it is gone.
    T* get() const { return alive() ? _raw : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }

    // What the handle was pointing at, alive or not (for identity and clone remapping).
    T* target() const { return _raw; }

    template <class U>
    friend bool operator==(const Handle& a, const Handle<U>& b) {
        return a.target() == b.target();
    }
    friend bool operator==(const Handle& a, std::nullptr_t) { return !a.alive(); }

private:
    template <class U>
    friend class Handle;
    std::weak_ptr<const Object> _life;
    T* _raw = nullptr;
};

// Reports each Handle a component holds; clone uses it to point references into the copy.
class ReferenceVisitor {
public:
    virtual ~ReferenceVisitor() = default;
    template <class T>
    void operator()(Handle<T>& handle) {
        if (Object* mapped = Map(static_cast<Object*>(handle.target()))) handle.Reset(dynamic_cast<T*>(mapped));
    }
    template <class T>
    void operator()(std::vector<Handle<T>>& handles) {
        for (auto& h : handles) (*this)(h);
    }

protected:
    // The copy of source, or null to leave the reference as it is.
    virtual Object* Map(Object* source) = 0;
};

} // namespace Engine
