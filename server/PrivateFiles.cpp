#include "server/PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <vector>

namespace Quor::Server {

namespace {
constexpr mode_t FolderMode = 0700;
constexpr mode_t FileMode = 0600;

Engine::Io::WriteOptions Options() {
    Engine::Io::WriteOptions options;
    options.mode = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
    options.createDirectories = false; // CreateFolder made them, with our mode
    return options;
}
} // namespace

void PrivateFiles::CreateFolder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> missing;
    std::error_code ec;
    for (auto at = folder; !at.empty() && !std::filesystem::exists(at, ec); at = at.parent_path()) {
        missing.push_back(at);
        if (at == at.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        // The umask may take bits away; chmod gives exactly ours.
        if (::mkdir(it->c_str(), FolderMode) != 0 && errno != EEXIST)
            throw std::runtime_error("cannot make the folder " + it->string());
        ::chmod(it->c_str(), FolderMode);
    }
}

void PrivateFiles::Restrict(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, FileMode);
    if (fd < 0) throw std::runtime_error("cannot open " + file.string());
    ::fchmod(fd, FileMode);
    ::close(fd);
}

Engine::Io::WriteResult PrivateFiles::Write(const std::filesystem::path& file, std::string_view bytes) {
    return Write(file, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

Engine::Io::WriteResult PrivateFiles::Write(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                                            bool durable) {
    try {
        CreateFolder(file.parent_path());
    } catch (const std::exception& e) {
        Engine::Io::WriteResult failed;
        failed.error = e.what();
        return failed;
    }
    auto options = Options();
    options.sync = durable;
    return Engine::Io::AtomicWriteFile(file, bytes, options);
}

void PrivateFiles::SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace Quor::Server
