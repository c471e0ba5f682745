#pragma once
// Fetches any https URL as bytes (card images, designs, data zips through signed URLs), with a
// 600 s time-out per attempt. No "Accept", no authorisation, no pin: the platform's chain check.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "api/services/ServiceBase.h"

namespace Quor::Services {

class BinaryDownloadService : public ServiceBase<BinaryDownloadService> {
public:
    static constexpr TimeSpan DownloadTimeout = std::chrono::seconds(600);

    BinaryDownloadService();

    // Calls `response` exactly once, a frame or more later: the body bytes, or none on failure
    // (also for a URL that is not https).
    using Response = std::function<void(std::optional<std::vector<std::uint8_t>>)>;
    static void GetBinary(const std::string& url, Response response = {});
};

} // namespace Quor::Services
