#include "engine/device/ISecretStore.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "TempDir.h"
#include "engine/io/Files.h"

namespace {

using Engine::Device::FileSecretStore;
using Engine::Device::SecretStoreError;

mode_t Mode(const std::filesystem::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

} // namespace

TEST(FileSecretStore, SealsUnderARandomKeyOnlyItsOwnerMayRead) {
    QuorTest::TempDir dir;
    const auto keyFile = dir.path() / "keys" / "credentials.key";
    FileSecretStore store(keyFile);
    EXPECT_THROW(store.Open(store.Seal("x", "a").substr(0, 10) + "AAAA", "a"), SecretStoreError);

    const std::string sealed = store.Seal("token-abc", "kQuor_twitter_author");
    EXPECT_TRUE(FileSecretStore::IsSealed(sealed));
    EXPECT_EQ(sealed.find("token-abc"), std::string::npos);
    EXPECT_NE(store.Seal("token-abc", "kQuor_twitter_author"), sealed) << "a fresh nonce each time";
    EXPECT_EQ(Mode(keyFile), 0600u);
    EXPECT_EQ(Mode(keyFile.parent_path()), 0700u);
    EXPECT_EQ(std::filesystem::file_size(keyFile), FileSecretStore::KeySize);

    // A second store on the same file (the next run) opens it; another entry, an altered text or
    // another key does not.
    FileSecretStore again(keyFile);
    EXPECT_EQ(again.Open(sealed, "kQuor_twitter_author"), "token-abc");
    EXPECT_THROW(again.Open(sealed, "kQuor_other"), SecretStoreError);
    std::string altered = sealed;
    const std::size_t at = FileSecretStore::SealedPrefix.size() + 30;
    altered[at] = altered[at] == 'A' ? 'B' : 'A';
    EXPECT_THROW(again.Open(altered, "kQuor_twitter_author"), SecretStoreError);
    EXPECT_THROW(FileSecretStore(dir.path() / "other.key").Open(sealed, "kQuor_twitter_author"), SecretStoreError);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "other.key")) << "opening never makes a key";
    EXPECT_THROW(again.Open("{\"plain\":1}", "kQuor_twitter_author"), SecretStoreError);
}

TEST(FileSecretStore, AKeyFileOthersMayReadIsNotUsed) {
    QuorTest::TempDir dir;
    const auto keyFile = dir.path() / "credentials.key";
    ASSERT_TRUE(Engine::Io::AtomicWriteFile(keyFile, std::string(FileSecretStore::KeySize, 'k')));
    ::chmod(keyFile.c_str(), 0644);
    FileSecretStore store(keyFile);
    EXPECT_THROW(store.Seal("secret", "entry"), SecretStoreError);
    ::chmod(keyFile.c_str(), 0600);
    EXPECT_EQ(store.Open(store.Seal("secret", "entry"), "entry"), "secret");
}
