// The canvas store over real files in a temp folder: slots, copies and previews on their own, then
// the gallery downloads and the publishing against an in-process quor-server with two players,
// and the checks of what a server answers against a scripted loopback server.

#include "CardStoreTestSupport.h"

#include <filesystem>
#include <optional>

#include "api/services/BinaryDownloadService.h"
#include "card/canvas/NameCardCapturing.h"
#include "card/model/CanvasManager.h"
#include "card/model/NameCardManager.h"
#include "card/records/NameCardData.h"
#include "card/records/NameCardObjectSerializeData.h"
#include "content/DownloadManager.h"
#include "core/QrCodeHelper.h"
#include "core/QuorDefines.h"
#include "core/QuorPreferencesTable.h"
#include "engine/io/Files.h"
#include "engine/io/Ulid.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TextureConversion.h"
#include "engine/runtime/ThreadPool.h"
#include "root/SystemManager.h"
#include "server/StorageUrls.h"
#include "src/content/ServerTestClient.h"
#include "support/Faults.h"
#include "support/NetTestFixture.h"
#include "support/TlsTestServer.h"

namespace {

using namespace QuorTest;
using Quor::CanvasManager;
using Quor::NameCardCache;
using Quor::NameCardManager;
using Quor::Model::Data::NameCardObjectSerializeData;
using Quor::Model::Data::NameCard::NameCardSaveData;
using Type = CanvasManager::SavePathType;
using nlohmann::json;

std::string NewId() { return Engine::Io::Ulid::NewUlid().ToString(); }

// Draws the text as a 256 by 256 QR code and returns it as PNG bytes, the form a picture in a
// canvas record has, so the result can go straight into SlotDesign::pictures.
Bytes QrPng(const std::string& text) {
    auto texture = Quor::Core::QrCodeHelper::CreateTexture(text, Engine::Color::black(), true, 256, 256);
    return Engine::Render::PngCodec::Encode(Engine::Render::ToImage(*texture));
}
// The way back from QrPng: the PNG is turned into a texture and the code in it is read. Bytes that
// do not convert to a texture give nullopt, so comparing the result with a text fails instead of
// crashing.
std::optional<std::string> QrText(const Bytes& png) {
    auto texture = NameCardSaveData::ConvertToTexture2D(png);
    if (!texture) return std::nullopt;
    return Quor::Core::QrCodeHelper::Decode(texture->bytes(), texture->width(), texture->height());
}

// One text object in the JSON form that the layout's side arrays hold. The placedByEditor flag
// becomes create_first_key, which separates what the editor put on the side from what the player
// added; a side B with only flagged objects is not exported.
std::string TextObject(const std::string& text, bool placedByEditor) {
    NameCardObjectSerializeData object;
    object.dataArray = {NameCardObjectSerializeData::Data::Create("type", "TextObject"),
                        NameCardObjectSerializeData::Data::Create("text_string", text.c_str()),
                        NameCardObjectSerializeData::Data::Create("create_first_key", placedByEditor)};
    return object.ToJson();
}

// A saved local slot: text on each side, thumbnails of the sides it has, a producer profile.
struct SlotDesign {
    // Decides three things together: the side B thumbnail, the layout's hasBothSides and whether
    // side B has any object. With false, backEdited has no effect.
    bool twoSided = true;
    bool backEdited = true; // false: side B holds only what the editor placed there
    bool portrait = false;
    // Each entry becomes one uniqueData item in this order, so the first picture given is
    // uniqueData[0] when the record is read back.
    std::vector<Bytes> pictures;
};

// Builds the record and saves it to the persistent canvas/local/ folder without going through
// CanvasManager. The name must be a key of canvasDefaultTitle, because the title is looked up by
// it: localSave00000 becomes キャンバスA. The function returns void since ASSERT_TRUE needs that, and a
// failed assert leaves only this function, not the calling test.
void WriteSlot(const std::string& name, const SlotDesign& design = {}) {
    Quor::Model::Data::ProfileInfoData profile;
    profile.producerName = "Producer Q";
    profile.officeName = "Office";
    NameCardSaveData record(QuorDefines::canvasDefaultTitle().at(name), {}, {}, PatternPng(50, 30, 1),
                            design.twoSided ? PatternPng(50, 30, 2) : Bytes{}, &profile);
    // A fixed date. The duplicate test expects the copy's date to be no earlier than a clock
    // reading taken before the call, so a copy that merely kept this value would not pass there.
    record.updatedDate = 638'000'000'000'000'000;
    auto& layout = *record.nameCardCanvasData;
    layout.hasBothSides = design.twoSided;
    // Swapping the two sizes is all that makes a slot portrait: the editing record then answers
    // false to landscape(), and the published row has is_portrait 1.
    if (design.portrait) std::swap(layout.width, layout.height);
    layout.sideADataArr = {TextObject("front text", false)};
    // The flag is inverted here: backEdited false gives create_first_key true, an object the
    // editor placed. A one-sided slot leaves the array empty.
    if (design.twoSided) layout.sideBDataArr = {TextObject("back text", !design.backEdited)};
    for (const auto& picture : design.pictures) {
        auto entry = std::make_shared<NameCardSaveData::UniqueData>();
        // The size is read before the push, so the keys run raw_0, raw_1 and so on and none
        // repeats within the record.
        entry->key = "raw_" + std::to_string(record.uniqueData.size());
        entry->data = picture;
        record.uniqueData.push_back(entry);
    }
    ASSERT_TRUE(DataHandler::saveData(record, name + ".canvas", "canvas/local/"));
}

// Puts preview images where the store looks for a slot's exported sides. Empty bytes mean that no
// file is written for that side, so a test can leave out either one.
void WritePreviews(const std::string& slot, const Bytes& sideA, const Bytes& sideB) {
    const std::string folder = NameCardManager::GetFolderPath(NameCardManager::SavePathType::MyCanvasPreivew, false);
    if (!sideA.empty()) WriteCardFile(NameCardManager::GetFileName(slot, true), folder, sideA);
    if (!sideB.empty()) WriteCardFile(NameCardManager::GetFileName(slot, false), folder, sideB);
}

// Reads the file through DataHandler rather than NameCardCache, so a test sees what is on disk
// even while the cache holds an older record. IsCachePath picks the root: temp canvases lie under
// the cache root, while local, download and uploaded ones lie under the persistent root.
std::optional<NameCardSaveData> ReadCanvas(const std::string& fileName, Type type) {
    const std::string folder = CanvasManager::GetFolderPath(type);
    return CanvasManager::IsCachePath(type) ? DataHandler::LoadCacheData<NameCardSaveData>(fileName, folder)
                                            : DataHandler::loadData<NameCardSaveData>(fileName, folder);
}

std::size_t FilesUnder(const std::filesystem::path& dir) {
    std::size_t count = 0;
    // With the error code, opening a folder that does not exist ends the loop at once instead of
    // throwing. Such a folder counts as 0 files, which the failed upload test relies on for
    // canvas/uploaded.
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); ++it)
        if (it->is_regular_file()) ++count;
    return count;
}

// The qualified name is needed: an unqualified call would find this function first, and it takes a
// shared_ptr rather than the operation itself.
std::string FaultOf(const std::shared_ptr<Quor::AsyncOperation<>>& operation) { return QuorTest::FaultOf(*operation); }

// Answers of the store, run to the end and checked to come once.
template <class Base>
class CanvasFixture : public Base {
protected:
    // Waits for the thread pool before the base fixture takes its state down, so a read or write
    // still under way does not run on while that happens.
    void TearDown() override {
        Engine::ThreadPool::Shared().WaitIdle();
        Base::TearDown();
    }
    // Starts the call, runs frames until the callback has come and returns what it was given. T
    // has to be named by the caller, since it cannot be deduced from a lambda. When no answer
    // comes the expectation fails and T{} is returned, so T needs a default constructor.
    template <class T>
    T AnswerOf(const std::function<void(std::function<void(T)>)>& call) {
        std::optional<T> answer;
        int calls = 0;
        call([&](T result) {
            answer = std::move(result);
            ++calls;
        });
        EXPECT_TRUE(this->RunUntil([&] { return answer.has_value(); }));
        // Three more frames leave room for a wrongly repeated callback to arrive, so that the
        // count below would show 2 instead of 1.
        this->Frames(3);
        EXPECT_EQ(calls, 1);
        return answer.value_or(T{});
    }
    // LoadPreviewCard answers with two arguments and AnswerOf takes one, so the sides are packed
    // into a pair: first is side A, second is side B, and empty bytes stand for a side without an
    // image.
    std::pair<Bytes, Bytes> Preview(const std::string& slot, const CanvasManager::EditingData& data) {
        return AnswerOf<std::pair<Bytes, Bytes>>([&](auto done) {
            store().LoadPreviewCard(slot, data, [done](Bytes a, Bytes b) { done({std::move(a), std::move(b)}); });
        });
    }
    // Publishes a slot with category 3 and brands 1 and 4, the values the design row is later
    // compared with. It waits for the end only; the caller checks whether the operation succeeded
    // or which text it faulted with.
    std::shared_ptr<Quor::AsyncOperation<>> Upload(const std::string& slot) {
        auto operation = store().UploadCanvas(slot, 3, {1, 4});
        EXPECT_TRUE(this->RunUntil([&] { return operation->isDone(); }));
        return operation;
    }
    // Loads the slot through the store and makes the record the editor works on. It is null when
    // the slot cannot be loaded.
    CanvasManager::EditingData EditingOf(const std::string& slot) {
        auto record = CanvasManager::LoadLocalCanvas(slot, {});
        return record ? CanvasManager::CreateNameCardData(*record, slot, "canvas/local/") : nullptr;
    }
    static CanvasManager& store() { return CanvasManager::Instance(); }
    // The file name includes its extension; the folder is one of the store's relative folders,
    // such as canvas/local/. The data root is asked for on each call, so after BecomeSecondPlayer
    // the path points into the second device.
    std::filesystem::path Persistent(const std::string& folder, const std::string& file) {
        return DataHandler::PERSISTENT_DATA_PATH() / folder / file;
    }
};

// ---- the store on its own

class CanvasManagerTest : public CanvasFixture<ContentFixture> {};

// The first call starts from an empty folder and must create all nine slots; the second must
// repair a gap without touching a design that is there; the third finds nothing to do.
TEST_F(CanvasManagerTest, DownloadSlotsAreFilledOnceAndKeptAfterwards) {
    int answers = 0;
    CanvasManager::AddEmptyDownloadCanvasIfNeed([&] { ++answers; });
    ASSERT_TRUE(RunUntil([&] { return answers > 0; }));
    EXPECT_EQ(CanvasManager::GetFileNames(Type::DownloadCanvas).size(), 9u);
    // The slot number picks the title's letter: slot 0 is テンプレートA, and slot 7, which is deleted
    // and filled again below, is テンプレートH.
    const char* letters = "ABCDEFGHI";
    for (int slot = 0; slot < 9; ++slot) {
        const std::string name = "downloadDesign0000" + std::to_string(slot);
        auto record = ReadCanvas(name + ".canvas", Type::DownloadCanvas);
        ASSERT_TRUE(record) << name;
        EXPECT_EQ(record->titleName, std::string("テンプレート") + letters[slot]);
        // An empty slot has date 0 and still counts as present: NeedDownLoadData is false as soon
        // as the slot's file is there.
        EXPECT_EQ(record->updatedDate, 0);
        EXPECT_FALSE(CanvasManager::NeedDownLoadData(name, Type::DownloadCanvas));
    }

    // A later start: a design kept in slot 2 stays, the missing slot 7 comes back empty.
    auto kept = ReadCanvas("downloadDesign00002.canvas", Type::DownloadCanvas);
    kept->titleName = "kept";
    kept->downloadId = NewId();
    // Saved straight to disk under a changed title, so the next fill has something it could
    // overwrite by mistake.
    ASSERT_TRUE(DataHandler::saveData(*kept, "downloadDesign00002.canvas", "canvas/download/"));
    CanvasManager::Delete("downloadDesign00007.canvas", Type::DownloadCanvas);
    EXPECT_TRUE(CanvasManager::NeedDownLoadData("downloadDesign00007", Type::DownloadCanvas));
    answers = 0;
    CanvasManager::AddEmptyDownloadCanvasIfNeed([&] { ++answers; });
    // Checked before any frame runs: when a slot has to be written, the callback may not come
    // inside the call. The last part of this test shows the other case, where it does.
    EXPECT_EQ(answers, 0) << "answered after the write";
    ASSERT_TRUE(RunUntil([&] { return answers > 0; }));
    Frames(3);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(ReadCanvas("downloadDesign00002.canvas", Type::DownloadCanvas)->titleName, "kept");
    EXPECT_EQ(ReadCanvas("downloadDesign00007.canvas", Type::DownloadCanvas)->titleName, "テンプレートH");

    answers = 0;
    CanvasManager::AddEmptyDownloadCanvasIfNeed([&] { ++answers; });
    EXPECT_EQ(answers, 1) << "nothing to write: answered inside the call";
}

TEST_F(CanvasManagerTest, DeletingDropsTheCacheEntryOnlyWhenAFileWent) {
    WriteCanvasFile("localSave00001", "canvas/local/", "キャンバスB", 5);
    // Loading puts the record into NameCardCache. Without this step the check after the deletion
    // that the cache entry is gone would pass for nothing.
    ASSERT_TRUE(CanvasManager::LoadLocalCanvas("localSave00001", {}));
    const std::string id = NewId();
    WriteCanvasFile(id, "canvas/temp/", "viewed", 5); // persistent root: not where the kind looks
    std::filesystem::create_directories(DataHandler::CACHE_DATA_PATH() / "canvas/temp");
    // The same canvas now lies under both roots. Only the one under the cache root belongs to
    // TempCanvas, so the deletion below must remove that one and leave the persistent one.
    std::filesystem::copy_file(Persistent("canvas/temp/", id + ".canvas"),
                               DataHandler::CACHE_DATA_PATH() / "canvas/temp" / (id + ".canvas"));
    CanvasManager::CanvasData viewed;
    // The last argument selects the cache root, where the copy was just put. The loaded record is
    // what the two deletions below are tested against.
    NameCardCache::LoadCanvasAsync(
        id, "canvas/temp/", {}, [&](auto record) { viewed = record; }, true);
    ASSERT_TRUE(RunUntil([&] { return viewed != nullptr; }));
    EXPECT_EQ(CanvasManager::GetFileNames(Type::TempCanvas), std::vector<std::string>{id + ".canvas"});

    // The cache knows the canvas by its id alone, without the folder. A deletion aimed at the
    // uploaded folder could therefore drop the entry loaded from the temp folder, and must not
    // when it removed no file.
    CanvasManager::DeleteById(id, Type::UploadedCanvas); // no such file
    EXPECT_TRUE(NameCardCache::DidLoadCanvas(id)) << "a missing file leaves the cache alone";
    CanvasManager::DeleteById(id, Type::TempCanvas);
    EXPECT_TRUE(CanvasManager::NeedDownLoadData(id, Type::TempCanvas));
    EXPECT_FALSE(NameCardCache::DidLoadCanvas(id));
    EXPECT_TRUE(std::filesystem::exists(Persistent("canvas/temp/", id + ".canvas"))) << "the cache root only";

    CanvasManager::Delete("localSave00001.canvas", Type::LocalCanvas);
    EXPECT_FALSE(std::filesystem::exists(Persistent("canvas/local/", "localSave00001.canvas")));
    EXPECT_FALSE(NameCardCache::DidLoadCanvas("localSave00001"));
    EXPECT_FALSE(CanvasManager::LoadLocalCanvas("localSave00001", {}));
    // Separators are taken out of the name, so a file name built from an id stays a single path
    // component: a/b becomes ab.canvas.
    EXPECT_EQ(CanvasManager::GetFileName("a/b"), "ab.canvas");
}

TEST_F(CanvasManagerTest, DuplicatingCopiesUnderTheNewTitleAndLeavesTheSourceAsItWas) {
    WriteSlot("localSave00000", {.pictures = {PatternPng(8, 8)}});
    // The record is loaded into the cache and held here during the copy. If DuplicateCanvas
    // changed the title on the shared record instead of on a copy, this pointer would show it.
    auto source = CanvasManager::LoadLocalCanvas("localSave00000", {}); // as a list screen holds it
    // The bytes as they were before the call, compared afterwards to show that the source file was
    // not written again with a new title or date.
    const auto sourceFile = Engine::Io::ReadFileBytes(Persistent("canvas/local/", "localSave00000.canvas"));
    const std::int64_t before = Quor::DateTime::Now().ticks();
    int answers = 0;
    CanvasManager::DuplicateCanvas("キャンバスF", "localSave00000", "localSave00005", "canvas/local/", "canvas/local/",
                                   false, [&] { ++answers; });
    ASSERT_TRUE(RunUntil([&] { return answers > 0; }));
    auto copy = ReadCanvas("localSave00005.canvas", Type::LocalCanvas);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->titleName, "キャンバスF");
    EXPECT_GE(copy->updatedDate, before);
    EXPECT_EQ(copy->nameCardCanvasData->sideADataArr, source->nameCardCanvasData->sideADataArr);
    ASSERT_EQ(copy->uniqueData.size(), 1u);
    EXPECT_EQ(copy->uniqueData[0]->data, source->uniqueData[0]->data);
    EXPECT_EQ(source->titleName, "キャンバスA") << "the record other screens hold is not changed";
    EXPECT_EQ(Engine::Io::ReadFileBytes(Persistent("canvas/local/", "localSave00000.canvas")), sourceFile);
    // Neither name is cached after the copy, so the next screen to ask for the source or the new
    // slot reads it from disk.
    EXPECT_FALSE(NameCardCache::DidLoadCanvas("localSave00000"));
    EXPECT_FALSE(NameCardCache::DidLoadCanvas("localSave00005"));

    // Nothing written: a destination that is not a slot, a source that cannot be read.
    for (auto [sourceName, destName] : {std::pair{"localSave00000", "../../evil"},
                                        {"localSave00000", "mine"},
                                        {"localSave00008", "localSave00006"}}) {
        SCOPED_TRACE(destName);
        // A refused copy still has to answer, or a screen waiting for the callback would hang. The
        // counter starts again for each pair so that every refusal is waited for.
        answers = 0;
        CanvasManager::DuplicateCanvas("t", sourceName, destName, "canvas/local/", "canvas/local/", false,
                                       [&] { ++answers; });
        ASSERT_TRUE(RunUntil([&] { return answers > 0; }));
    }
    // Counts everything below the test folder: the source localSave00000 and the one good copy
    // localSave00005. None of the three refused copies has added a file.
    EXPECT_EQ(FilesUnder(dir.path()), 2u);
}

TEST_F(CanvasManagerTest, TheDownloadedSlotsPreferenceKeysSlotsWithoutExtension) {
    auto store = std::make_shared<Quor::Core::MemoryPreferencesStore>();
    Quor::Core::Preferences::SetStore(store);
    const std::string first = NewId(), second = NewId();
    // The last argument decides whether the change is saved. With false it lives in memory only,
    // and DropUnsaved takes it away again.
    CanvasManager::UpdateDownloadedFileNameAndIdPrefs(first, "downloadDesign00002.canvas", false);
    store->DropUnsaved();
    EXPECT_FALSE(Quor::QuorPreferences::downloadedDesignFileNameAndId().GetValue().contains("downloadDesign00002"))
        << "not saved";
    CanvasManager::UpdateDownloadedFileNameAndIdPrefs(first, "downloadDesign00002.canvas", true);
    // Slot 4 is named without the extension and slot 2 is named both ways. Both spellings lead to
    // the same key, so the next call replaces the first id in slot 2 instead of adding another
    // entry.
    CanvasManager::UpdateDownloadedFileNameAndIdPrefs(second, "downloadDesign00004", true);
    CanvasManager::UpdateDownloadedFileNameAndIdPrefs(second, "downloadDesign00002", true);
    store->DropUnsaved();
    const auto slots = Quor::QuorPreferences::downloadedDesignFileNameAndId().GetValue();
    // The same id may stand in two slots, since keys are slots and not designs. The pair the
    // preference starts with stays in the map.
    EXPECT_EQ(slots, (Quor::Core::OrderedDictionary<std::string, std::string>{
                         {"", ""}, {"downloadDesign00002", second}, {"downloadDesign00004", second}}));
}

TEST_F(CanvasManagerTest, PreviewsComeFromTheSlotsFilesOrTheCapture) {
    // Three images of one size with different patterns, so that a swapped side or an outdated file
    // shows up as different bytes.
    const Bytes fullA = PatternPng(90, 55, 1), fullB = PatternPng(90, 55, 2), stale = PatternPng(90, 55, 3);
    WriteSlot("localSave00000");
    WritePreviews("localSave00000", fullA, fullB);
    WriteSlot("localSave00001", {.backEdited = false});
    WritePreviews("localSave00001", fullA, stale);
    WriteSlot("localSave00002");

    EXPECT_EQ(Preview("localSave00000", EditingOf("localSave00000")), std::pair(fullA, fullB));
    EXPECT_EQ(Preview("localSave00001", EditingOf("localSave00001")), std::pair(fullA, Bytes{}))
        << "side B is not exported: its old file is not read";

    // No preview files: the off-screen capture, none until it is linked.
    EXPECT_EQ(Preview("localSave00002", EditingOf("localSave00002")), std::pair(Bytes{}, Bytes{}));
    std::vector<bool> asked;
    // The linked capture answers with the two images the other way round from the files above, so
    // the result expected below can only have come from this hook.
    CanvasManager::hooks().captureFullSize = [&](CanvasManager::EditingData data, bool hasBack) {
        asked.push_back(hasBack);
        EXPECT_EQ(data->titleText, "キャンバスC");
        return Quor::AsyncOperation<std::pair<Bytes, Bytes>>::Success({fullB, fullA});
    };
    EXPECT_EQ(Preview("localSave00002", EditingOf("localSave00002")), std::pair(fullB, fullA));
    // A capture that faults gives the same answer as no capture at all, two empty images, and the
    // caller still gets its callback.
    CanvasManager::hooks().captureFullSize = [](CanvasManager::EditingData, bool) {
        return Quor::AsyncOperation<std::pair<Bytes, Bytes>>::Fault(
            std::make_exception_ptr(std::runtime_error("no texture")));
    };
    EXPECT_EQ(Preview("localSave00002", EditingOf("localSave00002")), std::pair(Bytes{}, Bytes{}));
    // The first hook ran once and was told there is a back side. The two slots with preview files
    // were read before it was linked, and the second hook does not record its calls.
    EXPECT_EQ(asked, std::vector<bool>{true});
}

TEST_F(CanvasManagerTest, TheEditingRecordSharesTheCanvasLayoutAndPictures) {
    WriteSlot("localSave00003", {.portrait = true, .pictures = {PatternPng(4, 4)}});
    auto record = CanvasManager::LoadLocalCanvas("localSave00003", {});
    auto data = CanvasManager::CreateNameCardData(*record, "localSave00003", "canvas/local/");
    EXPECT_EQ(data->fileName, "localSave00003");
    EXPECT_EQ(data->folder, "canvas/local/");
    EXPECT_EQ(data->titleText, "キャンバスD");
    // These are shared pointers, so equality means the same object: an edit to the layout through
    // the editing record also changes the canvas record it was made from. The same holds for the
    // picture compared below.
    EXPECT_EQ(data->nameCardSerializeData, record->nameCardCanvasData);
    ASSERT_EQ(data->uniqueData.size(), 1u);
    EXPECT_EQ(data->uniqueData[0], record->uniqueData[0]);
    ASSERT_TRUE(data->profile);
    EXPECT_EQ(data->profile->producerName, "Producer Q");
    EXPECT_FALSE(data->landscape());
    // True because the slot has two sides and its back text is not flagged as placed by the
    // editor. With backEdited false the previews test gets no side B.
    EXPECT_TRUE(data->exportBothSides());
}

// ---- against quor-server

class CanvasServerTest : public CanvasFixture<ServerContentFixture> {
protected:
    CanvasServerTest() {
        // The token is looked up through current at each request, so moving that pointer switches
        // every later store call to the other player without setting the hook again.
        Quor::Net::Http::NetConfig::hooks().accessToken = [this] { return std::optional<std::string>(current->token); };
        // Design downloads go through this wrapper, which counts them and then fetches for real. A
        // test can thus tell a design that came from the network from one copied out of a file.
        Quor::DownloadManager::SetFetch([this](const std::string& url, auto done) {
            ++downloads;
            Quor::Services::BinaryDownloadService::GetBinary(url, std::move(done));
        });
    }
    // The second player's install: folders, preferences and card cache of its own.
    void BecomeSecondPlayer() {
        DataHandler::SetDataDir(secondDevice.path());
        Quor::Core::Preferences::SetStore(std::make_shared<Quor::Core::MemoryPreferencesStore>());
        NameCardCache::RemoveUnuseAssets();
        current = &second;
    }
    // The answer is the id itself when the canvas is present or was fetched, and an empty string
    // when it was refused or failed.
    std::string DownloadIfNeed(const std::string& id, Type type = Type::TempCanvas) {
        return AnswerOf<std::string>([&](auto done) { store().DownloadIfNeed(id, type, done); });
    }
    bool DownloadDesign(const std::string& id, const std::string& slot) {
        return AnswerOf<bool>([&](auto done) { store().DownloadDesign(id, slot, done); });
    }
    // The player's designs, newest first.
    std::vector<std::string> MyDesigns() {
        // Asks the server directly, past the store, so it also shows designs whose upload failed
        // after they were registered. Index 0 is the latest publish.
        auto answer = current->Call("GET", "/api/v1/design-gallery/my-designs").json();
        std::vector<std::string> ids;
        for (const auto& design : answer["list"]) ids.push_back(design["id"]);
        return ids;
    }
    // A design of the first player published by hand, with this canvas file (none when empty).
    std::string PublishRaw(const std::string& canvasText) {
        auto answer = player
                          .Call("POST", "/api/v1/design-gallery/my-designs",
                                json{{"name", "raw"},
                                     {"category_id", 1},
                                     {"brand_ids", json::array()},
                                     {"profile", {{"producer_name", "P"}, {"idol_ids", json::array()}}},
                                     {"has_both_sides", false},
                                     {"is_portrait", false},
                                     {"card_texts", json::array()}})
                          .json();
        // With an empty text the design is registered but its canvas is not uploaded, so a later
        // download finds the design without a file.
        if (!canvasText.empty()) {
            EXPECT_EQ(player.Upload(answer["canvas_upload_url"], canvasText).status, 200);
        }
        return answer["design_info"]["id"];
    }
    // Reads the object from the server's own data folder, so the bytes are those the server kept,
    // not those the client believes it sent. The part is canvas, side_a or side_b.
    std::optional<Bytes> Stored(const std::string& id, const std::string& part) {
        return Engine::Io::ReadFileBytes(server.dataDir() / "storage" / "designs" / id / part);
    }
    // "PUT /storage/designs/<id>/<part> <status>" lines, as "<part> <status>".
    std::vector<std::string> Puts(const std::string& id) {
        std::vector<std::string> puts;
        const std::string prefix = "PUT /storage/designs/" + id + "/";
        for (const auto& line : server.RequestLog())
            if (line.starts_with(prefix)) {
                // The part ends where the signed query begins, and the piece added next starts at
                // the last space of the line. A side B upload logged with status 413 becomes
                // "side_b 413".
                const std::string part = line.substr(prefix.size(), line.find('?') - prefix.size());
                puts.push_back(part + line.substr(line.rfind(' ')));
            }
        // Sorted so that the comparison does not depend on the order in which the uploads reached
        // the server.
        std::sort(puts.begin(), puts.end());
        return puts;
    }
    // Counts the uploads of every design, including those made by PublishRaw and those that were
    // refused, because it looks only at how the line starts.
    std::size_t PutCount() {
        std::size_t count = 0;
        for (const auto& line : server.RequestLog()) count += line.starts_with("PUT /storage/") ? 1 : 0;
        return count;
    }
    // The preview kept on the device beside a published canvas. A side without a file gives
    // nullopt, which is also how a side that was never sent or has been deleted looks.
    std::optional<Bytes> PreviewFile(const std::string& id, bool isSideA) {
        auto record = ReadCardFile(NameCardManager::GetFileName(id, isSideA), "canvas/uploaded/binary/");
        return record ? std::optional(record->binary) : std::nullopt;
    }
    // The design's row as the server stored it.
    json DesignRow(const std::string& id) {
        auto& db = server.server().database();
        // The lock is declared before the statement and so is released after it, keeping the
        // server's own use of the database out for the whole read.
        auto lock = db.Lock();
        auto row = db.Prepare("SELECT name, category_id, brand_ids, has_both_sides, is_portrait, card_texts, profile "
                              "FROM designs WHERE id=?1");
        row.Bind(1, id);
        // An unknown id gives a null value, which is unequal to any expected row. The flags come
        // back as integers, so tests compare them with 1 and 0 rather than with booleans.
        if (!row.Step()) return nullptr;
        return json{{"name", row.Text(0)},
                    {"category_id", row.Int(1)},
                    {"brand_ids", json::parse(row.Text(2))},
                    {"has_both_sides", row.Int(3)},
                    {"is_portrait", row.Int(4)},
                    {"card_texts", json::parse(row.Text(5))},
                    {"producer_name", json::parse(row.Text(6))["producer_name"]}};
    }

    const Bytes fullA = PatternPng(136, 86, 1), fullB = PatternPng(136, 86, 2);
    TempDir secondDevice;
    Player second{server};
    // Starts at the base fixture's player, the publisher; BecomeSecondPlayer moves it to the
    // viewer.
    Player* current = &player;
    int downloads = 0;
};

TEST_F(CanvasServerTest, OnePlayerPublishesASlotAndAnotherViewsItAndKeepsItInADownloadSlot) {
    const std::string cardId = NewId();
    const Bytes photo = PatternPng(32, 32, 9);
    // The first picture is a QR code of a card id, the second is an ordinary one. Publishing has
    // to replace the first and leave the second alone.
    WriteSlot("localSave00000", {.pictures = {QrPng(cardId), photo}});
    WritePreviews("localSave00000", fullA, fullB);
    auto shown = CanvasManager::LoadLocalCanvas("localSave00000", {}); // as the slot list holds it

    auto published = Upload("localSave00000");
    ASSERT_TRUE(published->success()) << FaultOf(published);
    ASSERT_EQ(MyDesigns().size(), 1u);
    const std::string id = MyDesigns()[0];
    // Category and brands are the ones Upload passes. The card texts are gathered in a fixed
    // order: side A, side B, then the producer's name and the office.
    EXPECT_EQ(DesignRow(id), (json{{"name", "キャンバスA"},
                                   {"category_id", 3},
                                   {"brand_ids", {1, 4}},
                                   {"has_both_sides", 1},
                                   {"is_portrait", 0},
                                   {"card_texts", {"front text", "back text", "Producer Q", "Office"}},
                                   {"producer_name", "Producer Q"}}));
    EXPECT_EQ(Puts(id), (std::vector<std::string>{"canvas 200", "side_a 200", "side_b 200"}));
    EXPECT_EQ(Stored(id, "side_a"), fullA);
    EXPECT_EQ(Stored(id, "side_b"), fullB);
    const auto canvas = Stored(id, "canvas");
    ASSERT_TRUE(canvas);
    auto uploaded = NameCardSaveData::ReadRecordText(*canvas);
    ASSERT_TRUE(uploaded);
    ASSERT_EQ(uploaded->uniqueData.size(), 2u);
    EXPECT_EQ(QrText(uploaded->uniqueData[0]->data), "000000") << "the card id's QR code is not published";
    EXPECT_EQ(uploaded->uniqueData[1]->data, photo);
    EXPECT_EQ(QrText(shown->uniqueData[0]->data), cardId) << "the slot as the screens hold it is unchanged";
    // The local copy equals the stored canvas byte for byte, so it too holds the replaced QR code
    // and not the player's own card id.
    EXPECT_EQ(Engine::Io::ReadFileBytes(Persistent("canvas/uploaded/", id + ".canvas")), canvas) << "the local copy";
    EXPECT_EQ(PreviewFile(id, true), fullA);
    EXPECT_EQ(PreviewFile(id, false), fullB);

    BecomeSecondPlayer();
    EXPECT_EQ(DownloadIfNeed(id), id);
    EXPECT_EQ(Engine::Io::ReadFileBytes(DataHandler::CACHE_DATA_PATH() / "canvas/temp" / (id + ".canvas")), canvas);
    const auto requests = server.RequestLog().size();
    std::optional<std::string> again;
    // The callback is passed directly instead of through AnswerOf, because no frame may be needed:
    // the file is there and the answer has to be set when the call returns.
    store().DownloadIfNeed(id, Type::TempCanvas, [&](std::string answer) { again = answer; });
    EXPECT_EQ(again, id) << "present: answered inside the call";

    CanvasManager::CanvasData viewed; // the gallery detail page shows the viewed canvas
    NameCardCache::LoadCanvasAsync(
        id, "canvas/temp/", {}, [&](auto record) { viewed = record; }, true);
    ASSERT_TRUE(RunUntil([&] { return viewed != nullptr; }));
    const std::int64_t before = Quor::DateTime::Now().ticks();
    EXPECT_TRUE(DownloadDesign(id, "downloadDesign00003"));
    EXPECT_EQ(server.RequestLog().size(), requests) << "the viewed copy serves: no server call";
    auto slot = ReadCanvas("downloadDesign00003.canvas", Type::DownloadCanvas);
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->downloadId, id);
    // A design kept from the viewed copy gets the current date. One downloaded straight into a
    // slot keeps the designer's date, as the next test shows.
    EXPECT_GE(slot->updatedDate, before);
    EXPECT_EQ(slot->titleName, "キャンバスA");
    EXPECT_EQ(slot->nameCardCanvasData->sideADataArr, uploaded->nameCardCanvasData->sideADataArr);
    // The slot's downloadId is written to a separate record. The one in the cache is still shown
    // by the detail page and must stay as it was.
    EXPECT_TRUE(viewed->downloadId.empty()) << "the cached record is not stamped";
    EXPECT_FALSE(NameCardCache::DidLoadCanvas(id));
    EXPECT_FALSE(NameCardCache::DidLoadCanvas("downloadDesign00003"));
    EXPECT_EQ(Quor::QuorPreferences::downloadedDesignFileNameAndId().GetValue(),
              (Quor::Core::OrderedDictionary<std::string, std::string>{{"", ""}, {"downloadDesign00003", id}}));
}

TEST_F(CanvasServerTest, ADesignNotViewedIsDownloadedAndStampedWithItsIdOnly) {
    NameCardSaveData design("gallery design", {}, {}, {}, {}, nullptr);
    design.updatedDate = 637'500'000'000'000'000;
    const std::string id = PublishRaw(NameCardSaveData::WriteRecordText(design));

    int filled = 0;
    CanvasManager::AddEmptyDownloadCanvasIfNeed([&] { ++filled; });
    ASSERT_TRUE(RunUntil([&] { return filled > 0; }));
    std::string shownTitle;
    // Shows the empty slot first, so its title has been read once. Slot 5 has the sixth letter,
    // hence テンプレートF.
    NameCardCache::RequestCanvasTitleName("downloadDesign00005", "canvas/download/", {},
                                          [&](std::string title) { shownTitle = title; });
    ASSERT_TRUE(RunUntil([&] { return !shownTitle.empty(); }));
    EXPECT_EQ(shownTitle, "テンプレートF");

    // The slot is named with its extension here and without it in the test before; both are
    // accepted, and the preference key has no extension either way.
    EXPECT_TRUE(DownloadDesign(id, "downloadDesign00005.canvas"));
    EXPECT_EQ(downloads, 1);
    auto slot = ReadCanvas("downloadDesign00005.canvas", Type::DownloadCanvas);
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->downloadId, id);
    EXPECT_EQ(slot->updatedDate, 637'500'000'000'000'000) << "the designer's date";
    EXPECT_EQ(slot->titleName, "gallery design");
    EXPECT_TRUE(CanvasManager::NeedDownLoadData(id, Type::TempCanvas)) << "nothing viewed was written";
    EXPECT_EQ(Quor::QuorPreferences::downloadedDesignFileNameAndId().GetValue().at("downloadDesign00005"), id);
    // Cleared so that the wait below ends on the new answer and not on the title still held from
    // the first request.
    shownTitle.clear();
    NameCardCache::RequestCanvasTitleName("downloadDesign00005", "canvas/download/", {},
                                          [&](std::string title) { shownTitle = title; });
    ASSERT_TRUE(RunUntil([&] { return !shownTitle.empty(); }));
    EXPECT_EQ(shownTitle, "gallery design") << "the slot shown before is read again";
}

TEST_F(CanvasServerTest, DownloadsOfBadIdsBadBodiesOrIntoOtherNamesWriteNothing) {
    const std::string junk = PublishRaw("this is not a canvas");
    const std::string empty = PublishRaw("");
    // A valid canvas, so that the two refusals that use it further down can only come from the
    // destination name.
    const std::string good = PublishRaw(NameCardSaveData::WriteRecordText(NameCardSaveData("g", {}, {}, {}, {}, {})));
    std::string lower = NewId();
    // The cast matters because tolower is undefined for negative values. The result is an id that
    // differs from a proper one in letter case only.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto requests = server.RequestLog().size();
    // Four ids refused without a request: an empty one, one in small letters, a relative path and
    // a real id cut short by its first character.
    for (const std::string& id : {std::string(), lower, std::string("../../x"), junk.substr(1)}) {
        SCOPED_TRACE(id);
        std::optional<std::string> answer;
        store().DownloadIfNeed(id, Type::TempCanvas, [&](std::string r) { answer = r; });
        EXPECT_EQ(answer, "") << "refused inside the call";
        std::optional<bool> design;
        store().DownloadDesign(id, "downloadDesign00001", [&](bool ok) { design = ok; });
        EXPECT_EQ(design, false);
    }
    EXPECT_EQ(server.RequestLog().size(), requests);

    EXPECT_EQ(DownloadIfNeed(junk), "") << "a body that is no canvas";
    EXPECT_EQ(DownloadIfNeed(empty), "") << "nothing uploaded";
    EXPECT_EQ(DownloadIfNeed(NewId(), Type::UploadedCanvas), "") << "no such design";
    EXPECT_FALSE(DownloadDesign(junk, "downloadDesign00001"));
    EXPECT_FALSE(DownloadDesign(good, "localSave00001")) << "download slots only";
    EXPECT_FALSE(DownloadDesign(good, "downloadDesign00001.txt"));
    // Nothing at all is left below the test folder, neither a slot nor a temp file from the bodies
    // that were fetched and then rejected.
    EXPECT_EQ(FilesUnder(dir.path()), 0u);
    EXPECT_EQ(Quor::QuorPreferences::downloadedDesignFileNameAndId().GetValue().size(), 1u) << "the default only";
}

TEST_F(CanvasServerTest, EachFailedStepOfAnUploadFaultsWithItsTextAndKeepsNoCopy) {
    // The slots are set up to fail at successive steps: slot 1 meets the injected server fault,
    // slot 2 has no previews, slot 3 has an oversized side B, and slot 4 is not written at all.
    WriteSlot("localSave00001");
    WritePreviews("localSave00001", fullA, fullB);
    WriteSlot("localSave00002");
    WriteSlot("localSave00003");
    // Larger than the storage takes: only the side-B upload fails.
    WritePreviews("localSave00003", fullA, Bytes(Quor::Server::StorageUrls::MaxObjectBytes + 1, 0));

    EXPECT_EQ(FaultOf(Upload("localSave00004")), "Failed to Load Canvas!");
    EXPECT_EQ(FaultOf(Upload("../../localSave00001")), "Failed to Load Canvas!");
    // The fault is used up by one request: slot 1 gets the 500, and slot 2 right after it is
    // registered normally and fails only at its previews.
    ASSERT_EQ(server
                  .Admin("/admin/faults",
                         {{"method", "POST"}, {"path", "/api/v1/design-gallery/my-designs"}, {"status", 500}})
                  .status,
              200);
    EXPECT_EQ(FaultOf(Upload("localSave00001")), "Failed to Get Canvas Upload Url!");
    EXPECT_EQ(FaultOf(Upload("localSave00002")), "Failed to Load Preview!");
    EXPECT_EQ(PutCount(), 0u) << "nothing was sent before the previews";

    EXPECT_EQ(FaultOf(Upload("localSave00003")), "Failed to Upload to Server!");
    const auto designs = MyDesigns();
    // The design is registered before the previews are loaded, so slots 2 and 3 each leave one on
    // the server although both uploads fault. The load failures and the injected 500 leave none.
    // The newest, at index 0, is slot 3's.
    ASSERT_EQ(designs.size(), 2u) << "the preview step was reached twice";
    EXPECT_EQ(Puts(designs[0]), (std::vector<std::string>{"canvas 200", "side_a 200", "side_b 413"}));
    // The local copy is written only after all uploads have succeeded. Here the canvas and side A
    // were stored with 200, yet the failed side B keeps the copy from being made.
    EXPECT_EQ(FilesUnder(DataHandler::PERSISTENT_DATA_PATH() / "canvas/uploaded"), 0u) << "no local copy";
}

TEST_F(CanvasServerTest, ASideBNotExportedIsNotSentEvenWithItsUrl) {
    WriteSlot("localSave00006", {.backEdited = false}); // two thumbnails: the server hands out a side-B URL
    WritePreviews("localSave00006", fullA, fullB);      // side B's file is from an earlier save
    auto published = Upload("localSave00006");
    ASSERT_TRUE(published->success()) << FaultOf(published);
    const std::string id = MyDesigns().at(0);
    // The row says two sides because the record has two thumbnails, while what is sent follows the
    // export rule: side B holds only an object the editor placed, so its PUT is left out.
    EXPECT_EQ(DesignRow(id)["has_both_sides"], 1);
    EXPECT_EQ(Puts(id), (std::vector<std::string>{"canvas 200", "side_a 200"}));
    EXPECT_EQ(PreviewFile(id, true), fullA);
    EXPECT_FALSE(PreviewFile(id, false));
}

TEST_F(CanvasServerTest, TheEleventhPublishDeletesTheDroppedDesignsLocalFiles) {
    WriteSlot("localSave00000", {.portrait = true});
    WritePreviews("localSave00000", fullA, fullB);
    ASSERT_TRUE(Upload("localSave00000")->success());
    const std::string first = MyDesigns().at(0);
    EXPECT_EQ(DesignRow(first)["is_portrait"], 1);
    CanvasManager::CanvasData kept;
    // Brings the first design's canvas into the cache, so that the later check for a missing entry
    // proves that the clean-up dropped it.
    NameCardCache::LoadCanvasAsync(first, "canvas/uploaded/", {}, [&](auto record) { kept = record; });
    ASSERT_TRUE(RunUntil([&] { return kept != nullptr; }));
    // One design from the slot and nine raw ones make ten, so the next upload is the eleventh and
    // the server names the oldest as removed. Raw designs write no files on the device.
    for (int i = 0; i < 9; ++i) PublishRaw("");

    auto eleventh = Upload("localSave00000");
    ASSERT_TRUE(eleventh->success()) << FaultOf(eleventh);
    const std::string latest = MyDesigns().at(0);
    EXPECT_NE(latest, first);
    EXPECT_FALSE(std::filesystem::exists(Persistent("canvas/uploaded/", first + ".canvas")));
    EXPECT_FALSE(PreviewFile(first, true));
    EXPECT_FALSE(PreviewFile(first, false));
    EXPECT_FALSE(NameCardCache::DidLoadCanvas(first));
    EXPECT_TRUE(std::filesystem::exists(Persistent("canvas/uploaded/", latest + ".canvas")));
    EXPECT_EQ(PreviewFile(latest, true), fullA);
    // Only the newest canvas is left in the folder: the first one was deleted and the nine between
    // never had a local file.
    EXPECT_EQ(CanvasManager::GetFileNames(Type::UploadedCanvas), std::vector<std::string>{latest + ".canvas"});
}

TEST_F(CanvasServerTest, ASlotWithoutPreviewsIsPublishedWithImagesTheRootManagerCaptures) {
    // As the app starts: the renderer, then the root manager on the first object (the fixture's),
    // which links the store's capture.
    Engine::Render::InstallSceneRendering();
    for (const auto& root : scene.roots())
        if (root->name() == "SystemManager") root->AddComponent<Quor::SystemManager>();
    // No previews are written, so the store has to turn to the capture that the root manager
    // linked. In the failure test a slot in this state ends with "Failed to Load Preview!".
    WriteSlot("localSave00005");
    auto published = Upload("localSave00005");
    ASSERT_TRUE(published->success()) << FaultOf(published);
    const std::string id = MyDesigns().at(0);
    EXPECT_EQ(Puts(id), (std::vector<std::string>{"canvas 200", "side_a 200", "side_b 200"}));
    for (const char* side : {"side_a", "side_b"}) {
        const auto png = Stored(id, side);
        ASSERT_TRUE(png) << side;
        const auto image = Engine::Render::PngCodec::Decode(*png);
        // Both sides come out at the same full size, 1364 by 868, and the PNG states its
        // resolution as well.
        EXPECT_EQ(image.width(), 1364) << side;
        EXPECT_EQ(image.height(), 868) << side;
        EXPECT_EQ(Engine::Render::PngCodec::ReadResolution(*png)->pixelsPerUnitX, 13779u);
    }
    EXPECT_EQ(PreviewFile(id, true), Stored(id, "side_a")) << "the local copy keeps the captured images";
    // The capturing object is switched off again once the upload is done, so it does not stay
    // active in the scene.
    EXPECT_FALSE(Quor::SystemManager::Instance().capturing()->node().activeSelf());
}

// ---- what a server answers, scripted

class CanvasUploadAnswerTest : public CanvasFixture<ContentFixture> {
protected:
    CanvasUploadAnswerTest() {
        // The answer is read when the request arrives, so a test assigns it just before each
        // upload and may change it between two uploads.
        web.server().Post("/api/v1/design-gallery/my-designs", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(answer.dump(), "application/json");
        });
        // Accepts a PUT to any path. What matters is which targets were asked for, and PutTargets
        // reads those from the request list.
        web.server().Put(R"(/(.+))", [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
        web.Start();
        UseScriptedServer(web);
        WriteSlot("localSave00000");
        WritePreviews("localSave00000", PatternPng(9, 5, 1), PatternPng(9, 5, 2));
    }
    std::vector<std::string> PutTargets() {
        std::vector<std::string> targets;
        for (const auto& request : web.Requests())
            if (request.method == "PUT") targets.push_back(request.target);
        std::sort(targets.begin(), targets.end());
        return targets;
    }

    json answer;
    TlsTestServer web; // last: it stops before the state its handlers use goes
};

TEST_F(CanvasUploadAnswerTest, IdsTheServerNamesAreCheckedAndItsUrlsReadPercentDecoded) {
    // An id that is a path is refused as if no upload URL had come, with the same fault text and
    // before anything is sent. It would otherwise name the local copy's file.
    answer = {{"design_info", {{"id", "../../canvas/local/localSave00000"}}},
              {"canvas_upload_url", web.Url("/put/canvas")},
              {"side_a_image_upload_url", web.Url("/put/side_a")}};
    EXPECT_EQ(FaultOf(Upload("localSave00000")), "Failed to Get Canvas Upload Url!");
    EXPECT_TRUE(PutTargets().empty());

    // Not a design id: nothing of that name is deleted, the publish still succeeds.
    WriteCanvasFile("localSave00001", "canvas/uploaded/", "not a design", 1);
    const std::string id = NewId();
    // The URLs are decoded before use: %2D becomes a hyphen, %5F an underscore, and the query
    // sig=a%2Bb%3D arrives as sig=a+b=. The scripted server sees the decoded targets, compared
    // below.
    answer = {{"design_info", {{"id", id}}},
              {"canvas_upload_url", web.Url("/put%2Dx/canvas?sig=a%2Bb%3D")},
              {"side_a_image_upload_url", web.Url("/put%2Dx/side%5Fa")},
              {"side_b_image_upload_url", web.Url("/put%2Dx/side_b")},
              {"remove_design_id", "localSave00001"}};
    auto published = Upload("localSave00000");
    ASSERT_TRUE(published->success()) << FaultOf(published);
    EXPECT_EQ(PutTargets(), (std::vector<std::string>{"/put-x/canvas?sig=a+b=", "/put-x/side_a", "/put-x/side_b"}));
    // The file named by remove_design_id is still there because localSave00001 does not have the
    // form of a design id. The new design's copy is written as usual.
    EXPECT_TRUE(std::filesystem::exists(Persistent("canvas/uploaded/", "localSave00001.canvas")));
    EXPECT_TRUE(std::filesystem::exists(Persistent("canvas/uploaded/", id + ".canvas")));
}

} // namespace
