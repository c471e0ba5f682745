#pragma once
// IUpdatable: what the per-frame dispatcher (MonoUpdate) calls. Destroying an IUpdatable removes
// every slot it holds in the dispatcher, so no call ever reaches an object that is gone.

namespace Quor::Core {

class IUpdatable {
public:
    virtual void GroupUpdate() = 0;

protected:
    IUpdatable() = default;
    IUpdatable(const IUpdatable&) = default;
    IUpdatable& operator=(const IUpdatable&) = default;
    virtual ~IUpdatable();
};

} // namespace Quor::Core
