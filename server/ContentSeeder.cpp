/*
 * Fills an empty data folder with content built from the fixtures. For each image kind, the
 * table's rows become named, enciphered images, which are written as single files and packed into
 * one zip; the framework templates follow in the same two forms. Everything goes out through
 * StorageUrls under one contents folder, whose existence decides whether the work is done at all.
 */
#include "server/ContentSeeder.h"

#include <nlohmann/json.hpp>

#include "engine/io/Files.h"
#include "server/FixtureImages.h"
#include "server/FrameworkTemplates.h"
#include "server/fixtures/content/ContentFixtures.h"

namespace Quor::Server {

namespace {

constexpr const char* ContentsFolder = "resources/contents";

// Large enough to see on a card, small enough to make at every first start.
constexpr QuorFixtures::ImageSizes SeedSizes{64, 64, 256, 256, 64};

// Gives an empty list for an unreadable file, for broken JSON (the parser is told not to throw)
// and for a missing "list" array, so the caller just skips that kind. Rows without a text
// file_name are dropped, and the rest keep their order.
std::vector<std::pair<std::string, bool>> RowsOf(const std::filesystem::path& table) {
    std::vector<std::pair<std::string, bool>> rows;
    auto text = Engine::Io::ReadFileText(table);
    if (!text) return rows;
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object() || !json.contains("list") || !json["list"].is_array()) return rows;
    for (const auto& row : json["list"])
        if (row.is_object() && row.contains("file_name") && row["file_name"].is_string())
            rows.emplace_back(row["file_name"].get<std::string>(), true);
    return rows;
}

// Producer icons are portraits: a screen that shows one shows a face, not a field of colour.
std::map<std::string, QuorFixtures::Bytes> PortraitEntries(const std::string& kind,
                                                           const std::vector<std::pair<std::string, bool>>& rows,
                                                           const std::string& materialKeyHex) {
    const bool idol = kind == "idol_icon";
    std::map<std::string, QuorFixtures::Bytes> entries;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string& fileName = rows[i].first;
        // A name without a dot stays whole, since rfind then gives npos.
        const std::string stem = fileName.substr(0, fileName.rfind('.'));
        // User icons get even variants and idol icons odd ones, so the two kinds never share a
        // number: row 3 gives 6 for a user and 7 for an idol.
        const auto variant = static_cast<std::uint32_t>(i * 2 + (idol ? 1 : 0));
        auto portrait = [&](int size) {
            return QuorFixtures::Encipher(FixtureImages::Portrait(size, variant, idol), materialKeyHex);
        };
        // An idol icon is one image; a user icon has a thumbnail beside its full image.
        if (!idol) entries[stem + "_thumb.png"] = portrait(SeedSizes.thumbWidth);
        entries[stem + ".png"] = portrait(SeedSizes.fullWidth);
    }
    return entries;
}

} // namespace

bool ContentSeeder::SeedIfFresh(const StorageUrls& urls, const std::filesystem::path& fixturesDir,
                                const std::string& materialKeyHex) {
    // With an error code passed in, a failed lookup reads as "does not exist" instead of throwing.
    std::error_code ec;
    // The folder alone is the mark; single files are not compared, so seeding again needs the
    // whole folder removed.
    if (std::filesystem::exists(urls.root() / ContentsFolder, ec)) return false;
    const std::string folder = ContentsFolder;
    auto bytesOf = [](const std::string& text) { return QuorFixtures::Bytes(text.begin(), text.end()); };

    for (const auto& kind : QuorFixtures::ImageKinds()) {
        const auto rows = RowsOf(fixturesDir / (kind + ".json"));
        if (rows.empty()) continue;
        const auto entries = kind == "user_icon" || kind == "idol_icon"
                                 ? PortraitEntries(kind, rows, materialKeyHex)
                                 : QuorFixtures::KindEntries(kind, rows, materialKeyHex, 40, SeedSizes);
        // Thumbnails go into the zip only: of "a.png" and "a_thumb.png", just "a.png" is also
        // written singly.
        for (const auto& [name, bytes] : entries)
            if (name.find("_thumb.") == std::string::npos) urls.Write(folder + "/" + kind + "/" + name, bytes);
        urls.Write(folder + "/" + kind + ".zip", QuorFixtures::MakeZip(entries));
    }

    // The images were already handled, so a fixture set without templates still counts as seeded.
    if (!std::filesystem::exists(fixturesDir / "framework.json", ec)) return true;
    std::map<std::string, QuorFixtures::Bytes> templates;
    for (const auto& [name, canvas] : FrameworkTemplates::FromFixtures(fixturesDir)) {
        // The app asks for a single template by its bare name, and reads zip entries without
        // their extension.
        urls.Write(folder + "/framework/" + name, bytesOf(canvas));
        templates[name + ".canvas"] = bytesOf(canvas);
    }
    if (!templates.empty()) urls.Write(folder + "/framework.zip", QuorFixtures::MakeZip(templates));
    return true;
}

} // namespace Quor::Server
