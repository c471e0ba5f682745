#pragma once
// ObjectBase: the base of every object on a card (text, image, material, plate). So far it holds
// the user's lock: a locked object keeps its transform knobs locked and cannot be dragged.

#include "core/BaseScript.h"

namespace Quor {

class ObjectBase : public BaseScript {
public:
    bool isLockedObject() const { return _isLocked; }
    void isLockedObject(bool locked) { _isLocked = locked; }

protected:
    bool _isLocked = false;
};

} // namespace Quor
