#pragma once
// The server's own certificate authority: on first start it makes a CA (EC P-256) and a server
// certificate for 127.0.0.1 / localhost signed by it, stores them in the data folder (keys 0600)
// and reuses them on later starts, so an app that trusts the CA keeps working across restarts.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Quor::Server {

class CertificateAuthority {
public:
    // Loads the files from `folder`, making any that are missing (a missing CA remakes both).
    explicit CertificateAuthority(const std::filesystem::path& folder);

    const std::filesystem::path& caFile() const { return _caFile; }
    const std::filesystem::path& certificateFile() const { return _certFile; }
    const std::filesystem::path& keyFile() const { return _keyFile; }
    // DER bytes of the server certificate and their SHA-1 as 40 upper-case hex digits.
    const std::vector<std::uint8_t>& certificateDer() const { return _der; }
    const std::string& thumbprint() const { return _thumbprint; }

private:
    std::filesystem::path _caFile;
    std::filesystem::path _caKeyFile;
    std::filesystem::path _certFile;
    std::filesystem::path _keyFile;
    std::vector<std::uint8_t> _der;
    std::string _thumbprint;
};

} // namespace Quor::Server
