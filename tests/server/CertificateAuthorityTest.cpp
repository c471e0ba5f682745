#include <gtest/gtest.h>

#include "ServerTestSupport.h"
#include "core/ApplicationConfig.h"
#include "engine/io/Files.h"
#include "server/CertificateAuthority.h"

using namespace QuorTest;

TEST(CertificateAuthorityTest, MadeOnceAndReusedOnLaterStarts) {
    TempDir dir;
    std::string thumbprint;
    std::optional<std::string> caPem;
    {
        Quor::Server::CertificateAuthority first(dir.path());
        thumbprint = first.thumbprint();
        caPem = Engine::Io::ReadFileText(first.caFile());
        EXPECT_EQ(thumbprint.size(), 40u);
        EXPECT_EQ(thumbprint.find_first_not_of("0123456789ABCDEF"), std::string::npos);
        EXPECT_EQ(std::filesystem::status(first.keyFile()).permissions() & std::filesystem::perms::group_read,
                  std::filesystem::perms::none);
    }
    Quor::Server::CertificateAuthority second(dir.path());
    EXPECT_EQ(second.thumbprint(), thumbprint);
    EXPECT_EQ(Engine::Io::ReadFileText(second.caFile()), caPem);
    // A damaged server certificate is made again under the same CA.
    ASSERT_TRUE(Engine::Io::AtomicWriteFile(second.certificateFile(), std::string("garbage")));
    Quor::Server::CertificateAuthority third(dir.path());
    EXPECT_NE(third.thumbprint(), thumbprint);
    EXPECT_EQ(Engine::Io::ReadFileText(third.caFile()), caPem);
}

TEST(CertificateAuthorityTest, DeliveredFingerprintDeciphersToTheServerCertificate) {
    TestServer server;
    auto client = server.Client();
    auto answer = client->Get("/api/v1/system/data");
    ASSERT_TRUE(answer);
    auto data = nlohmann::json::parse(answer->body)["data"];
    ASSERT_EQ(data.size(), 1u);
    // The app's own decipher of the list entry gives the thumbprint of the server certificate.
    EXPECT_EQ(Quor::ApplicationConfig::DecryptFingerPrint(data[0].get<std::string>()),
              server.server().certificates().thumbprint());

    auto post = client->Post("/api/v1/system/data", std::string("raw-certificate-bytes"), "application/octet-stream");
    ASSERT_TRUE(post);
    EXPECT_EQ(post->status, 200);
    EXPECT_EQ(
        Quor::ApplicationConfig::DecryptFingerPrint(nlohmann::json::parse(post->body)["data"][0].get<std::string>()),
        server.server().certificates().thumbprint());
}
