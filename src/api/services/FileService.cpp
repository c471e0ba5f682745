#include "api/services/FileService.h"

#include "api/net/CaseInsensitiveMap.h"

namespace Quor::Services {

using namespace Net::Http;

std::shared_ptr<AsyncOperation<>> FileService::Upload(const std::string& url, std::vector<std::uint8_t> data) {
    if (!EqualsIgnoreCase(Uri(url).scheme(), "https"))
        return AsyncOperation<>::Fault(
            std::make_exception_ptr(InvalidRequestException("Error: upload URL is not https")));
    auto request = CreateRequest(url, "PUT");
    request->content = std::make_shared<HttpBinaryContent>(std::move(data));
    return GetResponseAsync(request);
}

} // namespace Quor::Services
