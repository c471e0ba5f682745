/*
 * Checks what a server started with content seeding offers for download and what lies inside the
 * archives. Each test starts its own server, asks for the content list as a player, and follows
 * listed URLs through Get and Unzip into a map from entry name to bytes. Images in the archives
 * are enciphered and pass through Decryptor before PngCodec reads them, while template entries go
 * to NameCardSaveData as they are. Where a test supplies its own folder, the TempDir is declared
 * before the server so that it outlives it.
 */
#include <gtest/gtest.h>

#include <zip.h>

#include <map>
#include <set>

#include "ServerTestSupport.h"
#include "api/records/FrameworkRecords.h"
#include "card/records/NameCardSaveData.h"
#include "core/Decryptor.h"
#include "engine/io/Files.h"
#include "engine/render/PngCodec.h"
#include "server/MasterDataRoutes.h"

using namespace QuorTest;
using nlohmann::json;
using Quor::Model::Data::NameCardObjectSerializeData;
using Quor::Model::Data::NameCard::NameCardSaveData;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Loads the whole archive into memory, keyed by entry name; of two entries with the same name the
// later would win. An archive that cannot be opened gives an empty map, so it is the caller's
// check for a name that fails.
std::map<std::string, Bytes> Unzip(const Bytes& bytes) {
    std::map<std::string, Bytes> entries;
    zip_error_t error;
    zip_error_init(&error);
    // The 0 keeps ownership of the buffer with the caller, and libzip reads from it in place, so
    // bytes must stay alive until the archive is closed.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!archive) {
        // The source still belongs to the caller when opening fails. After a successful open the
        // archive owns it and zip_close releases it, so the normal path has no such call.
        zip_source_free(source);
        return entries;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
        Bytes data(stat.size);
        zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        zip_fread(file, data.data(), stat.size);
        zip_fclose(file);
        // stat.name points into the archive's own memory. The map key is a copy of it, so the
        // result stays usable after zip_close.
        entries[stat.name] = std::move(data);
    }
    zip_close(archive);
    zip_error_fini(&error);
    return entries;
}

// Without a folder, options.dataDir keeps the value TestServer gave it. The path is captured by
// value, so the callback does not depend on the caller's argument.
TestServer SeedingServer(const std::filesystem::path& dir = {}) {
    return TestServer([dir](Quor::Server::ServerOptions& options) {
        options.seedContent = true;
        if (!dir.empty()) options.dataDir = dir;
    });
}

// Takes an absolute URL as the server lists it and cuts off as many characters as the base URL
// has, since the client wants a path. The prefix is not compared, so the URL must belong to this
// server. No answer or a status other than 200 gives empty bytes.
Bytes Get(TestServer& server, const std::string& url) {
    auto client = server.Client();
    auto answer = client->Get(url.substr(server.server().baseUrl().size()).c_str());
    return answer && answer->status == 200 ? Bytes(answer->body.begin(), answer->body.end()) : Bytes{};
}

// A text that does not parse fails the test but does not stop it. Its object is left out, so later
// checks on counts and tags can fail as a consequence.
std::vector<NameCardObjectSerializeData> Objects(const std::vector<std::string>& texts) {
    std::vector<NameCardObjectSerializeData> objects;
    for (const auto& text : texts) {
        auto object = NameCardObjectSerializeData::FromJson(text);
        EXPECT_TRUE(object) << text;
        if (object) objects.push_back(std::move(*object));
    }
    return objects;
}

} // namespace

TEST(ContentSeedTest, AFreshDataFolderOffersEveryMaterialKindAndTheTemplates) {
    TempDir dir;
    std::map<std::string, std::int32_t> versions;
    {
        // The inner scope ends the first server before the second one opens the same folder.
        auto server = SeedingServer(dir.path());
        Player player(server);
        auto versionsAnswer = player.Call("GET", "/api/v1/system/versions").json();
        EXPECT_EQ(versionsAnswer["contents"]["latest_version"], 1);
        auto list = player.Call("GET", "/api/v1/download-urls/contents?newer-than=").json();
        std::set<std::string> kinds;
        for (const auto& entry : list["list"]) {
            kinds.insert(entry["kind"]);
            versions[entry["kind"]] = entry["version"];
        }
        // The set is compared as a whole, so an unexpected kind fails just as a missing one does.
        // A kind listed twice would go unnoticed, because the set merges duplicates.
        EXPECT_EQ(kinds, (std::set<std::string>{"framework", "idol_icon", "sozai_bg", "sozai_frame", "sozai_icon",
                                                "sozai_idol_bg_off", "sozai_idol_bg_on", "sozai_logo", "sozai_shape",
                                                "sozai_sign", "user_icon"}));

        // Every row of the master data has its images, enciphered as the app reads them.
        for (const auto& entry : list["list"]) {
            if (entry["kind"] != "sozai_bg") continue;
            auto zip = Unzip(Get(server, entry["url"]));
            for (const char* name : {"bg_001.png", "bg_001_thumb.png", "bg_003.png", "bg_003_thumb.png"}) {
                ASSERT_TRUE(zip.count(name)) << name;
                auto plain = Decryptor::Decrypt(zip[name]);
                EXPECT_TRUE(Engine::Render::PngCodec::IsPng(plain)) << name;
            }
        }
        // A full image and a template also come one by one.
        auto single = player.Call("GET", "/api/v1/download-urls/contents/sozai_bg/bg_002.png");
        ASSERT_EQ(single.status, 200) << single.body;
        auto templateFile = player.Call("GET", "/api/v1/download-urls/contents/framework/template_002_000001");
        ASSERT_EQ(templateFile.status, 200) << templateFile.body;
        // A file fetched singly reports the version of its whole kind, the same number the list
        // gave for the archive.
        EXPECT_EQ(templateFile.json()["version"], versions["framework"]);
    }
    // A restart keeps what is there: nothing becomes newer.
    auto again = SeedingServer(dir.path());
    Player player(again);
    // The first run ended at version 1, so any kind written again under a higher version would be
    // counted here.
    EXPECT_EQ(player.Call("GET", "/api/v1/download-urls/contents?newer-than=1").json()["count"], 0);
}

TEST(ContentSeedTest, TemplatesAreTwoSidedCanvasesWithTaggedTextsAndAnIconOfADesignStyle) {
    auto server = SeedingServer();
    Player player(server);
    auto list = player.Call("GET", "/api/v1/download-urls/contents").json();
    std::map<std::string, Bytes> zip;
    for (const auto& entry : list["list"])
        if (entry["kind"] == "framework") zip = Unzip(Get(server, entry["url"]));

    auto frameworks = Quor::Model::Data::FrameworkContentData::FromJson(
        *Engine::Io::ReadFileText(Quor::Server::MasterDataRoutes::FixturesDir() / "framework.json"));
    ASSERT_TRUE(frameworks && frameworks->list);
    // Equal counts together with the lookup of each row's name below show that the archive holds
    // no entry without a row in the fixtures.
    ASSERT_EQ(zip.size(), frameworks->list->size());
    for (const auto& row : *frameworks->list) {
        const std::string name = row->GetTemplateFileName();
        SCOPED_TRACE(name);
        ASSERT_TRUE(zip.count(name + ".canvas"));
        auto record = NameCardSaveData::ReadRecordText(zip[name + ".canvas"]);
        ASSERT_TRUE(record);
        // The same text as the single file.
        auto single = player.Call("GET", "/api/v1/download-urls/contents/framework/" + name).json();
        EXPECT_EQ(Get(server, single["url"]), zip[name + ".canvas"]);

        EXPECT_TRUE(record->landscape());
        // EXPECT_EQ compares doubles exactly, so the size must come back as this very value; a
        // canvas written as 9.9 would fail.
        EXPECT_EQ(record->nameCardCanvasData->width, 9.90000057220459);
        EXPECT_EQ(record->nameCardCanvasData->height, 6.300000190734863);
        EXPECT_TRUE(record->nameCardCanvasData->hasBothSides);
        EXPECT_FALSE(record->profileData->comment.empty());
        EXPECT_EQ(Engine::Render::PngCodec::Decode(record->thumbnailSideA).width(), 500);

        const auto front = Objects(record->nameCardCanvasData->sideADataArr);
        std::vector<std::int32_t> tags;
        std::string illustration, icon, optionText, optionIcon;
        for (const auto& object : front) {
            const auto type = object.GetStringValue("type", "");
            if (type == "TextObject") {
                tags.push_back(object.GetIntValue("text_profile_tag", 0));
                // tags.back() is the tag pushed just above. Only the text tagged 5 carries the
                // option text and the icon that must match the separate icon object.
                if (tags.back() == 5) {
                    optionText = object.GetStringValue("text_string", "");
                    optionIcon = object.GetStringValue("text_op_profile_relative_icon", "");
                }
            } else if (type == "IdolMaterialObject") {
                illustration = object.GetStringValue("idol_material_key", "");
            } else if (type == "CommonMaterialObject" && object.GetBoolValue("is_op_profile_relative", false)) {
                icon = object.GetStringValue("common_material_key", "");
            }
            EXPECT_NE(object.GetLongValue("object_ref_key", 0), 0);
        }
        // The vector keeps the order of the objects on the side, so the order of the tagged texts
        // is checked as well as their presence.
        EXPECT_EQ(tags, (std::vector<std::int32_t>{1, 3, 5}));
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(illustration.rfind("key_IdolBgOn_", 0), 0u) << illustration;
        EXPECT_EQ(optionText, "ゲームID");
        // Icon 1 of the fixtures shows a game ID (kind 2) in design style 1.
        EXPECT_EQ(icon, "key_SozaiIcon_1");
        EXPECT_EQ(optionIcon, icon);

        const auto back = Objects(record->nameCardCanvasData->sideBDataArr);
        ASSERT_EQ(back.size(), 2u);
        EXPECT_EQ(back[0].GetStringValue("type", ""), "IdolMaterialObject");
        EXPECT_EQ(back[1].GetIntValue("text_profile_tag", 0), 1);
    }
}

TEST(ContentSeedTest, ContentAlreadyInPlaceIsNeverReplaced) {
    TempDir dir;
    const auto contents = dir.path() / "storage" / "resources" / "contents";
    // The folder and its file must exist before the server starts, because the test is about what
    // seeding finds there.
    std::filesystem::create_directories(contents);
    Engine::Io::AtomicWriteFile(contents / "sozai_bg.zip", std::string_view("PK-own"));
    auto server = SeedingServer(dir.path());
    Player player(server);
    auto list = player.Call("GET", "/api/v1/download-urls/contents").json();
    // A single existing archive keeps seeding from adding any other kind: the list has one entry,
    // not eleven.
    ASSERT_EQ(list["count"], 1);
    // "PK-own" has 6 characters and the string_view adds no terminator, so a size of 6 means the
    // file was left alone.
    EXPECT_EQ(list["list"][0]["size"], 6);
}

TEST(ContentSeedTest, ProducerIconsArePortraitsInARoundFrameEachRowItsOwn) {
    auto server = SeedingServer();
    Player player(server);
    auto list = player.Call("GET", "/api/v1/download-urls/contents").json();
    std::map<std::string, std::map<std::string, Bytes>> zips;
    for (const auto& entry : list["list"]) zips[entry["kind"]] = Unzip(Get(server, entry["url"]));

    struct Case {
        const char* kind;
        const char* first;
        const char* second;
        int size;
    };
    for (const Case& c : {Case{"user_icon", "user_icon_001.png", "user_icon_002.png", 256},
                          Case{"user_icon", "user_icon_001_thumb.png", "user_icon_002_thumb.png", 64},
                          Case{"idol_icon", "idol_icon_001.png", "idol_icon_002.png", 256}}) {
        SCOPED_TRACE(c.first);
        auto& zip = zips[c.kind];
        ASSERT_TRUE(zip.count(c.first) && zip.count(c.second));
        const auto first = Engine::Render::PngCodec::Decode(Decryptor::Decrypt(zip[c.first]));
        const auto second = Engine::Render::PngCodec::Decode(Decryptor::Decrypt(zip[c.second]));
        ASSERT_EQ(first.width(), c.size);
        ASSERT_EQ(first.height(), c.size);
        // Transparent corners, an opaque ring and centre, a figure unlike its ground.
        EXPECT_EQ(first.GetPixel(0, 0).a, 0);
        EXPECT_EQ(first.GetPixel(c.size - 1, c.size - 1).a, 0);
        EXPECT_EQ(first.GetPixel(c.size / 2, 2).a, 255);
        // Sample points scale with the image. At size 256 the head is read at (128, 115) and the
        // ground at (51, 128); at size 64 they are (32, 28) and (12, 32).
        const auto head = first.GetPixel(c.size / 2, c.size * 45 / 100);
        const auto ground = first.GetPixel(c.size / 5, c.size / 2);
        EXPECT_EQ(head.a, 255);
        EXPECT_NE(head, ground);
        EXPECT_NE(first.GetPixel(c.size / 5, c.size / 2), second.GetPixel(c.size / 5, c.size / 2)) << "rows differ";
    }
    // An idol icon has hair over the head, where a user icon shows its ground.
    const auto idol = Engine::Render::PngCodec::Decode(Decryptor::Decrypt(zips["idol_icon"]["idol_icon_001.png"]));
    const auto user = Engine::Render::PngCodec::Decode(Decryptor::Decrypt(zips["user_icon"]["user_icon_001.png"]));
    // 256 * 20 / 100 is 51 in integer arithmetic, a point above the head sample at 115. The point
    // (40, 128) at the left gives the ground colour to compare with.
    const int above = 256 * 20 / 100;
    EXPECT_NE(idol.GetPixel(128, above), idol.GetPixel(40, 128));
    EXPECT_EQ(user.GetPixel(128, above), user.GetPixel(40, 128));
}
