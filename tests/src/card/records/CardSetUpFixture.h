#pragma once
// Card set-up against the landed material registries: master-data tables written as the update
// stores them, the common and idol registries set up from them, full images stored on the
// device as delivered (enciphered PNG), and the card records linked to the registries as the
// app links them. A quor-server on loopback serves images that are not on the device.

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "server/ServerTestSupport.h"
#include "server/fixtures/content/ContentFixtures.h"
#include "src/content/ContentTestFixture.h"

#include "api/net/CurlMulti.h"
#include "api/records/RecordHooks.h"
#include "card/records/NameCardRecordHooks.h"
#include "card/records/NameCardSerializeData.h"
#include "content/ContentManager.h"
#include "content/MasterDataManager.h"
#include "content/QuorCommonMaterial.h"
#include "content/QuorIdolMaterial.h"
#include "core/AsyncOperationRunner.h"
#include "core/Settings.h"
#include "engine/io/Files.h"
#include "root/NameCardRecordLinker.h"
#include "support/ServerLinks.h"

namespace QuorTest {

class CardSetUpFixture : public ContentFixture {
protected:
    using Layout = Quor::Model::Data::NameCardSerializeData;
    using Record = Quor::Model::Data::NameCardObjectSerializeData;

    // The fixture's process reset (here and at its end) also empties the lookups and the registries.
    CardSetUpFixture() {
        Quor::NameCardRecordLinker::Link();
        // The profile records' idol names, from the master data as the app links them.
        auto& records = Quor::Model::Data::RecordHooks::hooks();
        records.idolRows = [] { return Quor::Model::Data::MasterDataManager::StoredIdolRows(); };
        records.defaultIdol = [] { return Quor::Model::Data::MasterDataManager::GetDefaultIdolData(); };
    }

    // Every master table, the given ones with their rows (JSON lists), the others empty, loaded.
    void WriteMasterData(const std::map<std::string, std::string>& tables) {
        for (const auto& name : Quor::Model::Data::MasterDataManager::TableNames()) {
            auto it = tables.find(name);
            const std::string text =
                R"({"version":1,"count":0,"list":)" + (it == tables.end() ? std::string("[]") : it->second) + "}";
            ASSERT_TRUE(Engine::Io::AtomicWriteFile(dir.path() / "files" / "data" / (name + ".data"), text));
        }
        ASSERT_TRUE(Quor::Model::Data::MasterDataManager::Instance().InitMasterData());
    }

    // The tables, then the common and idol registries set up from them.
    void LoadMaterials(const std::map<std::string, std::string>& tables) {
        WriteMasterData(tables);
        auto common = Quor::AsyncOperationRunner::Run(Quor::QuorCommonMaterial::Instance().SetUp());
        ASSERT_TRUE(RunUntil([&] { return common->isDone(); }));
        auto idol = Quor::AsyncOperationRunner::Run(Quor::QuorIdolMaterial::Instance().SetUp());
        ASSERT_TRUE(RunUntil([&] { return idol->isDone(); }));
        ASSERT_TRUE(common->success() && idol->success());
    }

    // The material's full image, a width x height PNG, stored on the device as delivered.
    void StoreFullImage(const std::string& key, int width, int height) {
        auto material = Quor::QuorIdolMaterial::Instance().GetIdolMaterialByKey(key);
        ASSERT_TRUE(material) << key;
        auto bytes = QuorFixtures::Encipher(QuorFixtures::MakePng(width, height, 90), MaterialKey());
        material->SaveFullImage(&bytes, false);
    }

    // A quor-server that has the file as a single content file, and the HTTP layer talking to it.
    void ServeFromServer(const std::string& kind, const std::string& fileName, int width, int height) {
        if (!server) {
            server.emplace();
            player.emplace(*server);
            LinkAppTo(AddressOf(*server), {.accessToken = [this] { return player->token; }});
        }
        QuorFixtures::WriteSingleFile(server->dataDir(), kind, fileName,
                                      QuorFixtures::Encipher(QuorFixtures::MakePng(width, height, 60), MaterialKey()));
    }

    // Frames (with the HTTP client pumped) until done.
    bool RunUntil(const std::function<bool()>& done) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            Frame();
            Quor::Net::Http::CurlMulti::Instance().Pump();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return true;
    }

    // One object record read from its JSON text.
    static std::shared_ptr<Record> Object(const std::string& json) {
        auto record = Record::FromJson(json);
        EXPECT_TRUE(record) << json;
        return std::make_shared<Record>(record ? std::move(*record) : Record());
    }

    static std::string MaterialKey() { return Quor::Core::Settings::Get("material_file_key"); }

    std::optional<TestServer> server;
    std::optional<Player> player;
};

} // namespace QuorTest
