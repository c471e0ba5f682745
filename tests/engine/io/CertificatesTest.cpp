/*
 * Creates certificate authorities and loopback server certificates in memory, then asks OpenSSL
 * directly about names, issuer, chain and digest, so the wrapper is held to an independent
 * reading. The second test also carries a server certificate and its key through PEM and back, and
 * compares DER bytes, thumbprint and key.
 */
#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include "engine/io/Certificates.h"

using Engine::Io::Certificate;

namespace {

// Gives an empty string when the name has no such entry: OpenSSL then returns -1 and leaves the
// zeroed buffer alone. The check for a missing organization relies on this. Text beyond 255
// characters would be cut.
std::string SubjectEntry(X509* cert, int nid) {
    char text[256] = {};
    X509_NAME_get_text_by_NID(X509_get_subject_name(cert), nid, text, sizeof text);
    return text;
}

} // namespace

TEST(CertificatesTest, ServerCertificateChainsToItsCaForLoopback) {
    auto ca = Certificate::MakeCa("Test CA", {.organization = "quor", .validDays = 10});
    auto server = Certificate::MakeServer(ca);
    EXPECT_EQ(SubjectEntry(ca.certificate(), NID_commonName), "Test CA");
    EXPECT_EQ(SubjectEntry(ca.certificate(), NID_organizationName), "quor");
    EXPECT_EQ(SubjectEntry(server.certificate(), NID_commonName), "127.0.0.1");
    EXPECT_EQ(SubjectEntry(server.certificate(), NID_organizationName), "");
    EXPECT_TRUE(server.IsSignedBy(ca));
    EXPECT_TRUE(ca.IsSignedBy(ca));
    EXPECT_FALSE(server.IsSignedBy(Certificate::MakeCa("Other CA")));
    EXPECT_EQ(X509_check_ca(ca.certificate()), 1);
    EXPECT_EQ(X509_check_ca(server.certificate()), 0);

    // A chain check the way a TLS client does it, for both names the server answers on.
    X509_STORE* store = X509_STORE_new();
    // The store takes its own reference to the certificate, so freeing the store below does not
    // end the one that ca holds.
    X509_STORE_add_cert(store, ca.certificate());
    X509_STORE_CTX* ctx = X509_STORE_CTX_new();
    X509_STORE_CTX_init(ctx, store, server.certificate(), nullptr);
    // With a purpose set, verification also demands that the extensions allow use as a TLS server,
    // not just that the signatures hold.
    X509_STORE_CTX_set_purpose(ctx, X509_PURPOSE_SSL_SERVER);
    EXPECT_EQ(X509_verify_cert(ctx), 1) << X509_verify_cert_error_string(X509_STORE_CTX_get_error(ctx));
    X509_STORE_CTX_free(ctx);
    X509_STORE_free(store);
    EXPECT_EQ(X509_check_ip_asc(server.certificate(), "127.0.0.1", 0), 1);
    EXPECT_EQ(X509_check_host(server.certificate(), "localhost", 0, 0, nullptr), 1);
    EXPECT_NE(X509_check_host(server.certificate(), "example.org", 0, 0, nullptr), 1);
}

TEST(CertificatesTest, PemRoundTripKeepsDerAndThumbprint) {
    auto ca = Certificate::MakeCa("Test CA");
    auto server = Certificate::MakeServer(ca, {.validDays = 2});
    const auto der = server.Der();
    const auto thumbprint = server.Thumbprint();
    // A SHA-1 digest has 20 bytes, each written as two hex digits.
    ASSERT_EQ(thumbprint.size(), 40u);
    EXPECT_EQ(thumbprint.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_EQ(thumbprint, Engine::Io::CertificateThumbprint(der));
    // The same bytes OpenSSL's own digest of the certificate gives.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    ASSERT_EQ(X509_digest(server.certificate(), EVP_sha1(), digest, &size), 1);
    std::string hex;
    for (unsigned int i = 0; i < size; ++i)
        hex += "0123456789ABCDEF"[digest[i] >> 4], hex += "0123456789ABCDEF"[digest[i] & 15];
    EXPECT_EQ(hex, thumbprint);

    EXPECT_EQ(server.Pem().rfind("-----BEGIN CERTIFICATE-----", 0), 0u);
    auto loaded = Certificate::FromPem(server.Pem(), server.KeyPem());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Der(), der);
    EXPECT_EQ(loaded->Thumbprint(), thumbprint);
    EXPECT_EQ(EVP_PKEY_eq(loaded->key(), server.key()), 1);
    EXPECT_TRUE(loaded->IsSignedBy(ca));

    // A damaged certificate or a damaged key is enough for refusal, even when the other half is
    // good.
    for (const auto& [cert, key] : std::vector<std::pair<std::string, std::string>>{
             {"garbage", server.KeyPem()}, {server.Pem(), "garbage"}, {"", ""}})
        EXPECT_FALSE(Certificate::FromPem(cert, key));
}
