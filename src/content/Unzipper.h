#pragma once
// Reads a zip archive held in memory into a map from entry name (no folder, no extension) to the
// entry's bytes. A later entry with the same key replaces an earlier one.

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace Quor {

// The archive is not a readable zip (truncated, bad CRC, not a zip at all, or larger than allowed
// once unpacked). Callers answer it by downloading the archive again.
class ZipInvalidDataException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Unzipper {
public:
    using Bytes = std::vector<std::uint8_t>;
    using Entries = std::map<std::string, Bytes>;

    struct Options {
        // Keys that may be taken; empty accepts every plain name.
        std::set<std::string> acceptedKeys;
        // Cap on the sum of the declared uncompressed sizes, checked before anything is read.
        std::uint64_t maxTotalSize = 256ull * 1024 * 1024;
    };

    // Directory entries, and keys that hold "/" or "\\" or are only dots, are skipped.
    static Entries Unzip(const Bytes& zip);
    static Entries Unzip(const Bytes& zip, const Options& options);
    // Runs Unzip on the thread pool and posts onCompleted to the main thread (an empty map when
    // the archive could not be read).
    static void UnzipOnWorkerThread(Bytes zip, std::function<void(Entries)> onCompleted);

    // "a/idols.json" gives "idols".
    static std::string KeyOf(const std::string& entryName);
};

} // namespace Quor
