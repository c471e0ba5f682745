/*
 * Pins down how the canvas store and the card store map a slot type to a folder and a cache flag,
 * how a card side gets its file name, and which ids each kind accepts. The tables hold plain
 * integers that are cast to SavePathType, so a change in the numbering of either enum fails here,
 * and values outside the listed kinds can be asked too. The tests call static functions alone, so
 * they need no fixture, frame or file.
 */
#include "card/model/CanvasManager.h"
#include "card/model/NameCardManager.h"

#include <gtest/gtest.h>

using Quor::CanvasManager;
using Quor::NameCardManager;

namespace {

// A value past the last folder and one below zero must give an empty folder and no cache flag; 4
// and -1 stand for them.
TEST(CanvasManager, FoldersAndCacheFlagPerSlotType) {
    struct Case {
        int type;
        const char* folder;
        bool cache;
    };
    const Case cases[] = {
        {0, "canvas/local/", false},
        {1, "canvas/uploaded/", false},
        {2, "canvas/download/", false},
        {3, "canvas/temp/", true},
        {4, "", false},
        {-1, "", false},
    };
    for (const auto& c : cases) {
        const auto type = static_cast<CanvasManager::SavePathType>(c.type);
        EXPECT_EQ(CanvasManager::GetFolderPath(type), c.folder) << c.type;
        EXPECT_EQ(CanvasManager::IsCachePath(type), c.cache) << c.type;
    }
}

// Kinds 3 to 5 have no thumbnail folder of their own: asking for a thumbnail gives the "binary"
// folder again. Code that wrote both parts of such a kind would therefore write one path twice.
TEST(NameCardManager, FoldersOfImagesAndThumbnails) {
    struct Case {
        int type;
        const char* binary;
        const char* thumb;
        bool cache;
    };
    const Case cases[] = {
        {0, "card/my/binary/", "card/my/thumb/", false},
        {1, "card/exchanged/binary/", "card/exchanged/thumb/", false},
        {2, "card/temp/binary/", "card/temp/thumb/", true},
        {3, "canvas/temp/binary/", "canvas/temp/binary/", true},
        {4, "canvas/local/binary/", "canvas/local/binary/", false},
        {5, "canvas/uploaded/binary/", "canvas/uploaded/binary/", false},
        {6, "", "", false},
    };
    for (const auto& c : cases) {
        const auto type = static_cast<NameCardManager::SavePathType>(c.type);
        EXPECT_EQ(NameCardManager::GetFolderPath(type, false), c.binary) << c.type;
        EXPECT_EQ(NameCardManager::GetFolderPath(type, true), c.thumb) << c.type;
        EXPECT_EQ(NameCardManager::IsCachePath(type), c.cache) << c.type;
    }
}

TEST(NameCardManager, FileNamesAndTheIdsEachKindAccepts) {
    using Type = NameCardManager::SavePathType;
    EXPECT_EQ(NameCardManager::GetFileName("01J0AAAAAAAAAAAAAAAAAAAAAA", true),
              "01J0AAAAAAAAAAAAAAAAAAAAAA_sideA.card");
    // The separator is dropped from the id, not replaced: "a/b" gives "ab".
    EXPECT_EQ(NameCardManager::GetFileName("a/b", false), "ab_sideB.card");

    const std::string ulid = "01HZX3M8Q7B9C4D5E6F7G8H9JK";
    struct Case {
        std::string id;
        bool card;   // kinds 0 to 2
        bool slot;   // kind 4
        bool design; // kinds 3 and 5
    };
    // Cutting three characters before adding "../" keeps that id at 26 characters, so it can only
    // be refused for its characters and not for its length.
    const Case cases[] = {
        {ulid, true, false, true},
        {"01hzx3m8q7b9c4d5e6f7g8h9jk", false, false, false}, // the server writes upper case
        {ulid.substr(1), false, false, false},
        {ulid + "0", false, false, false},
        {"01HZX3M8Q7B9C4D5E6F7G8H9JU", false, false, false}, // U is not a Crockford digit
        {"", false, false, false},
        {"../" + ulid.substr(3), false, false, false},
        {"localSave00000", false, true, false},
        {"localSave00008", false, true, false},
        {"localSave00009", false, false, false},
        {"downloadDesign00000", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        for (auto type : {Type::MyCard, Type::CollectionCard, Type::TempCard})
            EXPECT_EQ(NameCardManager::IsValidId(c.id, type), c.card);
        for (auto type : {Type::TempCanvasPreview, Type::MyUploadCanvasPreview})
            EXPECT_EQ(NameCardManager::IsValidId(c.id, type), c.design);
        EXPECT_EQ(NameCardManager::IsValidId(c.id, Type::MyCanvasPreivew), c.slot);
        EXPECT_FALSE(NameCardManager::IsValidId(c.id, static_cast<Type>(6)));
    }
}

TEST(NameCardManager, PathAndKindTests) {
    using Type = NameCardManager::SavePathType;
    EXPECT_TRUE(NameCardManager::IsThumbnailPath("card/my/thumb/"));
    EXPECT_FALSE(NameCardManager::IsThumbnailPath("card/my/binary/"));
    // A preview folder is no thumbnail path, although GetFolderPath returns it for a thumbnail
    // request too.
    EXPECT_FALSE(NameCardManager::IsThumbnailPath("canvas/local/binary/"));
    for (int kind = 0; kind <= 6; ++kind)
        EXPECT_EQ(NameCardManager::IsCanvasPreview(static_cast<Type>(kind)), kind >= 3 && kind <= 5) << kind;
    EXPECT_TRUE(CanvasManager::IsCanvasPath("canvas/local/"));
    EXPECT_TRUE(CanvasManager::IsCanvasPath("canvas/local/binary/"));
    EXPECT_FALSE(CanvasManager::IsCanvasPath("card/my/binary/"));
    EXPECT_FALSE(CanvasManager::IsCanvasPath(""));
}

} // namespace
