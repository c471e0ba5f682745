#pragma once
// IDateTimeElement: a list element that carries a date (the album thumbnails); the date scrollbar
// shows the date of the element at its handle.

#include "core/DateTime.h"

namespace Quor::Core {

class IDateTimeElement {
public:
    virtual Quor::DateTime dateTime() const = 0;

protected:
    ~IDateTimeElement() = default;
};

} // namespace Quor::Core
