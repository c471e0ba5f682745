#pragma once
// The transport's per-request certificate hook: it sees the server certificate (DER) during the
// TLS handshake, after the chain and host name were verified, and may reject it.

#include <cstdint>
#include <memory>
#include <span>

namespace Quor::Net::Http {

class CertificateCheckFailedException;

class CertificateHandler {
public:
    virtual ~CertificateHandler() = default;
    // True accepts the certificate. An exception fails the request with a web exception.
    virtual bool ValidateCertificate(std::span<const std::uint8_t> certificateData) = 0;
    virtual void Dispose() {}
    // A pinning handler keeps connections and TLS sessions private to its request, so that every
    // request it serves goes through a full handshake and is checked.
    virtual bool requiresFreshConnection() const { return true; }
};

// A handler that remembers why it rejected.
class ICertificateHandler {
public:
    virtual ~ICertificateHandler() = default;
    virtual std::shared_ptr<CertificateCheckFailedException> exception() const = 0;
};

} // namespace Quor::Net::Http
