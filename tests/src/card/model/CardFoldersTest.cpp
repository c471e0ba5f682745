#include "card/model/CanvasManager.h"
#include "card/model/NameCardCache.h"
#include "card/model/NameCardManager.h"

#include <gtest/gtest.h>

using Quor::CanvasManager;
using Quor::NameCardManager;

namespace {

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

TEST(NameCardCache, ForceStopDropsPendingReads) {
    int loaded = 0;
    Quor::NameCardCache::EnqueueRead("card/my/binary/a.card", [&](bool) { ++loaded; });
    Quor::NameCardCache::EnqueueRead("card/my/binary/b.card", [&](bool) { ++loaded; });
    const int stops = Quor::NameCardCache::stopCount();
    Quor::NameCardCache::ForceStopAllLoadingFile();
    EXPECT_EQ(Quor::NameCardCache::pendingReadCount(), 0u);
    EXPECT_FALSE(Quor::NameCardCache::hasRunningTask());
    EXPECT_EQ(Quor::NameCardCache::stopCount(), stops + 1);
    EXPECT_EQ(loaded, 0) << "dropped reads never report";
}

} // namespace
