#pragma once
// The card cache and the card image store over real files in a temp folder, the thread pool and a
// stepped clock (ContentFixture), with writers of ".card" and ".canvas" files.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "card/model/NameCardCache.h"
#include "card/records/NameCardBinaryData.h"
#include "card/records/NameCardSaveData.h"
#include "core/DataHandler.h"
#include "src/card/records/RecordTestSupport.h"
#include "src/content/ContentTestFixture.h"

namespace QuorTest {

using Bytes = std::vector<std::uint8_t>;
using Quor::Core::tools::DataHandler;

// A ".card" file holding png; returns png.
inline Bytes WriteCardFile(const std::string& fileName, const std::string& folder, const Bytes& png,
                           bool isCachePath = false) {
    Quor::Model::Data::NameCardBinaryData record;
    record.binary = png;
    record.size = static_cast<std::int64_t>(png.size());
    const bool saved = isCachePath ? DataHandler::SaveCacheData(record, fileName, folder)
                                   : DataHandler::saveData(record, fileName, folder);
    EXPECT_TRUE(saved) << folder << fileName;
    return png;
}

// The record of a ".card" file, read back without the cache.
inline std::optional<Quor::Model::Data::NameCardBinaryData> ReadCardFile(const std::string& fileName,
                                                                         const std::string& folder,
                                                                         bool isCachePath = false) {
    return isCachePath ? DataHandler::LoadCacheData<Quor::Model::Data::NameCardBinaryData>(fileName, folder)
                       : DataHandler::loadData<Quor::Model::Data::NameCardBinaryData>(fileName, folder);
}

// "{name}.canvas" with a title, a last update (ticks) and a layout size.
inline void WriteCanvasFile(const std::string& name, const std::string& folder, const std::string& title,
                            std::int64_t updatedDate, double width = 9.9, double height = 6.3) {
    Quor::Model::Data::NameCard::NameCardSaveData record(title, {}, {}, {}, {}, nullptr);
    record.updatedDate = updatedDate;
    record.nameCardCanvasData->width = width;
    record.nameCardCanvasData->height = height;
    EXPECT_TRUE(DataHandler::saveData(record, name + ".canvas", folder));
}

} // namespace QuorTest
