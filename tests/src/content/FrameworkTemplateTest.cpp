// A framework template is read as a canvas record: parsed once, size-normalised, shared.

#include <gtest/gtest.h>

#include "TempDir.h"
#include "card/records/NameCardSaveData.h"
#include "content/QuorFrameworkMaterial.h"
#include "core/DataHandler.h"
#include "core/ProcessState.h"

using Quor::Core::tools::DataHandler;
using Quor::Model::Data::QuorFrameworkMaterialSaveData;
using Quor::Model::Data::NameCard::NameCardSaveData;

namespace {

class FrameworkTemplateTest : public ::testing::Test {
protected:
    // The data folder is set after the reset, so the reset cannot undo it.
    void SetUp() override {
        Quor::Core::ProcessState::ResetForTests();
        DataHandler::SetDataDir(_dir.path());
    }
    void TearDown() override { Quor::Core::ProcessState::ResetForTests(); }

    // Writes the JSON under a .bin name but loads it by the .canvas name, so the lookup has to map
    // one to the other.
    std::shared_ptr<QuorFrameworkMaterialSaveData> Template(const std::string& name, const std::string& canvas) {
        DataHandler::saveBin(std::span(reinterpret_cast<const std::uint8_t*>(canvas.data()), canvas.size()),
                             name + ".bin", QuorFrameworkMaterialSaveData::binFolder);
        return QuorFrameworkMaterialSaveData::Load(name + ".canvas");
    }
    QuorTest::TempDir _dir;
};

} // namespace

TEST_F(FrameworkTemplateTest, ParsedAsCanvasRecordAndStandardisedOnce) {
    // Each side entry is itself a JSON document stored as a string, hence the escaped quotes and a
    // second level of parsing.
    auto record = Template("template_001_000001",
                           R"({"titleName":"T","nameCardCanvasData":{"width":5.5,"height":9.1,)"
                           R"("sideADataArr":["{\"dataArray\":[{\"key\":\"text_string\",\"value\":\"名刺\"}]}"]}})");
    std::shared_ptr<NameCardSaveData> first;
    record->GetcanvasAsync([&](std::shared_ptr<NameCardSaveData> canvas) { first = canvas; });
    ASSERT_TRUE(first);
    EXPECT_EQ(first->titleName, "T");
    // The 5.5 by 9.1 input becomes about 6.3 by 9.9. The comparison is exact, so the expected
    // values include their rounding digits.
    EXPECT_EQ(first->nameCardCanvasData->width, 6.300000190734863);
    EXPECT_EQ(first->nameCardCanvasData->height, 9.90000057220459);
    EXPECT_EQ(first->nameCardCanvasData->sideAObjectsData().at(0)->GetStringValue("text_string", ""), "名刺");
    std::shared_ptr<NameCardSaveData> second;
    record->GetcanvasAsync([&](std::shared_ptr<NameCardSaveData> canvas) { second = canvas; });
    // The pointers are equal, so the second call returned the same record and did not parse again.
    EXPECT_EQ(first, second);
    record->ClearMemory();
    // The test still holds the record after ClearMemory, but its side A thumbnail is absent.
    EXPECT_FALSE(first->thumbnailSideATex());
}
