#include "CertificateAuthority.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>

#include "engine/io/Files.h"

namespace Quor::Server {

namespace {

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertFree {
    void operator()(X509* cert) const { X509_free(cert); }
};
struct BioFree {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;
using CertPtr = std::unique_ptr<X509, CertFree>;
using BioPtr = std::unique_ptr<BIO, BioFree>;

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error("certificate: " + what); }

KeyPtr MakeKey()
{
    KeyPtr key(EVP_EC_gen("P-256"));
    if (!key) Fail("key generation failed");
    return key;
}

void AddExtension(X509* cert, X509* issuer, int nid, const char* value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) Fail("extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

CertPtr MakeCertificate(EVP_PKEY* key, const char* commonName, X509* issuerCert, EVP_PKEY* issuerKey, bool isCa)
{
    CertPtr cert(X509_new());
    if (!cert) Fail("X509_new");
    X509_set_version(cert.get(), 2);
    unsigned char serial[16];
    if (RAND_bytes(serial, sizeof serial) != 1) Fail("random serial");
    serial[0] &= 0x7f;
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
    BN_free(bn);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), isCa ? 3650L * 86400 : 825L * 86400);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("quor-server"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    X509* issuer = issuerCert ? issuerCert : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(issuer));
    if (isCa) {
        AddExtension(cert.get(), issuer, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert.get(), issuer, NID_key_usage, "critical,keyCertSign,cRLSign");
        AddExtension(cert.get(), issuer, NID_subject_key_identifier, "hash");
    } else {
        AddExtension(cert.get(), issuer, NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(cert.get(), issuer, NID_key_usage, "critical,digitalSignature,keyEncipherment");
        AddExtension(cert.get(), issuer, NID_ext_key_usage, "serverAuth");
        AddExtension(cert.get(), issuer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
        AddExtension(cert.get(), issuer, NID_authority_key_identifier, "keyid:always");
    }
    if (X509_sign(cert.get(), issuerKey, EVP_sha256()) <= 0) Fail("sign");
    return cert;
}

std::string ToPem(X509* cert)
{
    BioPtr bio(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(bio.get(), cert);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(size));
}

std::string ToPem(EVP_PKEY* key)
{
    BioPtr bio(BIO_new(BIO_s_mem()));
    PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(size));
}

CertPtr LoadCertificate(const std::filesystem::path& file)
{
    auto text = Engine::Io::ReadFileText(file);
    if (!text) return nullptr;
    BioPtr bio(BIO_new_mem_buf(text->data(), static_cast<int>(text->size())));
    return CertPtr(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
}

KeyPtr LoadKey(const std::filesystem::path& file)
{
    auto text = Engine::Io::ReadFileText(file);
    if (!text) return nullptr;
    BioPtr bio(BIO_new_mem_buf(text->data(), static_cast<int>(text->size())));
    return KeyPtr(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
}

void Save(const std::filesystem::path& file, const std::string& text, bool secret)
{
    Engine::Io::WriteOptions options;
    if (secret) options.mode = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
    auto result = Engine::Io::AtomicWriteFile(file, text, options);
    if (!result) Fail("write " + file.string() + ": " + result.error);
}

} // namespace

CertificateAuthority::CertificateAuthority(const std::filesystem::path& folder)
    : _caFile(folder / "ca.pem"), _caKeyFile(folder / "ca-key.pem"), _certFile(folder / "server.pem"),
      _keyFile(folder / "server-key.pem")
{
    std::filesystem::create_directories(folder);
    CertPtr ca = LoadCertificate(_caFile);
    KeyPtr caKey = LoadKey(_caKeyFile);
    CertPtr cert = LoadCertificate(_certFile);
    KeyPtr key = LoadKey(_keyFile);
    if (!ca || !caKey) {
        caKey = MakeKey();
        ca = MakeCertificate(caKey.get(), "quor-server local CA", nullptr, caKey.get(), true);
        Save(_caKeyFile, ToPem(caKey.get()), true);
        Save(_caFile, ToPem(ca.get()), false);
        cert.reset();
    }
    if (!cert || !key || X509_verify(cert.get(), caKey.get()) != 1) {
        key = MakeKey();
        cert = MakeCertificate(key.get(), "127.0.0.1", ca.get(), caKey.get(), false);
        Save(_keyFile, ToPem(key.get()), true);
        Save(_certFile, ToPem(cert.get()), false);
    }
    const int length = i2d_X509(cert.get(), nullptr);
    if (length <= 0) Fail("DER encoding");
    _der.resize(static_cast<std::size_t>(length));
    unsigned char* out = _der.data();
    i2d_X509(cert.get(), &out);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    EVP_Digest(_der.data(), _der.size(), digest, &digestLength, EVP_sha1(), nullptr);
    static constexpr char hex[] = "0123456789ABCDEF";
    for (unsigned int i = 0; i < digestLength; ++i) {
        _thumbprint += hex[digest[i] >> 4];
        _thumbprint += hex[digest[i] & 0x0f];
    }
}

} // namespace Quor::Server
