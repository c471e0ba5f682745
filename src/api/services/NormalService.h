#pragma once
// Requests to outside services with the caller's own query parameters and headers.

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "api/services/ServiceBase.h"

namespace Quor::Services {

class NormalService : public ServiceBase<NormalService> {
public:
    using OnCompleted = std::function<void(std::optional<std::string>)>;

    // Calls `onCompleted` exactly once with the body text, or none on failure.
    // Same key (any case): the later value wins.
    using StringMap = Net::Http::CaseInsensitiveMap<std::string>;
    using FormMap = Net::Http::CaseInsensitiveMap<std::any>;

    // Calls `onCompleted` exactly once with the body text, or none on failure.
    static void Request(const std::string& url, const std::string& method, const StringMap& queryParams,
                        const StringMap& headers, OnCompleted onCompleted = {});
    // std::string values become text fields and std::vector<std::uint8_t> values binary fields of
    // a form post; others are skipped.
    std::shared_ptr<AsyncOperation<std::string>> RequestForm(const std::string& url, const std::string& method,
                                                             const FormMap& postParams, const StringMap& headers);
};

} // namespace Quor::Services
