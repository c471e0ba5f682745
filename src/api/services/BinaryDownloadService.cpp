/*
 * Runs each download as a coroutine: GetBinary hands it to the runner, it yields on the request
 * and then passes the body, or nullopt, to the callback.
 */
#include "api/services/BinaryDownloadService.h"

#include "api/net/CaseInsensitiveMap.h"

namespace Quor::Services {

using namespace Net::Http;

namespace {

// The address and callback are taken by value, since the routine goes on after GetBinary has
// returned and its references may be gone.
Engine::Routine CoDownload(std::shared_ptr<BinaryDownloadService> service, std::string url,
                           BinaryDownloadService::Response response) {
    if (!EqualsIgnoreCase(Uri(url).scheme(), "https")) {
        co_yield nullptr; // a callback never runs inside the call
        if (response) response(std::nullopt);
        co_return;
    }
    auto request = service->CreateRequest(url, "GET");
    auto send = service->GetBinaryResponseAsync(request);
    co_yield send;
    std::optional<std::vector<std::uint8_t>> bytes;
    // A successful answer without content gives an empty vector, so nullopt keeps meaning failure.
    if (send->success() && send->result()) {
        bytes = send->result()->content ? send->result()->content->ReadAsBytes() : std::vector<std::uint8_t>();
        send->result()->Dispose();
    }
    request->Dispose();
    if (response) response(std::move(bytes));
}

} // namespace

BinaryDownloadService::BinaryDownloadService() { _httpClient->timeout(DownloadTimeout); }

void BinaryDownloadService::GetBinary(const std::string& url, Response response) {
    AsyncOperationRunner::Run(CoDownload(myService(), url, std::move(response)));
}

} // namespace Quor::Services
