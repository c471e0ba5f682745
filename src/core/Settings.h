#pragma once
// Built-in keys, passphrases and deployment values, read from assets/settings.json and overridable
// by QUOR_<KEY> environment variables. Values are secrets: never log what this returns.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quor::Core {

class Settings {
public:
    // Lookup order: an in-process override (Set), the environment variable "QUOR_" + upper-case key,
    // then the settings file. Find answers nullopt for an unknown key; Get raises std::runtime_error
    // naming the key (never a value).
    static std::optional<std::string> Find(std::string_view key);
    static std::string Get(std::string_view key);

    // In-process override, for command-line options and tests.
    static void Set(const std::string& key, const std::string& value);

    // The settings file; by default the first assets/settings.json found from $QUOR_SETTINGS,
    // $QUOR_ASSETS_DIR, $QUOR_SOURCE_DIR/assets, beside or above the executable, or the source tree.
    static void SetFile(const std::filesystem::path& file);
    static std::filesystem::path File();
    // The folder of the app's built-in files (the settings file's folder).
    static std::filesystem::path AssetsDir();

    static std::string EnvironmentName(std::string_view key);

    // Why the settings file could not be used (missing, unreadable, not a JSON object), naming
    // the file; nullopt when it loaded. Loads it when that has not happened yet.
    static std::optional<std::string> FileProblem();
    // The keys of `required` that neither an override, the environment nor the file gives.
    static std::vector<std::string> MissingKeys(const std::vector<std::string>& required);

    // Drops overrides and the loaded file so the next lookup reads again.
    static void ResetForTests();
};

} // namespace Quor::Core
