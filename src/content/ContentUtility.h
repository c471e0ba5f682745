#pragma once
// Download-size texts of material lists, in decimal units.

#include <string>
#include <vector>

#include "content/MasterDataManager.h"

namespace Quor {

class ContentUtility {
public:
    static constexpr float CONVER_UNIT = 1000.0f;

    // Sums fileSize (32-bit, wrapping like the stored sizes) and formats it.
    static std::string GetDownloadSizeString(
        const std::vector<Model::Data::MasterDataManager::GeneralizedMasterData>& masterDatas);
    // "1.5MB" above one megabyte, else "1000.0KB".
    static std::string GetDownloadSizeString(float totalBytes);
};

} // namespace Quor
