/*
 * Implements the part of the service base that does not depend on a type: static helpers that fill
 * in a request, and coroutines that wait for the send and turn its outcome into the caller's
 * operation. The request goes both to the client and to the coroutine, because the coroutine needs
 * it again for disposal. Who releases the response differs: the resultless form disposes it here,
 * while the binary and header forms hand it on open.
 */
#include "api/services/ServiceBase.h"

#include "api/net/FingerPrintCheckHandler.h"
#include "api/net/NetConfig.h"
#include "api/net/ParameterUtility.h"

namespace Quor::Services {

using namespace Net::Http;

namespace {

// A failed send does not throw at the co_yield, so its outcome is tested afterwards. Disposal
// comes before the rethrow; the other way round, a failed send would leave the request undisposed.
Engine::Routine CoDisposeAfter(std::shared_ptr<ResponseOperation> send, std::shared_ptr<HttpRequestMessage> request) {
    co_yield send;
    request->Dispose();
    if (send->success() && send->result()) send->result()->Dispose();
    if (!send->success()) ServiceBase<>::RethrowOutcome(*send);
}

// Yields the response as the operation's own result. A send that succeeds without a response is
// treated like a failed one and ends in the exception with the given text.
Engine::Routine CoResponseOrFail(std::shared_ptr<ResponseOperation> send, std::shared_ptr<HttpRequestMessage> request,
                                 const char* failure) {
    co_yield send;
    if (send->success() && send->result()) {
        co_yield send->result();
        // Without this return the coroutine would run on into the failure path, disposing the
        // request and throwing after the result was delivered.
        co_return;
    }
    // The failure itself was already handed to the error mapping below; callers see this one.
    request->Dispose();
    throw WebException(failure);
}

} // namespace

std::shared_ptr<HttpRequestMessage> ServiceBase<void>::CreateRequest(std::string_view apiPath,
                                                                     const std::string& method) const {
    return _httpClient->CreateRequest(Uri(apiPath), method);
}

std::shared_ptr<AsyncOperation<>> ServiceBase<void>::GetResponseAsync(std::shared_ptr<HttpRequestMessage> request,
                                                                      CancellationToken cancellationToken) {
    return AsyncOperationRunner::Run(
        CoDisposeAfter(_httpClient->SendRequestAsync(request, cancellationToken), request));
}

std::shared_ptr<ResponseOperation> ServiceBase<void>::GetBinaryResponseAsync(
    std::shared_ptr<HttpRequestMessage> request, CancellationToken cancellationToken) {
    return AsyncOperationRunner::Run<std::shared_ptr<HttpResponseMessage>>(CoResponseOrFail(
        _httpClient->SendRequestAsync(request, cancellationToken), request, "Response content is not binary content."));
}

std::shared_ptr<ResponseOperation> ServiceBase<void>::GetHeaderResponseAsync(
    std::shared_ptr<HttpRequestMessage> request, CancellationToken cancellationToken) {
    return AsyncOperationRunner::Run<std::shared_ptr<HttpResponseMessage>>(
        CoResponseOrFail(_httpClient->SendHeaderRequestAsync(request, cancellationToken), request, "Get heade error."));
}

// Fills the placeholders one argument after another. For example, "/api/v1/cards/{card_id}" with
// card_id "a/b" becomes "/api/v1/cards/a%2Fb", still a single segment. An argument whose name is
// not in the template changes nothing.
std::string ServiceBase<void>::FormatPath(std::string_view pathTemplate,
                                          std::initializer_list<PathArgument> arguments) {
    std::string path(pathTemplate);
    for (const auto& argument : arguments) {
        std::string placeholder = "{" + std::string(argument.name) + "}";
        std::string value;
        if (const auto* text = std::get_if<std::string>(&argument.value)) {
            // An empty id leaves the placeholder text in the path (escaped on the wire).
            if (text->empty()) continue;
            value = EscapePathSegment(*text);
        } else
            value = Utility::ParameterUtility::ParameterToString(std::get<std::int64_t>(argument.value));
        // Replaces each occurrence of the placeholder. The search resumes behind the inserted
        // value, so inserted text is not scanned again for the same placeholder and the loop ends.
        for (auto at = path.find(placeholder); at != std::string::npos; at = path.find(placeholder, at + value.size()))
            path.replace(at, placeholder.size(), value);
    }
    return path;
}

void ServiceBase<void>::SetAccept(HttpRequestMessage& request) { request.headers().Set("Accept", "application/json"); }

// The token is looked up while the request is being built, so a token stored later reaches only
// requests built after that.
void ServiceBase<void>::SetBearer(HttpRequestMessage& request) {
    auto token = NetConfig::AccessToken();
    if (token && !token->empty()) request.headers().Set("Authorization", "Bearer " + *token);
}

// Each request gets a handler object of its own.
void ServiceBase<void>::SetPinned(HttpRequestMessage& request) {
    request.certificateHandler = std::make_shared<FingerPrintCheckHandler>();
}

// An empty id leaves the header out instead of sending it blank.
void ServiceBase<void>::SetOperationId(HttpRequestMessage& request, const std::string& xOperationId) {
    if (!xOperationId.empty()) request.headers().Set("X-Operation-Id", xOperationId);
}

void ServiceBase<void>::AddQuery(HttpRequestMessage& request, const std::string& name, const std::string& value) {
    if (value.empty()) return;
    for (auto& [key, text] : Utility::ParameterUtility::ParameterToKeyValuePairs("", name, value))
        request.queryParams().Set(key, text);
}

void ServiceBase<void>::AddQuery(HttpRequestMessage& request, const std::string& name, std::int64_t value) {
    for (auto& [key, text] : Utility::ParameterUtility::ParameterToKeyValuePairs("", name, value))
        request.queryParams().Set(key, text);
}

void ServiceBase<void>::AddQuery(HttpRequestMessage& request, const std::string& name,
                                 std::optional<std::int64_t> value) {
    for (auto& [key, text] : Utility::ParameterUtility::ParameterToKeyValuePairs("", name, value))
        request.queryParams().Set(key, text);
}

} // namespace Quor::Services
