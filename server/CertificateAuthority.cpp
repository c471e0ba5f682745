/*
 * Keeps a local CA and a server certificate signed by it as PEM files, and holds the server
 * certificate's DER bytes and thumbprint for callers. The constructor does all the work, and its
 * order matters: the CA is settled first, because whether the stored server certificate can stay
 * depends on it.
 */
#include "server/CertificateAuthority.h"

#include <stdexcept>

#include "engine/io/Certificates.h"
#include "engine/io/Files.h"
#include "server/PrivateFiles.h"

namespace Quor::Server {

namespace {

using Engine::Io::Certificate;

std::optional<Certificate> Load(const std::filesystem::path& certificateFile, const std::filesystem::path& keyFile) {
    auto certificate = Engine::Io::ReadFileText(certificateFile);
    auto key = Engine::Io::ReadFileText(keyFile);
    // One file without the other counts as no pair at all.
    if (!certificate || !key) return std::nullopt;
    return Certificate::FromPem(*certificate, *key);
}

void Save(const std::filesystem::path& file, const std::string& text, bool secret) {
    Engine::Io::WriteOptions options;
    if (secret) options.mode = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
    auto result = Engine::Io::AtomicWriteFile(file, text, options);
    if (!result) throw std::runtime_error("certificate: write " + file.string() + ": " + result.error);
}

} // namespace

CertificateAuthority::CertificateAuthority(const std::filesystem::path& folder)
    : _caFile(folder / "ca.pem"), _caKeyFile(folder / "ca-key.pem"), _certFile(folder / "server.pem"),
      _keyFile(folder / "server-key.pem") {
    PrivateFiles::CreateFolder(folder);
    auto ca = Load(_caFile, _caKeyFile);
    auto server = Load(_certFile, _keyFile);
    if (!ca) {
        ca = Certificate::MakeCa("quor-server local CA", {.organization = "quor-server", .validDays = 3650});
        // On an empty folder, a failure between the two writes leaves a key without a certificate,
        // which Load reports as missing at the next start.
        Save(_caKeyFile, ca->KeyPem(), true);
        Save(_caFile, ca->Pem(), false);
        server.reset();
    }
    // Also replaces a server certificate that loads but was signed by another CA.
    if (!server || !server->IsSignedBy(*ca)) {
        server = Certificate::MakeServer(*ca, {.organization = "quor-server", .validDays = 825});
        Save(_keyFile, server->KeyPem(), true);
        Save(_certFile, server->Pem(), false);
    }
    _der = server->Der();
    _thumbprint = Engine::Io::CertificateThumbprint(_der);
}

} // namespace Quor::Server
