#include "api/services/NormalService.h"

namespace Quor::Services {

using namespace Net::Http;

namespace {

Engine::Routine CoRequest(std::shared_ptr<NormalService> service, std::shared_ptr<HttpRequestMessage> request,
                          NormalService::OnCompleted onCompleted) {
    auto send = service->GetBinaryResponseAsync(request);
    co_yield send;
    std::optional<std::string> text;
    if (send->success() && send->result()) {
        if (send->result()->content)
            text = send->result()->content->ReadAsString();
        else
            text = std::string();
        send->result()->Dispose();
    }
    request->Dispose();
    if (onCompleted) onCompleted(std::move(text));
}

Engine::Routine CoRequestForm(std::shared_ptr<ResponseOperation> send, std::shared_ptr<HttpRequestMessage> request) {
    co_yield send;
    request->Dispose();
    if (!send->success() || !send->result()) ServiceBase<>::RethrowOutcome(*send);
    std::string text = send->result()->content ? send->result()->content->ReadAsString() : std::string();
    send->result()->Dispose();
    co_yield text;
}

void CopyHeaders(HttpRequestMessage& request, const NormalService::StringMap& headers) {
    for (const auto& [name, value] : headers) request.headers().Set(name, value);
}

} // namespace

void NormalService::Request(const std::string& url, const std::string& method, const StringMap& queryParams,
                            const StringMap& headers, OnCompleted onCompleted) {
    auto service = myService();
    auto request = service->CreateRequest(url, method);
    for (const auto& [name, value] : queryParams) request->queryParams().Set(name, value);
    CopyHeaders(*request, headers);
    AsyncOperationRunner::Run(CoRequest(service, request, std::move(onCompleted)));
}

std::shared_ptr<AsyncOperation<std::string>> NormalService::RequestForm(const std::string& url,
                                                                        const std::string& method,
                                                                        const FormMap& postParams,
                                                                        const StringMap& headers) {
    auto request = CreateRequest(url, method);
    for (const auto& [name, value] : postParams) request->form().Set(name, value);
    CopyHeaders(*request, headers);
    return AsyncOperationRunner::Run<std::string>(CoRequestForm(GetBinaryResponseAsync(request), request));
}

} // namespace Quor::Services
