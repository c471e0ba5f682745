#pragma once
// What a fresh data folder offers as downloadable content, made from the fixtures: for each image
// kind of the fixtures' master data, one zip of every row's thumbnail and full image (enciphered as
// the app reads material files), and the card templates of the framework rows, with each full
// image and template also as a single file. Content already in the folder is never replaced.

#include <filesystem>
#include <string>

#include "server/StorageUrls.h"

namespace Quor::Server {

class ContentSeeder {
public:
    // Seeds when "resources/contents" does not exist yet; `materialKeyHex` is the app's
    // "material_file_key" setting. Returns whether it seeded.
    static bool SeedIfFresh(const StorageUrls& urls, const std::filesystem::path& fixturesDir,
                            const std::string& materialKeyHex);
};

} // namespace Quor::Server
