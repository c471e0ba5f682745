// The print export page against quor-server: own cards whose stored images the test makes (real
// PNG bytes of the stored size, a marker in a known corner), the page opened as the card detail
// opens it, the format toggles and the output button tapped, and the files in "print" read back.
// The share sheet is the recording stand-in.
#include "EditorAppFixture.h"

#include "card/canvas/NameCardView.h"
#include "card/model/NameCardManager.h"
#include "collection/CollectionHooks.h"
#include "engine/device/IPermissionService.h"
#include "engine/device/IShareSheet.h"
#include "engine/io/Files.h"
#include "engine/io/Ulid.h"
#include "engine/render/PngCodec.h"
#include "gallery/PrintDataOutputScene.h"
#include "support/ScreenLayout.h"
#include "ui/CommonToggleButton.h"
#include "ui/MessagePopup.h"
#include "ui/ShieldManager.h"

#include <cctype>
#include <cstdlib>

namespace {

using namespace EditorTest;
using Engine::Render::Image;
using Engine::Render::PngCodec;
using Bytes = std::vector<std::uint8_t>;

// A stored full image: every pixel its own colour by position, so a crop or a turn shows.
Bytes StoredImage(int width = 1364, int height = 868) {
    // Red and green repeat every 251 columns and 241 rows, and blue holds which repeat it is, so
    // no two pixels are equal. For example (300, 500) becomes 49, 18 and 1 * 16 + 2 = 18. At the
    // default size blue reaches 5 * 16 + 3 = 83, well within a byte.
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixel(x, y,
                           {static_cast<std::uint8_t>(x % 251), static_cast<std::uint8_t>(y % 241),
                            static_cast<std::uint8_t>((x / 251) * 16 + (y / 241)), 255});
    // The resolution is written into the bytes as for a real stored card, so the tests can also
    // see whether an output keeps it, loses it or doubles it.
    return PngCodec::WithResolution(PngCodec::Encode(image, {.opaque = true}), PngCodec::kPrintPixelsPerMeter);
}

// Asks the external pngcheck tool for a second opinion beside the project's own decoder. Only its
// exit status counts, so on a machine without the tool this is false and the tests that use it
// fail.
bool PngcheckAccepts(const fs::path& file) {
    const std::string command = "pngcheck -v '" + file.string() + "' > /dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// Each test saves a card with Card, opens the page with OpenPage and writes files with Output. The
// share recorder stands in for the system sheet and keeps its requests through the whole test, so
// later checks compare counts or look at the last entry.
class PrintExport : public EditorApp {
protected:
    void SetUp() override {
        share = std::make_shared<Engine::Device::ShareSheetRecorder>();
        Engine::Device::IShareSheet::Install(share);
    }
    // The share sheet is installed globally, so it is taken out again to keep the recorder from
    // reaching other tests.
    void TearDown() override { Engine::Device::IShareSheet::Install(nullptr); }

    // An own card whose images are on the device: the full images given, thumbnails of them.
    std::shared_ptr<Model::Data::MycardInfoData> Card(const Bytes& sideA, const Bytes& sideB, bool portrait,
                                                      Model::Data::FrontSide front = Model::Data::FrontSide::A) {
        auto card = std::make_shared<Model::Data::MycardInfoData>();
        // A fresh id for each card keeps the image files of one card apart from those of another.
        card->id = Engine::Io::Ulid::NewUlid().ToString();
        // An empty sideB means a one-sided card: neither the flag nor the second pair of images is
        // set.
        card->hasBothSides = !sideB.empty();
        card->isPortrait = portrait;
        card->frontSide = front;
        NameCardManager::ImageMap images{{"binaryA", sideA}, {"thumbA", sideA}};
        if (!sideB.empty()) images.insert({{"binaryB", sideB}, {"thumbB", sideB}});
        bool saved = false;
        // The save answers through a callback, and an empty id does not count as saved. The flag
        // is captured by reference, so the wait below has to come before this function returns.
        NameCardManager::Instance().SaveCardData(*card->id, NameCardManager::SavePathType::MyCard, images,
                                                 [&](const std::string& id) { saved = !id.empty(); });
        EXPECT_TRUE(Until([&] { return saved; }));
        return card;
    }
    // Null while the page is loading or the screens are busy, so it serves both as a wait
    // condition and as a check before the page is used.
    PrintDataOutputScene* Page() {
        auto* page = dynamic_cast<PrintDataOutputScene*>(screens().currentScene());
        return page && page->isSceneLoaded() && screens().isAvalible() ? page : nullptr;
    }
    // As the own-card detail page opens it.
    PrintDataOutputScene* OpenPage(const std::shared_ptr<Model::Data::MycardInfoData>& card) {
        // When the page is already open, it goes home first. Otherwise the wait below could be met
        // by the old page, still showing the previous card and format.
        if (dynamic_cast<PrintDataOutputScene*>(screens().currentScene())) {
            screens().JumpToScene<HomeScene>(nullptr, false);
            Until([&] { return dynamic_cast<HomeScene*>(screens().currentScene()) && screens().isAvalible(); });
        }
        CollectionHooks::hooks().openPrintDataOutput(card);
        if (!Until([&] { return Page() != nullptr; })) return nullptr;
        Frames(5);
        return Page();
    }
    // "出力先指定", then the files it wrote.
    std::vector<std::string> Output() {
        // The recorder keeps earlier requests, so a new output is recognised by the count growing.
        // The loading shield must be gone as well before the page is read.
        const std::size_t before = share->requests().size();
        if (!Run("tap \"出力先指定\"")) return {};
        Until([&] { return share->requests().size() > before && !ShieldManager::isLoading(); }, 20);
        Frames(3);
        // The page is looked up again after the wait; if it is no longer ready, the result is an
        // empty list, the same as for a failed tap.
        return Page() ? Page()->outputPaths() : std::vector<std::string>{};
    }
    static fs::path PrintFolder() { return NameCardObject::GetAbsolutePath("print"); }
    static std::vector<std::string> PrintFiles() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(PrintFolder()))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no fixed order, so the names are sorted to compare with a fixed
        // list.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::shared_ptr<Engine::Device::ShareSheetRecorder> share;
};

TEST_F(PrintExport, ALandscapeCardOutputsTheTrimAtThreeFiftyPpiOrItsStoredBytes) {
    FinishedUser();
    // Both sides hold the same picture. That is why the loop over the two output files can compare
    // each of them with side A.
    const Bytes sideA = StoredImage();
    const Bytes sideB = StoredImage(1364, 868);
    auto card = Card(sideA, sideB, false);
    auto* page = OpenPage(card);
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->isNormal()) << "the normal format by default";
    // Every control and label stands inside the screen, clear of its edges by a margin.
    {
        using QuorTest::Layout::ScreenRectOf;
        const auto& texts = *page->_textDefines;
        const Engine::Node* parts[] = {&page->_nameCardView->node(),   &page->_swapBtn->node(),
                                       &page->_outputBtn->node(),      &page->_normalToggle->node(),
                                       &page->_forPrintToggle->node(), &texts._borderNoteLabel->node(),
                                       &texts._cardNoteLabel->node(),  &texts._outputFormatLabel->node()};
        // The screen less 40 on each side. A control that touches this border or leaves it fails
        // under its own name.
        auto inner = QuorTest::Layout::ScreenRect();
        inner.left += 40;
        inner.bottom += 40;
        inner.right -= 40;
        for (const auto* part : parts)
            EXPECT_TRUE(ScreenRectOf(*part).Inside(inner)) << part->name() << ScreenRectOf(*part);
    }
    // The previous output's PNGs go first; other files stay.
    fs::create_directories(PrintFolder());
    // Two files from before: old.png must be gone after the output, and note.txt must still be
    // there.
    ASSERT_TRUE(Engine::Io::AtomicWriteFile(PrintFolder() / "old.png", sideA, {.sync = false}));
    ASSERT_TRUE(Engine::Io::AtomicWriteFile(PrintFolder() / "note.txt", std::string("keep"), {.sync = false}));

    auto paths = Output();
    ASSERT_EQ(paths.size(), 2u);
    // "yyyy_MM_dd_HH_mm_ss_front.png": digits with "_" at 4, 7, 10, 13, 16 and 19.
    const auto stamped = [](const std::string& file) {
        // The length is checked first because the last test reads the character at index 19.
        if (file.size() < 20) return false;
        for (std::size_t i = 0; i < 19; ++i) {
            const bool separator = i == 4 || i == 7 || i == 10 || i == 13 || i == 16;
            if (separator ? file[i] != '_' : !std::isdigit(static_cast<unsigned char>(file[i]))) return false;
        }
        return file[19] == '_';
    };
    const std::string front = fs::path(paths[0]).filename().string(), back = fs::path(paths[1]).filename().string();
    EXPECT_TRUE(stamped(front) && front.ends_with("_front.png")) << front;
    // Taking "front.png" off the end and adding "back.png" must give the other name exactly, which
    // holds only if both files share one time stamp.
    EXPECT_EQ(back, front.substr(0, front.size() - std::string("front.png").size()) + "back.png")
        << "one moment for both files";
    // Sorted, the back file comes before the front one because the stamps are equal, and note.txt
    // comes last because digits sort before letters.
    EXPECT_EQ(PrintFiles(), (std::vector<std::string>{back, front, "note.txt"}));
    for (const auto& path : paths) {
        EXPECT_TRUE(PngcheckAccepts(path)) << path;
        const auto bytes = Engine::Io::ReadFileBytes(path);
        ASSERT_TRUE(bytes);
        const auto chunks = PngCodec::ChunkTypes(*bytes);
        ASSERT_GE(chunks.size(), 2u);
        EXPECT_EQ(chunks[0], "IHDR");
        // The stored image already has a pHYs chunk, so the output must hold one and not two. It
        // stands directly after the header; the PNG format requires it before the image data.
        EXPECT_EQ(chunks[1], "pHYs");
        EXPECT_EQ(std::count(chunks.begin(), chunks.end(), "pHYs"), 1);
        // 13779 pixels per metre is 350 per inch: 350 / 0.0254 = 13779.5, cut to a whole number.
        // The unit 1 means metres.
        EXPECT_EQ(PngCodec::ReadResolution(*bytes), (Engine::Render::PngResolution{13779, 13779, 1}));
        const Image out = PngCodec::Decode(*bytes);
        // 55 pixels are trimmed from every edge: 1364 - 110 = 1254 and 868 - 110 = 758.
        ASSERT_EQ(out.width(), 1254);
        ASSERT_EQ(out.height(), 758);
        EXPECT_EQ(out, PngCodec::Decode(sideA).Crop(55, 55, 1254, 758)) << "the centre, pixel for pixel";
        EXPECT_EQ(out.GetPixel(0, 0), PngCodec::Decode(sideA).GetPixel(55, 55));
    }
    // Two files go out in a single share request, as path1 and path2.
    ASSERT_EQ(share->requests().size(), 1u);
    const auto& request = share->requests()[0];
    EXPECT_EQ(request.authority, "example.quor.app.fileprovider");
    EXPECT_EQ(request.subject, "");
    const bool storage = Engine::Device::IPermissionService::Current()->HasUserAuthorizedPermission(
        Engine::Device::Permission::ExternalStorageWrite);
    EXPECT_EQ(request.album, storage ? "Album" : "") << "\"Album\" only while the storage may be written";
    EXPECT_EQ(request.text, "");
    EXPECT_EQ(request.path1, paths[0]);
    EXPECT_EQ(request.path2, paths[1]);
    // The log is sent apart from the output and may arrive after the files, so it is waited for.
    EXPECT_TRUE(Until([&] { return Count("POST /api/v1/logging/card-output/normal 200") == 1; }));

    // "印刷用": the stored bytes as they are, and the choice is kept.
    ASSERT_TRUE(Run("tap \"印刷用\"\nwait 0.3"));
    EXPECT_FALSE(page->isNormal());
    // The toggle writes the preference at once; the page opened at the end of this test reads it
    // back.
    EXPECT_FALSE(QuorPreferences::printOutputNormalToggleOn().GetValue());
    paths = Output();
    ASSERT_EQ(paths.size(), 2u);
    // Compared as bytes and not as pixels: decoding and encoding again could give the same picture
    // in a different file.
    EXPECT_EQ(Engine::Io::ReadFileBytes(paths[0]), sideA);
    EXPECT_EQ(Engine::Io::ReadFileBytes(paths[1]), sideB);
    // The two new PNGs and note.txt; the pair from the normal format has been removed.
    EXPECT_EQ(PrintFiles().size(), 3u) << "only the last output's PNGs";
    EXPECT_TRUE(Until([&] { return Count("POST /api/v1/logging/card-output/print 200") == 1; }));
    page = OpenPage(card);
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->isNormal()) << "the next visit remembers the format";
}

TEST_F(PrintExport, APortraitCardIsTurnedBackClockwiseInBothFormats) {
    FinishedUser();
    const Bytes stored = StoredImage();
    const Image source = PngCodec::Decode(stored);
    auto card = Card(stored, {}, true);
    auto* page = OpenPage(card);
    ASSERT_TRUE(page);
    // Copied by value, so the sizes of the normal format can still be compared after the toggle
    // has moved the red line.
    const Engine::Vector2 green = page->greenLineSize(), red = page->redLineSize();
    EXPECT_LT(green.x, green.y) << "the guide lines are portrait";
    EXPECT_NEAR(red.x, green.x - 2, 0.01) << "the normal format's red line lies on the green one";
    // The normal format has to come first: the page starts in it, and the print toggle is tapped
    // only in the second round.
    for (const bool normal : {true, false}) {
        if (!normal) {
            ASSERT_TRUE(Run("tap \"印刷用\"\nwait 0.3"));
        }
        const auto paths = Output();
        ASSERT_EQ(paths.size(), 1u) << "one side, one file";
        EXPECT_TRUE(PngcheckAccepts(paths[0]));
        const auto bytes = Engine::Io::ReadFileBytes(paths[0]);
        ASSERT_TRUE(bytes);
        // A turned image cannot be the stored bytes, so even the print format is encoded anew here
        // and has to get its resolution chunk again.
        EXPECT_EQ(PngCodec::ChunkTypes(*bytes)[1], "pHYs");
        const Image out = PngCodec::Decode(*bytes);
        // The sides are exchanged: the trimmed 1254 x 758 becomes 758 x 1254, and the full 1364 x
        // 868 becomes 868 x 1364.
        EXPECT_EQ(out.width(), normal ? 758 : 868);
        EXPECT_EQ(out.height(), normal ? 1254 : 1364);
        // The stored image's bottom-left (of what is output) lands top-left.
        EXPECT_EQ(out.GetPixel(0, 0), normal ? source.GetPixel(55, 868 - 1 - 55) : source.GetPixel(0, 867));
        // The second corner rules out a mirrored result: under a clockwise turn the source's
        // top-left has to arrive at the top right.
        EXPECT_EQ(out.GetPixel(out.width() - 1, 0), normal ? source.GetPixel(55, 55) : source.GetPixel(0, 0));
        EXPECT_EQ(share->requests().back().path2, std::nullopt);
    }
    // The page is still in the print format after the loop, while red holds the size measured in
    // the normal one.
    EXPECT_GT(page->redLineSize().y, red.y) << "the print format's red line is the preview's edge";
}

TEST_F(PrintExport, AnImageThatIsNoCardWritesNothingAndOneLogRequestAtATime) {
    FinishedUser();
    // Side B's record is a picture of another size: side A alone is written.
    auto card = Card(StoredImage(), StoredImage(300, 200), false, Model::Data::FrontSide::B);
    auto* page = OpenPage(card);
    ASSERT_TRUE(page);
    // The page counts the card's chosen front as the front side, although that is side B here. The
    // file names below go by the side itself instead.
    EXPECT_TRUE(page->isShowingFrontSide());
    EXPECT_TRUE(Run("expect text \"表面\"")) << "side B is the front and is shown";
    EXPECT_TRUE(Run("expect text \"出力先指定\"")) << "the output button is labelled";
    // Delays a single log request by 1.5 seconds, so the first output's log is still pending when
    // the second output starts.
    ASSERT_EQ(
        server
            .Admin("/admin/faults",
                   {{"method", "POST"}, {"path", "/api/v1/logging/card-output"}, {"delay_ms", 1500}, {"count", 1}})
            .status,
        200);
    auto paths = Output();
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_TRUE(paths[0].ends_with("_front.png")) << "front is always side A";
    EXPECT_TRUE(page->isPostLoggingCardOutput());
    // A pending log must not hold up the output itself: the file is written again, and only the
    // second log is left out.
    paths = Output();
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_TRUE(Until([&] { return !page->isPostLoggingCardOutput(); }));
    // Gives a second log, if one were sent after the first had finished, time to reach the server
    // before the count.
    Frames(30);
    EXPECT_EQ(Count("POST /api/v1/logging/card-output/normal 200"), 1) << "no second log while one is pending";

    // Nothing to write at all: no share, the can-not-load message.
    auto broken = Card(StoredImage(300, 200), {}, false);
    page = OpenPage(broken);
    ASSERT_TRUE(page);
    const std::size_t shared = share->requests().size();
    // Tapped directly and not through Output, which would wait its full 20 seconds for a share
    // request that must not come.
    ASSERT_TRUE(Run("tap \"出力先指定\"\nuntil text \"名刺がロードできません。\" timeout 10"));
    EXPECT_EQ(share->requests().size(), shared);
    // The page may not count as ready while the message is up, in which case Page is null. If it
    // is ready, it must list no files.
    EXPECT_TRUE(Page() == nullptr || Page()->outputPaths().empty());
}

} // namespace
