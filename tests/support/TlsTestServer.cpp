#include "TlsTestServer.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fstream>
#include <stdexcept>

namespace QuorTest {

namespace {

void Check(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(std::string("TlsTestServer: ") + what);
}

void AddExtension(X509* cert, X509* issuer, int nid, const char* value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    Check(ext != nullptr, "extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

X509* NewCertificate(EVP_PKEY* key, const std::string& commonName)
{
    X509* cert = X509_new();
    X509_set_version(cert, 2);
    unsigned char serial[16];
    RAND_bytes(serial, sizeof serial);
    serial[0] &= 0x7F;
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert));
    BN_free(bn);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 2 * 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
    return cert;
}

} // namespace

TestCertificate TestCertificate::MakeCa(const std::string& commonName)
{
    EVP_PKEY* key = EVP_EC_gen("P-256");
    Check(key != nullptr, "key");
    X509* cert = NewCertificate(key, commonName);
    X509_set_issuer_name(cert, X509_get_subject_name(cert));
    AddExtension(cert, cert, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(cert, cert, NID_key_usage, "critical,keyCertSign,cRLSign");
    AddExtension(cert, cert, NID_subject_key_identifier, "hash");
    Check(X509_sign(cert, key, EVP_sha256()) > 0, "sign CA");
    return TestCertificate(cert, key);
}

TestCertificate TestCertificate::MakeServer(const TestCertificate& ca)
{
    EVP_PKEY* key = EVP_EC_gen("P-256");
    Check(key != nullptr, "key");
    X509* cert = NewCertificate(key, "127.0.0.1");
    X509_set_issuer_name(cert, X509_get_subject_name(ca._cert));
    AddExtension(cert, ca._cert, NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(cert, ca._cert, NID_key_usage, "critical,digitalSignature");
    AddExtension(cert, ca._cert, NID_ext_key_usage, "serverAuth");
    AddExtension(cert, ca._cert, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    AddExtension(cert, ca._cert, NID_authority_key_identifier, "keyid:always");
    Check(X509_sign(cert, ca._key, EVP_sha256()) > 0, "sign server");
    return TestCertificate(cert, key);
}

TestCertificate::TestCertificate(TestCertificate&& other) noexcept : _cert(other._cert), _key(other._key)
{
    other._cert = nullptr;
    other._key = nullptr;
}

TestCertificate& TestCertificate::operator=(TestCertificate&& other) noexcept
{
    std::swap(_cert, other._cert);
    std::swap(_key, other._key);
    return *this;
}

TestCertificate::~TestCertificate()
{
    X509_free(_cert);
    EVP_PKEY_free(_key);
}

std::vector<std::uint8_t> TestCertificate::Der() const
{
    int length = i2d_X509(_cert, nullptr);
    std::vector<std::uint8_t> der(static_cast<std::size_t>(length));
    unsigned char* out = der.data();
    i2d_X509(_cert, &out);
    return der;
}

std::string TestCertificate::Pem() const
{
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, _cert);
    char* data = nullptr;
    long length = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<std::size_t>(length));
    BIO_free(bio);
    return pem;
}

std::string TestCertificate::Thumbprint() const
{
    auto der = Der();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(der.data(), der.size(), digest, &size, EVP_sha1(), nullptr);
    static const char hex[] = "0123456789ABCDEF";
    std::string text;
    for (unsigned int i = 0; i < size; ++i) {
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 15];
    }
    return text;
}

TlsTestServer::TlsTestServer()
    : _ca(TestCertificate::MakeCa("Quor Test CA")), _serverCert(TestCertificate::MakeServer(_ca))
{
    _caFile = _dir / "ca.pem";
    std::ofstream(_caFile) << _ca.Pem();
    _server = std::make_unique<httplib::SSLServer>(_serverCert.certificate(), _serverCert.key());
    Check(_server->is_valid(), "server not valid");
    // Recorded on arrival (so a held request shows), completed with the body once it was read.
    _server->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
        std::lock_guard lock(_mutex);
        _inFlight[&req] = _requests.size();
        _requests.push_back({req.method, req.target, req.path, req.headers, req.body});
        return httplib::Server::HandlerResponse::Unhandled;
    });
    _server->set_post_routing_handler([this](const httplib::Request& req, httplib::Response&) {
        std::lock_guard lock(_mutex);
        if (auto it = _inFlight.find(&req); it != _inFlight.end()) {
            _requests[it->second].body = req.body;
            _inFlight.erase(it);
        }
    });
    // Headers and body go out in separate writes; without this, Nagle and delayed ACKs add 40 ms.
    _server->set_tcp_nodelay(true);
    _server->set_keep_alive_max_count(1);
    _server->set_keep_alive_timeout(1);
}

TlsTestServer::~TlsTestServer() { Stop(); }

void TlsTestServer::Start()
{
    _port = _server->bind_to_any_port("127.0.0.1");
    Check(_port > 0, "bind");
    _thread = std::thread([this] { _server->listen_after_bind(); });
    // stop() before the loop runs would be lost and leave the thread serving forever.
    while (!_server->is_running())
        std::this_thread::sleep_for(std::chrono::microseconds(100));
}

void TlsTestServer::Stop()
{
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _released.notify_all();
    if (_thread.joinable()) {
        _server->stop();
        _thread.join();
    }
}

void TlsTestServer::KeepConnectionsAlive() { _server->set_keep_alive_max_count(100000); }

void TlsTestServer::Hang(const std::string& pattern)
{
    auto hold = [this](const httplib::Request&, httplib::Response& res) {
        std::unique_lock lock(_mutex);
        // Bounded so that a forgotten Stop() cannot hang a test run.
        _released.wait_for(lock, std::chrono::seconds(20), [this] { return _stopping; });
        res.status = 504;
    };
    _server->Get(pattern, hold);
    _server->Post(pattern, hold);
    _server->Put(pattern, hold);
    _server->Delete(pattern, hold);
}

std::vector<RecordedRequest> TlsTestServer::Requests() const
{
    std::lock_guard lock(_mutex);
    return _requests;
}

std::size_t TlsTestServer::RequestCount() const
{
    std::lock_guard lock(_mutex);
    return _requests.size();
}

void TlsTestServer::ClearRequests()
{
    std::lock_guard lock(_mutex);
    _requests.clear();
    _inFlight.clear();
}

} // namespace QuorTest
