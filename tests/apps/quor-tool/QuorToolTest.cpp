// quor-tool as a process: echo of card and canvas files, the QR image, and its refusals.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "card/records/NameCardBinaryData.h"
#include "card/records/NameCardSaveData.h"
#include "core/QrCodeHelper.h"
#include "core/Settings.h"
#include "engine/io/Files.h"
#include "engine/io/Ulid.h"
#include "engine/render/Image.h"
#include "engine/render/PngCodec.h"
#include "server/fixtures/content/ContentFixtures.h"

using Quor::Model::Data::Bytes;
using Quor::Model::Data::NameCardBinaryData;
using Quor::Model::Data::NameCardObjectSerializeData;
using Quor::Model::Data::NameCard::NameCardSaveData;
namespace fs = std::filesystem;

namespace {

// Outcome of one run of the tool. exitCode is -1 when the process did not exit by itself, for
// example when a signal ended it, so it matches neither 0 nor 1.
struct ToolRun {
    int exitCode = 0;
    std::string err;
};

class QuorToolTest : public ::testing::Test {
protected:
    // Runs the tool through the shell and waits for it. The arguments go into the command as they
    // are, so callers quote their paths. Each run overwrites stderr.txt, and an unreadable file
    // counts as empty output.
    ToolRun Tool(const std::string& arguments) {
        const fs::path err = _dir / "stderr.txt";
        // Rendering keeps fontconfig's and pango's caches for the life of the process.
        const std::string lsan =
            std::string("LSAN_OPTIONS='suppressions=") + QUOR_SOURCE_DIR + "/tests/lsan.supp:print_suppressions=0' ";
        // The assignment in front sets LSAN_OPTIONS for this one process. print_suppressions=0
        // keeps the list of matched suppressions off stderr, which the tests compare with an empty
        // text or a single line.
        const std::string command = lsan + "'" + QUOR_TOOL_PATH + "' " + arguments + " 2> '" + err.string() + "'";
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit code: on Linux an exit with 1 arrives as
        // 256, and WEXITSTATUS turns it back into 1.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Engine::Io::ReadFileText(err).value_or("")};
    }
    // Writes an input file into the test's folder, replacing one of the same name. A failed write
    // marks the test as failed but still returns the path.
    fs::path Put(const std::string& name, std::string_view text) {
        const fs::path path = _dir / name;
        EXPECT_TRUE(Engine::Io::AtomicWriteFile(path, text));
        return path;
    }
    // Single quotes keep spaces and other shell characters in a path literal; the path itself must
    // hold no single quote.
    static std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

    // GoogleTest builds a new fixture for each test, so files of the same name in two tests do not
    // meet.
    QuorTest::TempDir _dir;
};

// One opaque colour with a single transparent pixel at (1, 1), so both sides must be at least 2.
// The capture test looks for this same colour in the tool's output.
Bytes Png(int width, int height) {
    Engine::Render::Image image(width, height, {10, 200, 30, 255});
    image.SetPixel(1, 1, {0, 0, 0, 0});
    return Engine::Render::PngCodec::Encode(image);
}

// Fills many kinds of field at once, so that a field lost or reformatted by the echo changes the
// text. Only the size varies between calls.
std::string Canvas(double width, double height) {
    NameCardSaveData record("キャンバスA", {}, {}, Png(50, 30), Png(50, 30), nullptr);
    // Too large for a double to hold exactly: above 2^53 the odd units are lost, and at this size
    // neighbouring doubles are 128 apart. A reader that went through double would change the last
    // digits.
    record.updatedDate = 638512345678901234;
    record.nameCardCanvasData->width = width;
    record.nameCardCanvasData->height = height;
    record.nameCardCanvasData->hasBothSides = true;
    NameCardObjectSerializeData object;
    object.localPosition = {12.5f, -3.25f, 0};
    // The line break and the double quotes in the text have to be escaped in JSON, and the last
    // entry is a number where the others are strings.
    object.dataArray = {NameCardObjectSerializeData::Data::Create("type", "TextObject"),
                        NameCardObjectSerializeData::Data::Create("text_string", "名刺\n\"二行\""),
                        NameCardObjectSerializeData::Data::Create("bg_alpha", 0.5f)};
    record.nameCardCanvasData->sideADataArr = {object.ToJson()};
    auto picture = std::make_shared<NameCardSaveData::UniqueData>();
    picture->key = "raw_1";
    picture->data = Png(16, 16);
    // The second entry is left as constructed: an entry with neither key nor data set must come
    // through the echo as well.
    record.uniqueData = {picture, std::make_shared<NameCardSaveData::UniqueData>()};
    record.profileData->producerName = "P";
    record.profileData->idolIds = {1, 2};
    record.profileData->snsTypeId = {1};
    record.profileData->snsAccount = {"@p"};
    record.downloadId = "01HZZZZZZZZZZZZZZZZZZZZZZZ";
    return NameCardSaveData::WriteRecordText(record);
}

} // namespace

// Compares whole texts, so field order and number formatting count as much as the values. The two
// canvases have the same sides swapped, one per orientation.
TEST_F(QuorToolTest, EchoReproducesCardsAndBleedSizedCanvases) {
    NameCardBinaryData card;
    card.binary = Png(1364, 868);
    card.size = static_cast<std::int64_t>(card.binary.size());
    const std::string cardText = NameCardBinaryData::WriteRecordText(card);
    const std::string landscape = Canvas(9.90000057220459, 6.300000190734863);
    const std::string portrait = Canvas(6.300000190734863, 9.90000057220459);
    for (const auto& [name, text] : {std::pair{std::string("X_sideA.card"), cardText},
                                     {"landscape.canvas", landscape},
                                     {"portrait.canvas", portrait}}) {
        const fs::path in = Put(name, text);
        const fs::path out = _dir / ("out_" + name);
        const ToolRun run = Tool("echo " + Quoted(in) + " " + Quoted(out));
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(Engine::Io::ReadFileText(out), text) << name;
    }
    // Other sizes come back standardised to the bleed size of their orientation.
    const fs::path trim = Put("trim.canvas", Canvas(5.5, 9.1));
    ASSERT_EQ(Tool("echo " + Quoted(trim) + " " + Quoted(_dir / "std.canvas")).exitCode, 0);
    // 5.5 by 9.1 is taller than wide, so it becomes the portrait size of about 6.3 by 9.9.
    // Comparing with the whole portrait text also shows that nothing but the size changed.
    EXPECT_EQ(Engine::Io::ReadFileText(_dir / "std.canvas"), portrait);
}

// Reads the written image back with the app's own decoder and, where it is installed, with
// zbarimg. The id is new on each run, so the code's pattern differs from run to run.
TEST_F(QuorToolTest, QrImageDecodes) {
    const std::string id = Engine::Io::Ulid::NewUlid().ToString();
    const fs::path out = _dir / "qr.png";
    const ToolRun run = Tool("qr " + id + " " + Quoted(out));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto png = Engine::Io::ReadFileBytes(out);
    ASSERT_TRUE(png);
    const Engine::Render::Image image = Engine::Render::PngCodec::Decode(*png);
    ASSERT_EQ(image.width(), 256);
    ASSERT_EQ(image.height(), 256);
    // The corner lies in the light border around the code, so it must be opaque white and not
    // transparent.
    EXPECT_EQ(image.GetPixel(0, 0), (Engine::Render::Rgba8{255, 255, 255, 255}));
    // Rows of a texture count from the bottom.
    const Engine::Render::Image upsideDown = image.FlippedY();
    EXPECT_EQ(Quor::Core::QrCodeHelper::Decode(upsideDown.bytes(), 256, 256), id);
    // Black on white with its quiet zone: a reader with no inverted pass reads it too.
    if (std::system("command -v zbarimg > /dev/null 2>&1") == 0) {
        // Runs only where the command was found. With --raw the tool prints the bare content of
        // the code, without a type in front.
        std::FILE* pipe = ::popen(("zbarimg -q --raw " + Quoted(out) + " 2>/dev/null").c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        char line[128] = {};
        // The result is kept in a variable so that the pipe is closed before a failing assertion
        // leaves the test.
        const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
        ::pclose(pipe);
        ASSERT_TRUE(read) << "zbarimg read no code";
        // fgets keeps the line break, so only the first id.size() characters are compared.
        EXPECT_EQ(std::string(line).substr(0, id.size()), id);
    }
}

// Each refusal must look the same to a caller: exit code 1 and exactly one line on stderr that
// begins with the tool's name.
TEST_F(QuorToolTest, BadInputIsOneLineAndExitOne) {
    // Cut off after the key, so parsing fails although the extension is a known one.
    const fs::path notJson = Put("broken.canvas", "{\"titleName\":");
    const fs::path wrongKind = Put("a.txt", "{}");
    // A card the tool can read, with a size equal to its two bytes, so that only the output path
    // is left to fail in its case.
    const fs::path valid = Put("valid.card", R"({"binary":[1,2],"size":2})");
    // ULIDs are written in upper case here; the same id in lower case must be refused, not
    // converted.
    std::string lower = Engine::Io::Ulid::NewUlid().ToString();
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // No command, a command without its paths, an unknown command, broken, missing and unsupported
    // input, an output that cannot be written, and two bad ids.
    const std::string cases[] = {"",
                                 "echo",
                                 "frobnicate a b",
                                 "echo " + Quoted(notJson) + " " + Quoted(_dir / "o.canvas"),
                                 "echo " + Quoted(_dir / "missing.canvas") + " " + Quoted(_dir / "o.canvas"),
                                 "echo " + Quoted(wrongKind) + " " + Quoted(_dir / "o.txt"),
                                 "echo " + Quoted(valid) + " " +
                                     Quoted(wrongKind / "o.card"), // a folder that is a file
                                 "qr " + lower + " " + Quoted(_dir / "q.png"),
                                 "qr '' " + Quoted(_dir / "q.png")};
    for (const std::string& arguments : cases) {
        const ToolRun run = Tool(arguments);
        EXPECT_EQ(run.exitCode, 1) << arguments;
        // Must come before the next check: for an empty text size() - 1 wraps round to npos, which
        // is also what find returns, and the comparison would pass.
        ASSERT_FALSE(run.err.empty()) << arguments;
        // The first line break has to be the last character. "quor-tool: x" with its line break
        // has 13 characters, so find must give 12; a second line would give a smaller index.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << arguments << ": " << run.err;
        EXPECT_TRUE(run.err.starts_with("quor-tool: ")) << run.err;
    }
    // Both refused qr cases name this file, so neither may have left one behind.
    EXPECT_FALSE(fs::exists(_dir / "q.png"));
}

namespace {

// Shorthand for entries whose value is text. Numbers pass through it as text too, such as "1.000".
NameCardObjectSerializeData::Data Entry(const char* key, const char* value) {
    return NameCardObjectSerializeData::Data::Create(key, value);
}

// A card with a green photo on side A, a text on side B (edited, so side B is exported when
// twoSided) and, when given, a material the tool can never load.
std::string CaptureCanvas(bool twoSided, const char* missingMaterial = nullptr) {
    NameCardSaveData record("キャンバスB", {}, {}, {}, {}, nullptr);
    auto& layout = *record.nameCardCanvasData;
    layout.hasBothSides = twoSided;
    NameCardObjectSerializeData photo;
    photo.localScale = {1, 1, 1};
    // The position is an offset from the card's centre with y pointing up, so the photo sits in
    // the upper left part. The capture test samples its middle.
    photo.localPosition = {-500, 300, 0};
    photo.sizeDelta = {100, 100};
    photo.dataArray = {Entry("type", "RawImageObject"), Entry("raw_texture", "raw_1")};
    layout.sideADataArr = {photo.ToJson()};
    if (missingMaterial) {
        // Copied from the photo for its place and size; only the data entries are replaced.
        NameCardObjectSerializeData material = photo;
        material.dataArray = {Entry("type", "CommonMaterialObject"), Entry("common_material_key", missingMaterial)};
        layout.sideADataArr.push_back(material.ToJson());
    }
    if (twoSided) {
        NameCardObjectSerializeData text;
        text.localScale = {1, 1, 1};
        text.sizeDelta = {300, 100};
        text.dataArray = {Entry("type", "TextObject"), Entry("text_string", "裏面")};
        layout.sideBDataArr = {text.ToJson()};
    }
    auto picture = std::make_shared<NameCardSaveData::UniqueData>();
    // Must equal the photo's raw_texture entry, which is how the photo finds its picture.
    picture->key = "raw_1";
    picture->data = Png(100, 100);
    record.uniqueData = {picture};
    return NameCardSaveData::WriteRecordText(record);
}

} // namespace

// Runs the same card two-sided and one-sided. Side A is expected both times and side B only from
// the two-sided card, where its absence in the other run is checked too.
TEST_F(QuorToolTest, CaptureWritesTheImagesOfTheSidesTheCanvasExports) {
    for (bool twoSided : {true, false}) {
        const fs::path in = Put("card.canvas", CaptureCanvas(twoSided));
        // A folder for each run: in a shared one, side B's images from the two-sided run would
        // still be there when the one-sided run is checked.
        const fs::path out = _dir / (twoSided ? "two" : "one");
        const ToolRun run = Tool("capture " + Quoted(in) + " " + Quoted(out));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "") << "no hook left to the app";
        for (const char* side : {"sideA", "sideB"}) {
            const bool expected = twoSided || std::string(side) == "sideA";
            const auto full = Engine::Io::ReadFileBytes(out / (std::string(side) + "_full.png"));
            const auto thumb = Engine::Io::ReadFileBytes(out / (std::string(side) + "_thumb.png"));
            // Stops the test on a mismatch, since the lines below dereference both values.
            ASSERT_EQ(full.has_value(), expected) << side;
            ASSERT_EQ(thumb.has_value(), expected) << side;
            if (!expected) continue;
            const auto image = Engine::Render::PngCodec::Decode(*full);
            EXPECT_EQ(image.width(), 1364);
            EXPECT_EQ(image.height(), 868);
            EXPECT_TRUE(Engine::Render::PngCodec::ReadResolution(*full));
            EXPECT_EQ(Engine::Render::PngCodec::Decode(*thumb).width(), 500);
        }
        const auto a = Engine::Render::PngCodec::Decode(*Engine::Io::ReadFileBytes(out / "sideA_full.png"));
        // The image's centre is (682, 434). The photo's offset of (-500, 300) gives 682 - 500 =
        // 182 and, as rows count downwards here, 434 - 300 = 134. That is the photo's middle, well
        // away from its transparent pixel at (1, 1).
        EXPECT_EQ(a.GetPixel(182, 134), (Engine::Render::Rgba8{10, 200, 30, 255})) << "the photo";
    }

    // A picture that never loads: one line, exit 1, no images.
    const fs::path bad = Put("bad.canvas", CaptureCanvas(false, "key_SozaiShape_404"));
    const ToolRun run = Tool("capture " + Quoted(bad) + " " + Quoted(_dir / "bad"));
    EXPECT_EQ(run.exitCode, 1);
    // The message has to name the key, so that a user can tell which picture is lacking.
    EXPECT_NE(run.err.find("key_SozaiShape_404"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(_dir / "bad" / "sideA_full.png"));
}

namespace {

// A one-sided card holding one text in the middle, in the system font (no font named), with the
// given look entries.
std::string TextCanvas(std::vector<NameCardObjectSerializeData::Data> look) {
    NameCardSaveData record("キャンバスC", {}, {}, {}, {}, nullptr);
    NameCardObjectSerializeData text;
    text.localScale = {1, 1, 1};
    text.dataArray = {Entry("type", "TextObject"), Entry("text_string", "名刺"), Entry("text_font", "")};
    // The look is added after the shared entries, so two captures of this card can differ only
    // through it.
    text.dataArray.insert(text.dataArray.end(), look.begin(), look.end());
    record.nameCardCanvasData->sideADataArr = {text.ToJson()};
    return NameCardSaveData::WriteRecordText(record);
}

} // namespace

// Glow and underlay are drawn on the system font as outline and gradient are: each capture
// differs from the plain one inside the text's box.
TEST_F(QuorToolTest, GlowAndUnderlayShowInTheCaptureOfASystemFontText) {
    // The plain entry adds nothing and is the image the other three are compared with.
    const std::pair<const char*, std::vector<NameCardObjectSerializeData::Data>> looks[] = {
        {"plain", {}},
        {"glow",
         {Entry("text_glow_color", "#FF0000FF"), Entry("text_glow_outter", "1.000"),
          Entry("text_glow_power", "1.000")}},
        {"underlay",
         {Entry("text_underlay_color", "#0000FFFF"), Entry("text_underlay_x", "1.000"),
          Entry("text_underlay_y", "0.000")}},
        {"outline", {Entry("text_outline_space", "1.000"), Entry("text_outline_color", "#00FF00FF")}},
    };
    std::map<std::string, Engine::Render::Image> captured;
    for (const auto& [name, look] : looks) {
        const fs::path in = Put(std::string(name) + ".canvas", TextCanvas(look));
        const ToolRun run = Tool("capture " + Quoted(in) + " " + Quoted(_dir / name));
        ASSERT_EQ(run.exitCode, 0) << name << ": " << run.err;
        captured.emplace(name,
                         Engine::Render::PngCodec::Decode(*Engine::Io::ReadFileBytes(_dir / name / "sideA_full.png")));
    }
    const Engine::Render::Image& plain = captured.at("plain");
    // The text's box: 150 px type around the card's centre.
    const int cx = plain.width() / 2, cy = plain.height() / 2;
    // The box is 500 by 300 pixels around the centre, 150000 in all. An effect must change more
    // than 500 of them, so a few stray pixels do not count as drawn.
    for (const char* effect : {"glow", "underlay", "outline"}) {
        const Engine::Render::Image& image = captured.at(effect);
        int differing = 0;
        for (int y = cy - 150; y < cy + 150; ++y)
            for (int x = cx - 250; x < cx + 250; ++x)
                if (!(image.GetPixel(x, y) == plain.GetPixel(x, y))) ++differing;
        EXPECT_GT(differing, 500) << effect;
    }
}

// A template's material picture from a content folder: an app data folder holds it as the
// material's record names it, quor-server's data folder under the file name of the kind's table.
TEST_F(QuorToolTest, CaptureTakesMaterialPicturesFromAContentFolderAndNamesTheOneItLacks) {
    const std::string keyHex = Quor::Core::Settings::Get("material_file_key");
    // Both folders get these same enciphered bytes, so the tool has to decipher with the key from
    // the settings whichever layout it finds.
    const auto picture = QuorFixtures::Encipher(QuorFixtures::MakePng(64, 64, 90), keyHex);
    const fs::path app = _dir / "app-data", server = _dir / "server-data";
    ASSERT_TRUE(Engine::Io::AtomicWriteFile(app / "material/commonmaterial/bin/fullimage_SozaiShape_1.bin",
                                            std::span<const std::uint8_t>(picture)));
    // The name ends in .png, but the content is enciphered like the .bin file above.
    ASSERT_TRUE(Engine::Io::AtomicWriteFile(server / "storage/resources/contents/sozai_shape/shape_001.png",
                                            std::span<const std::uint8_t>(picture)));
    // Links the key to the server's file: key_SozaiShape_1 leads to the row with id 1, and that
    // row gives shape_001.png.
    const std::string table = R"({"version":1,"count":1,"list":[{"id":1,"file_name":"shape_001.png"}]})";
    const auto zip = QuorFixtures::MakeZip({{"sozai_shape.json", QuorFixtures::Bytes(table.begin(), table.end())}});
    ASSERT_TRUE(Engine::Io::AtomicWriteFile(server / "storage/resources/master-data/sozai_shape.zip",
                                            std::span<const std::uint8_t>(zip)));

    NameCardSaveData record("テンプレートA", {}, {}, {}, {}, nullptr);
    NameCardObjectSerializeData material;
    material.localScale = {1, 1, 1};
    material.sizeDelta = {100, 100};
    material.dataArray = {Entry("type", "CommonMaterialObject"), Entry("common_material_key", "key_SozaiShape_1")};
    record.nameCardCanvasData->sideADataArr = {material.ToJson()};
    const fs::path in = Put("template.canvas", NameCardSaveData::WriteRecordText(record));

    // One canvas is captured against each layout in turn, into separate folders, and both must
    // give the same pixel.
    for (const fs::path& content : {app, server}) {
        SCOPED_TRACE(content.filename().string());
        const fs::path out = _dir / ("out-" + content.filename().string());
        const ToolRun run = Tool("capture " + Quoted(in) + " " + Quoted(out) + " --content " + Quoted(content));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "") << "no hook left to the app";
        const auto image = Engine::Render::PngCodec::Decode(*Engine::Io::ReadFileBytes(out / "sideA_full.png"));
        // The material is given no position and covers the centre. Its red value is the 90 passed
        // to MakePng, so the pixel shows that the picture itself was deciphered and drawn.
        EXPECT_EQ(image.GetPixel(image.width() / 2, image.height() / 2), (Engine::Render::Rgba8{90, 165, 128, 255}));
    }
    // Without the picture: one line naming the key, nothing written.
    fs::create_directories(_dir / "empty");
    // The folder exists but holds nothing, so the run fails on the picture and not on a wrong
    // path.
    const ToolRun lacking =
        Tool("capture " + Quoted(in) + " " + Quoted(_dir / "none") + " --content " + Quoted(_dir / "empty"));
    EXPECT_EQ(lacking.exitCode, 1);
    EXPECT_NE(lacking.err.find("key_SozaiShape_1"), std::string::npos) << lacking.err;
    EXPECT_EQ(lacking.err.find('\n'), lacking.err.size() - 1) << lacking.err;
    EXPECT_FALSE(fs::exists(_dir / "none" / "sideA_full.png"));
}

TEST_F(QuorToolTest, HelpPrintsTheUsageOfEveryCommand) {
    const fs::path out = _dir / "help.txt";
    // Started directly because the usage goes to standard output, while Tool catches only stderr.
    const int status = std::system(("'" + std::string(QUOR_TOOL_PATH) + "' --help > " + Quoted(out)).c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string usage = Engine::Io::ReadFileText(out).value_or("");
    for (const char* command : {"echo", "qr", "rebuild", "capture", "--content"})
        EXPECT_NE(usage.find(command), std::string::npos) << command << " in " << usage;
}

// Feeds each pass the output of the one before. The first pass may rewrite the input's text, so it
// is checked field by field, and only the outputs of the second and third are compared as whole
// texts.
TEST_F(QuorToolTest, RebuildSettlesAfterOnePass) {
    std::optional<NameCardSaveData> passes[3];
    fs::path in = Put("pass0.canvas", CaptureCanvas(true));
    for (int i = 0; i < 3; ++i) {
        // The files are pass1 to pass3, while the array counts from 0: passes[0] holds
        // pass1.canvas.
        const fs::path out = _dir / ("pass" + std::to_string(i + 1) + ".canvas");
        const ToolRun run = Tool("rebuild " + Quoted(in) + " " + Quoted(out));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        passes[i] = NameCardSaveData::ReadRecordText(*Engine::Io::ReadFileBytes(out));
        ASSERT_TRUE(passes[i]);
        in = out;
    }
    EXPECT_EQ(passes[0]->titleName, "キャンバスB");
    EXPECT_EQ(passes[0]->nameCardCanvasData->sideADataArr.size(), 1u);
    EXPECT_EQ(passes[0]->nameCardCanvasData->sideBDataArr.size(), 1u);
    ASSERT_EQ(passes[0]->uniqueData.size(), 1u) << "the photo's picture, from what it shows";
    EXPECT_GT(passes[0]->updatedDate, 0);
    // The date may differ between two passes, so it is made equal before the texts are compared;
    // everything else must match by itself.
    passes[2]->updatedDate = passes[1]->updatedDate;
    EXPECT_EQ(NameCardSaveData::WriteRecordText(*passes[2]), NameCardSaveData::WriteRecordText(*passes[1]));
}
