#pragma once
// NameCardObject: the live card. For now it carries the record of one captured card side, the
// result type of capture operations (AsyncOperation<CaptureData>, or a pair for two sides).

#include <cstdint>
#include <vector>

namespace Quor {

class NameCardObject {
public:
    struct CaptureData {
        std::vector<std::uint8_t> fullSize;  // PNG of the full-size image
        std::vector<std::uint8_t> thumbnail; // PNG of the thumbnail

        friend bool operator==(const CaptureData&, const CaptureData&) = default;
    };
};

} // namespace Quor
