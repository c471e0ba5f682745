/*
 * Checks the JSON form of locally kept records in both directions: exact bytes when written, and
 * defaults, refusals and bounds when read. Most checks go through Sample, whose LocalFields list
 * names the members for WriteLocalRecord and ReadLocalRecord; the save slot and the card file go
 * through their own record classes. Reading yields an empty result on refused input, so the tests
 * look at that before touching a value. Each test runs once per test locale, because the text must
 * not depend on the decimal sign of the process.
 */
#include "card/records/LocalRecordJson.h"

#include <gtest/gtest.h>

#include "RecordTestSupport.h"
#include "card/records/NameCardBinaryData.h"
#include "card/records/NameCardSaveData.h"

using namespace Quor::Model::Data;
using Quor::Model::Data::NameCard::NameCardSaveData;

namespace {

// Members stand in the exact order they are written, without spaces. The width and height are
// floats widened to double, which is why 6.3f shows up as 6.300000190734863.
constexpr std::string_view EmptySlotA =
    R"({"updatedDate":0,"titleName":"キャンバスA","nameCardCanvasData":{"width":9.90000057220459,)"
    R"("height":6.300000190734863,"sideADataArr":[],"sideBDataArr":[],"hasBothSides":false},)"
    R"("thumbnailSideA":[],"thumbnailSideB":[],"fullCardSideA":[],"fullCardSideB":[],"uniqueData":[],)"
    R"("profileData":{"producerName":"","officeName":"","idolIds":[],"snsTypeId":[],"snsAccount":[],)"
    R"("comment":""},"downloadId":""})";

// The span only views the characters, so the text has to outlive every use of it.
std::span<const std::uint8_t> Span(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// A record of every member kind the codec knows.
struct Sample {
    // The defaults of ratio, length and scale are not zero, so a test can tell a member that kept
    // its default from one that was read as zero.
    std::int64_t big = 0;
    std::int32_t small = 0;
    bool flag = false;
    float ratio = 0.25f;
    double length = 1.5;
    std::string text;
    Bytes bytes;
    std::vector<std::string> texts;
    Engine::Vector3 scale{1, 1, 1};
    // The order of this list is the order of the written members; moving an entry changes the
    // expected text below.
    static constexpr auto LocalFields() {
        return std::tuple{
            Field("big", &Sample::big),     Field("small", &Sample::small),   Field("flag", &Sample::flag),
            Field("ratio", &Sample::ratio), Field("length", &Sample::length), Field("text", &Sample::text),
            Field("bytes", &Sample::bytes), Field("texts", &Sample::texts),   Field("scale", &Sample::scale)};
    }
};

class LocalRecordJsonTest : public ::testing::TestWithParam<std::string> {
protected:
    // As a fixture member this is built before the test body and destroyed after it, so the whole
    // body runs under the locale of the parameter.
    QuorTest::ScopedLocale _locale{GetParam()};
};

} // namespace

TEST_P(LocalRecordJsonTest, EmptySlotIsWrittenByteForByteAndReadsBack) {
    // Although the last argument is null, the written text holds a complete profileData with empty
    // members, not a null.
    NameCardSaveData slot("キャンバスA", {}, {}, {}, {}, nullptr);
    EXPECT_EQ(NameCardSaveData::WriteRecordText(slot), EmptySlotA);
    const Bytes binary = slot.GetBinary();
    EXPECT_EQ(std::string(binary.begin(), binary.end()), EmptySlotA);

    auto read = NameCardSaveData::ReadRecordText(Span(EmptySlotA));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->updatedDate, 0);
    EXPECT_EQ(read->titleName, "キャンバスA");
    // Exact comparison of doubles is intended: the shortest written digits must read back to the
    // same bits, or saving a slot again would change the file.
    EXPECT_EQ(read->nameCardCanvasData->width, 9.90000057220459);
    EXPECT_EQ(read->nameCardCanvasData->height, 6.300000190734863);
    EXPECT_EQ(read->nameCardCanvasData->width, static_cast<double>(9.1f + 0.8f));
    EXPECT_FALSE(read->nameCardCanvasData->hasBothSides);
    EXPECT_TRUE(read->uniqueData.empty());
    auto profile = read->profile();
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->producerName, "");
    EXPECT_EQ(profile->comment, "");
    ASSERT_TRUE(profile->idolIds);
    EXPECT_TRUE(profile->idolIds->empty());
    ASSERT_TRUE(profile->sns);
    EXPECT_TRUE(profile->sns->empty());
    EXPECT_EQ(NameCardSaveData::WriteRecordText(*read), EmptySlotA);
}

TEST_P(LocalRecordJsonTest, NumbersAreWrittenShortestAndAlwaysWithAPoint) {
    Sample sample;
    // This is -(2^53 + 1), which a double cannot hold; it survives only if integers are written
    // and read without passing through one.
    sample.big = -9007199254740993;
    // A float gets the shortest digits that identify it as a float. Widened to double first it
    // would come out as 0.10000000149011612.
    sample.ratio = 0.1f;
    sample.length = 0.1;
    // The values sit on both sides of each change in digit count: 9 and 10, 99 and 100, and the
    // two ends of the byte range.
    sample.bytes = {0, 9, 10, 99, 100, 255};
    sample.text = "改行\n\"引用\"";
    sample.texts = {R"({"a":1})"};
    // Small values take the exponent form, 1e-07, and whole ones have no fraction, -3. The sign
    // that must never appear is a decimal comma.
    sample.scale = {0.5f, 1e-7f, -3.0f};
    EXPECT_EQ(WriteLocalRecord(sample),
              R"({"big":-9007199254740993,"small":0,"flag":false,"ratio":0.1,"length":0.1,"text":"改行\n\"引用\"",)"
              R"("bytes":[0,9,10,99,100,255],"texts":["{\"a\":1}"],"scale":{"x":0.5,"y":1e-07,"z":-3}})");
    auto back = ReadLocalRecord<Sample>(WriteLocalRecord(sample));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->big, sample.big);
    EXPECT_EQ(back->ratio, 0.1f);
    EXPECT_EQ(back->length, 0.1);
    EXPECT_EQ(back->bytes, sample.bytes);
    EXPECT_EQ(back->text, sample.text);
    EXPECT_EQ(back->texts, sample.texts);
    EXPECT_EQ(back->scale.y, 1e-7f);
}

TEST_P(LocalRecordJsonTest, ReadingKeepsDefaultsAndRefusesTypeErrors) {
    struct Case {
        std::string_view text;
        bool read;
    };
    // The accepted rows show which gaps are tolerated: unknown members, nulls and floats out of
    // range. The refused ones show that a wrong type, an integer out of range, invalid UTF-8 or
    // broken JSON loses the whole record and not just the member.
    const Case cases[] = {
        {R"({})", true},
        {R"({"unknown":{"deep":[1,{"x":null}]},"small":3})", true},
        {R"({"ratio":2,"length":-4,"scale":{"x":2}})", true}, // integers as floats; y and z keep 1
        {R"({"text":null,"bytes":null,"scale":null})", true}, // null keeps the default
        {R"({"ratio":1e999,"length":-1e400})", true},         // out of range keeps the default
        {R"({"ratio":-1e-50,"length":1e-400})", true},        // too small reads as zero
        {R"(  {"small":1}  )", true},
        {"\xEF\xBB\xBF{}", true},
        {R"({"small":"3"})", false},
        {R"({"small":2147483648})", false},
        {R"({"small":1.5})", false},
        {R"({"flag":1})", false},
        {R"({"text":5})", false},
        {R"({"bytes":[1,256]})", false},
        {R"({"bytes":[1,-1]})", false},
        {R"({"bytes":[1.0]})", false},
        {R"({"bytes":["1"]})", false},
        {R"({"bytes":[01]})", false},
        {R"({"texts":"a"})", false},
        {R"({"ratio":NaN})", false},
        {R"({"text":"\ud800"})", false},
        {"{\"text\":\"\xC3\x28\"}", false},
        {R"({"small":1,})", false},
        {R"({"small":1} x)", false},
        {R"([])", false},
        {R"({"small":1)", false},
    };
    for (const Case& c : cases) {
        auto read = ReadLocalRecord<Sample>(c.text);
        EXPECT_EQ(read.has_value(), c.read) << c.text;
        if (!read) continue;
        if (c.text.find("\"scale\":{\"x\":2}") != std::string_view::npos) {
            EXPECT_EQ(read->ratio, 2.0f);
            EXPECT_EQ(read->length, -4.0);
            EXPECT_EQ(read->scale.x, 2.0f);
            EXPECT_EQ(read->scale.y, 1.0f);
            EXPECT_EQ(read->scale.z, 1.0f);
        }
        // -1e-50 fits a double but is too small for a float. It becomes negative zero, which
        // compares equal to 0, so the sign bit is checked separately.
        if (c.text.find("1e-400") != std::string_view::npos) {
            EXPECT_EQ(read->ratio, 0.0f);
            EXPECT_TRUE(std::signbit(read->ratio));
            EXPECT_EQ(read->length, 0.0);
        }
        // An overflowing number does not become infinity; the member keeps 0.25 or 1.5 and the
        // rest of the record is still read.
        if (c.text.find("1e999") != std::string_view::npos) {
            EXPECT_EQ(read->ratio, 0.25f);
            EXPECT_EQ(read->length, 1.5);
        }
    }
}

TEST_P(LocalRecordJsonTest, BoundsForDownloadedRecords) {
    // Each limit is tested at its last allowed value and one beyond. Depth counts the outer
    // object: {"unknown":[[1]]} is 3 levels, one more array makes 4, and members that are skipped
    // count as well.
    const LocalRecordLimits limits{.maxTextBytes = 64, .maxDepth = 3, .maxStringBytes = 8, .maxArrayItems = 2};
    EXPECT_TRUE(ReadLocalRecord<Sample>(R"({"unknown":[[1]]})", limits));
    EXPECT_FALSE(ReadLocalRecord<Sample>(R"({"unknown":[[[1]]]})", limits));
    EXPECT_TRUE(ReadLocalRecord<Sample>(R"({"text":"12345678"})", limits));
    EXPECT_FALSE(ReadLocalRecord<Sample>(R"({"text":"123456789"})", limits));
    EXPECT_TRUE(ReadLocalRecord<Sample>(R"({"texts":["a","b"]})", limits));
    EXPECT_FALSE(ReadLocalRecord<Sample>(R"({"texts":["a","b","c"]})", limits));
    // Ten bytes pass although maxArrayItems is 2; what limits a byte array is the length of the
    // text.
    EXPECT_TRUE(ReadLocalRecord<Sample>(R"({"bytes":[1,2,3,4,5,6,7,8,9,10]})", limits)); // bytes: no item bound
    EXPECT_FALSE(ReadLocalRecord<Sample>(std::string(65, ' '), limits));
    // Hostile nesting never reaches the stack.
    std::string deep = R"({"unknown":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // The brackets are balanced and the text is valid JSON, so it is a bound that refuses it, here
    // with the default limits.
    EXPECT_FALSE(ReadLocalRecord<Sample>(deep));
}

TEST_P(LocalRecordJsonTest, CardFileIsBinaryThenSize) {
    NameCardBinaryData card;
    card.binary = {137, 80, 78, 71};
    card.size = 4;
    const std::string text = NameCardBinaryData::WriteRecordText(card);
    EXPECT_EQ(text, R"({"binary":[137,80,78,71],"size":4})");
    auto back = NameCardBinaryData::ReadRecordText(Span(text));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->binary, card.binary);
    EXPECT_EQ(back->size, 4);
}

// Test names may hold only letters, digits and underscores, so the locale's own name cannot be
// used. Names must also be unique: a second locale other than "C" would need a name of its own
// here.
INSTANTIATE_TEST_SUITE_P(Locales, LocalRecordJsonTest, ::testing::ValuesIn(QuorTest::TestLocales()),
                         [](const auto& test) { return test.param == "C" ? std::string("C") : std::string("Comma"); });
