// The content update, single files, the four registries and the gates against a real
// quor-server on loopback, with real enciphered PNG files in real zips.
#include "core/ProcessState.h"
#include <gtest/gtest.h>

#include "server/ServerTestSupport.h"
#include "server/fixtures/content/ContentFixtures.h"

#include "api/net/CurlMulti.h"
#include "api/services/MissionService.h"
#include "api/services/Services.h"
#include "content/ContentManager.h"
#include "content/ContentScreens.h"
#include "content/DownloadContentPopup.h"
#include "content/DownloadManager.h"
#include "content/MasterDataManager.h"
#include "content/MaterialGating.h"
#include "content/QuorCommonMaterial.h"
#include "content/QuorFrameworkMaterial.h"
#include "content/QuorIdolIconMaterial.h"
#include "content/QuorIdolMaterial.h"
#include "content/UserDataManager.h"
#include "core/AsyncOperationRunner.h"
#include "core/DataHandler.h"
#include "core/MonoUpdate.h"
#include "core/QuorPreferencesStore.h"
#include "core/QuorPreferencesTable.h"
#include "core/Settings.h"
#include "core/TextDefines.h"
#include "engine/testing/Harness.h"
#include "support/ServerLinks.h"
#include "ui/ButtonManager.h"
#include "ui/MessagePopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/ShieldManager.h"
#include "ui/UiScreens.h"

#include <thread>

using namespace Quor;
using namespace Quor::Model::Data;
using Core::tools::DataHandler;

namespace {

// Several tests lean on this value. The common registry must hold 5 * 12 = 60 keys, idol icon 7
// and rows 8 to 11 must exist, and the zips are built with 12 / 2 = 6 as their second count, after
// which row 8 has no full image on the device. Changing it means going through the ids used below.
constexpr int PerKind = 12;

// Writes the rows in the form the app reads: the table's own JSON, stored through the same
// SaveSecureBin call as the empty tables, so it replaces the empty one of that name. The data
// directory must be set first.
template <class Content, class Row>
void WriteTable(const std::string& table, std::vector<std::shared_ptr<Row>> rows) {
    Content content;
    content.list = RecordList<Row>::Empty();
    for (auto& row : rows) content.list->push_back(row);
    std::string text = content.ToJson();
    DataHandler::SaveSecureBin(std::vector<std::uint8_t>(text.begin(), text.end()), table + ".data", "data", false);
}

// Takes ids and file names from the same fixture list as the materials, so the master rows name
// files that the zips and single files use. By default a row is valid from 2020 to 2099.
template <class Row>
std::vector<std::shared_ptr<Row>> Rows(const std::string& kind, const std::function<void(Row&)>& more = {}) {
    std::vector<std::shared_ptr<Row>> rows;
    for (const auto& m : QuorFixtures::Materials(PerKind)) {
        if (m.kind != kind) continue;
        auto row = std::make_shared<Row>();
        row->id = m.id;
        row->fileName = m.fileName;
        row->fileVersion = 1;
        row->fileSize = 100;
        row->order = m.id;
        row->startDatetime = DateTime(2020, 1, 1);
        row->endDatetime = DateTime(2099, 1, 1);
        // Runs after the defaults, so a test can override any of them, as the sozai_bg table does
        // with the end date. The check is needed because calling an empty std::function throws.
        if (more) more(*row);
        rows.push_back(row);
    }
    return rows;
}

class ContentManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The app's managers are process-wide, so state from an earlier test is dropped before
        // anything is built on top of it.
        Quor::Core::ProcessState::ResetForTests();
        // Must come before any table is written or loaded, or the files would not go to this
        // test's temporary directory.
        DataHandler::SetDataDir(app.path());
        system.AddComponent<Core::MonoUpdate>();
        system.AddComponent<ButtonManager>().Initialize();
        Ui::RegisterScreens();
        Content::RegisterScreens();
        Ui::CreateManagers();
        // The token is read from the player at each request rather than copied here.
        QuorTest::LinkAppTo(QuorTest::AddressOf(server), {.accessToken = [this] { return player.token; }});
        WriteMasterData();
        // Loads the tables just written, so a table changed later in a test would need another
        // load.
        ASSERT_TRUE(MasterDataManager::Instance().InitMasterData());
    }
    // Runs before the members are destroyed, so the temporary directory, the server and the
    // harness still exist while the app's state is torn down.
    void TearDown() override { Quor::Core::ProcessState::ResetForTests(); }

    void WriteMasterData() {
        // Gives every table an empty list first, so that loading finds a file for each one. The
        // tables with rows follow; in the opposite order they would be overwritten.
        for (const auto& name : MasterDataManager::TableNames())
            DataHandler::SaveSecureBin(std::vector<std::uint8_t>{'{', '"', 'l', 'i', 's', 't', '"', ':', '[', ']', '}'},
                                       name + ".data", "data", false);
        WriteTable<SozaiShapeContentData>("sozai_shape", Rows<SozaiShapeData>("sozai_shape"));
        WriteTable<SozaiFrameContentData>("sozai_frame", Rows<SozaiFrameData>("sozai_frame"));
        WriteTable<SozaiBgContentData>("sozai_bg", Rows<SozaiBgData>("sozai_bg", [](auto& r) {
                                           if (r.id == 2) r.endDatetime = DateTime(2021, 1, 1); // out of its period
                                       }));
        WriteTable<SozaiIconContentData>("sozai_icon", Rows<SozaiIconData>("sozai_icon"));
        WriteTable<UserIconContentData>("user_icon", Rows<UserIconData>("user_icon"));
        WriteTable<SozaiIdolBgOnContentData>("sozai_idol_bg_on", Rows<SozaiIdolBgOnData>("sozai_idol_bg_on"));
        WriteTable<SozaiIdolBgOffContentData>(
            "sozai_idol_bg_off", Rows<SozaiIdolBgOffData>("sozai_idol_bg_off", [](auto& r) { r.type = 2; }));
        // One idol id for all signs, different from most row ids, so that a sign's idol id and its
        // own id can be told apart: sign 3 belongs to idol 12.
        WriteTable<SozaiSignContentData>("sozai_sign",
                                         Rows<SozaiSignData>("sozai_sign", [](auto& r) { r.idolId = 12; }));
        WriteTable<SozaiLogoContentData>("sozai_logo", Rows<SozaiLogoData>("sozai_logo"));
        // Shifts the idol ids by 100 so a lookup by idol id cannot succeed by using the material
        // id: idol 107 must lead to icon 7.
        WriteTable<IdolIconContentData>("idol_icon",
                                        Rows<IdolIconData>("idol_icon", [](auto& r) { r.idolId = r.id + 100; }));
        auto reward = std::make_shared<MissionRewardData>();
        reward->id = 101; // the reward of the server's "twitter_post" mission
        reward->rewardType = static_cast<std::int32_t>(MissionRewardData::RewardType::Frame);
        // Makes frame 3 the locked one: the gate refuses it until reward 101 has been received,
        // while the other frames have no reward attached.
        reward->itemId = 3;
        WriteTable<MissionRewardContentData>("mission_reward", std::vector{reward});
    }

    // The shade ends up in the pixels, so writing a kind again with another shade gives its zip
    // new bytes, which the server answers with a higher version. Passing a list of kinds leaves
    // the other zips as they are.
    void WriteZips(std::uint8_t shade = 40, const std::vector<std::string>& kinds = QuorFixtures::ImageKinds()) {
        for (const auto& kind : kinds)
            QuorFixtures::WriteKindZip(server.dataDir(), kind,
                                       QuorFixtures::KindZip(kind, PerKind, PerKind / 2, key, shade));
    }

    // The user: agrees to (or declines) the download size, notes the quit dialog and the
    // progress popup.
    void AnswerDialogs() {
        auto& scenes = Core::Scene::QuorSceneManager::Instance();
        // Looked at once per frame, because the progress popup closes by itself and could not be
        // found after the update has ended.
        if (dynamic_cast<DownloadContentPopup*>(scenes.currentPopup())) sawProgress = true;
        auto* dialog = dynamic_cast<MessagePopup*>(scenes.currentPopup());
        // The same dialog can stay current for several frames while it closes; remembering it in
        // answered keeps it from being pressed or counted twice. Dialogs still loading are left
        // for a later frame.
        if (!dialog || !dialog->isSceneLoaded() || !scenes.isAvalible() || answered.get() == dialog) return;
        answered.Reset(dialog);
        if (dialog->titleText() == "不足データのダウンロード") {
            ++confirms;
            const std::string text = dialog->messageText();
            // The size follows "(約" in the message. The offset is the length of that string in
            // bytes, which is also how find counts, and stod stops at the first character that is
            // not part of the number, so the unit needs no handling. Without the marker the size
            // is -1.
            const auto at = text.find("(約");
            shownSize = at == std::string::npos ? -1 : std::stod(text.substr(at + std::string("(約").size()));
            if (consent)
                dialog->OnClickButton2();
            else
                dialog->OnClickButton1();
        } else if (dialog->titleText() == TextDefines::Common::closeAppPopTitle()) {
            // Only counted, not pressed: it stays open, and the test that declines waits for the
            // count.
            ++quitDialogs;
        } else {
            errorDialogs.push_back(dialog->messageText());
            dialog->OnClickButton1(); // the error mapping's dialog: the user reads it and taps OK
        }
    }

    // The server answers in real time, so the limit is 20 seconds by the clock and not a number of
    // frames. Each round runs a frame, answers dialogs, then moves the network on; a test that
    // waits without this function would see no answers. The condition is checked first, so one
    // already true costs no frame.
    bool RunUntil(const std::function<bool()>& done) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            harness.RunFrames(1);
            AnswerDialogs();
            Net::Http::CurlMulti::Instance().Pump();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return true;
    }

    // Collects each call of the callback instead of the last one, so comparing with a vector
    // holding one true also proves that it was called once. The two extra frames give a second
    // call the chance to show. If the wait runs out, the result is empty.
    std::vector<bool> RunUpdate() {
        std::vector<bool> results;
        ContentManager::Instance().InquireContentToUpdate([&](bool ok) { results.push_back(ok); });
        EXPECT_TRUE(RunUntil([&] { return !results.empty(); }));
        harness.RunFrames(2);
        return results;
    }

    // Called after an update, since the records are built around the downloaded files. The first
    // three set-ups are asynchronous and run one after another; the last one is a plain call. A
    // failed ASSERT leaves only this helper, not the calling test.
    void SetUpRegistries() {
        auto op = AsyncOperationRunner::Run(QuorCommonMaterial::Instance().SetUp());
        ASSERT_TRUE(RunUntil([&] { return op->isDone(); }));
        auto idol = AsyncOperationRunner::Run(QuorIdolMaterial::Instance().SetUp());
        ASSERT_TRUE(RunUntil([&] { return idol->isDone(); }));
        auto icon = AsyncOperationRunner::Run(QuorIdolIconMaterial::Instance().SetUp());
        ASSERT_TRUE(RunUntil([&] { return icon->isDone(); }));
        QuorFrameworkMaterial::Instance().SetUp();
    }

    // Order matters from here on: members are built from top to bottom and destroyed in reverse,
    // and the player needs the running server.
    QuorTest::TempDir app;
    QuorTest::TestServer server;
    QuorTest::Player player{server};
    Engine::Testing::Harness harness;
    Engine::Node& system = Engine::Node::Create("System");
    // The images written by the fixtures are enciphered with the app's own configured key, so the
    // app can read them without a test setting.
    std::string key = Core::Settings::Get("material_file_key");
    // What AnswerDialogs presses when asked about the download size: the second button for true,
    // the first for false.
    bool consent = true;
    int confirms = 0;
    int quitDialogs = 0;
    double shownSize = -1;
    bool sawProgress = false;
    std::vector<std::string> errorDialogs;
    Engine::Handle<MessagePopup> answered;
};

TEST_F(ContentManagerTest, FirstDownloadWithConsentFillsEveryRegistry) {
    WriteZips();
    EXPECT_EQ(RunUpdate(), std::vector<bool>{true});
    EXPECT_EQ(confirms, 1);
    // -1 is both the starting value and the result for a message without a size, so this shows
    // that a size was offered and read.
    EXPECT_GT(shownSize, -1);
    EXPECT_TRUE(sawProgress);
    EXPECT_EQ(QuorPreferences::downloadedContentVersion().GetValue(), 1);
    auto versions = QuorMaterialVersionContentData::Load();
    ASSERT_TRUE(versions->list());
    // One version entry per image kind, so no kind was skipped.
    EXPECT_EQ(versions->list()->size(), QuorFixtures::ImageKinds().size());

    SetUpRegistries();
    // Five common kinds with 12 rows each: 60 keys. The full images need not be present for a key
    // to be listed.
    EXPECT_EQ(QuorCommonMaterial::Instance().materialKeyList().size(), 5u * PerKind);
    for (const char* k :
         {"key_SozaiShape_1", "key_SozaiFrame_2", "key_SozaiBg_3", "key_SozaiIcon_4", "key_UserIcon_5"}) {
        auto record = QuorCommonMaterial::Instance().GetCommonMaterialByKey(k);
        ASSERT_TRUE(record) << k;
        ASSERT_TRUE(record->thumbnail()) << k;
        EXPECT_EQ(record->thumbnail()->width(), 4);
        std::shared_ptr<Engine::Texture2D> full;
        // No frame runs between this call and the check, so the callback must come at once when
        // the file is already on the device. Ids 1 to 5 are among those whose full image came in
        // the zip.
        record->GetFullImage([&](auto t) { full = t; });
        ASSERT_TRUE(full) << k;
        EXPECT_EQ(full->width(), 16);
    }
    for (const char* k : {"key_IdolBgOn_1", "key_IdolBgOff_2", "key_IdolSign_3", "key_SozaiLogo_4"}) {
        auto record = QuorIdolMaterial::Instance().GetIdolMaterialByKey(k);
        ASSERT_TRUE(record) << k;
        int calls = 0;
        std::shared_ptr<Engine::Texture2D> thumb;
        record->GetThumbnail([&](auto t) {
            ++calls;
            thumb = t;
        });
        EXPECT_EQ(calls, 1);
        ASSERT_TRUE(thumb) << k;
    }
    EXPECT_EQ(QuorIdolMaterial::Instance().GetIdolMaterialByKey("key_IdolSign_3")->GetIdolId(), 12);
    // Idol 107 is icon 7, by the shift of 100 in the master data.
    auto icon = QuorIdolIconMaterial::Instance().GetIdolIconMaterialByIdolId(107);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->materialId(), 7);
    std::shared_ptr<Engine::Sprite> sprite;
    icon->GetSprite([&](auto s) { sprite = s; });
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->pivot.x, 0.0f);
}

TEST_F(ContentManagerTest, DeleteAllDataEmptiesTheRegistriesAndKeepsTheirKeyLists) {
    WriteZips();
    ASSERT_EQ(RunUpdate(), std::vector<bool>{true});
    SetUpRegistries();
    auto& common = QuorCommonMaterial::Instance();
    auto& idol = QuorIdolMaterial::Instance();
    auto& icons = QuorIdolIconMaterial::Instance();
    // These are copies, so the comparison after the deletion is with the old contents and not with
    // the registry's own list.
    const auto commonKeys = common.materialKeyList();
    const auto idolKeys = idol.materialKeyList();
    const auto iconIds = icons.materialKeyList();
    ASSERT_FALSE(commonKeys.empty());
    ASSERT_FALSE(idolKeys.empty());
    ASSERT_FALSE(iconIds.empty());

    EXPECT_TRUE(common.DeleteAllData());
    EXPECT_TRUE(idol.DeleteAllData());
    EXPECT_TRUE(icons.DeleteAllData());
    EXPECT_EQ(common.materialKeyList(), commonKeys) << "until the next set-up";
    EXPECT_EQ(idol.materialKeyList(), idolKeys);
    EXPECT_EQ(icons.materialKeyList(), iconIds);
    // A listed key can thus lead to no record after a deletion. Code that walks the key list has
    // to check each lookup for null until the registry has been set up again.
    EXPECT_FALSE(common.GetCommonMaterialByKey(commonKeys.front()));
    EXPECT_FALSE(idol.GetIdolMaterialByKey(idolKeys.front()));
    EXPECT_FALSE(icons.GetIdolIconMaterialByIdolId(107));
    for (const char* folder : {"material/commonmaterial", "material/idolmaterial", "material/idoliconmaterial"})
        EXPECT_FALSE(std::filesystem::exists(app.path() / folder)) << folder;
}

// A first decode marks its registry (but the common thumbnail's); ClearMemory drops what was
// decoded only when the registry is marked.
TEST_F(ContentManagerTest, DecodedImagesMarkTheirRegistryForClearMemory) {
    WriteZips();
    ASSERT_EQ(RunUpdate(), std::vector<bool>{true});
    SetUpRegistries();
    // The records are held across every ClearMemory below; they stay usable and only lose their
    // decoded image.
    auto common = QuorCommonMaterial::Instance().GetCommonMaterialByKey("key_SozaiShape_1");
    auto idol = QuorIdolMaterial::Instance().GetIdolMaterialByKey("key_IdolBgOn_1");
    auto icon = QuorIdolIconMaterial::Instance().GetIdolIconMaterialByKey(7);
    ASSERT_TRUE(common && idol && icon);
    // All three files are on the device, so each read below decodes locally and needs no frames or
    // network.
    ASSERT_TRUE(common->hasFullImage() && idol->hasFullImage() && icon->hasImage());
    using Texture = std::shared_ptr<Engine::Texture2D>;
    auto clearCommon = [] { QuorCommonMaterial::Instance().ClearMemory(); };
    auto clearIdol = [] { QuorIdolMaterial::Instance().ClearMemory(); };
    struct Case {
        const char* name;
        std::function<Texture()> read;
        // A reference to the registry's own static flag, so assigning to it in the loop changes
        // what ClearMemory sees.
        bool& dirty;
        std::function<void()> clear;
        bool decodeMarks;
    };
    const Case cases[] = {
        {"common thumbnail", [&] { return common->thumbnail(); }, QuorCommonMaterial::isDirty, clearCommon, false},
        {"common full image", [&] { return common->fullImage(); }, QuorCommonMaterial::isDirty, clearCommon, true},
        {"idol thumbnail", [&] { return idol->thumbnail(); }, QuorIdolMaterial::isDirty, clearIdol, true},
        {"idol full image", [&] { return idol->fullImage(); }, QuorIdolMaterial::isDirty, clearIdol, true},
        {"idol icon", [&] { return icon->image(); }, QuorIdolIconMaterial::isDirty,
         [] { QuorIdolIconMaterial::Instance().ClearMemory(); }, true},
    };
    for (const Case& c : cases) {
        // Raising the flag by hand forces the first clear to act, which gives each case the same
        // start whatever the case before it decoded.
        c.dirty = true;
        c.clear(); // nothing decoded from here on
        EXPECT_FALSE(c.dirty) << c.name;
        const Texture first = c.read();
        ASSERT_TRUE(first) << c.name;
        // A common thumbnail does not raise the flag, so on its own it survives ClearMemory; it
        // goes only when something else has marked the registry. The other images do raise it.
        EXPECT_EQ(c.dirty, c.decodeMarks) << c.name;
        c.dirty = false;
        c.clear();
        // With the flag down, the same pointer must come back: clearing did nothing, and nothing
        // was decoded again.
        EXPECT_EQ(c.read(), first) << c.name << ": an unmarked registry keeps what was decoded";
        c.dirty = true;
        c.clear();
        EXPECT_FALSE(c.dirty) << c.name;
        const Texture again = c.read();
        ASSERT_TRUE(again) << c.name;
        // Since first still holds the old texture, its address cannot be reused, so a different
        // pointer really means a new decode.
        EXPECT_NE(again, first) << c.name << ": decoded anew after a marked ClearMemory";
    }
}

TEST_F(ContentManagerTest, ZipsOfKindsTheAppDoesNotUseCountAsSavedAndAreNotFetchedAgain) {
    WriteZips();
    // A kind with no registry and no row in the master data. Its three bytes are no image, which
    // does not matter because the content is never unpacked for use.
    QuorFixtures::WriteKindZip(server.dataDir(), "sozai_stamp",
                               QuorFixtures::MakeZip({{"stamp_1.png", std::vector<std::uint8_t>{1, 2, 3}}}));
    ASSERT_EQ(RunUpdate(), std::vector<bool>{true});
    auto versions = QuorMaterialVersionContentData::Load();
    ASSERT_TRUE(versions->FirstOrDefault("sozai_stamp")) << "recorded in the version file";
    // Recorded but not stored: no folder appears for it. Without the version entry, every start
    // from version 0 would offer this zip again.
    EXPECT_FALSE(std::filesystem::exists(app.path() / "material/sozai_stamp"));

    // The next start asks again from version 0: everything matches the version file.
    QuorPreferences::downloadedContentVersion().SetValue(0);
    // The first update already counted one question, so the count has to start again for the check
    // below.
    confirms = 0;
    ASSERT_EQ(RunUpdate(), std::vector<bool>{true});
    EXPECT_EQ(confirms, 0) << "nothing to fetch";
}

TEST_F(ContentManagerTest, DecliningQuitsAndLeavesTheStoredVersion) {
    WriteZips();
    consent = false;
    // Called directly instead of through RunUpdate, which waits for a result; after a refusal the
    // quit dialog is what the test can wait for.
    ContentManager::Instance().InquireContentToUpdate([](bool) {});
    ASSERT_TRUE(RunUntil([&] { return quitDialogs > 0; }));
    // With version 0 and no version entries, the next start asks for everything again, just like a
    // first one.
    EXPECT_EQ(QuorPreferences::downloadedContentVersion().GetValue(), 0);
    auto versions = QuorMaterialVersionContentData::Load();
    EXPECT_TRUE(!versions->list() || versions->list()->empty());
}

TEST_F(ContentManagerTest, UnchangedKindsAreNotFetchedAgain) {
    WriteZips();
    ASSERT_EQ(RunUpdate(), std::vector<bool>{true});
    auto& stored = QuorPreferences::downloadedContentVersion();
    ASSERT_EQ(stored.GetValue(), 1);
    // New bytes for one kind: the server moves that kind alone to version 2, so asking for what
    // is newer than the stored version lists only it.
    WriteZips(200, {"sozai_bg"});
    // Starts at 0, so a version file without an entry for sozai_bg fails the check for 1 below.
    std::int32_t beforeBg = 0;
    // Loaded after the server has new bytes but before the app updates, so it still shows the
    // first download.
    auto saved = QuorMaterialVersionContentData::Load();
    for (const auto& e : *saved->list())
        if (e.kind == "sozai_bg") beforeBg = e.version;
    confirms = 0;
    ASSERT_EQ(RunUpdate(), std::vector<bool>{true});
    // Exactly one new question, which also proves that the size checked next comes from this
    // update and not from the first.
    EXPECT_EQ(confirms, 1);
    // One zip (a few kB): the size shown is that of the changed kind only.
    EXPECT_LT(shownSize, 0.1);
    EXPECT_EQ(beforeBg, 1);
    EXPECT_EQ(stored.GetValue(), 2);
    auto after = QuorMaterialVersionContentData::Load();
    // Only sozai_bg moves to 2; the entries of the other kinds must survive the rewriting of the
    // version file unchanged.
    for (const auto& e : *after->list()) EXPECT_EQ(e.version, e.kind == "sozai_bg" ? 2 : 1) << e.kind;
    auto thumb = QuorCommonMaterialSaveData::Load("sozai_bg", 1, 1)->thumbnail();
    ASSERT_TRUE(thumb);
    // 200 is the shade of the second zip; 40 would mean that the old thumbnail was still in place.
    EXPECT_EQ(thumb->GetPixels32()[0].r, 200);
    // Nothing changed at all: no question is asked, neither for what is newer than the stored
    // version nor when everything is listed again and matches the version file.
    confirms = 0;
    ASSERT_EQ(RunUpdate(), std::vector<bool>{true});
    EXPECT_EQ(confirms, 0);
    // From version 0 the server lists all kinds. Each matches the version file, so nothing is
    // fetched, yet the stored version returns to 2.
    stored.SetValue(0);
    ASSERT_EQ(RunUpdate(), std::vector<bool>{true});
    EXPECT_EQ(confirms, 0);
    EXPECT_EQ(stored.GetValue(), 2);
}

TEST_F(ContentManagerTest, MissingOrDamagedFullImageIsFetchedAsASingleFile) {
    WriteZips();
    ASSERT_EQ(RunUpdate(), std::vector<bool>{true});
    SetUpRegistries();
    // Offers the full images of frames 8 and 9 as single files on the server, and leaves out frame
    // 10 for the last part.
    for (int id : {8, 9})
        QuorFixtures::WriteSingleFile(server.dataDir(), "sozai_frame", "sozai_frame_" + std::to_string(id) + ".png",
                                      QuorFixtures::Encipher(QuorFixtures::MakePng(16, 12, 90), key));
    auto missing = QuorCommonMaterial::Instance().GetCommonMaterialByKey("key_SozaiFrame_8");
    ASSERT_FALSE(missing->hasFullImage());
    int calls = 0;
    std::shared_ptr<Engine::Texture2D> full;
    missing->GetFullImage([&](auto t) {
        ++calls;
        full = t;
    });
    // Unlike images already on the device, this one needs a request, so the callback comes only
    // after some frames.
    ASSERT_TRUE(RunUntil([&] { return calls > 0; }));
    ASSERT_TRUE(full);
    EXPECT_TRUE(missing->hasFullImage());

    // A damaged file on the device is deleted and downloaded again, never a fault in the getter.
    auto damaged = QuorCommonMaterial::Instance().GetCommonMaterialByKey("key_SozaiFrame_9");
    std::vector<std::uint8_t> garbage{'{', 'x'};
    // Puts two bytes in place of the image, so a file exists for frame 9 but cannot be decoded.
    damaged->SaveFullImage(&garbage, false);
    calls = 0;
    full.reset();
    damaged->GetFullImage([&](auto t) {
        ++calls;
        full = t;
    });
    ASSERT_TRUE(RunUntil([&] { return calls > 0; }));
    EXPECT_TRUE(full);
    // The failed decode is not reported separately: the caller gets one answer, after the new
    // download, and it holds the image.
    EXPECT_EQ(calls, 1);

    // A file the server does not have: answered once with none after the bounded retries.
    auto absent = QuorCommonMaterial::Instance().GetCommonMaterialByKey("key_SozaiFrame_10");
    calls = 0;
    full.reset();
    absent->GetFullImage([&](auto t) {
        ++calls;
        full = t;
    });
    ASSERT_TRUE(RunUntil([&] { return calls > 0; }));
    // A few more frames would let a late second answer come in; the count must stay at 1.
    harness.RunFrames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(full);
}

TEST_F(ContentManagerTest, GatingHidesLockedAndOutOfPeriodMaterials) {
    WriteZips();
    ASSERT_EQ(RunUpdate(), std::vector<bool>{true});
    SetUpRegistries();
    auto& common = QuorCommonMaterial::Instance();
    bool done = false;
    // The gate works from the reward ids fetched here, so the checks below are made only after its
    // callback has run.
    MaterialGating::RequestUnusableMaterials([&] { done = true; }); // asks the server for the reward ids
    ASSERT_TRUE(RunUntil([&] { return done; }));
    // Two separate gates: CanUse deals with locks by mission rewards, Within with whether a
    // material is offered now. Frame 3 is locked by reward 101, frame 4 by none; background 2
    // ended in 2021.
    EXPECT_FALSE(MaterialGating::CanUseCommonMaterial(*common.GetCommonMaterialByKey("key_SozaiFrame_3")));
    EXPECT_TRUE(MaterialGating::CanUseCommonMaterial(*common.GetCommonMaterialByKey("key_SozaiFrame_4")));
    EXPECT_TRUE(MaterialGating::WithinCommonMaterial(*common.GetCommonMaterialByKey("key_SozaiBg_1")));
    EXPECT_FALSE(MaterialGating::WithinCommonMaterial(*common.GetCommonMaterialByKey("key_SozaiBg_2")));
    // This row has the open period up to 2099, so it is not its dates that keep it out.
    EXPECT_FALSE(MaterialGating::WithinCommonMaterial(*common.GetCommonMaterialByKey("key_UserIcon_1")));
    // The app fulfils the mission and receives the frame's reward; the gate asks the user data
    // store again.
    auto missions = Services::Services::Get<Services::MissionService>();
    // The order counts: the mission must be fulfilled before its reward can be received, and each
    // step is awaited before the next request goes out.
    auto fulfil = std::make_shared<MissionFulfillRequestData>();
    fulfil->missionType = "twitter_post";
    auto fulfilled = missions->PostMissionsFulfill(fulfil);
    ASSERT_TRUE(RunUntil([&] { return fulfilled->isDone(); }));
    ASSERT_TRUE(fulfilled->success());
    auto received = missions->PostMissionsMissionIdReceiveRewards(1);
    ASSERT_TRUE(RunUntil([&] { return received->isDone(); }));
    ASSERT_TRUE(received->success());
    // Tells the store that its rewards are out of date. Without it the next request could answer
    // from what it already holds, and frame 3 would stay locked.
    UserDataManager::Instance().SetMissionRewardHasUpdated();
    // Must be lowered again, or the wait below would end at once with the value from the first
    // request.
    done = false;
    MaterialGating::RequestUnusableMaterials([&] { done = true; });
    ASSERT_TRUE(RunUntil([&] { return done; }));
    EXPECT_TRUE(MaterialGating::CanUseCommonMaterial(*common.GetCommonMaterialByKey("key_SozaiFrame_3")));
}

TEST_F(ContentManagerTest, BatchOfFullImagesSkipsRowsWithoutImage) {
    WriteZips();
    ASSERT_EQ(RunUpdate(), std::vector<bool>{true});
    SetUpRegistries();
    std::vector<MasterDataManager::GeneralizedMasterData> targets;
    // Rows whose full image is not on the device yet, so the batch has to fetch each from the
    // server's single files.
    for (int id : {9, 10, 11}) {
        QuorFixtures::WriteSingleFile(server.dataDir(), "sozai_idol_bg_on",
                                      "sozai_idol_bg_on_" + std::to_string(id) + ".png",
                                      QuorFixtures::Encipher(QuorFixtures::MakePng(16, 12, 60), key));
        targets.push_back(MasterDataManager::Instance().GeneralizedMasterDataByKindAndId("sozai_idol_bg_on", id));
    }
    // A copy of row 9 under a file name for which the server has nothing. Were it requested, the
    // failure callback would run, so a count of 0 shows that the batch left it out.
    auto noImage = targets.front();
    noImage.fileName = "no_image_1.png";
    targets.push_back(noImage);
    int failures = 0;
    ContentManager::Instance().GetContents(targets, [&] { ++failures; });
    // The wait checks its condition before the first frame, so it relies on GetContents raising
    // the flag before it returns.
    ASSERT_TRUE(RunUntil([&] { return !ContentManager::Instance().isInProgress(); }));
    EXPECT_EQ(failures, 0);
    for (int id : {9, 10, 11}) {
        auto record = QuorIdolMaterial::Instance().GetIdolMaterialByKey("key_IdolBgOn_" + std::to_string(id));
        EXPECT_TRUE(record->hasFullImage()) << id;
    }
}

TEST_F(ContentManagerTest, ZipEntryNamesOutsideThePlainSetAreDropped) {
    // One entry passes and three do not: a name of dots only, one with a space, and one with a
    // letter outside ASCII. The others are dropped one by one and do not spoil the whole zip.
    auto zip = QuorFixtures::MakeZip({{"ok_1.png", {1}}, {"..", {2}}, {"bad name.png", {3}}, {"über.png", {4}}});
    auto entries = ContentManager::ExtractFromZip(zip);
    ASSERT_EQ(entries.size(), 1u);
    // Entries are keyed by name without the extension, so "ok_1.png" is found as "ok_1".
    EXPECT_TRUE(entries.contains("ok_1"));
}

} // namespace
