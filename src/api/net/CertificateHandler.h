#pragma once
// The transport's per-request certificate hook: it sees the server certificate (DER) during the
// TLS handshake, after the chain and host name were verified, and may reject it. The check runs on
// the transfer thread (see CurlMulti); Prepare runs on the main thread before it.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace Quor::Net::Http {

class CertificateCheckFailedException;

class CertificateHandler {
public:
    virtual ~CertificateHandler() = default;
    // True accepts the certificate. An exception fails the request with a web exception.
    virtual bool ValidateCertificate(std::span<const std::uint8_t> certificateData) = 0;
    // Called as its request is set up: takes whatever of the app the check reads, so that the
    // check never reaches into state the main thread may be changing.
    virtual void Prepare() {}
    virtual void Dispose() {}
    // Requests whose handlers name the same key may share the connections that one of them
    // checked: the key must stand for everything the verdict depends on. Empty (the default)
    // keeps every connection private to its request, so that each one is checked. Asked on both
    // threads, after Prepare.
    virtual std::string connectionPoolKey() const { return {}; }
};

// A handler that remembers why it rejected.
class ICertificateHandler {
public:
    virtual ~ICertificateHandler() = default;
    virtual std::shared_ptr<CertificateCheckFailedException> exception() const = 0;
};

} // namespace Quor::Net::Http
