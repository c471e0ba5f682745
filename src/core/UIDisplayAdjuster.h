#pragma once
// UIDisplayAdjuster: display fitting for a canvas drawn through the scene's main camera.

#include "core/DisplayAdjuster.h"

namespace Quor::Core {

class UIDisplayAdjuster : public DisplayAdjuster {
public:
    using DisplayAdjuster::DisplayAdjuster;
    void ExcecuteAdjust() override;
};

} // namespace Quor::Core
