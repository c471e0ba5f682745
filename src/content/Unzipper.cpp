/*
 * Unpacks an in-memory zip in two passes over one libzip archive. The first pass walks the
 * directory, turns each entry name into a key through KeyOf, drops unwanted keys and adds up the
 * declared sizes; the second reads the picked entries by index and checks each length against its
 * declaration. Every failure found on the way leaves as ZipInvalidDataException, and the worker
 * variant turns it into an empty map.
 */
#include "content/Unzipper.h"

#include <zip.h>

#include <memory>

#include "engine/runtime/MainThreadQueue.h"
#include "engine/runtime/ThreadPool.h"

namespace Quor {

namespace {

struct ArchiveCloser {
    // Discards instead of closing, since the archive is only read and has no changes to write
    // back.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// KeyOf splits at "/" only, so "a\\b.txt" becomes "a\\b" and is refused here; ".." becomes "." and
// fails the dots test.
bool IsUsableKey(const std::string& key) {
    if (key.empty() || key.find('/') != std::string::npos || key.find('\\') != std::string::npos) return false;
    return key.find_first_not_of('.') != std::string::npos;
}

} // namespace

// Cuts the folder first, so that a dot in a folder name can't be taken for the extension. Only the
// last extension goes: "a/b.tar.gz" gives "b.tar". A leading dot doesn't count as one, so ".cfg"
// stays ".cfg".
std::string Unzipper::KeyOf(const std::string& entryName) {
    std::string name = entryName;
    if (auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
    if (auto dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name = name.substr(0, dot);
    return name;
}

Unzipper::Entries Unzipper::Unzip(const Bytes& zip) { return Unzip(zip, Options{}); }

Unzipper::Entries Unzipper::Unzip(const Bytes& zip, const Options& options) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves the buffer with the caller: libzip reads straight from zip, which must stay
    // alive and unchanged until the archive is discarded.
    zip_source_t* source = zip_source_buffer_create(zip.data(), zip.size(), 0, &error);
    if (!source) {
        // Copied before zip_error_fini, which releases the text.
        std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw ZipInvalidDataException("zip: " + text);
    }
    std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!archive) {
        zip_source_free(source); // not taken over on failure
        std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw ZipInvalidDataException("zip: " + text);
    }
    zip_error_fini(&error);

    struct Pick {
        zip_uint64_t index;
        std::string key;
        zip_uint64_t size;
    };
    std::vector<Pick> picks;
    std::uint64_t total = 0;
    zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &stat) != 0 ||
            !(stat.valid & ZIP_STAT_NAME) || !(stat.valid & ZIP_STAT_SIZE))
            throw ZipInvalidDataException("zip: unreadable entry " + std::to_string(i));
        std::string name = stat.name;
        if (name.empty() || name.back() == '/' || name.back() == '\\') continue;
        std::string key = KeyOf(name);
        if (!IsUsableKey(key)) continue;
        if (!options.acceptedKeys.empty() && !options.acceptedKeys.contains(key)) continue;
        // Testing the single size first keeps the sum from wrapping under the default cap, as both
        // terms are then at most 256 MiB. With 200 MiB already picked, an entry of 100 MiB makes
        // 300 and throws. Skipped entries don't count.
        if (stat.size > options.maxTotalSize || total + stat.size > options.maxTotalSize)
            throw ZipInvalidDataException("zip: unpacked size above the limit");
        total += stat.size;
        picks.push_back({static_cast<zip_uint64_t>(i), std::move(key), stat.size});
    }

    Entries entries;
    for (const Pick& pick : picks) {
        std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive.get(), pick.index, 0));
        if (!file) throw ZipInvalidDataException("zip: " + std::string(zip_strerror(archive.get())));
        Bytes bytes(static_cast<std::size_t>(pick.size));
        zip_uint64_t done = 0;
        // One read may return less than asked for, so the loop continues at done until the
        // declared size is filled.
        while (done < pick.size) {
            zip_int64_t n = zip_fread(file.get(), bytes.data() + done, pick.size - done);
            if (n < 0) throw ZipInvalidDataException("zip: " + std::string(zip_file_strerror(file.get())));
            if (n == 0) break;
            done += static_cast<zip_uint64_t>(n);
        }
        if (done != pick.size) throw ZipInvalidDataException("zip: entry shorter than declared");
        // Reading past the end makes libzip compare the CRC.
        std::uint8_t extra = 0;
        if (zip_fread(file.get(), &extra, 1) != 0)
            throw ZipInvalidDataException("zip: entry longer than declared or damaged");
        entries[pick.key] = std::move(bytes);
    }
    return entries;
}

void Unzipper::UnzipOnWorkerThread(Bytes zip, std::function<void(Entries)> onCompleted) {
    auto shared = std::make_shared<Bytes>(std::move(zip));
    Engine::ThreadPool::Shared().Post([shared, onCompleted = std::move(onCompleted)] {
        Entries result;
        try {
            result = Unzip(*shared);
        } catch (const std::exception&) {
            result.clear();
        }
        // The lambda is mutable so that the map can be moved out to the callback; a const capture
        // would be copied.
        Engine::MainThread::Post([onCompleted, result = std::move(result)]() mutable {
            if (onCompleted) onCompleted(std::move(result));
        });
    });
}

} // namespace Quor
