/*
 * Checks where a setting's value is taken from: one set in the process beats the environment
 * variable, which beats the JSON file. The fixture writes a small file for each of its tests, then
 * removes the variable and resets the process-wide state so that nothing carries over. The last
 * test works without the fixture and looks up the keys expected after a plain reset.
 */
#include "core/Settings.h"

#include "TempDir.h"
#include "core/ProcessState.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

using Quor::Core::Settings;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before SetFile is given its path.
        std::ofstream(_dir / "settings.json")
            << R"({"store_url": "https://file.example", "material_file_key": "00ff", "number": 5})";
        Settings::SetFile(_dir / "settings.json");
    }
    void TearDown() override {
        ::unsetenv("QUOR_STORE_URL");
        Quor::Core::ProcessState::ResetForTests();
    }

    QuorTest::TempDir _dir;
};

} // namespace

TEST_F(SettingsTest, OverrideThenEnvironmentThenFile) {
    EXPECT_EQ(Settings::Get("store_url"), "https://file.example");
    // The file holds the number 5, not a string; it is returned as text.
    EXPECT_EQ(Settings::Get("number"), "5");
    EXPECT_EQ(Settings::AssetsDir(), _dir.path());

    ::setenv("QUOR_STORE_URL", "https://env.example", 1);
    EXPECT_EQ(Settings::Get("store_url"), "https://env.example");
    // The environment variable is still set here, which is what shows that Set takes precedence.
    Settings::Set("store_url", "https://flag.example");
    EXPECT_EQ(Settings::Get("store_url"), "https://flag.example");
    EXPECT_EQ(Settings::EnvironmentName("material_file_key"), "QUOR_MATERIAL_FILE_KEY");
}

TEST_F(SettingsTest, MissingKeyNamesTheKeyButNoValue) {
    EXPECT_FALSE(Settings::Find("nothing"));
    try {
        Settings::Get("nothing");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("QUOR_NOTHING"), std::string::npos);
    }
    // Switching to a file that does not exist is no error, but the values of the earlier file are
    // gone.
    Settings::SetFile(_dir / "missing.json");
    EXPECT_FALSE(Settings::Find("store_url"));
}

TEST(ShippedSettings, HoldEveryBuiltInValue) {
    Quor::Core::ProcessState::ResetForTests();
    for (const char* key : {"server_uri_production", "server_uri_staging", "store_url", "raw_universal_link",
                            "credentials_passphrase", "fingerprint_key_enciphered", "material_file_key",
                            "twitter_passphrase", "twitter_api_key_enciphered", "twitter_api_secret_enciphered"}) {
        EXPECT_TRUE(Settings::Find(key)) << key;
    }
    EXPECT_EQ(Settings::Get("credentials_passphrase").size(), 8u);
    EXPECT_EQ(Settings::Get("fingerprint_key_enciphered").size(), 56u);
}
