/*
 * Tests PreferencesHelper from both ends: dictionaries it writes must read back equal, and a
 * hand-built stream in the platform's binary layout must be understood. The Bytes builder appends
 * raw fields in call order, so a chain of calls reads like the stream itself. The later tests cut
 * or distort such streams and demand PrefsReadError; another exception type, such as a failed
 * allocation, would not satisfy them.
 */
#include "core/PreferencesHelper.h"

#include <gtest/gtest.h>

#include "engine/io/Base64.h"

using namespace Quor::Core;

namespace {

// Builds streams byte by byte in the layout the platform's own serialiser writes.
struct Bytes {
    std::vector<std::uint8_t> b;
    // Returns the builder itself, as its sister methods do, so that fields can be chained in
    // stream order.
    Bytes& u8(std::uint8_t v) {
        b.push_back(v);
        return *this;
    }
    Bytes& i32(std::int32_t v) {
        // Lowest byte first. The value is made unsigned before the shift, so negative ids keep
        // their bit pattern: -4 becomes FC FF FF FF.
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return *this;
    }
    Bytes& i64(std::int64_t v) {
        for (int i = 0; i < 8; ++i) b.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(v) >> (8 * i)));
        return *this;
    }
    Bytes& str(const std::string& s) {
        // A single length byte is correct only below 128, because the top bit means that another
        // length byte follows.
        b.push_back(static_cast<std::uint8_t>(s.size())); // all test strings are below 128 bytes
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& strLong(const std::string& s) {
        // Writes the length in groups of seven bits, lowest first, with the top bit set on all but
        // the last byte. A length of 300 gives AC 02: 300 has the low bits 2C, plus 80 as the
        // continuation mark, and 300 >> 7 is 2.
        auto n = s.size();
        while (n >= 0x80) {
            b.push_back(static_cast<std::uint8_t>(n | 0x80));
            n >>= 7;
        }
        b.push_back(static_cast<std::uint8_t>(n));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
};

const std::string kAsm = ", mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
const std::string kArgs = "[[System.Int32" + kAsm + "],[System.String" + kAsm + "]]";

// Dictionary<int,string> {1: "a", 2: "a" (a reference to the same string), 3: null}, with the
// negative ids, the class-with-id records and the string reference the platform writes.
Bytes PlatformIntStringStream() {
    Bytes s;
    // The header takes 17 bytes: the record type 0, then root id 1, header id -1 and the format
    // version 1.0 as four 32-bit numbers.
    s.u8(0).i32(1).i32(-1).i32(1).i32(0);
    // Record 4 describes a class and carries its values: id, name, member count, member names,
    // then one type byte a member (0 primitive, 3 system class) and the extra type details. The
    // values close the record: version 3, a reference (9) to the comparer with id 2, hash size 3
    // and a reference to the array with id 3.
    s.u8(4)
        .i32(1)
        .strLong("System.Collections.Generic.Dictionary`2" + kArgs)
        .i32(4)
        .str("Version")
        .str("Comparer")
        .str("HashSize")
        .str("KeyValuePairs")
        .u8(0)
        .u8(3)
        .u8(0)
        .u8(3)
        .u8(8)
        .strLong("System.Collections.Generic.GenericEqualityComparer`1[[System.Int32" + kAsm + "]]")
        .u8(8)
        .strLong("System.Collections.Generic.KeyValuePair`2" + kArgs + "[]")
        .i32(3)
        .u8(9)
        .i32(2)
        .i32(3)
        .u8(9)
        .i32(3);
    // The comparer the root refers to as id 2. It has no members, so nothing follows the zero
    // count.
    s.u8(4).i32(2).strLong("System.Collections.Generic.GenericEqualityComparer`1[[System.Int32" + kAsm + "]]").i32(0);
    // Record 7 is the array with id 3: single-dimensional, rank 1, length 3, and its elements are
    // key-value pairs. The three pair records that follow are those elements.
    s.u8(7).i32(3).u8(0).i32(1).i32(3).u8(3).strLong("System.Collections.Generic.KeyValuePair`2" + kArgs);
    // The first pair spells out its class, with an Int32 key and a string value. Its id -4 is what
    // the later pairs name to reuse this description. The string "a" gets id 5.
    s.u8(4)
        .i32(-4)
        .strLong("System.Collections.Generic.KeyValuePair`2" + kArgs)
        .i32(2)
        .str("key")
        .str("value")
        .u8(0)
        .u8(1)
        .u8(8)
        .i32(1)
        .u8(6)
        .i32(5)
        .str("a");
    // Record 1 holds only its own id, the id of the class description and the values. Key 2 takes
    // its text by reference to string 5.
    s.u8(1).i32(-6).i32(-4).i32(2).u8(9).i32(5);
    // Key 3 has a null value, which is the single byte 10.
    s.u8(1).i32(-7).i32(-4).i32(3).u8(10);
    s.u8(11);
    return s;
}

} // namespace

// The 300-character text needs a two-byte length, and the long values sit at both ends of the
// 64-bit range. Empty strings, an empty key and a dictionary with no pairs must survive as well.
TEST(PreferencesHelperTest, RoundTripOfEachShape) {
    // Keys out of order: the pairs come back in the order they were written.
    const OrderedDictionary<std::int32_t, std::string> intString{{2, std::string(300, 'x')}, {0, ""}, {1, "検索"}};
    const OrderedDictionary<std::int32_t, std::int64_t> intLong{{7, INT64_MAX}, {0, 0}, {-1, INT64_MIN}};
    const OrderedDictionary<std::string, std::string> stringString{{"k", "v"}, {"", ""}};
    EXPECT_EQ((PreferencesHelper::Deserialize<std::int32_t, std::string>(PreferencesHelper::Serialize(intString))),
              intString);
    EXPECT_EQ((PreferencesHelper::Deserialize<std::int32_t, std::int64_t>(PreferencesHelper::Serialize(intLong))),
              intLong);
    EXPECT_EQ((PreferencesHelper::Deserialize<std::string, std::string>(PreferencesHelper::Serialize(stringString))),
              stringString);
    const OrderedDictionary<std::int32_t, std::string> empty;
    EXPECT_EQ((PreferencesHelper::Deserialize<std::int32_t, std::string>(PreferencesHelper::Serialize(empty))), empty);
}

TEST(PreferencesHelperTest, ReadsThePlatformLayoutAndIgnoresTrailingBytes) {
    auto stream = PlatformIntStringStream().b;
    // The null under key 3 is expected as an empty string, so null and empty cannot be told apart
    // after reading.
    const OrderedDictionary<std::int32_t, std::string> expected{{1, "a"}, {2, "a"}, {3, ""}};
    EXPECT_EQ((PreferencesHelper::Deserialize<std::int32_t, std::string>(Engine::Io::Base64Encode(stream))), expected);

    // Sixteen zero bytes after the end record must not change the result: reading stops at the
    // byte 11.
    stream.insert(stream.end(), 16, 0);
    EXPECT_EQ((PreferencesHelper::Deserialize<std::int32_t, std::string>(Engine::Io::Base64Encode(stream))), expected);

    // Our writer's stream starts with the same header and root record as the platform's.
    auto ours = PreferencesHelper::WriteDictionaryStream(DictionaryShape::IntToString, {{1, std::string("a")}});
    auto theirs = PlatformIntStringStream().b;
    // 17 header bytes, one record type byte and the four-byte object id: 22 bytes in all. The
    // class name after them is not compared.
    const std::size_t rootEnd = 17 + 1 + 4;
    EXPECT_TRUE(std::equal(ours.begin(), ours.begin() + rootEnd, theirs.begin()));
}

TEST(PreferencesHelperTest, EveryTruncationFailsCleanly) {
    // One stream comes from the hand-built layout and one from our writer, so both sets of records
    // are cut at many places.
    for (auto stream :
         {PlatformIntStringStream().b, PreferencesHelper::WriteDictionaryStream(
                                           DictionaryShape::StringToString, {{std::string("k"), std::string("v")}})}) {
        auto shape =
            stream == PlatformIntStringStream().b ? DictionaryShape::IntToString : DictionaryShape::StringToString;
        // The longest prefix tried is two bytes short of the full length, so the one that lacks
        // just the last byte is not covered.
        for (std::size_t n = 0; n + 1 < stream.size(); ++n)
            EXPECT_THROW(PreferencesHelper::ReadDictionaryStream(shape, std::span(stream).first(n)), PrefsReadError)
                << n;
    }
}

TEST(PreferencesHelperTest, RejectsForeignAndOversizedInput) {
    auto intString = PlatformIntStringStream().b;
    // Another shape than the one asked for.
    EXPECT_THROW(PreferencesHelper::ReadDictionaryStream(DictionaryShape::IntToLong, intString), PrefsReadError);
    // The shape is checked against the types named in the stream, so a valid stream of another
    // shape is refused instead of being converted.
    EXPECT_THROW(PreferencesHelper::ReadDictionaryStream(DictionaryShape::StringToString, intString), PrefsReadError);

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"only header", Bytes().u8(0).i32(1).i32(-1).i32(1).i32(0).u8(11).b});
    cases.push_back({"root is a string", Bytes().u8(0).i32(1).i32(-1).i32(1).i32(0).u8(6).i32(1).str("x").u8(11).b});
    // The count claims over two thousand million members, but the stream ends at once. The reader
    // has to refuse it with its own error and not reserve memory for the claim.
    cases.push_back({"huge member count", Bytes()
                                              .u8(0)
                                              .i32(1)
                                              .i32(-1)
                                              .i32(1)
                                              .i32(0)
                                              .u8(4)
                                              .i32(1)
                                              .str("System.Collections.Generic.Dictionary`2")
                                              .i32(0x7fffffff)
                                              .u8(11)
                                              .b});
    cases.push_back({"huge array", Bytes().u8(0).i32(1).i32(-1).i32(1).i32(0).u8(16).i32(1).i32(0x7fffffff).u8(11).b});
    // Five length bytes with all 35 value bits set, which is more than a 32-bit length can hold,
    // and no text behind them.
    cases.push_back(
        {"huge string",
         Bytes().u8(0).i32(1).i32(-1).i32(1).i32(0).u8(6).i32(1).u8(0xff).u8(0xff).u8(0xff).u8(0xff).u8(0x7f).b});
    cases.push_back({"unknown record", Bytes().u8(0).i32(1).i32(-1).i32(1).i32(0).u8(99).u8(11).b});
    // Two strings both claim id 1, which would leave a reference to 1 ambiguous.
    cases.push_back({"repeated id",
                     Bytes().u8(0).i32(1).i32(-1).i32(1).i32(0).u8(6).i32(1).str("a").u8(6).i32(1).str("b").u8(11).b});
    Bytes deep;
    deep.u8(0).i32(1).i32(-1).i32(1).i32(0);
    // Each array has one element, and that element is the next array, so the nesting reaches 200
    // levels in about 1800 bytes. The stream has no end record either.
    for (int i = 0; i < 200; ++i) deep.u8(16).i32(i + 1).i32(1);
    cases.push_back({"nested arrays", deep.b});
    // Members of the zero-byte null type repeated through class-with-id records: few bytes, many values.
    Bytes bomb;
    bomb.u8(0).i32(1).i32(-1).i32(1).i32(0).u8(4).i32(1).str("C").i32(1000);
    for (int i = 0; i < 1000; ++i) bomb.str("m" + std::to_string(i));
    for (int i = 0; i < 1000; ++i) bomb.u8(0);
    for (int i = 0; i < 1000; ++i) bomb.u8(17);
    // Each repeat costs nine bytes but stands for 1000 members, so about 1.8 MB would expand to
    // 200 million values. The ids start at 2 because the class itself is 1, and they must differ
    // so that the repeated-id rule is not what stops the stream.
    for (int i = 0; i < 200000; ++i) bomb.u8(1).i32(i + 2).i32(1);
    bomb.u8(11);
    cases.push_back({"value bomb", bomb.b});
    // One byte above the limit.
    cases.push_back({"oversized", std::vector<std::uint8_t>(PreferencesHelper::MaxStreamBytes + 1, 0)});
    for (const auto& c : cases)
        EXPECT_THROW(PreferencesHelper::ReadDictionaryStream(DictionaryShape::IntToString, c.bytes), PrefsReadError)
            << c.what;

    // Base64 allows at most two padding signs in a group. Text that cannot be decoded must surface
    // as the same error type as a bad stream.
    EXPECT_THROW((PreferencesHelper::Deserialize<std::int32_t, std::string>("AAAA====")), PrefsReadError);
}
