#include "apps/quor/DataFolders.h"

#include "apps/quor/StartupError.h"
#include "core/DataHandler.h"
#include "core/QuorPreferencesStore.h"
#include "engine/device/HeadlessPushService.h"
#include "engine/io/Files.h"
#include "engine/scene/Assets.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;
using Quor::Core::tools::DataHandler;

namespace Quor::Program {

namespace {

constexpr const char* kLockFile = ".lock";

void MakeWritable(const fs::path& dir, const char* what) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir))
        throw StartupError("the " + std::string(what) + " folder " + dir.string() +
                           " cannot be used: " + (ec ? ec.message() : "it is not a folder"));
    // A probe file, written the way every file of the app is written.
    const fs::path probe = dir / (".write-check-" + std::to_string(::getpid()));
    const auto written = Engine::Io::AtomicWriteFile(probe, std::string_view("ok"), {.sync = false});
    fs::remove(probe, ec);
    if (!written)
        throw StartupError("the " + std::string(what) + " folder " + dir.string() +
                           " cannot be written: " + written.error);
}

void CheckPreferences(const fs::path& file) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return;
    std::optional<std::string> text;
    try {
        text = Engine::Io::ReadFileText(file);
    } catch (const std::exception&) {}
    if (!text) throw StartupError("the preferences file " + file.string() + " cannot be read");
    // Starting with empty preferences would overwrite the user's on the first save.
    if (!nlohmann::json::parse(*text, nullptr, false).is_object())
        throw StartupError("the preferences file " + file.string() +
                           " is damaged (it is not a JSON object); move it away to start with fresh preferences");
}

} // namespace

DataFolders::DataFolders(const std::optional<fs::path>& dataDir) {
    const DataHandler::Roots roots = dataDir ? DataHandler::DataDirRoots(*dataDir) : DataHandler::DefaultRoots();
    _data = roots.persistent;
    _cache = roots.cache;
    _files = roots.secure;
    _assets = roots.streaming;
    _server = _data / "server";
}

DataFolders::~DataFolders() {
    if (_lock >= 0) ::close(_lock); // releases the lock
}

void DataFolders::Prepare(bool embeddedServer) {
    MakeWritable(_data, "data");
    _lock = ::open((_data / kLockFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (_lock < 0)
        throw StartupError("the data folder " + _data.string() + " cannot be locked: " + std::strerror(errno));
    if (::flock(_lock, LOCK_EX | LOCK_NB) != 0)
        throw StartupError("the data folder " + _data.string() +
                           " is in use by another quor; give each instance its own --data-dir");
    MakeWritable(_cache, "cache");
    MakeWritable(_files, "data");
    if (embeddedServer) MakeWritable(_server, "server data");
    CheckPreferences(_data / Core::Preferences::FileName);
}

void DataFolders::Install() const {
    DataHandler::SetRoots({_data, _cache, _files, _assets});
    // Built-in pictures (tips, template graphics) come from the same folder as the settings,
    // wherever quor is started from.
    Engine::Assets::SetRoot(_assets);
    Core::Preferences::SetDataRoot(_data);
    // The install's push token lives with its data, so the next launch gets the same one.
    Engine::Device::IPushService::Install(std::make_shared<Engine::Device::HeadlessPushService>(_files / "push_token"));
}

} // namespace Quor::Program
