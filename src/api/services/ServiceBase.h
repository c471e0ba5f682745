#pragma once
// The base of every service class: each instance owns one HTTP client (and so one filter chain),
// builds the requests of its endpoints and reads the answers.
//
// Endpoint methods follow one pattern: FormatPath, CreateRequest, SetAccept, query parameters
// (AddQuery), SetJsonContent, SetBearer, SetPinned, SetOperationId, then GetResponseAsync.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "api/net/HttpClient.h"
#include "api/net/HttpExceptions.h"
#include "api/net/HttpJsonContent.h"
#include "api/net/JsonCodec.h"
#include "api/services/Services.h"
#include "core/AsyncOperation.h"
#include "core/AsyncOperationRunner.h"

namespace Quor::Services {

template <class T = void>
class ServiceBase;

template <>
class ServiceBase<void> {
public:
    using HttpRequestMessage = Net::Http::HttpRequestMessage;
    using HttpResponseMessage = Net::Http::HttpResponseMessage;
    using ResponseOperation = Net::Http::ResponseOperation;

    virtual ~ServiceBase() = default;
    const std::shared_ptr<Net::Http::HttpClient>& httpClient() const { return _httpClient; }

    // A path starting with "/" replaces the server URI's path; a full URL stays as it is.
    std::shared_ptr<HttpRequestMessage> CreateRequest(std::string_view apiPath, const std::string& method) const;

    // Success without result once a 2xx answer arrived; request and response are disposed.
    std::shared_ptr<AsyncOperation<>> GetResponseAsync(std::shared_ptr<HttpRequestMessage> request,
                                                       CancellationToken cancellationToken = {});
    // The 2xx body read as a TResult (null for a JSON null body). The same request given twice:
    // ArgumentException when adding "Response-Type".
    template <class TResult>
    std::shared_ptr<AsyncOperation<std::shared_ptr<TResult>>> GetResponseAsync(
        std::shared_ptr<HttpRequestMessage> request, CancellationToken cancellationToken = {}) {
        if (!request->properties().Add(HttpRequestMessage::ResponseTypeKey, Net::Http::ResponseType::Of<TResult>()))
            throw Net::Http::ArgumentException("An item with the same key has already been added. Key: Response-Type");
        return AsyncOperationRunner::Run<std::shared_ptr<TResult>>(
            CoReadTyped<TResult>(_httpClient->SendRequestAsync(request, cancellationToken), request));
    }
    // The response itself; the caller reads its content and disposes request and response.
    std::shared_ptr<ResponseOperation> GetBinaryResponseAsync(std::shared_ptr<HttpRequestMessage> request,
                                                              CancellationToken cancellationToken = {});
    std::shared_ptr<ResponseOperation> GetHeaderResponseAsync(std::shared_ptr<HttpRequestMessage> request,
                                                              CancellationToken cancellationToken = {});

    // Builds a path from a template such as "/api/v1/cards/{card_id}". Every argument is
    // percent-encoded as one path segment, so an id can never add or climb path levels; an empty
    // string argument leaves its placeholder text in the path.
    using PathValue = std::variant<std::string, std::int64_t>;
    struct PathArgument {
        std::string_view name;
        PathValue value;
    };
    static std::string FormatPath(std::string_view pathTemplate, std::initializer_list<PathArgument> arguments);

    static void SetAccept(HttpRequestMessage& request);
    // "Bearer <token>" when a token is stored; nothing otherwise.
    static void SetBearer(HttpRequestMessage& request);
    static void SetPinned(HttpRequestMessage& request);
    static void SetOperationId(HttpRequestMessage& request, const std::string& xOperationId);
    template <class R>
    static void SetJsonContent(HttpRequestMessage& request, const std::shared_ptr<R>& record) {
        if (record) request.properties().Set(HttpRequestMessage::JsonContentKey, Net::Http::JsonBody::Of(record));
    }
    // A string parameter only when not empty; an integer always; an optional integer always,
    // with an empty value when missing.
    static void AddQuery(HttpRequestMessage& request, const std::string& name, const std::string& value);
    static void AddQuery(HttpRequestMessage& request, const std::string& name, std::int64_t value);
    static void AddQuery(HttpRequestMessage& request, const std::string& name, std::optional<std::int64_t> value);

    // Rethrows the exception of an operation that did not succeed (a cancellation without one
    // becomes an OperationCanceledException).
    static void RethrowOutcome(const AsyncOperation<>& operation) {
        std::rethrow_exception(operation.exception() ? operation.exception()
                                                     : std::make_exception_ptr(OperationCanceledException()));
    }

protected:
    ServiceBase() : _httpClient(std::make_shared<Net::Http::HttpClient>()) {}

    std::shared_ptr<Net::Http::HttpClient> _httpClient;

private:
    template <class TResult>
    static Engine::Routine CoReadTyped(std::shared_ptr<ResponseOperation> send,
                                       std::shared_ptr<HttpRequestMessage> request) {
        co_yield send;
        auto response = send->success() ? send->result() : nullptr;
        request->Dispose();
        if (!send->success()) {
            if (response) response->Dispose();
            RethrowOutcome(*send);
        }
        auto* json = response ? dynamic_cast<Net::Http::HttpJsonContent*>(response->content.get()) : nullptr;
        if (!json) {
            if (response) response->Dispose();
            throw Net::Http::WebException("Response content is not json content.");
        }
        auto read = json->ReadAsObjectAsync<TResult>();
        response->Dispose();
        if (!read->success()) RethrowOutcome(*read);
        if (read->result()) co_yield read->result();
    }
};

template <class T>
class ServiceBase : public ServiceBase<void> {
public:
    // The live instance of the concrete service (for its class-wide methods).
    static std::shared_ptr<T> myService() { return Services::Get<T>(); }
};

} // namespace Quor::Services
