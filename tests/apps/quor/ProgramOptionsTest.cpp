/*
 * Checks how the command line and the environment become ProgramOptions, and how CheckSettings
 * judges a settings file, without starting the app. The option tests go through one helper that
 * adds the program name; refused input must throw UsageError with an exact text. The settings
 * tests write a file into a temporary folder, point the process-wide Settings at it and compare
 * the StartupError text. Environment variables and Settings outlive a single test, so whatever a
 * test sets it must also take back.
 */
#include "apps/quor/ProgramOptions.h"
#include "apps/quor/SettingsCheck.h"
#include "apps/quor/StartupError.h"
#include "core/Settings.h"

#include "TempDir.h"
#include "engine/io/Files.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>

using namespace Quor::Program;

namespace {

ProgramOptions Parse(std::vector<const char*> args) {
    // Stands in for argv[0], so Parse({}) passes an argc of 1. The vector is a copy, which leaves
    // the const rows of the table below untouched.
    args.insert(args.begin(), "quor");
    return ProgramOptions::Parse(static_cast<int>(args.size()), args.data());
}

TEST(ProgramOptionsTest, TheCommandLine) {
    ProgramOptions o = Parse({});
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.frames);
    // Holds only while QUOR_SERVER_URL is unset in the test's own environment, since the parser
    // falls back to it.
    EXPECT_FALSE(o.serverUrl);

    o = Parse({"--headless", "--script", "tour.txt", "--data-dir", "rel/dir", "--screenshot", "a.png"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, std::filesystem::path("tour.txt"));
    EXPECT_TRUE(o.dataDir->is_absolute()) << "a child server runs elsewhere: the folder is made absolute";
    EXPECT_EQ(o.screenshot, std::filesystem::path("a.png"));
    EXPECT_FALSE(o.photos);
    o = Parse({"--photos", "pictures"});
    EXPECT_EQ(o.photos, std::filesystem::absolute("pictures"));

    o = Parse({"--frames", "0", "--server", "https://127.0.0.1:8443/", "--server-ca", "ca.pem"});
    // Zero is a valid count, while -3 below is read as the value of --frames and refused, not
    // taken for another option.
    EXPECT_EQ(o.frames, 0);
    EXPECT_EQ(o.serverUrl, "https://127.0.0.1:8443") << "the trailing slash goes";
    EXPECT_EQ(o.serverCa, std::filesystem::path("ca.pem"));

    // Each row is a whole command line with its complete message. "sixteen chars ok" is exactly 16
    // characters long, so it meets the minimum length and fails on its spaces alone. The Japanese
    // token has 12 characters but 36 bytes in UTF-8, and must get the message about characters,
    // not the one about length.
    const struct {
        std::vector<const char*> args;
        const char* message;
    } bad[] = {
        {{"--frames", "twelve"}, "--frames needs a whole number of frames, not twelve"},
        {{"--frames", "-3"}, "--frames needs a whole number of frames, not -3"},
        {{"--frames"}, "--frames needs a value"},
        {{"--script", "a", "--frames", "3"}, "--script and --frames do not go together"},
        {{"--server", "http://127.0.0.1:8080"},
         "--server needs an https URL with a host and an optional port (https://HOST:PORT), not http://127.0.0.1:8080"},
        {{"--server", "https://host/api"},
         "--server needs an https URL with a host and an optional port (https://HOST:PORT), not https://host/api"},
        {{"--server-ca", "ca.pem"}, "--server-ca goes with --server"},
        {{"--window"}, "unknown argument --window"},
        {{"--photos", ""}, "--photos needs a folder"},
        {{"--script-out", "out"}, "--script-out goes with --script"},
        {{"--script", "a", "--script-out", ""}, "--script-out needs a folder"},
        {{"--server-admin-token", "short"}, "--server-admin-token needs at least 16 characters"},
        {{"--server-admin-token", "sixteen chars ok"},
         "--server-admin-token takes printable ASCII characters only, no spaces"},
        {{"--server-admin-token", "0123456789abcdef\r\nX-Other: 1"},
         "--server-admin-token takes printable ASCII characters only, no spaces"},
        {{"--server-admin-token", "トークントークントークン"},
         "--server-admin-token takes printable ASCII characters only, no spaces"},
    };
    for (const auto& c : bad) {
        try {
            Parse(c.args);
            ADD_FAILURE() << "accepted " << c.message;
        } catch (const UsageError& e) {
            // The std::string makes this compare text; two const char pointers would be compared
            // by address.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(ProgramOptionsTest, AScriptsOutputFolderAndTheServersAdminToken) {
    // This token has exactly 16 characters, the shortest length accepted.
    const ProgramOptions o =
        Parse({"--script", "a.txt", "--script-out", "shots", "--server-admin-token", "0123456789abcdef"});
    EXPECT_EQ(o.scriptOut, std::filesystem::absolute("shots"));
    EXPECT_EQ(o.serverAdminToken, "0123456789abcdef");
    EXPECT_EQ(Parse({}).serverAdminToken, std::nullopt) << "none given: the embedded server makes its own";

    setenv("QUOR_SERVER_ADMIN_TOKEN", "from-the-environment", 1);
    const ProgramOptions fromEnvironment = Parse({});
    const ProgramOptions given = Parse({"--server-admin-token", "from-the-command-line"});
    // Both parses come before this line and the checks after it, so the options must hold the
    // value themselves once the variable is gone.
    unsetenv("QUOR_SERVER_ADMIN_TOKEN");
    EXPECT_EQ(fromEnvironment.serverAdminToken, "from-the-environment");
    EXPECT_EQ(given.serverAdminToken, "from-the-command-line");
}

TEST(ProgramOptionsTest, TheServerCanComeFromTheEnvironment) {
    setenv("QUOR_SERVER_URL", "https://localhost:9443", 1);
    setenv("QUOR_SERVER_CA", "/tmp/ca.pem", 1);
    const ProgramOptions o = Parse({"--headless"});
    unsetenv("QUOR_SERVER_URL");
    unsetenv("QUOR_SERVER_CA");
    EXPECT_EQ(o.serverUrl, "https://localhost:9443");
    EXPECT_EQ(o.serverCa, std::filesystem::path("/tmp/ca.pem"));
    // The variables are unset by now, so this shows that --server works without --server-ca, not
    // what happens when the environment still names a CA.
    EXPECT_EQ(Parse({"--server", "https://a.example"}).serverCa, std::nullopt);
}

class SettingsCheckTest : public ::testing::Test {
protected:
    // Runs before the member dir is destroyed, so Settings no longer points into the folder when
    // that goes.
    ~SettingsCheckTest() override { Quor::Core::Settings::ResetForTests(); }
    // Returns the message of the StartupError, or an empty string when the check passes. Other
    // exceptions escape and fail the test.
    std::string Problem(const std::string& fileText) {
        const auto file = dir / "settings.json";
        Engine::Io::AtomicWriteFile(file, fileText, {.sync = false});
        // Settings is shared by the process and a test may call Problem several times, so each
        // call starts afresh before it names the file.
        Quor::Core::Settings::ResetForTests();
        Quor::Core::Settings::SetFile(file);
        try {
            CheckSettings();
            return "";
        } catch (const StartupError& e) {
            return e.what();
        }
    }
    QuorTest::TempDir dir;
};

TEST_F(SettingsCheckTest, TheShippedFileHasEveryKeyTheAppReadsAndNoOther) {
    const auto text = Engine::Io::ReadFileText(std::filesystem::path(QUOR_SOURCE_DIR) / "assets" / "settings.json");
    ASSERT_TRUE(text);
    std::vector<std::string> keys;
    const auto json = nlohmann::json::parse(*text);
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    std::vector<std::string> required = RequiredSettings();
    std::sort(keys.begin(), keys.end());
    std::sort(required.begin(), required.end());
    // Comparing the sorted lists catches a missing key and a surplus one alike, and also a name
    // listed twice in RequiredSettings.
    EXPECT_EQ(keys, required);
    EXPECT_EQ(Problem(*text), "");
}

TEST_F(SettingsCheckTest, AFileThatDoesNotParseOrLacksAKeyIsNamed) {
    const auto file = (dir / "settings.json").string();
    EXPECT_EQ(Problem("{ \"store_url\": "), "the settings file " + file + " is not a JSON object (it does not parse)");
    // An empty array is valid JSON but no object, and gets the same message as the truncated text
    // above.
    EXPECT_EQ(Problem("[]"), "the settings file " + file + " is not a JSON object (it does not parse)");

    auto text = *Engine::Io::ReadFileText(std::filesystem::path(QUOR_SOURCE_DIR) / "assets" / "settings.json");
    auto json = nlohmann::json::parse(text);
    json.erase("store_url");
    json.erase("material_file_key");
    const std::string problem = Problem(json.dump());
    // store_url comes before material_file_key, which is not alphabetical, so the order of the
    // names is part of what is checked.
    EXPECT_EQ(problem, "the settings file " + file + " lacks \"store_url\", \"material_file_key\"");
    EXPECT_EQ(problem.find(json["credentials_passphrase"].get<std::string>()), std::string::npos) << "no values";

    // The environment may give a key the file lacks.
    setenv("QUOR_STORE_URL", "https://store.example", 1);
    // Both erased keys need a variable here; with only one set, the other would still be reported
    // as lacking.
    setenv("QUOR_MATERIAL_FILE_KEY", "00", 1);
    EXPECT_EQ(Problem(json.dump()), "");
    unsetenv("QUOR_STORE_URL");
    unsetenv("QUOR_MATERIAL_FILE_KEY");
}

} // namespace
