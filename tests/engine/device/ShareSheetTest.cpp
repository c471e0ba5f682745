// The desktop's share sheet: shared files are copied into its folder, never over a file already
// there, and the notice names the folder and each copy.
#include "TempDir.h"
#include "engine/device/IShareSheet.h"
#include "engine/io/Files.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using Engine::Device::FolderShareSheet;
using Engine::Device::ShareRequest;

TEST(FolderShareSheet, CopiesBesideWhatIsThereAndNamesEveryCopy) {
    QuorTest::TempDir dir;
    const fs::path front = dir.path() / "out" / "2026_01_02_03_04_05_front.png";
    const fs::path back = dir.path() / "out" / "2026_01_02_03_04_05_back.png";
    fs::create_directories(front.parent_path());
    ASSERT_TRUE(Engine::Io::AtomicWriteFile(front, std::string("front"), {.sync = false}));
    ASSERT_TRUE(Engine::Io::AtomicWriteFile(back, std::string("back"), {.sync = false}));
    const fs::path shared = dir.path() / "shared";
    FolderShareSheet sheet(shared);
    ShareRequest request;
    request.path1 = front.string();
    request.path2 = back.string();
    std::string notice;
    sheet.Open(request, [&](const std::string& n) { notice = n; });
    EXPECT_NE(notice.find(shared.string()), std::string::npos) << notice;
    EXPECT_NE(notice.find(front.filename().string()), std::string::npos) << notice;
    EXPECT_EQ(Engine::Io::ReadFileText(shared / front.filename()), "front");

    // The same names again: the first copies stay, the new ones get " (2)".
    ASSERT_TRUE(Engine::Io::AtomicWriteFile(front, std::string("front again"), {.sync = false}));
    request.path2.reset();
    sheet.Open(request, [&](const std::string& n) { notice = n; });
    EXPECT_EQ(Engine::Io::ReadFileText(shared / front.filename()), "front");
    EXPECT_EQ(Engine::Io::ReadFileText(shared / "2026_01_02_03_04_05_front (2).png"), "front again");
    EXPECT_NE(notice.find("2026_01_02_03_04_05_front (2).png"), std::string::npos) << notice;

    // A file that is not there is named as not copied.
    request.path1 = (dir.path() / "missing.png").string();
    sheet.Open(request, [&](const std::string& n) { notice = n; });
    EXPECT_NE(notice.find("missing.png (コピーできませんでした)"), std::string::npos) << notice;
}

} // namespace
