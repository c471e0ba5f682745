/*
 * Builds the requests that read and send consent information and that read the terms. Each one is
 * made in a lambda handed, with the service itself, to EndpointCall::Typed or EndpointCall::Plain.
 */
#include "api/services/PellumService.h"

namespace Quor::Services {

using namespace Model::Data;

RecordOperation<PellumConsentInfosData> PellumService::GetPellumConsentInfos() {
    return EndpointCall::Typed<PellumConsentInfosData>(
        *this, [&] { return EndpointCall::Standard(*this, "/api/v1/pellum/consent-infos", "GET"); });
}

PlainOperation PellumService::PostPellumConsentInfos(std::shared_ptr<PellumConsentInfosData> pellumConsentInfosData) {
    return EndpointCall::Plain(*this, [&] {
        auto request = EndpointCall::Standard(*this, "/api/v1/pellum/consent-infos", "POST");
        SetJsonContent(*request, pellumConsentInfosData);
        return request;
    });
}

RecordOperation<PellumTermsData> PellumService::GetPellumTerms(std::optional<std::int32_t> consentType) {
    return EndpointCall::Typed<PellumTermsData>(*this, [&] {
        auto request = EndpointCall::Standard(*this, "/api/v1/pellum/terms", "GET");
        // The widened optional selects the AddQuery overload that accepts a missing value; the
        // plain integer overload could not express one.
        AddQuery(*request, "consent_type", std::optional<std::int64_t>(consentType));
        return request;
    });
}

} // namespace Quor::Services
