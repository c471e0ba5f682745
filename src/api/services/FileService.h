#pragma once
// Raw PUT uploads to pre-signed storage URLs.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/services/ServiceBase.h"

namespace Quor::Services {

class FileService : public ServiceBase<FileService> {
public:
    // The bytes as a raw body with no Content-Type; success once the storage answered 2xx. A URL
    // that is not https is refused without sending.
    std::shared_ptr<AsyncOperation<>> Upload(const std::string& url, std::vector<std::uint8_t> data);
};

} // namespace Quor::Services
