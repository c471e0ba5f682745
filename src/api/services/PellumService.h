#pragma once
// The consent service: consent information and terms.

#include <cstdint>
#include <optional>

#include "api/records/AccountRecords.h"
#include "api/services/EndpointCall.h"

namespace Quor::Services {

class PellumService : public ServiceBase<PellumService> {
public:
    // GET / POST "/api/v1/pellum/consent-infos".
    RecordOperation<Model::Data::PellumConsentInfosData> GetPellumConsentInfos();
    PlainOperation PostPellumConsentInfos(std::shared_ptr<Model::Data::PellumConsentInfosData> pellumConsentInfosData);
    // GET "/api/v1/pellum/terms"; "consent_type" is always sent, empty when missing.
    RecordOperation<Model::Data::PellumTermsData> GetPellumTerms(
        std::optional<std::int32_t> consentType = std::nullopt);
};

} // namespace Quor::Services
