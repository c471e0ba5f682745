#pragma once
// Where one instance keeps its files: app data (preferences, canvases, cards, master data and
// materials, the embedded server's data) and caches. By default the user's XDG folders
// ($XDG_DATA_HOME/quor, $XDG_CACHE_HOME/quor); with --data-dir everything under that one folder,
// so two instances (two producers) can run side by side. The data folder is locked while the
// instance runs: a second instance on the same folder would overwrite the first one's files.

#include <filesystem>
#include <optional>

namespace Quor::Program {

class DataFolders {
public:
    // The folders of a run; nothing is touched yet.
    explicit DataFolders(const std::optional<std::filesystem::path>& dataDir);
    ~DataFolders();
    DataFolders(const DataFolders&) = delete;
    DataFolders& operator=(const DataFolders&) = delete;

    const std::filesystem::path& data() const { return _data; }
    const std::filesystem::path& cache() const { return _cache; }
    const std::filesystem::path& files() const { return _files; }
    // The embedded quor-server's folder.
    const std::filesystem::path& server() const { return _server; }

    // Makes the folders (the server's only for an embedded server), checks that each can be
    // written, takes the data folder's lock and checks that the preferences file reads. Raises
    // StartupError naming what is wrong.
    void Prepare(bool embeddedServer = true);
    // Points the file layer and the preferences store at these folders.
    void Install() const;

private:
    std::filesystem::path _data, _cache, _files, _server, _assets;
    int _lock = -1;
};

} // namespace Quor::Program
