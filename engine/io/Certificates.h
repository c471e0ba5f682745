#pragma once
// Certificates made with OpenSSL for our own TLS endpoints: a CA and server certificates for
// 127.0.0.1 / localhost signed by it (EC P-256, SHA-256 signatures), their DER and PEM forms,
// and the SHA-1 thumbprint that certificate pinning compares.

#include <openssl/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Io {

struct CertificateOptions {
    std::string organization; // subject O; none when empty
    long validDays = 30;      // from one hour ago, so that a slightly slow clock accepts it
};

// A key pair with its certificate; owns both.
class Certificate {
public:
    // A self-signed CA certificate (basicConstraints CA:TRUE, keyCertSign).
    static Certificate MakeCa(const std::string& commonName, const CertificateOptions& options = {});
    // A server certificate (CN and SAN IP:127.0.0.1, DNS:localhost; serverAuth) signed by `ca`.
    static Certificate MakeServer(const Certificate& ca, const CertificateOptions& options = {});
    // A certificate and its private key read back from PEM; none when either does not parse.
    static std::optional<Certificate> FromPem(const std::string& certificatePem, const std::string& keyPem);

    Certificate(Certificate&&) noexcept;
    Certificate& operator=(Certificate&&) noexcept;
    ~Certificate();

    X509* certificate() const { return _cert; }
    EVP_PKEY* key() const { return _key; }
    std::vector<std::uint8_t> Der() const;
    std::string Pem() const;
    // The private key as unencrypted PKCS#8 PEM: store it with owner-only permissions.
    std::string KeyPem() const;
    // SHA-1 of the DER encoding as 40 upper-case hexadecimal digits.
    std::string Thumbprint() const;
    // True when the signature verifies under `ca`'s key.
    bool IsSignedBy(const Certificate& ca) const;

private:
    Certificate(X509* cert, EVP_PKEY* key) : _cert(cert), _key(key) {}
    X509* _cert = nullptr;
    EVP_PKEY* _key = nullptr;
};

// SHA-1 of DER bytes as 40 upper-case hexadecimal digits.
std::string CertificateThumbprint(const std::vector<std::uint8_t>& der);

} // namespace Engine::Io
