// The nine local canvas slots over real files in a temp folder: filling, deleting, copying and
// reading slots, and the canvas and card-image files they are made of.

#include "card/canvas/NameCardObjectSlots.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>

#include "card/records/NameCardData.h"
#include "card/records/NameCardObjectSerializeData.h"
#include "core/QuorDefines.h"
#include "engine/io/Files.h"
#include "engine/runtime/ThreadPool.h"
#include "src/card/model/CardStoreTestSupport.h"

namespace {

using namespace QuorTest;
using Quor::NameCardCache;
using Quor::NameCardManager;
using Quor::NameCardObjectSlots;
using Quor::Model::Data::NameCard::NameCardSaveData;
using CardKind = NameCardManager::SavePathType;
namespace fs = std::filesystem;

// Indexed by slot number, so slot 0 ends in A and slot 5 in F. The index must stay within 0 to 8
// to give a letter.
const char* const Letters = "ABCDEFGHI";

// The number is appended without padding, so the names keep one length, and sort in slot order,
// only for single digits.
std::string Slot(int i) { return "localSave0000" + std::to_string(i); }
std::string Title(int i) { return std::string("キャンバス") + Letters[i]; }

// A file that can't be read gives empty bytes, so a missing slot shows up as a failed comparison
// and not as an exception.
Bytes FileBytes(const fs::path& path) { return Engine::Io::ReadFileBytes(path).value_or(Bytes{}); }

// The file of an empty slot, as the record writer makes it.
Bytes EmptySlotBytes(int i) {
    // Slots are compared byte for byte with this text, so it must go through the same writer as
    // the real files and carry the slot's own default title.
    const std::string text = NameCardSaveData::WriteRecordText(NameCardSaveData(Title(i), {}, {}, {}, {}, nullptr));
    return Bytes(text.begin(), text.end());
}

// Gives each test the content folder of its base class and helpers to fill it. Checks look at
// absolute paths below that folder, while the store calls take folder names relative to it, such
// as canvas/local/.
class NameCardObjectSlotsTest : public ContentFixture {
protected:
    void TearDown() override {
        // Jobs on the shared pool may still be using the files, so they have to finish before the
        // base class takes its set-up down.
        Engine::ThreadPool::Shared().WaitIdle();
        ContentFixture::TearDown();
    }
    fs::path SlotFile(int i) const { return dir.path() / "canvas/local" / (Slot(i) + ".canvas"); }
    fs::path PreviewFile(int i, bool sideA) const {
        return dir.path() / "canvas/local/binary" / NameCardManager::GetFileName(Slot(i), sideA);
    }
    void WritePreviews(int i) {
        const std::string folder = NameCardManager::GetFolderPath(CardKind::MyCanvasPreivew, false);
        // The two sides get different patterns, and both files go to the full-size folder of the
        // preview kind, which is where PreviewFile looks for them.
        WriteCardFile(NameCardManager::GetFileName(Slot(i), true), folder, PatternPng(20, 12, 1));
        WriteCardFile(NameCardManager::GetFileName(Slot(i), false), folder, PatternPng(20, 12, 2));
    }
    // A saved design in slot i: a text object on side A, a thumbnail and a date.
    void WriteDesign(int i, const std::string& text) {
        NameCardSaveData record(Title(i), {}, {}, PatternPng(50, 30, 3), {}, nullptr);
        // A fixed date. The copy test expects a date no earlier than a clock reading taken just
        // before the copy, so a copy has to be dated anew.
        record.updatedDate = 638'000'000'000'000'000;
        Quor::Model::Data::NameCardObjectSerializeData object;
        object.dataArray = {Quor::Model::Data::NameCardObjectSerializeData::Data::Create("type", "TextObject"),
                            Quor::Model::Data::NameCardObjectSerializeData::Data::Create("text_string", text.c_str())};
        record.nameCardCanvasData->sideADataArr = {object.ToJson()};
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(DataHandler::saveData(record, Slot(i) + ".canvas", "canvas/local/"));
    }
    // Empty when the slot can't be read. The file is read again on each call, so the result shows
    // what is on disk and not what the canvas cache holds.
    std::optional<NameCardSaveData> ReadSlot(int i) {
        return DataHandler::loadData<NameCardSaveData>(Slot(i) + ".canvas", "canvas/local/");
    }
};

TEST_F(NameCardObjectSlotsTest, AFreshFolderGetsTheNineEmptySlotsWithTheirTitles) {
    EXPECT_TRUE(NameCardObjectSlots::localSaveFileNames().empty()) << "no folder yet";
    NameCardObjectSlots::AddEmptyLocalSaveData();

    auto names = NameCardObjectSlots::localSaveFileNames();
    // The order of a folder listing is not fixed, so the names are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    std::vector<std::string> slots;
    for (int i = 0; i < 9; ++i) slots.push_back(Slot(i));
    EXPECT_EQ(names, slots);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(Slot(i));
        EXPECT_EQ(FileBytes(SlotFile(i)), EmptySlotBytes(i));
        // The expected title is also looked up in the program's own table, which ties the letters
        // used here to the defaults there. A slot missing from that table would throw at this
        // point.
        EXPECT_EQ(ReadSlot(i)->titleName, QuorDefines::canvasDefaultTitle().at(Slot(i)));
    }
    EXPECT_EQ(NameCardObjectSlots::GetAbsolutePath("canvas/local/"), dir.path() / "canvas/local");
    EXPECT_EQ(NameCardObjectSlots::GetAbsolutePath(""), dir.path());
}

TEST_F(NameCardObjectSlotsTest, OnlyMissingSlotsAreWritten) {
    NameCardObjectSlots::AddEmptyLocalSaveData();
    // Slot 3 holds a real design, so overwriting it would show in its content as well as in its
    // date.
    WriteDesign(3, "kept");
    // Dated in the past, so that a rewrite would show.
    const auto past = fs::file_time_type::clock::now() - std::chrono::hours(24);
    std::map<int, Bytes> before;
    for (int i = 0; i < 9; ++i) {
        fs::last_write_time(SlotFile(i), past);
        before[i] = FileBytes(SlotFile(i));
    }
    // One slot at the start and one in the middle are removed, so filling up can't rely on
    // counting the files and adding the rest at the end.
    fs::remove(SlotFile(0));
    fs::remove(SlotFile(4));

    NameCardObjectSlots::AddEmptyLocalSaveData();
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(Slot(i));
        const bool missing = i == 0 || i == 4;
        EXPECT_EQ(FileBytes(SlotFile(i)), missing ? EmptySlotBytes(i) : before[i]);
        // Equal bytes alone would not tell an untouched empty slot from one written again with the
        // same text. The day-old date does: it survives only if the file was left alone.
        EXPECT_EQ(fs::last_write_time(SlotFile(i)) == past, !missing);
    }
    EXPECT_EQ(NameCardObjectSlots::localSaveFileNames().size(), 9u);
}

TEST_F(NameCardObjectSlotsTest, DeletingASlotLeavesItEmptyWithoutItsPreviews) {
    NameCardObjectSlots::AddEmptyLocalSaveData();
    WriteDesign(2, "gone");
    WritePreviews(2);
    WritePreviews(3);
    // Loading puts the canvas into the cache. Without this the later check that the entry is gone
    // would hold for the wrong reason.
    ASSERT_TRUE(NameCardObjectSlots::Load(Slot(2), {}));
    ASSERT_TRUE(NameCardCache::DidLoadCanvas(Slot(2)));

    NameCardObjectSlots::DeleteLocalCanvas(Slot(2));
    // Deleting a local slot does not remove its file but writes the empty record over it, so the
    // nine slots stay complete.
    EXPECT_EQ(FileBytes(SlotFile(2)), EmptySlotBytes(2));
    EXPECT_EQ(ReadSlot(2)->titleName, "キャンバスC");
    EXPECT_FALSE(NameCardCache::DidLoadCanvas(Slot(2)));
    EXPECT_FALSE(fs::exists(PreviewFile(2, true)));
    EXPECT_FALSE(fs::exists(PreviewFile(2, false)));
    EXPECT_TRUE(fs::exists(PreviewFile(3, true))) << "another slot's previews stay";

    // A plain canvas delete: the file and the cache entry only; a missing file is no error.
    ASSERT_TRUE(NameCardObjectSlots::Load(Slot(3), {}));
    // Unlike the slot delete above, this removes the file and puts nothing in its place.
    NameCardObjectSlots::DeleteCanvas(Slot(3), "canvas/local/");
    EXPECT_FALSE(fs::exists(SlotFile(3)));
    EXPECT_FALSE(NameCardCache::DidLoadCanvas(Slot(3)));
    NameCardObjectSlots::DeleteCanvas(Slot(3), "canvas/local/");
    EXPECT_TRUE(fs::exists(PreviewFile(3, true)));
}

TEST_F(NameCardObjectSlotsTest, CopyingASlotGivesTheCopyTheDestinationTitleAndANewDate) {
    NameCardObjectSlots::AddEmptyLocalSaveData();
    WriteDesign(0, "slot zero");
    WritePreviews(5);
    // Taken before the copy, to show afterwards that the source file was only read.
    const Bytes source = FileBytes(SlotFile(0));
    const auto held = NameCardObjectSlots::Load(Slot(0), {}); // as the slot popup holds it
    const std::int64_t before = Quor::DateTime::Now().ticks();
    int answers = 0;
    // The answers are counted rather than flagged, and a few more frames follow the first one, so
    // a callback that ran twice would be caught.
    NameCardObjectSlots::DuplicateLocalCanvas(Title(5), Slot(0), Slot(5), [&] { ++answers; });
    ASSERT_TRUE(RunUntil([&] { return answers > 0; }));
    Frames(3);
    EXPECT_EQ(answers, 1);

    auto copy = ReadSlot(5);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->titleName, "キャンバスF");
    EXPECT_GE(copy->updatedDate, before);
    EXPECT_EQ(copy->nameCardCanvasData->sideADataArr, ReadSlot(0)->nameCardCanvasData->sideADataArr);
    EXPECT_EQ(copy->thumbnailSideA, ReadSlot(0)->thumbnailSideA);
    EXPECT_EQ(FileBytes(SlotFile(0)), source);
    // The copy gets its new title on a record of its own. Were the cached source renamed instead,
    // a popup still holding that slot could show the wrong title.
    EXPECT_EQ(held->titleText, "キャンバスA");
    // The destination's old previews showed what was there before the copy, so they must go once
    // the slot has new content.
    EXPECT_FALSE(fs::exists(PreviewFile(5, true)));
    EXPECT_FALSE(fs::exists(PreviewFile(5, false)));

    // An unreadable source writes nothing and keeps the destination's previews.
    WritePreviews(6);
    fs::remove(SlotFile(7));
    answers = 0;
    // The callback also comes when nothing was copied, so its arrival means that the work has
    // ended, not that it succeeded.
    NameCardObjectSlots::DuplicateLocalCanvas(Title(6), Slot(7), Slot(6), [&] { ++answers; });
    ASSERT_TRUE(RunUntil([&] { return answers > 0; }));
    EXPECT_EQ(FileBytes(SlotFile(6)), EmptySlotBytes(6));
    EXPECT_TRUE(fs::exists(PreviewFile(6, true)));
}

TEST_F(NameCardObjectSlotsTest, LoadingASlotGivesAnEditingRecordOverTheCachedCanvas) {
    NameCardObjectSlots::AddEmptyLocalSaveData();
    WriteDesign(1, "slot one");
    const auto data = NameCardObjectSlots::Load(Slot(1), {});
    ASSERT_TRUE(data);
    EXPECT_EQ(data->fileName, Slot(1));
    EXPECT_EQ(data->titleText, "キャンバスB");
    EXPECT_EQ(data->folder, "canvas/local/");
    const auto cached = NameCardCache::LoadCanvas(Slot(1), "canvas/local/", {});
    // The pointers themselves are compared: the editing record and the cached canvas hold one
    // layout, so a change made through either is seen by both.
    EXPECT_EQ(data->nameCardSerializeData, cached->nameCardCanvasData) << "the layout is shared";
    // A name without a file gives null, which callers have to check for.
    EXPECT_FALSE(NameCardObjectSlots::Load("localSave00042", {}));

    EXPECT_TRUE(NameCardObjectSlots::GetSavedFiles("canvas/nowhere/").empty());
}

TEST_F(NameCardObjectSlotsTest, DeletingAllCardsOfAKindEmptiesBothFoldersUnderItsRoot) {
    for (CardKind kind : {CardKind::MyCard, CardKind::TempCard}) {
        // Each kind decides whether its files lie under the cache root, and the same flag has to
        // be used for writing and for listing. The loops write two cards into two folders for each
        // of the two kinds, eight files in all.
        const bool cache = NameCardManager::IsCachePath(kind);
        for (bool thumb : {false, true})
            for (const char* id : {"01J00000000000000000000001", "01J00000000000000000000002"})
                WriteCardFile(NameCardManager::GetFileName(id, true), NameCardManager::GetFolderPath(kind, thumb),
                              PatternPng(4, 4), cache);
    }
    const std::string name = NameCardManager::GetFileName("01J00000000000000000000001", true);
    std::optional<NameCardCache::CardData> read;
    // Reading one card first fills the card cache, so that finding it empty after the delete means
    // something. The outer optional tells that the answer has come, the inner value that the card
    // was read.
    NameCardCache::LoadNameCardAsync(
        name, "card/temp/thumb/", {}, [&](auto record) { read = record; }, true);
    ASSERT_TRUE(RunUntil([&] { return read.has_value(); }));
    ASSERT_TRUE(*read);

    NameCardObjectSlots::DeleteAllCard(CardKind::TempCard);
    EXPECT_TRUE(DataHandler::GetFileNameList("card/temp/thumb/", "*.card", true).empty());
    EXPECT_TRUE(DataHandler::GetFileNameList("card/temp/binary/", "*.card", true).empty());
    EXPECT_TRUE(NameCardCache::cardKeys().empty());
    EXPECT_EQ(DataHandler::GetFileNameList("card/my/thumb/", "*.card", false).size(), 2u) << "other kinds stay";
}

} // namespace
