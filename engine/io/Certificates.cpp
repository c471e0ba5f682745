#include "engine/io/Certificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>
#include <utility>

namespace Engine::Io {

namespace {

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error("certificate: " + what); }

struct BioFree {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
using BioPtr = std::unique_ptr<BIO, BioFree>;

void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) Fail("extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// A certificate of `key` with subject and validity set; the caller adds issuer and extensions.
X509* NewCertificate(EVP_PKEY* key, const std::string& commonName, const CertificateOptions& options) {
    X509* cert = X509_new();
    if (!cert) Fail("X509_new");
    X509_set_version(cert, 2);
    unsigned char serial[16];
    if (RAND_bytes(serial, sizeof serial) != 1) {
        X509_free(cert);
        Fail("random serial");
    }
    serial[0] &= 0x7f; // a positive serial
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert));
    BN_free(bn);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), options.validDays * 86400L);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    if (!options.organization.empty())
        X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8,
                                   reinterpret_cast<const unsigned char*>(options.organization.c_str()), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(commonName.c_str()),
                               -1, -1, 0);
    return cert;
}

std::string BioText(BIO* bio) {
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return std::string(data, static_cast<std::size_t>(size));
}

} // namespace

Certificate Certificate::MakeCa(const std::string& commonName, const CertificateOptions& options) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    if (!key) Fail("key generation");
    Certificate ca(NewCertificate(key, commonName, options), key);
    X509_set_issuer_name(ca._cert, X509_get_subject_name(ca._cert));
    AddExtension(ca._cert, ca._cert, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(ca._cert, ca._cert, NID_key_usage, "critical,keyCertSign,cRLSign");
    AddExtension(ca._cert, ca._cert, NID_subject_key_identifier, "hash");
    if (X509_sign(ca._cert, key, EVP_sha256()) <= 0) Fail("sign CA");
    return ca;
}

Certificate Certificate::MakeServer(const Certificate& ca, const CertificateOptions& options) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    if (!key) Fail("key generation");
    Certificate server(NewCertificate(key, "127.0.0.1", options), key);
    X509_set_issuer_name(server._cert, X509_get_subject_name(ca._cert));
    AddExtension(server._cert, ca._cert, NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(server._cert, ca._cert, NID_key_usage, "critical,digitalSignature");
    AddExtension(server._cert, ca._cert, NID_ext_key_usage, "serverAuth");
    AddExtension(server._cert, ca._cert, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    AddExtension(server._cert, ca._cert, NID_authority_key_identifier, "keyid:always");
    if (X509_sign(server._cert, ca._key, EVP_sha256()) <= 0) Fail("sign server");
    return server;
}

std::optional<Certificate> Certificate::FromPem(const std::string& certificatePem, const std::string& keyPem) {
    BioPtr certBio(BIO_new_mem_buf(certificatePem.data(), static_cast<int>(certificatePem.size())));
    BioPtr keyBio(BIO_new_mem_buf(keyPem.data(), static_cast<int>(keyPem.size())));
    if (!certBio || !keyBio) return std::nullopt;
    X509* cert = PEM_read_bio_X509(certBio.get(), nullptr, nullptr, nullptr);
    EVP_PKEY* key = PEM_read_bio_PrivateKey(keyBio.get(), nullptr, nullptr, nullptr);
    Certificate result(cert, key);
    if (!cert || !key) return std::nullopt;
    return result;
}

Certificate::Certificate(Certificate&& other) noexcept
    : _cert(std::exchange(other._cert, nullptr)), _key(std::exchange(other._key, nullptr)) {}

Certificate& Certificate::operator=(Certificate&& other) noexcept {
    std::swap(_cert, other._cert);
    std::swap(_key, other._key);
    return *this;
}

Certificate::~Certificate() {
    X509_free(_cert);
    EVP_PKEY_free(_key);
}

std::vector<std::uint8_t> Certificate::Der() const {
    const int length = i2d_X509(_cert, nullptr);
    if (length <= 0) Fail("DER encoding");
    std::vector<std::uint8_t> der(static_cast<std::size_t>(length));
    unsigned char* out = der.data();
    i2d_X509(_cert, &out);
    return der;
}

std::string Certificate::Pem() const {
    BioPtr bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_X509(bio.get(), _cert) != 1) Fail("PEM encoding");
    return BioText(bio.get());
}

std::string Certificate::KeyPem() const {
    BioPtr bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), _key, nullptr, nullptr, 0, nullptr, nullptr) != 1)
        Fail("key PEM encoding");
    return BioText(bio.get());
}

std::string Certificate::Thumbprint() const { return CertificateThumbprint(Der()); }

bool Certificate::IsSignedBy(const Certificate& ca) const { return X509_verify(_cert, ca._key) == 1; }

std::string CertificateThumbprint(const std::vector<std::uint8_t>& der) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(der.data(), der.size(), digest, &size, EVP_sha1(), nullptr) != 1) Fail("SHA-1");
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string text;
    for (unsigned int i = 0; i < size; ++i) {
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 0x0f];
    }
    return text;
}

} // namespace Engine::Io
