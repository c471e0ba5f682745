#pragma once
// Everything quor-server keeps on disk (keys, the database and its journal, uploaded objects) is
// its own user's alone, whatever the umask: folders it makes are 0700, files it writes 0600.

#include <filesystem>
#include <span>
#include <string_view>

#include "engine/io/Files.h"

namespace Quor::Server {

class PrivateFiles {
public:
    // Makes `folder` and each missing parent 0700; folders that already exist keep their mode.
    static void CreateFolder(const std::filesystem::path& folder);
    // Creates `file` 0600 when missing, else narrows it to 0600.
    static void Restrict(const std::filesystem::path& file);
    // The atomic write of Engine::Io, 0600, into a folder made by CreateFolder; `durable` false
    // skips the syncs (for objects that can be made again).
    static Engine::Io::WriteResult Write(const std::filesystem::path& file, std::string_view bytes);
    static Engine::Io::WriteResult Write(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                                         bool durable = true);
    // Makes a rename into `folder` durable.
    static void SyncFolder(const std::filesystem::path& folder);
};

} // namespace Quor::Server
