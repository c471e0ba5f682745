/*
 * Checks how a card object keeps its properties as key and value strings: how Create encodes each
 * type, how the getters decode it with a fallback, and that setters only change entries already
 * present. Further tests cover exact equality, the JSON form with its defaults, and the template
 * note that a record carries in memory but never writes. Everything runs once per test locale,
 * since stored floats must read the same under a decimal comma.
 */
#include "card/records/NameCardObjectSerializeData.h"

#include <gtest/gtest.h>

#include "RecordTestSupport.h"
#include "card/records/NameCardRecordHooks.h"
#include "core/ProcessState.h"

using namespace Quor::Model::Data;
using Data = NameCardObjectSerializeData::Data;

namespace {

class ObjectRecordTest : public ::testing::TestWithParam<std::string> {
protected:
    // TearDown also runs after a failed assertion, so the process state is reset before the next
    // test on that path too.
    void TearDown() override { Quor::Core::ProcessState::ResetForTests(); }
    QuorTest::ScopedLocale _locale{GetParam()};
};

// Entries are taken over unchecked, so a test can build records with duplicate or empty keys,
// which the setters would never produce.
NameCardObjectSerializeData WithEntries(std::vector<Data> entries) {
    NameCardObjectSerializeData record;
    record.dataArray = std::move(entries);
    return record;
}

} // namespace

TEST_P(ObjectRecordTest, ValueEncodings) {
    EXPECT_EQ(Data::Create("k", true).value, "t");
    EXPECT_EQ(Data::Create("k", false).value, "f");
    EXPECT_EQ(Data::Create("k", 0.12345f).value, "0.123");
    EXPECT_EQ(Data::Create("k", 0.5f).value, "0.500");
    // Channels are clamped and rounded in the order red, green, blue, alpha: 1.2 becomes FF, and
    // 0.5 x 255 = 127.5 becomes 128, which is 80 in hex.
    EXPECT_EQ(Data::Create("k", Engine::Color{1.2f, 0.5f, 0.0f, 1.0f}).value, "#FF8000FF");
    EXPECT_EQ(Data::Create("k", std::int32_t{5}).value, "5");
    EXPECT_EQ(Data::Create("k", std::int64_t{638400000000000000}).value, "638400000000000000");
    // A string literal converts to bool more readily than to a string class, so an unsuitable set
    // of overloads would store "t" here.
    EXPECT_EQ(Data::Create("k", "text").value, "text");
    // Three decimals, halves away from zero on the exact binary value.
    const std::pair<float, std::string_view> floats[] = {
        {0.0625f, "0.063"},    {-0.0625f, "-0.063"}, {0.0f, "0.000"}, {-0.0001f, "0.000"},
        {1234.5f, "1234.500"}, {-2.0f, "-2.000"},    {0.1f, "0.100"}, {1e9f, "1000000000.000"}};
    for (auto [value, text] : floats) EXPECT_EQ(NameCardObjectSerializeData::FormatFloat(value), text) << value;
}

TEST_P(ObjectRecordTest, TypedGetters) {
    auto record = WithEntries({{"dup", "first"},
                               {"dup", "second"},
                               {"", "empty key"},
                               {"f", "f"},
                               {"F", "F"},
                               {"true", "true"},
                               {"blank", ""},
                               {"T", "T"},
                               {"five", "5"},
                               {"abc", "abc"},
                               {"half", "0.500"},
                               {"comma", "0,500"},
                               {"nan", "nan"},
                               {"inf", "inf"},
                               {"orange", "#FF8000FF"},
                               {"rgb", "#FF8000"},
                               {"bare", "FF8000FF"},
                               {"ref", "638400000000000001"}});
    // With duplicate keys the first entry wins. An empty key gives the default even though an
    // entry with an empty key exists.
    EXPECT_EQ(record.GetStringValue("dup", "d"), "first");
    EXPECT_EQ(record.GetStringValue("", "d"), "d");
    EXPECT_EQ(record.GetStringValue("missing", "d"), "d");
    EXPECT_TRUE(record.GetBoolValue("missing", true));
    // The default is true here, so each false comes from the stored value: an entry that is
    // present but blank or spelled "true" reads as false and does not fall back.
    for (const char* key : {"f", "F", "true", "blank"}) EXPECT_FALSE(record.GetBoolValue(key, true)) << key;
    EXPECT_TRUE(record.GetBoolValue("T", false));
    // Numbers behave differently from bools: text that cannot be parsed gives the default, just
    // like a missing key.
    EXPECT_EQ(record.GetIntValue("abc", 7), 7);
    EXPECT_EQ(record.GetIntValue("missing", 7), 7);
    EXPECT_EQ(record.GetIntValue("five", 7), 5);
    // At this size neighbouring doubles are 128 apart, so the final 1 is kept only by a pure
    // integer parse.
    EXPECT_EQ(record.GetLongValue("ref", 0), 638400000000000001);
    EXPECT_EQ(record.GetFloatValue("half", 9), 0.5f);
    // A decimal comma is read as a point under every test locale, so "0,500" gives 0.5 and not 0
    // or the default.
    EXPECT_EQ(record.GetFloatValue("comma", 9), 0.5f);
    // Texts for NaN and infinity are turned down in favour of the default, so they cannot spread
    // into layout arithmetic.
    EXPECT_EQ(record.GetFloatValue("nan", 9), 9.0f);
    EXPECT_EQ(record.GetFloatValue("inf", 9), 9.0f);
    EXPECT_EQ(record.GetFloatValue("abc", 9), 9.0f);
    const Engine::Color orange = record.GetColorValue("orange", {});
    EXPECT_EQ(orange.r, 1.0f);
    // 80 in hex is 128, so a colour written from 0.5 comes back as 128 / 255, about 0.502; the
    // round trip is not exact.
    EXPECT_EQ(orange.g, 128.0f / 255.0f);
    EXPECT_EQ(orange.b, 0.0f);
    EXPECT_EQ(orange.a, 1.0f);
    // Six digits mean an opaque colour, while a value without the leading # is no colour at all
    // and gives the default, here clear with alpha 0.
    EXPECT_EQ(record.GetColorValue("rgb", {}).a, 1.0f);
    EXPECT_EQ(record.GetColorValue("bare", Engine::Color::clear()).a, 0.0f);

    // A stored float keeps three decimals.
    auto rounded = WithEntries({Data::Create("v", 0.12345f)});
    EXPECT_EQ(rounded.GetFloatValue("v", 0), 0.123f);
}

TEST_P(ObjectRecordTest, SettersNeverAddAnEntry) {
    auto record = WithEntries({{"b", "f"}, {"i", "1"}, {"s", "x"}});
    // Writing to a missing or empty key is silently dropped, so a caller who needs a new property
    // has to append it to dataArray.
    record.SetBoolValue("missing", true);
    record.SetIntValue("", 3);
    EXPECT_EQ(record.dataArray.size(), 3u);
    record.SetBoolValue("b", true);
    record.SetIntValue("i", -4);
    record.SetStringValue("s", "y");
    EXPECT_EQ(record.dataArray, (std::vector<Data>{{"b", "t"}, {"i", "-4"}, {"s", "y"}}));
}

TEST_P(ObjectRecordTest, EqualsComparesOrderAndExactTransforms) {
    auto a = WithEntries({{"x", "1"}, {"y", "2"}});
    auto b = WithEntries({{"y", "2"}, {"x", "1"}});
    // The same entries in another order count as different, so code that rebuilds dataArray must
    // keep the order if the record is to stay equal.
    EXPECT_FALSE(a.Equals(&b));
    EXPECT_FALSE(a.Equals(nullptr));
    EXPECT_TRUE(a.Equals(&a));
    NameCardObjectSerializeData c = a;
    EXPECT_TRUE(a.Equals(&c));
    // The smallest step above zero already breaks equality; there is no tolerance, and the same
    // holds for contentLocalScale below, with the next float above 1.
    c.localPosition.x = std::nextafter(0.0f, 1.0f);
    EXPECT_FALSE(a.Equals(&c));
    c = a;
    c.contentLocalScale.z = 1.0000001f;
    EXPECT_FALSE(a.Equals(&c));
}

TEST_P(ObjectRecordTest, NewRecordAndJsonForm) {
    NameCardObjectSerializeData record;
    record.localPosition = {1.5f, -2, 0};
    record.dataArray = {Data::Create("type", "TextObject"), Data::Create("bg_alpha", 0.5f)};
    // A new record has a rotation of all zeros, not identity, and a localScale of 0; only
    // contentLocalScale starts at 1. Whoever creates an object has to set the others before it can
    // be seen.
    EXPECT_EQ(record.ToJson(), R"({"localPosition":{"x":1.5,"y":-2,"z":0},"localRotation":{"x":0,"y":0,"z":0,"w":0},)"
                               R"("localScale":{"x":0,"y":0,"z":0},"sizeDelta":{"x":0,"y":0},)"
                               R"("contentLocalScale":{"x":1,"y":1,"z":1},"dataArray":[{"key":"type","value":)"
                               R"("TextObject"},{"key":"bg_alpha","value":"0.500"}]})");
    auto partial = NameCardObjectSerializeData::FromJson(R"({"localScale":{"x":2,"y":2,"z":1}})");
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->contentLocalScale.x, 1.0f);
    EXPECT_EQ(partial->contentLocalScale.z, 1.0f);
    EXPECT_EQ(partial->localScale.x, 2.0f);
    // 1e300 is a valid double but overflows a float, so x keeps its default of 1 while y and z of
    // the same vector are still read.
    auto huge = NameCardObjectSerializeData::FromJson(R"({"contentLocalScale":{"x":1e300,"y":2,"z":3}})");
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->contentLocalScale.x, 1.0f);
    EXPECT_EQ(huge->contentLocalScale.y, 2.0f);
    EXPECT_FALSE(NameCardObjectSerializeData::FromJson("not json"));
}

TEST_P(ObjectRecordTest, TemplateNoteAndItsCopy) {
    // The hook knows a single key, which lets the note below be tested with a material that is
    // found and one that is not.
    NameCardRecordHooks::hooks().findIdolMaterial = [](const std::string& key) -> std::optional<IdolMaterialInfo> {
        if (key == "key_IdolBgOn_7") return IdolMaterialInfo{QuorIdolMaterialType::IdolBgOn, true, nullptr};
        return std::nullopt;
    };
    auto templ = std::make_shared<NameCardObjectSerializeData>(
        WithEntries({{"object_ref_key", "42"}, {"idol_material_key", "key_IdolBgOn_7"}}));
    NameCardObjectSerializeData::TemplateIdolInfo known(templ, {0.5f, 0.5f}, Engine::Vector3{100, 300, 0}, 1364, 868);
    EXPECT_EQ(known.refKey(), 42);
    EXPECT_TRUE(known.IsObject(42));
    // Inside the note 0 is no wildcard: IsObject compares with the stored ref key of 42.
    EXPECT_FALSE(known.IsObject(0));
    EXPECT_EQ(known.materialType(), QuorIdolMaterialType::IdolBgOn);
    auto unknown = std::make_shared<NameCardObjectSerializeData>(WithEntries({{"idol_material_key", "key_X_1"}}));
    NameCardObjectSerializeData::TemplateIdolInfo missing(unknown, {1, 1}, std::nullopt, 1364, 868);
    // Without an object_ref_key the ref key is 0, and a key the hook does not know counts as
    // IdolBgOff.
    EXPECT_EQ(missing.refKey(), 0);
    EXPECT_EQ(missing.materialType(), QuorIdolMaterialType::IdolBgOff);

    NameCardObjectSerializeData source = *templ;
    source.originTemplateIdolInfo(std::make_shared<NameCardObjectSerializeData::TemplateIdolInfo>(known));
    NameCardObjectSerializeData copy(source);
    ASSERT_TRUE(copy.originTemplateIdolInfo());
    // Copying a record also copies its note and the template record inside it. With shared
    // pointers copied as they are, the edit of the copy below would change the source's template
    // to 7.
    EXPECT_NE(copy.originTemplateIdolInfo(), source.originTemplateIdolInfo());
    EXPECT_NE(copy.originTemplateIdolInfo()->serializeData(), source.originTemplateIdolInfo()->serializeData());
    EXPECT_EQ(copy.originTemplateIdolInfo()->refKey(), 42);
    EXPECT_EQ(copy.originTemplateIdolInfo()->cardWidth(), 1364);
    EXPECT_EQ(copy.originTemplateIdolInfo()->charaFacePos()->y, 300.0f);
    copy.originTemplateIdolInfo()->serializeData()->SetStringValue("object_ref_key", "7");
    EXPECT_EQ(source.originTemplateIdolInfo()->serializeData()->GetLongValue("object_ref_key", 0), 42);
    // The note is never written.
    EXPECT_EQ(copy.ToJson(), NameCardObjectSerializeData(*templ).ToJson());
}

INSTANTIATE_TEST_SUITE_P(Locales, ObjectRecordTest, ::testing::ValuesIn(QuorTest::TestLocales()),
                         [](const auto& test) { return test.param == "C" ? std::string("C") : std::string("Comma"); });
