#pragma once
// The shared steps of every REST endpoint method: a request with the standard headers (Accept,
// bearer token when stored, certificate pin), and the send, typed or result-less. A request that
// cannot be built (an empty id for a path segment) ends as a faulted operation and nothing is sent.

#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "api/services/ServiceBase.h"
#include "engine/io/Json.h"

namespace Quor::Services {

template <class TResult>
using RecordOperation = std::shared_ptr<AsyncOperation<std::shared_ptr<TResult>>>;
using PlainOperation = std::shared_ptr<AsyncOperation<>>;

class EndpointCall {
public:
    using Request = std::shared_ptr<Net::Http::HttpRequestMessage>;

    // Accept "application/json", "Authorization: Bearer" when a token is stored, pinned.
    static Request Standard(const ServiceBase<>& service, std::string_view path, const std::string& method) {
        auto request = service.CreateRequest(path, method);
        ServiceBase<>::SetAccept(*request);
        ServiceBase<>::SetBearer(*request);
        ServiceBase<>::SetPinned(*request);
        return request;
    }

    // `build` returns the finished request; its exceptions fault the operation.
    template <class TResult, class Build>
    static RecordOperation<TResult> Typed(ServiceBase<>& service, Build&& build) {
        try {
            return service.GetResponseAsync<TResult>(build());
        } catch (...) {
            return AsyncOperation<std::shared_ptr<TResult>>::Fault(std::current_exception());
        }
    }

    template <class Build>
    static PlainOperation Plain(ServiceBase<>& service, Build&& build) {
        try {
            return service.GetResponseAsync(build());
        } catch (...) {
            return AsyncOperation<>::Fault(std::current_exception());
        }
    }
};

// Reads a body into a record type that only renames its base (read with the base's keys).
template <class Derived>
std::shared_ptr<Derived> ReadDerivedRecord(std::string_view text) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return nullptr;
    auto value = Engine::Io::ParseJson(text);
    if (value.is_null()) return nullptr;
    auto record = std::make_shared<Derived>();
    record->ReadJson(value);
    return record;
}

} // namespace Quor::Services
