#pragma once
// The one place that writes files atomically and joins paths built from outside data.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace Engine::Io {

// Raised when a path part from outside data would leave its root or is not a plain name.
class UnsafePathError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Joins `parts` (each may hold "/"-separated segments) under `root`. Rejects empty, ".", ".."
// and absolute parts, and checks the lexically normalised result stays under `root`.
std::filesystem::path SafeJoin(const std::filesystem::path& root, std::initializer_list<std::string_view> parts);
std::filesystem::path SafeJoin(const std::filesystem::path& root, std::span<const std::string> parts);

// True when `name` is usable as one path segment by SafeJoin.
bool IsSafeSegment(std::string_view name);

struct WriteOptions {
    bool sync = true;                           // fsync the temp file and its folder before and after the rename
    bool createDirectories = true;              // make the target's folder when missing
    std::optional<std::filesystem::perms> mode; // e.g. owner read/write for secrets
};

// Writes `bytes` to `target` + ".tmp", fsyncs, renames over `target`. On any failure the old
// file stays whole, the temp file is removed and the error is returned (never thrown).
// `writer`, when given, replaces the plain write of the temp file (tests use it to fail midway).
struct WriteResult {
    bool ok = false;
    std::string error;
    explicit operator bool() const { return ok; }
};
using ChunkWriter = std::function<bool(int fd, std::span<const std::uint8_t> bytes)>;
WriteResult AtomicWriteFile(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                            const WriteOptions& options = {}, const ChunkWriter& writer = {});
WriteResult AtomicWriteFile(const std::filesystem::path& target, std::string_view text,
                            const WriteOptions& options = {});

// Whole-file reads; nullopt when the file is missing or unreadable.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path);
std::optional<std::string> ReadFileText(const std::filesystem::path& path);

// Keeps a damaged file at `aside` for a look later, out of the way of the one that replaces it:
// moved there, or with `copy` copied (`path` stays). The error when it could not be (never thrown).
std::error_code KeepAside(const std::filesystem::path& path, const std::filesystem::path& aside, bool copy = false);
// "<file name><suffix>" beside `path`, else that name with "-2", "-3", ... after it: the first
// that nothing holds.
std::filesystem::path FreeNameBeside(const std::filesystem::path& path, const std::string& suffix);

} // namespace Engine::Io
