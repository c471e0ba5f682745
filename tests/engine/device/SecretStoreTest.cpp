#include "engine/device/ISecretStore.h"
#include "engine/device/SecretServiceStore.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <map>
#include <optional>

#include "TempDir.h"
#include "engine/io/Files.h"

namespace {

using Engine::Device::FileSecretStore;
using Engine::Device::SecretStoreError;

mode_t Mode(const std::filesystem::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    // Drops the file type bits, so the result compares directly with modes such as 0600.
    return info.st_mode & 0777;
}

} // namespace

TEST(FileSecretStore, SealsUnderARandomKeyOnlyItsOwnerMayRead) {
    QuorTest::TempDir dir;
    const auto keyFile = dir.path() / "keys" / "credentials.key";
    FileSecretStore store(keyFile);
    // Ten characters of a real seal with filler behind them are not a whole sealed text, so Open
    // must throw instead of returning part of it. The inner Seal also creates the key file.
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
    // The entry name is bound into the seal: the right key with another name still fails, so a
    // sealed text can't be moved between entries.
    EXPECT_THROW(again.Open(sealed, "kQuor_other"), SecretStoreError);
    std::string altered = sealed;
    // Lands 30 characters past the prefix, inside the sealed body, so the text still looks sealed
    // and the change has to be caught by opening it.
    const std::size_t at = FileSecretStore::SealedPrefix.size() + 30;
    // Picks whichever of the two letters is not there already, so the text is certain to change.
    altered[at] = altered[at] == 'A' ? 'B' : 'A';
    EXPECT_THROW(again.Open(altered, "kQuor_twitter_author"), SecretStoreError);
    EXPECT_THROW(FileSecretStore(dir.path() / "other.key").Open(sealed, "kQuor_twitter_author"), SecretStoreError);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "other.key")) << "opening never makes a key";
    // Text without the sealed form is an error too; it is not handed back as if it were plain.
    EXPECT_THROW(again.Open("{\"plain\":1}", "kQuor_twitter_author"), SecretStoreError);
}

TEST(FileSecretStore, AKeyFileOthersMayReadIsNotUsed) {
    QuorTest::TempDir dir;
    const auto keyFile = dir.path() / "credentials.key";
    // The key has the right length, so the file mode is the only thing that differs between the
    // refusal and the success below.
    ASSERT_TRUE(Engine::Io::AtomicWriteFile(keyFile, std::string(FileSecretStore::KeySize, 'k')));
    ::chmod(keyFile.c_str(), 0644);
    FileSecretStore store(keyFile);
    EXPECT_THROW(store.Seal("secret", "entry"), SecretStoreError);
    ::chmod(keyFile.c_str(), 0600);
    // The same store works once the mode is 0600, so the earlier refusal is not remembered.
    EXPECT_EQ(store.Open(store.Seal("secret", "entry"), "entry"), "secret");
}

namespace {

using Engine::Device::IKeyring;
using Engine::Device::KeyringUnavailable;
using Engine::Device::LibsecretKeyring;
using Engine::Device::SecretServiceStore;

// A Secret Service stand-in: kept secrets by name, or no answer at all.
class StandInKeyring final : public IKeyring {
public:
    std::optional<std::string> Lookup(const std::string& name) override {
        // Counted before the throw, so lookups that get no answer are included.
        ++asked;
        // Throwing means the service can't be reached; an empty result means it answered but holds
        // no such name. The store falls back to the file only for the first.
        if (!answers) throw KeyringUnavailable("no session bus");
        auto it = kept.find(name);
        return it == kept.end() ? std::nullopt : std::optional(it->second);
    }
    void Store(const std::string& name, const std::string&, const std::string& secret) override {
        if (!answers) throw KeyringUnavailable("no session bus");
        kept[name] = secret;
    }
    bool answers = true;
    int asked = 0;
    std::map<std::string, std::string> kept;
};

// Points libsecret at a session bus that is not there, for the test's lifetime.
class NoSessionBus {
public:
    explicit NoSessionBus(const std::filesystem::path& dir) {
        // Copied into a string, because the pointer from getenv may not survive the setenv that
        // follows.
        if (const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS")) _old = old;
        ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (dir / "no-bus").string()).c_str(), 1);
    }
    ~NoSessionBus() {
        // A variable that was unset before must be unset again, not left as an empty string.
        if (_old)
            ::setenv("DBUS_SESSION_BUS_ADDRESS", _old->c_str(), 1);
        else
            ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }

private:
    std::optional<std::string> _old;
};

} // namespace

TEST(SecretServiceStore, WithoutAnAnsweringServiceTheKeyFileServesAsTheFileStoreKeepsIt) {
    QuorTest::TempDir dir;
    const auto keyFile = dir.path() / "keys" / "credentials.key";
    for (const bool realLibrary : {false, true}) {
        SCOPED_TRACE(realLibrary ? "libsecret with no session bus" : "stand-in that does not answer");
        // The folder is shared by both passes, so the first pass's key must go or the second would
        // not start without one.
        std::filesystem::remove_all(keyFile.parent_path());
        auto standIn = std::make_shared<StandInKeyring>();
        standIn->answers = false;
        // Declared before the keyring and the store, so the bus address is restored only after
        // those variables are destroyed.
        std::optional<NoSessionBus> noBus;
        std::shared_ptr<IKeyring> keyring = standIn;
        if (realLibrary) {
            noBus.emplace(dir.path());
            keyring = std::make_shared<LibsecretKeyring>();
            EXPECT_THROW(keyring->Lookup(keyFile.string()), KeyringUnavailable);
        }
        SecretServiceStore store(keyFile, keyring);
        // The text is properly sealed, but under the key in x.key. The store has no key of its own
        // yet and must fail without making one.
        EXPECT_THROW(store.Open(FileSecretStore(dir.path() / "x.key").Seal("t", "e"), "e"), SecretStoreError);
        EXPECT_FALSE(std::filesystem::exists(keyFile)) << "opening never makes a key";
        const std::string sealed = store.Seal("token-abc", "kQuor_twitter_author");
        EXPECT_FALSE(store.keptByKeyring());
        EXPECT_EQ(Mode(keyFile), 0600u);
        EXPECT_EQ(store.Open(sealed, "kQuor_twitter_author"), "token-abc");
        // The same key the file store reads: either opens what the other sealed.
        FileSecretStore file(keyFile);
        EXPECT_EQ(file.Open(sealed, "kQuor_twitter_author"), "token-abc");
        EXPECT_EQ(store.Open(file.Seal("secret", "entry"), "entry"), "secret");
    }
}

TEST(SecretServiceStore, AnAnsweringServiceKeepsTheKeyPerFolderAndAKeyFileLeftBeforeStillServes) {
    QuorTest::TempDir dir;
    auto keyring = std::make_shared<StandInKeyring>();
    // A fresh folder with the service: the key is made there, no file; the next run finds it.
    const auto keyFile = dir.path() / "one" / "credentials.key";
    std::string sealed;
    {
        SecretServiceStore store(keyFile, keyring);
        sealed = store.Seal("token", "e");
        EXPECT_TRUE(store.keptByKeyring());
        EXPECT_EQ(store.Open(store.Seal("again", "e"), "e"), "again");
        // Two Seals and an Open have run by now, so the key is held in the store after the first
        // lookup.
        EXPECT_EQ(keyring->asked, 1) << "the service is asked once per store";
    }
    EXPECT_FALSE(std::filesystem::exists(keyFile));
    // The key file's path is the name in the keyring, which gives each folder its own key.
    EXPECT_EQ(keyring->kept.count(keyFile.string()), 1u);
    EXPECT_EQ(SecretServiceStore(keyFile, keyring).Open(sealed, "e"), "token");
    // Another folder, another key.
    const auto otherFile = dir.path() / "two" / "credentials.key";
    EXPECT_THROW(SecretServiceStore(otherFile, keyring).Open(sealed, "e"), SecretStoreError);
    // Sealing, unlike the failed Open above, makes the second folder's key and so the second
    // entry.
    SecretServiceStore(otherFile, keyring).Seal("x", "e");
    EXPECT_EQ(keyring->kept.size(), 2u);

    // Sealed in a run without the service: that folder's file keeps serving, under its key.
    const auto leftFile = dir.path() / "three" / "credentials.key";
    // Creates the key file without any keyring, as a run without the service would.
    const std::string before = FileSecretStore(leftFile).Seal("old-token", "e");
    SecretServiceStore left(leftFile, keyring);
    EXPECT_EQ(left.Open(before, "e"), "old-token");
    // New texts are sealed under the file's key as well, although the keyring would answer;
    // otherwise the folder would have two keys.
    EXPECT_EQ(FileSecretStore(leftFile).Open(left.Seal("new", "e"), "e"), "new");
    EXPECT_FALSE(left.keptByKeyring());
    EXPECT_EQ(keyring->kept.count(leftFile.string()), 0u);

    // A damaged key in the service is an error, never a silent new key.
    keyring->kept[otherFile.string()] = "short";
    // Replacing the damaged key would make everything sealed under the old one unreadable, so Seal
    // has to throw.
    EXPECT_THROW(SecretServiceStore(otherFile, keyring).Seal("x", "e"), SecretStoreError);
}
