#include "engine/io/Files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Engine::Io {

bool IsSafeSegment(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        if (c == '/' || c == '\\' || c == '\0') return false;
    }
    return true;
}

namespace {

// Calls each with the '/'-separated segments of text, empty ones included, until one says false.
template <class Each>
bool AllSegments(std::string_view text, Each each) {
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('/', start);
        if (end == std::string_view::npos) end = text.size();
        if (!each(text.substr(start, end - start))) return false;
        start = end + 1;
    }
    return true;
}

void AppendChecked(fs::path& result, std::string_view part) {
    if (part.empty()) throw UnsafePathError("empty path part");
    if (part.front() == '/' || part.front() == '\\') throw UnsafePathError("absolute path part: " + std::string(part));
    const bool safe = AllSegments(part, [&result](std::string_view segment) {
        if (!IsSafeSegment(segment)) return false;
        result /= std::string(segment);
        return true;
    });
    if (!safe) throw UnsafePathError("unsafe path part: " + std::string(part));
}

// An absolute root without empty, "." or ".." segments (one trailing slash aside): checked parts
// joined to it are already in normal form and under it, so the join needs no lexical normalisation.
bool IsNormalAbsolute(const fs::path& root) {
    std::string_view rest = root.native();
    if (rest.empty() || rest.front() != '/') return false;
    rest.remove_prefix(1);
    if (rest.size() > 1 && rest.back() == '/') rest.remove_suffix(1); // "x/", never the "/" of "//"
    return rest.empty() || AllSegments(rest, IsSafeSegment);
}

// joined: root with checked parts appended.
fs::path CheckUnder(const fs::path& root, const fs::path& joined) {
    if (IsNormalAbsolute(root)) return joined;
    const fs::path normalRoot = root.lexically_normal();
    const fs::path normal = joined.lexically_normal();
    auto rel = normal.lexically_relative(normalRoot);
    if (rel.empty() || *rel.begin() == "..") throw UnsafePathError("path leaves its root: " + joined.string());
    return normal;
}

std::string ErrnoText(const char* what, const fs::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

void SyncFolder(const fs::path& folder) {
    int dfd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

} // namespace

fs::path SafeJoin(const fs::path& root, std::initializer_list<std::string_view> parts) {
    fs::path result = root;
    for (auto part : parts) AppendChecked(result, part);
    return CheckUnder(root, result);
}

fs::path SafeJoin(const fs::path& root, std::span<const std::string> parts) {
    fs::path result = root;
    for (const auto& part : parts) AppendChecked(result, part);
    return CheckUnder(root, result);
}

WriteResult AtomicWriteFile(const fs::path& target, std::span<const std::uint8_t> bytes, const WriteOptions& options,
                            const ChunkWriter& writer) {
    WriteResult result;
    std::error_code ec;
    const fs::path folder = target.parent_path();
    if (options.createDirectories && !folder.empty()) {
        fs::create_directories(folder, ec);
        if (ec) {
            result.error = "cannot create " + folder.string() + ": " + ec.message();
            return result;
        }
    }
    const fs::path temp = fs::path(target.string() + ".tmp");
    const mode_t mode = options.mode ? static_cast<mode_t>(*options.mode) : 0644;
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) {
        result.error = ErrnoText("cannot open", temp);
        return result;
    }
    if (options.mode) ::fchmod(fd, mode);
    bool written = writer ? writer(fd, bytes) : WriteAll(fd, bytes);
    if (written && options.sync && ::fsync(fd) != 0) written = false;
    if (!written) result.error = ErrnoText("cannot write", temp);
    if (::close(fd) != 0 && written) {
        written = false;
        result.error = ErrnoText("cannot close", temp);
    }
    if (!written) {
        fs::remove(temp, ec);
        return result;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        result.error = ErrnoText("cannot rename onto", target);
        fs::remove(temp, ec);
        return result;
    }
    if (options.sync) SyncFolder(folder);
    result.ok = true;
    return result;
}

WriteResult AtomicWriteFile(const fs::path& target, std::string_view text, const WriteOptions& options) {
    auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    return AtomicWriteFile(target, bytes, options);
}

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    for (;;) {
        if (done == bytes.size()) bytes.resize(bytes.size() + 65536); // the file grew since fstat
        ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(done);
    return bytes;
}

std::optional<std::string> ReadFileText(const fs::path& path) {
    auto bytes = ReadFileBytes(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::error_code KeepAside(const fs::path& path, const fs::path& aside, bool copy) {
    std::error_code ec;
    if (copy)
        fs::copy_file(path, aside, ec);
    else
        fs::rename(path, aside, ec);
    return ec;
}

fs::path FreeNameBeside(const fs::path& path, const std::string& suffix) {
    const std::string base = path.filename().string() + suffix;
    fs::path free = path.parent_path() / base;
    std::error_code ec;
    for (int n = 2; fs::exists(free, ec); ++n) free = path.parent_path() / (base + "-" + std::to_string(n));
    return free;
}

} // namespace Engine::Io
