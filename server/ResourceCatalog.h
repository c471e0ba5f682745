#pragma once
// Per-file versions of the downloadable zips under storage/resources/<folder>: the top-level
// "<kind>.zip" files only (single files in "<kind>/" folders are served one by one, never listed).
// An index beside the folder keeps each zip's hash and the version at which that hash last
// changed, so that a change of one kind makes only that kind newer than the clients' version.

#include <cstdint>
#include <string>
#include <vector>

#include "server/StorageUrls.h"

namespace Quor::Server {

class ResourceCatalog {
public:
    struct Entry {
        std::string kind;
        std::string key; // storage key of the zip
        std::string hash;
        std::int32_t version = 0;
        std::int32_t size = 0;
    };
    struct Listing {
        std::int32_t latestVersion = 0;
        std::vector<Entry> entries; // by kind
    };

    // `initialVersion` is the version of a folder indexed for the first time.
    ResourceCatalog(const StorageUrls& urls, std::string folder, std::int32_t initialVersion);

    // Re-reads the folder: new zips and zips whose bytes changed since the last look share one
    // new version (the latest plus one), zips that are gone leave the index. Thread-safe.
    Listing Refresh() const;

private:
    const StorageUrls& _urls;
    std::string _folder;
    std::int32_t _initialVersion;
};

} // namespace Quor::Server
