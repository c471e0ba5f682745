#pragma once
// CreateNameCardHelper: the one-step edits of the object that has focus on a live card: copy and
// paste, replacing it by a record, mirroring, straightening, resetting its content scale and
// centring it on the card. It keeps no state but the card; every operation reads the focus as it
// stands and does nothing without one (copy and replace hand the missing object on to the card).

#include "card/canvas/NameCardObject.h"

namespace Quor {

class CreateNameCardHelper {
public:
    static constexpr double ArrangeTime = 0.2;

    explicit CreateNameCardHelper(NameCardObject& nameCard) : _nameCard(&nameCard) {}

    // A copy one layer above, 20 px lower; the copy clears the focus.
    ObjectBase* CopyPast();
    ObjectBase* ReplaceCurrentObject(const NameCardObject::RecordPtr& record);
    void InverseHorizontal();
    void InverseVertical();
    void ResetRotation();
    void ResetContentScale();
    // Local x = 0 (side roots have their origin at the card's centre); y and z kept.
    void ArrangeHorizontal();
    // Local y = 0; x and z kept.
    void ArrangeVertical();
    void ArrangeHorizontalWithAnimation();
    void ArrangeVerticalWithAnimation();

private:
    ObjectBase* focused() const;
    void Arrange(bool horizontal, bool animate);

    Engine::Handle<NameCardObject> _nameCard;
};

} // namespace Quor
