// Content download addresses: only the top-level zips are listed, each with the version at which
// its bytes last changed, against a real quor-server and real files in its storage folder.
#include <gtest/gtest.h>

#include "ServerTestSupport.h"
#include "engine/io/Crypto.h"
#include "engine/io/Files.h"
#include "server/ResourceCatalog.h"
#include "server/ServerCrypto.h"

using namespace QuorTest;
using nlohmann::json;

namespace {

std::filesystem::path ContentsDir(const TestServer& server) {
    return server.dataDir() / "storage" / "resources" / "contents";
}

void Write(const std::filesystem::path& file, const std::string& text) {
    ASSERT_TRUE(Engine::Io::AtomicWriteFile(file, text));
}

// kind -> version of every listed entry.
std::map<std::string, int> Versions(const json& answer) {
    std::map<std::string, int> versions;
    for (const auto& entry : answer["list"]) versions[entry["kind"].get<std::string>()] = entry["version"].get<int>();
    EXPECT_EQ(answer["count"].get<std::size_t>(), versions.size());
    return versions;
}

} // namespace

TEST(ResourceCatalogTest, EachZipKeepsTheVersionAtWhichItsBytesLastChanged) {
    TestServer server;
    Player player(server);
    const auto dir = ContentsDir(server);
    Write(dir / "sozai_bg.zip", "bg one");
    Write(dir / "sozai_icon.zip", "icon one");
    // Single files of a kind and anything nested are served one by one, never listed as zips.
    Write(dir / "sozai_bg" / "sozai_bg_1.png", "single");
    Write(dir / "sozai_bg" / "deeper" / "other.zip", "nested");
    Write(dir / "notes.txt", "not a zip");

    auto first = player.Call("GET", "/api/v1/download-urls/contents?newer-than=").json();
    EXPECT_EQ(first["latest_version"], 1);
    EXPECT_EQ(Versions(first), (std::map<std::string, int>{{"sozai_bg", 1}, {"sozai_icon", 1}}));
    const std::string bg = "bg one";
    EXPECT_EQ(first["list"][0]["hash"], Quor::Server::ServerCrypto::Md5Hex(Engine::Io::Crypto::AsBytes(bg)));
    EXPECT_EQ(first["list"][0]["size"], bg.size());
    auto zip =
        server.Client()->Get(first["list"][0]["url"].get<std::string>().substr(server.server().baseUrl().size()));
    ASSERT_TRUE(zip);
    EXPECT_EQ(zip->body, bg);

    struct Step {
        const char* what;
        std::function<void()> change;
        int latest;
        std::map<std::string, int> newerThanBefore; // what a client at the previous version is offered
        std::map<std::string, int> all;
    };
    const std::vector<Step> steps{
        {"nothing changed", [] {}, 1, {}, {{"sozai_bg", 1}, {"sozai_icon", 1}}},
        {"one kind rewritten with the same bytes",
         [&] { Write(dir / "sozai_icon.zip", "icon one"); },
         1,
         {},
         {{"sozai_bg", 1}, {"sozai_icon", 1}}},
        {"one kind changed",
         [&] { Write(dir / "sozai_icon.zip", "icon two"); },
         2,
         {{"sozai_icon", 2}},
         {{"sozai_bg", 1}, {"sozai_icon", 2}}},
        {"a new kind and a change together",
         [&] {
             Write(dir / "user_icon.zip", "user one");
             Write(dir / "sozai_bg.zip", "bg two");
         },
         3,
         {{"sozai_bg", 3}, {"user_icon", 3}},
         {{"sozai_bg", 3}, {"sozai_icon", 2}, {"user_icon", 3}}},
        {"a kind removed",
         [&] { std::filesystem::remove(dir / "sozai_icon.zip"); },
         3,
         {},
         {{"sozai_bg", 3}, {"user_icon", 3}}},
    };
    int previous = 1;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        auto newer = player.Call("GET", "/api/v1/download-urls/contents?newer-than=" + std::to_string(previous)).json();
        EXPECT_EQ(newer["latest_version"], step.latest);
        EXPECT_EQ(Versions(newer), step.newerThanBefore);
        EXPECT_EQ(Versions(player.Call("GET", "/api/v1/download-urls/contents").json()), step.all);
        EXPECT_EQ(player.Call("GET", "/api/v1/system/versions").json()["contents"]["latest_version"], step.latest);
        previous = step.latest;
    }

    // A single file answers with the version of its kind's zip.
    auto single = player.Call("GET", "/api/v1/download-urls/contents/sozai_bg/sozai_bg_1.png");
    ASSERT_EQ(single.status, 200) << single.body;
    EXPECT_EQ(single.json()["version"], 3);
    EXPECT_EQ(single.json()["kind"], "sozai_bg");
}

TEST(ResourceCatalogTest, VersionsSurviveARestartAndADamagedIndexStartsOver) {
    TempDir dir;
    Quor::Server::StorageUrls urls(dir.path(), 60, [] { return std::int64_t{0}; });
    const auto contents = urls.root() / "resources" / "contents";
    Write(contents / "a.zip", "a1");
    Write(contents / "b.zip", "b1");
    Quor::Server::ResourceCatalog(urls, "contents", 5).Refresh();
    Write(contents / "b.zip", "b2");
    EXPECT_EQ(Quor::Server::ResourceCatalog(urls, "contents", 5).Refresh().latestVersion, 6);

    auto again = Quor::Server::ResourceCatalog(urls, "contents", 5).Refresh();
    EXPECT_EQ(again.latestVersion, 6);
    ASSERT_EQ(again.entries.size(), 2u);
    EXPECT_EQ(again.entries[0].version, 5);
    EXPECT_EQ(again.entries[1].version, 6);

    Write(urls.root() / "resources" / "contents.index.json", "{broken");
    auto rebuilt = Quor::Server::ResourceCatalog(urls, "contents", 5).Refresh();
    EXPECT_EQ(rebuilt.latestVersion, 5);
    for (const auto& entry : rebuilt.entries) EXPECT_EQ(entry.version, 5) << entry.kind;
}
