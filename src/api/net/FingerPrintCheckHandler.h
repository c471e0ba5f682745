#pragma once
// The pin check of API requests: the server certificate is accepted only when its SHA-1
// thumbprint is one of the configured fingerprints. It runs after the chain and host-name checks,
// never instead of them.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "api/net/CertificateHandler.h"
#include "api/net/HttpExceptions.h"

namespace Quor::Net::Http {

class FingerPrintCheckHandler : public CertificateHandler, public ICertificateHandler {
public:
    bool ValidateCertificate(std::span<const std::uint8_t> certificateData) override;
    // Takes the configuration's list and cipher (the calls, not their answers: the check reads
    // the list as it stands at the handshake).
    void Prepare() override;
    void Dispose() override { _exception.reset(); }
    // The configured fingerprint list: connections checked against the same list may be reused.
    // Empty while there are none (every check fails then).
    std::string connectionPoolKey() const override;
    // The rejection of the last check, or null.
    std::shared_ptr<CertificateCheckFailedException> exception() const override { return _exception; }

    // SHA-1 of the DER bytes as 40 upper-case hexadecimal digits.
    static std::string Thumbprint(std::span<const std::uint8_t> der);

private:
    std::vector<std::string> FingerPrints() const;
    std::string Decrypt(const std::string& entry) const;

    std::shared_ptr<CertificateCheckFailedException> _exception;
    // Empty until Prepare: the configuration's own are used then.
    std::function<std::vector<std::string>()> _fingerPrints;
    std::function<std::string(const std::string&)> _decrypt;
};

} // namespace Quor::Net::Http
