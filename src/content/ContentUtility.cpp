/*
 * Sums the file sizes of rows and formats the result with one decimal.
 */
#include "content/ContentUtility.h"

#include <cstdint>

#include <fmt/format.h>

namespace Quor {

std::string ContentUtility::GetDownloadSizeString(
    const std::vector<Model::Data::MasterDataManager::GeneralizedMasterData>& masterDatas) {
    // Added as unsigned, where wrap-around is defined, unlike signed overflow.
    std::uint32_t total = 0;
    for (const auto& row : masterDatas) total += static_cast<std::uint32_t>(row.fileSize);
    return GetDownloadSizeString(static_cast<float>(static_cast<std::int32_t>(total)));
}

std::string ContentUtility::GetDownloadSizeString(float totalBytes) {
    float kb = totalBytes / CONVER_UNIT;
    float mb = kb / CONVER_UNIT;
    // A strict test: exactly one megabyte is still shown in KB.
    if (mb > 1.0f) return fmt::format("{:.1f}MB", static_cast<double>(mb));
    return fmt::format("{:.1f}KB", static_cast<double>(kb));
}

} // namespace Quor
