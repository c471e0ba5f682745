#pragma once
// Object pools: idle objects kept for reuse. ObjectPoolBase holds the stack and the
// obtain/return protocol (the last one returned is the first handed out); SceneObjectPool copies
// a template node under a parent and deactivates copies while idle; ObjectPool makes plain
// objects. Pools only grow; Clear() drops (and for scene objects destroys) the idle ones.
// Returning an object that is already idle is refused: it would be handed out twice.

#include "core/SceneObjectExtension.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Quor {

class IReusable {
public:
    virtual void Reset() = 0;   // taken from the pool
    virtual void Cleanup() = 0; // given back

protected:
    virtual ~IReusable() = default;
};

template <class T, class Ptr>
class ObjectPoolBase {
public:
    explicit ObjectPoolBase(int initPoolCount = 0) : _initPoolCount(initPoolCount) {
        if (initPoolCount > 0) _pool.reserve(static_cast<std::size_t>(initPoolCount));
    }
    virtual ~ObjectPoolBase() = default;

    void Init() {
        for (int i = 0; i < _initPoolCount; ++i) Grow();
    }

    Ptr Obtain() {
        if (_pool.empty()) Grow();
        Ptr obj = std::move(_pool.back());
        _pool.pop_back();
        Deref(obj).Reset();
        return obj;
    }

    // False (and nothing done) for an object already idle in this pool.
    virtual bool Return(Ptr obj) {
        if (!obj || IsIdle(obj)) return false;
        Deref(obj).Cleanup();
        _pool.push_back(std::move(obj));
        return true;
    }

    virtual void Clear() { _pool.clear(); }

    std::size_t idleCount() const { return _pool.size(); }
    bool IsIdle(const Ptr& obj) const { return std::find(_pool.begin(), _pool.end(), obj) != _pool.end(); }

protected:
    virtual Ptr AddPool() = 0;
    static T& Deref(const Ptr& p) { return *p; }

    std::vector<Ptr> _pool;
    int _initPoolCount;

private:
    // Every object made may come back at once: the idle stack keeps room for all of them, so
    // that a return (a row scrolled out of view) never allocates.
    void Grow() {
        AddPool();
        ++_made;
        if (_pool.capacity() < _made) _pool.reserve(std::max(_made, 2 * _pool.capacity()));
    }
    std::size_t _made = 0;
};

// T: a component type implementing IReusable. Copies are owned by their parent node; the pool
// hands out raw pointers to their components.
template <class T>
class SceneObjectPool : public ObjectPoolBase<T, T*> {
    using Base = ObjectPoolBase<T, T*>;

public:
    SceneObjectPool(Engine::Node* parent, const Engine::Node* templateObject, int initPoolCount = 0)
        : Base(initPoolCount), _parent(parent), _template(templateObject) {}

    bool Return(T* obj) override {
        if (!Base::Return(obj)) return false;
        obj->node().SetActive(false);
        return true;
    }

    void Clear() override {
        for (T* obj : this->_pool)
            if (!obj->node().destroyed()) Engine::Node::Destroy(obj->node());
        Base::Clear();
    }

    // Copies made so far (idle or handed out).
    int createdCount() const { return _created; }

protected:
    T* AddPool() override {
        Engine::Node& copy = SceneObjectExtension::Clone(*_template.get(), _parent.get(), true);
        copy.SetActive(false);
        T* component = copy.GetComponent<T>();
        if (!component) {
            if constexpr (std::is_abstract_v<T>)
                throw std::logic_error("SceneObjectPool: the template carries no " + std::string(typeid(T).name()));
            else
                component = &copy.AddComponent<T>();
        }
        this->_pool.push_back(component);
        ++_created;
        return component;
    }

private:
    Engine::Handle<Engine::Node> _parent;
    Engine::Handle<const Engine::Node> _template;
    int _created = 0;
};

// T: default-constructible, implementing IReusable; objects are shared.
template <class T>
class ObjectPool : public ObjectPoolBase<T, std::shared_ptr<T>> {
public:
    explicit ObjectPool(int initPoolCount = 0) : ObjectPoolBase<T, std::shared_ptr<T>>(initPoolCount) {}

protected:
    std::shared_ptr<T> AddPool() override {
        auto obj = std::make_shared<T>();
        this->_pool.push_back(obj);
        return obj;
    }
};

} // namespace Quor
