#include "core/Settings.h"

#include "engine/io/Files.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace Quor::Core {

namespace {

struct State {
    std::mutex mutex;
    std::map<std::string, std::string, std::less<>> overrides;
    std::optional<fs::path> file;
    bool loaded = false;
    std::optional<std::string> problem;
    std::map<std::string, std::string, std::less<>> values;
};

State& Shared() {
    static State state;
    return state;
}

std::optional<fs::path> EnvPath(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return fs::path(value);
}

fs::path FindDefaultFile() {
    std::error_code ec;
    if (auto file = EnvPath("QUOR_SETTINGS")) return *file;
    std::vector<fs::path> candidates;
    if (auto dir = EnvPath("QUOR_ASSETS_DIR")) candidates.push_back(*dir / "settings.json");
    if (auto dir = EnvPath("QUOR_SOURCE_DIR")) candidates.push_back(*dir / "assets" / "settings.json");
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path dir = exe.parent_path();
        for (int up = 0; up < 5 && !dir.empty(); ++up) {
            candidates.push_back(dir / "assets" / "settings.json");
            if (dir == dir.parent_path()) break;
            dir = dir.parent_path();
        }
    }
    // The source tree this was built from, for runs straight out of a build folder. (Not __FILE__: a
    // compiler cache may build with relative paths.)
    candidates.push_back(fs::path(QUOR_BUILD_SOURCE_DIR) / "assets" / "settings.json");
    for (const auto& candidate : candidates) {
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return candidates.empty() ? fs::path("assets/settings.json") : candidates.back();
}

void LoadLocked(State& state) {
    if (state.loaded) return;
    state.loaded = true;
    if (!state.file) state.file = FindDefaultFile();
    state.problem.reset();
    std::optional<std::string> text;
    try {
        text = Engine::Io::ReadFileText(*state.file);
    } catch (const std::exception&) {}
    if (!text) {
        state.problem = "the settings file " + state.file->string() + " is missing or cannot be read";
        return;
    }
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) {
        state.problem = "the settings file " + state.file->string() + " is not a JSON object (it does not parse)";
        return;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it->is_string())
            state.values[it.key()] = it->get<std::string>();
        else
            state.values[it.key()] = it->dump();
    }
}

} // namespace

std::string Settings::EnvironmentName(std::string_view key) {
    std::string name = "QUOR_";
    for (char c : key) {
        if (c >= 'a' && c <= 'z')
            name += static_cast<char>(c - 'a' + 'A');
        else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            name += c;
        else
            name += '_';
    }
    return name;
}

std::optional<std::string> Settings::Find(std::string_view key) {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    if (auto it = state.overrides.find(key); it != state.overrides.end()) return it->second;
    if (const char* env = std::getenv(EnvironmentName(key).c_str()); env != nullptr) return std::string(env);
    LoadLocked(state);
    if (auto it = state.values.find(key); it != state.values.end()) return it->second;
    return std::nullopt;
}

std::string Settings::Get(std::string_view key) {
    if (auto value = Find(key)) return *value;
    throw std::runtime_error("missing setting \"" + std::string(key) + "\" (settings file or " + EnvironmentName(key) +
                             ")");
}

std::optional<std::string> Settings::FileProblem() {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    LoadLocked(state);
    return state.problem;
}

std::vector<std::string> Settings::MissingKeys(const std::vector<std::string>& required) {
    std::vector<std::string> missing;
    for (const auto& key : required)
        if (!Find(key)) missing.push_back(key);
    return missing;
}

void Settings::Set(const std::string& key, const std::string& value) {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    state.overrides[key] = value;
}

void Settings::SetFile(const fs::path& file) {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    state.file = file;
    state.loaded = false;
    state.problem.reset();
    state.values.clear();
}

fs::path Settings::File() {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    if (!state.file) state.file = FindDefaultFile();
    return *state.file;
}

fs::path Settings::AssetsDir() { return File().parent_path(); }

void Settings::ResetForTests() {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    state.overrides.clear();
    state.file.reset();
    state.loaded = false;
    state.problem.reset();
    state.values.clear();
}

} // namespace Quor::Core
