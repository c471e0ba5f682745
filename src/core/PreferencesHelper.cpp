/*
 * Converts dictionary entries to and from the .NET binary object format, and that stream to and
 * from Base64 text. Writing is one pass with object ids handed out in a fixed scheme. Reading has
 * two steps: Reader parses the records into maps of classes, arrays and strings keyed by object
 * id, then ReadDictionaryStream starts at the root id and follows the references. The split is
 * needed because a reference may name an object that comes later in the stream. Input that breaks
 * a rule of the format or a size bound raises PrefsReadError.
 */
#include "core/PreferencesHelper.h"

#include <limits>
#include <map>
#include <optional>

#include "engine/io/Base64.h"

namespace Quor::Core {

namespace {

// Record kinds of the binary format.
enum Record : std::uint8_t {
    // These numbers are the bytes in the stream, so none may be renumbered.
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

// Tells how a member or array element is stored. Primitive values stand in the stream as bare
// bytes; the other kinds arrive as records with a kind byte of their own. MemberTypes uses
// PrimitiveArray as the highest valid value.
enum BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7
};

// Value 4 has no entry, so a primitive of that type fails in ReadPrimitive's default case.
enum PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    PrimitiveString = 18,
};

// Starts with the comma, so it can be put straight after a type name. TypeArguments cuts it off
// again when reading.
constexpr const char* kMscorlib = ", mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
// Bounds the member names of one class record.
constexpr std::size_t kMaxMembers = 4096;
// Dictionaries in the preferences hold a handful of pairs; these bounds keep a hostile stream from
// making the reader allocate much (members of a zero-byte type cost no input bytes).
constexpr std::size_t kMaxArrayLength = 1 << 16;
// A total for the whole stream, in which class members and array elements count together.
constexpr std::size_t kMaxElementsTotal = 1 << 17;
// Each level of nesting is a recursive ReadRecord call, so this bounds the use of the call stack.
constexpr int kMaxDepth = 32;

std::string KeyTypeName(DictionaryShape shape) {
    return shape == DictionaryShape::StringToString ? "System.String" : "System.Int32";
}
std::string ValueTypeName(DictionaryShape shape) {
    return shape == DictionaryShape::IntToLong ? "System.Int64" : "System.String";
}
// Each argument gets brackets of its own because the assembly suffix contains commas, which alone
// could not separate the two. TypeArguments takes this form apart.
std::string TypeArgs(DictionaryShape shape) {
    return "[[" + KeyTypeName(shape) + kMscorlib + "],[" + ValueTypeName(shape) + kMscorlib + "]]";
}

// Appends to a growing byte vector. Numbers are stored lowest byte first whatever the byte order
// of the machine.
class Writer {
public:
    void U8(std::uint8_t v) { bytes.push_back(v); }
    void I32(std::int32_t v) { Le(static_cast<std::uint32_t>(v), 4); }
    void I64(std::int64_t v) { Le(static_cast<std::uint64_t>(v), 8); }
    // The length in bytes comes first, seven bits at a time from the low end, with the high bit
    // set while more follow: 300 is written as AC 02.
    void Text(const std::string& s) {
        auto length = static_cast<std::uint32_t>(s.size());
        // The test stands at the end so that an empty text still writes its one length byte, 0.
        do {
            std::uint8_t b = length & 0x7F;
            length >>= 7;
            U8(length ? (b | 0x80) : b);
        } while (length);
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
    // The id must be new in the stream, since Reader rejects a repeated one.
    void StringObject(std::int32_t id, const std::string& s) {
        U8(BinaryObjectString);
        I32(id);
        Text(s);
    }
    std::vector<std::uint8_t> bytes;

private:
    // Writes the n low bytes of v: 258 with n = 4 becomes 02 01 00 00.
    void Le(std::uint64_t v, int n) {
        for (int i = 0; i < n; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
};

// Starts at 3 or at the count, whichever is larger, and steps up to a prime: 1 gives 3, 5 gives 5
// and 8 gives 11.
std::int32_t BucketCount(std::size_t count) {
    // Any prime at least as large as the count; the value only matters to the platform's reader.
    auto isPrime = [](std::size_t n) {
        for (std::size_t d = 2; d * d <= n; ++d)
            if (n % d == 0) return false;
        return n >= 2;
    };
    std::size_t n = count < 3 ? 3 : count;
    while (!isPrime(n)) ++n;
    return static_cast<std::int32_t>(n);
}

// --- reading ---

struct Value {
    // Other marks a primitive whose bytes were passed over without keeping the value. NullRun
    // stands for several nulls at once; ArrayElements expands it, and elsewhere it is an error, so
    // it never ends up in a stored object.
    enum class Kind { Null, Int32, Int64, Other, Text, Ref, NullRun };
    Kind kind = Kind::Null;
    std::int64_t number = 0; // Int32, Int64, NullRun count
    std::string text;        // Text
    std::int32_t id = 0;     // Ref
};

// The primitive field has a meaning only when binary is Primitive or PrimitiveArray.
struct MemberType {
    std::uint8_t binary = 0;
    std::uint8_t primitive = 0;
};

// The layout of a class without its values, kept so that later objects of the same class can refer
// to it and leave out the names and types.
struct ClassMeta {
    std::string name;
    std::vector<std::string> names;
    std::vector<MemberType> types; // empty when the record carried no types
};

// The two vectors run in parallel: values[i] belongs to names[i].
struct ClassObject {
    std::string name;
    std::vector<std::string> names;
    std::vector<Value> values;
};
struct ArrayObject {
    std::vector<Value> elements;
};

// Being noreturn, it can end a function that has a result without a return statement after it.
[[noreturn]] void Fail(const std::string& why) { throw PrefsReadError("dictionary stream: " + why); }

// Moves one cursor forward through bytes it does not own, so they must outlive it. Objects go into
// the public maps under their id, and whatever contains them holds just a Ref. One instance reads
// one stream.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

    std::int32_t ReadAll() {
        if (U8() != SerializedStreamHeader) Fail("no header record");
        std::int32_t rootId = I32();
        I32(); // header id
        // The || keeps the two reads in stream order; WriteDictionaryStream writes the matching 1
        // and 0.
        if (I32() != 1 || I32() != 0) Fail("unknown format version");
        while (true) {
            Need(1);
            // Peeked at and not consumed, because ReadRecord reads the kind byte itself. An end
            // record inside an object reaches ReadRecord's default case and fails.
            if (_bytes[_pos] == MessageEnd) return rootId; // anything after the end record is ignored
            // The result can be dropped: objects have already stored themselves in the maps.
            auto value = ReadRecord(0);
            if (value.kind == Value::Kind::NullRun) Fail("null run outside an array");
        }
    }

    std::map<std::int32_t, ClassObject> classes;
    std::map<std::int32_t, ArrayObject> arrays;
    std::map<std::int32_t, std::string> strings;

private:
    // The cursor never passes the end, so this subtraction cannot wrap, whereas _pos + n might for
    // a huge n.
    void Need(std::size_t n) {
        if (_bytes.size() - _pos < n) Fail("truncated");
    }
    std::size_t Remaining() const { return _bytes.size() - _pos; }
    std::uint8_t U8() {
        Need(1);
        return _bytes[_pos++];
    }
    // Accepts n = 0, which reads nothing and gives 0; ReadPrimitive uses that for one-byte
    // characters.
    std::uint64_t Le(int n) {
        Need(static_cast<std::size_t>(n));
        std::uint64_t v = 0;
        for (int i = 0; i < n; ++i) v |= static_cast<std::uint64_t>(_bytes[_pos + i]) << (8 * i);
        _pos += static_cast<std::size_t>(n);
        return v;
    }
    std::int32_t I32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Le(4))); }
    std::int64_t I64() { return static_cast<std::int64_t>(Le(8)); }
    // A negative count is refused before the conversion, which would turn it into a huge size.
    std::size_t Count(std::size_t limit) {
        std::int32_t n = I32();
        if (n < 0 || static_cast<std::size_t>(n) > limit) Fail("count out of range");
        return static_cast<std::size_t>(n);
    }
    std::string Text() {
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            // Five length bytes use the shifts 0 to 28. If the fifth still announces another, the
            // shift reaches 35 and the text is rejected.
            if (shift > 28) Fail("bad string length");
            std::uint8_t b = U8();
            length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) break;
        }
        // The fifth byte can set bit 31, giving a length that a signed 32-bit count cannot
        // express.
        if (length > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) Fail("bad string length");
        // Checked before the string is built, so a large claimed length in a short stream
        // allocates nothing.
        Need(length);
        std::string s(reinterpret_cast<const char*>(_bytes.data() + _pos), length);
        _pos += length;
        return s;
    }

    // Keeps the value of 32-bit and 64-bit signed integers and of text, the types a dictionary
    // here is made of. For the others it moves the cursor past the right number of bytes, so that
    // the next value is read from the right place.
    Value ReadPrimitive(std::uint8_t type) {
        Value v;
        switch (type) {
        case Int32:
            v.kind = Value::Kind::Int32;
            v.number = I32();
            return v;
        case Int64:
            v.kind = Value::Kind::Int64;
            v.number = I64();
            return v;
        case Boolean:
        case Byte:
        case SByte: Le(1); break;
        case Int16:
        case UInt16: Le(2); break;
        case UInt32:
        case Single: Le(4); break;
        case Double:
        case TimeSpan:
        case DateTime:
        case UInt64: Le(8); break;
        // A decimal is stored as text with a length prefix, not as a fixed number of bytes.
        case Decimal: Text(); break;
        case Char: {
            std::uint8_t lead = U8();
            // The first UTF-8 byte tells how many follow: 0x41 none, 0xC3 one, 0xE2 two, 0xF0
            // three.
            int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
            Le(extra);
            break;
        }
        case Null: v.kind = Value::Kind::Null; return v;
        case PrimitiveString:
            v.kind = Value::Kind::Text;
            v.text = Text();
            return v;
        default: Fail("unknown primitive type");
        }
        v.kind = Value::Kind::Other;
        return v;
    }

    // Classes, arrays and strings share one set of ids. Callers register an object before reading
    // its contents, so nothing nested can claim the same id.
    void Register(std::int32_t id) {
        if (id == 0 || !_ids.insert({id, true}).second) Fail("object id repeated or zero");
    }
    // The target is not looked up, as it may come later or not exist at all; whoever follows the
    // reference must check.
    Value Ref(std::int32_t id) {
        Value v;
        v.kind = Value::Kind::Ref;
        v.id = id;
        return v;
    }

    ClassMeta ClassInfo() {
        ClassMeta meta;
        meta.name = Text();
        // A name takes at least its length byte, so a count above the bytes left cannot be honest
        // and fails at once.
        std::size_t count = Count(std::min(kMaxMembers, Remaining()));
        for (std::size_t i = 0; i < count; ++i) meta.names.push_back(Text());
        return meta;
    }
    // Two passes, because the stream lists the kind bytes of all members first and their extra
    // details after that. For the members Int32, comparer, Int32 the order is three kind bytes,
    // then Int32, a type name, Int32.
    void MemberTypes(ClassMeta& meta) {
        meta.types.resize(meta.names.size());
        for (auto& t : meta.types) {
            t.binary = U8();
            if (t.binary > PrimitiveArray) Fail("unknown member type");
        }
        for (auto& t : meta.types) {
            if (t.binary == Primitive || t.binary == PrimitiveArray)
                t.primitive = U8();
            else if (t.binary == SystemClass)
                Text();
            else if (t.binary == Class) {
                Text();
                // The library id is read just to move past it.
                I32();
            }
        }
    }

    void ClassValues(std::int32_t id, const ClassMeta& meta, int depth) {
        // Counted before any value is read, because members of the primitive type Null take no
        // bytes and running out of input would not stop them.
        if ((_elements += meta.names.size()) > kMaxElementsTotal) Fail("too many values");
        ClassObject object{meta.name, meta.names, {}};
        for (std::size_t i = 0; i < meta.names.size(); ++i) {
            // A typed primitive member has no kind byte. Without type information each member is a
            // full record.
            Value v = (!meta.types.empty() && meta.types[i].binary == Primitive)
                          ? ReadPrimitive(meta.types[i].primitive)
                          : ReadRecord(depth + 1);
            if (v.kind == Value::Kind::NullRun) Fail("null run as a member");
            object.values.push_back(std::move(v));
        }
        // Members that are objects were stored under their own ids first; this object holds
        // references to them.
        classes[id] = std::move(object);
    }

    Value ArrayElements(std::int32_t id, std::size_t length, std::optional<std::uint8_t> primitive, int depth) {
        // The length is tested first, so an oversized array fails before it is added to the
        // running total.
        if (length > kMaxArrayLength || (_elements += length) > kMaxElementsTotal) Fail("array too long");
        ArrayObject array;
        // Reserves no more than the bytes left, so a claimed length of 65536 with 10 bytes
        // remaining reserves 10. Null runs can still fill the array further, and the vector then
        // grows.
        array.elements.reserve(std::min(length, Remaining()));
        while (array.elements.size() < length) {
            if (primitive) {
                array.elements.push_back(ReadPrimitive(*primitive));
                continue;
            }
            Value v = ReadRecord(depth + 1);
            if (v.kind == Value::Kind::NullRun) {
                // With a length of 5 and two elements read, a run of up to 3 fits. A run of 0 adds
                // nothing but uses up its bytes, so the loop still moves on.
                if (static_cast<std::size_t>(v.number) > length - array.elements.size())
                    Fail("null run beyond the array");
                array.elements.insert(array.elements.end(), static_cast<std::size_t>(v.number), Value{});
            } else {
                array.elements.push_back(std::move(v));
            }
        }
        arrays[id] = std::move(array);
        return Ref(id);
    }

    // Reads one record with everything nested in it. Plain values come back directly; an object is
    // stored in its map and comes back as a Ref.
    Value ReadRecord(int depth) {
        if (depth > kMaxDepth) Fail("nested too deeply");
        std::uint8_t kind = U8();
        // Library records may stand before any other record and carry nothing needed here. A loop
        // skips them, so they do not add to the depth.
        while (kind == BinaryLibrary) {
            I32();
            Text();
            kind = U8();
        }
        switch (kind) {
        case ClassWithId: {
            std::int32_t id = I32();
            // The second number is the id of an earlier object with the same layout, as when the
            // writer's later pairs name the first pair.
            auto meta = _metas.find(I32());
            if (meta == _metas.end()) Fail("class record refers to unknown metadata");
            Register(id);
            ClassMeta copy = meta->second; // the map may grow while the values are read
            ClassValues(id, copy, depth);
            return Ref(id);
        }
        case SystemClassWithMembers:
        case ClassWithMembers:
        case SystemClassWithMembersAndTypes:
        case ClassWithMembersAndTypes: {
            std::int32_t id = I32();
            ClassMeta meta = ClassInfo();
            if (kind == SystemClassWithMembersAndTypes || kind == ClassWithMembersAndTypes) MemberTypes(meta);
            if (kind == ClassWithMembers || kind == ClassWithMembersAndTypes) I32(); // library id
            Register(id);
            // Stored before the values are read, so that a nested object can already refer to this
            // layout.
            _metas[id] = meta;
            ClassValues(id, meta, depth);
            return Ref(id);
        }
        case BinaryObjectString: {
            std::int32_t id = I32();
            Register(id);
            strings[id] = Text();
            return Ref(id);
        }
        case BinaryArray: {
            std::int32_t id = I32();
            std::uint8_t arrayType = U8();
            // Kind 3 differs from kind 0 by a lower bound, which is read further down and ignored.
            if (arrayType != 0 && arrayType != 3) Fail("only single-dimension arrays are read");
            if (I32() != 1) Fail("only single-dimension arrays are read");
            std::size_t length = Count(kMaxArrayLength);
            if (arrayType == 3) I32(); // lower bound
            MemberType type;
            type.binary = U8();
            // A class with one member carries the element type through MemberTypes, which reads
            // the kind byte again after the step back below.
            ClassMeta one;
            one.names = {""};
            one.types = {type};
            // Reuse the member-type reader for the element type's extra information.
            _pos -= 1;
            MemberTypes(one);
            Register(id);
            std::optional<std::uint8_t> primitive;
            // Left empty for other element kinds, which makes ArrayElements read each element as a
            // record.
            if (one.types[0].binary == Primitive) primitive = one.types[0].primitive;
            return ArrayElements(id, length, primitive, depth);
        }
        case MemberPrimitiveTyped: return ReadPrimitive(U8());
        case MemberReference: return Ref(I32());
        case ObjectNull: return Value{};
        case ObjectNullMultiple256:
        case ObjectNullMultiple: {
            Value v;
            v.kind = Value::Kind::NullRun;
            // The short form holds its count in one byte, the long form in a 32-bit integer.
            v.number = kind == ObjectNullMultiple256 ? U8() : static_cast<std::int64_t>(Count(kMaxArrayLength));
            return v;
        }
        case ArraySinglePrimitive:
        case ArraySingleObject:
        case ArraySingleString: {
            std::int32_t id = I32();
            std::size_t length = Count(kMaxArrayLength);
            std::optional<std::uint8_t> primitive;
            // Only this kind names an element type; the elements of the other two are records.
            if (kind == ArraySinglePrimitive) primitive = U8();
            Register(id);
            return ArrayElements(id, length, primitive, depth);
        }
        default: Fail("unexpected record kind " + std::to_string(kind));
        }
    }

    std::span<const std::uint8_t> _bytes;
    // Never greater than _bytes.size(), which Need() relies on.
    std::size_t _pos = 0;
    std::size_t _elements = 0;
    std::map<std::int32_t, bool> _ids;
    // Keyed by the id of the object that carried the layout.
    std::map<std::int32_t, ClassMeta> _metas;
};

// The type arguments' names (without assembly) of "Name`2[[A, asm],[B, asm]]".
std::vector<std::string> TypeArguments(const std::string& name) {
    // Each name is kept up to its first comma, so "T[[System.Int32, asm],[System.String, asm]]"
    // gives System.Int32 and System.String. Text that breaks off gives the names found so far, and
    // the caller insists on exactly two.
    std::vector<std::string> args;
    auto open = name.find("[[");
    if (open == std::string::npos) return args;
    // Points at the second bracket, the one that opens the first argument.
    std::size_t pos = open + 1;
    while (pos < name.size() && name[pos] == '[') {
        auto end = name.find_first_of(",]", pos + 1);
        if (end == std::string::npos) break;
        args.push_back(name.substr(pos + 1, end - pos - 1));
        // Skips the assembly part up to the bracket that closes this argument.
        auto close = name.find(']', end);
        if (close == std::string::npos) break;
        pos = close + 1;
        if (pos < name.size() && name[pos] == ',') ++pos;
    }
    return args;
}

} // namespace

// Ids are fixed: 1 is the dictionary, 2 its comparer, 3 the array of pairs, and from 4 on come the
// pairs and their strings. The dictionary comes first and refers forward to 2 and 3. Each entry
// must hold the key and value types of the shape, otherwise std::get throws.
std::vector<std::uint8_t> PreferencesHelper::WriteDictionaryStream(DictionaryShape shape,
                                                                   const std::vector<DictionaryEntry>& entries) {
    const std::string args = TypeArgs(shape);
    const std::string pairName = "System.Collections.Generic.KeyValuePair`2" + args;
    // An empty dictionary has no KeyValuePairs member and no array, so it is written with three
    // members and a HashSize of 0.
    const bool hasPairs = !entries.empty();
    Writer w;
    w.U8(SerializedStreamHeader);
    // The root id, which ReadAll returns; the header id and the two format version numbers follow.
    w.I32(1);
    w.I32(-1);
    w.I32(1);
    w.I32(0);

    w.U8(SystemClassWithMembersAndTypes);
    w.I32(1);
    w.Text("System.Collections.Generic.Dictionary`2" + args);
    // Names, kind bytes, type details and values follow as four groups in the same member order. A
    // member added to one group must be added to all of them.
    w.I32(hasPairs ? 4 : 3);
    w.Text("Version");
    w.Text("Comparer");
    w.Text("HashSize");
    if (hasPairs) w.Text("KeyValuePairs");
    w.U8(Primitive);
    w.U8(SystemClass);
    w.U8(Primitive);
    if (hasPairs) w.U8(SystemClass);
    w.U8(Int32);
    w.Text("System.Collections.Generic.GenericEqualityComparer`1[[" + KeyTypeName(shape) + kMscorlib + "]]");
    w.U8(Int32);
    if (hasPairs) w.Text(pairName + "[]");
    w.I32(static_cast<std::int32_t>(entries.size())); // Version: one change per added pair
    w.U8(MemberReference);
    w.I32(2);
    w.I32(hasPairs ? BucketCount(entries.size()) : 0);
    if (hasPairs) {
        w.U8(MemberReference);
        w.I32(3);
    }

    w.U8(SystemClassWithMembersAndTypes);
    w.I32(2);
    w.Text("System.Collections.Generic.GenericEqualityComparer`1[[" + KeyTypeName(shape) + kMscorlib + "]]");
    // The comparer has no members, so no kinds or values follow.
    w.I32(0);

    if (hasPairs) {
        w.U8(BinaryArray);
        w.I32(3);
        w.U8(0); // single
        w.I32(1);
        w.I32(static_cast<std::int32_t>(entries.size()));
        w.U8(SystemClass);
        w.Text(pairName);
        std::int32_t nextId = 4;
        // The id of the first pair, which alone spells out the layout; later pairs name this id in
        // its place.
        const std::int32_t pairMeta = nextId;
        const bool stringKey = shape == DictionaryShape::StringToString;
        const bool stringValue = shape != DictionaryShape::IntToLong;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const auto& entry = entries[i];
            if (i == 0) {
                w.U8(SystemClassWithMembersAndTypes);
                // Text keys and values take ids as well: with StringToString the first pair is 4,
                // its key 5, its value 6, and the next pair 7. With IntToLong the pairs are simply
                // 4, 5, 6.
                w.I32(nextId++);
                w.Text(pairName);
                w.I32(2);
                w.Text("key");
                w.Text("value");
                w.U8(stringKey ? String : Primitive);
                w.U8(stringValue ? String : Primitive);
                // String members need no further detail, so a type byte is written for integers
                // alone.
                if (!stringKey) w.U8(Int32);
                if (!stringValue) w.U8(Int64);
            } else {
                w.U8(ClassWithId);
                w.I32(nextId++);
                w.I32(pairMeta);
            }
            // Text is written as a string record with its own id, an integer as bare bytes, in
            // line with the kinds declared for the first pair.
            if (stringKey)
                w.StringObject(nextId++, std::get<std::string>(entry.key));
            else
                w.I32(std::get<std::int32_t>(entry.key));
            if (stringValue)
                w.StringObject(nextId++, std::get<std::string>(entry.value));
            else
                w.I64(std::get<std::int64_t>(entry.value));
        }
    }
    w.U8(MessageEnd);
    // The vector is a member of w, so without the move it would be copied.
    return std::move(w.bytes);
}

// Entries come back in stream order, and repeated keys are not merged. The stream must be of
// exactly the requested shape; nothing is converted.
std::vector<DictionaryEntry> PreferencesHelper::ReadDictionaryStream(DictionaryShape shape,
                                                                     std::span<const std::uint8_t> bytes) {
    if (bytes.size() > MaxStreamBytes) Fail("too large");
    Reader reader(bytes);
    std::int32_t rootId = reader.ReadAll();
    auto root = reader.classes.find(rootId);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (root == reader.classes.end() || root->second.name.rfind("System.Collections.Generic.Dictionary`2[[", 0) != 0)
        Fail("root is not a dictionary");
    auto args = TypeArguments(root->second.name);
    // The names are compared without their assemblies, so a stream that names another assembly
    // version still matches.
    if (args.size() != 2 || args[0] != KeyTypeName(shape) || args[1] != ValueTypeName(shape))
        Fail("dictionary of another type: " + root->second.name.substr(0, 200));

    // Looks members up by name, so their order in the stream does not matter. Gives null when
    // there is no such member.
    auto member = [](const ClassObject& object, const char* name) -> const Value* {
        for (std::size_t i = 0; i < object.names.size(); ++i)
            if (object.names[i] == name) return &object.values[i];
        return nullptr;
    };
    // Accepts text held in place or referred to by id. A null becomes an empty text where that is
    // allowed, as for values, and fails for keys; so does a reference to anything but a string.
    auto stringOf = [&](const Value& v, bool nullable) -> std::string {
        if (v.kind == Value::Kind::Null && nullable) return {};
        if (v.kind == Value::Kind::Text) return v.text;
        if (v.kind == Value::Kind::Ref)
            if (auto it = reader.strings.find(v.id); it != reader.strings.end()) return it->second;
        Fail("expected a string");
    };

    std::vector<DictionaryEntry> entries;
    const Value* pairs = member(root->second, "KeyValuePairs");
    // The form an empty dictionary has, so it is not an error.
    if (!pairs || pairs->kind == Value::Kind::Null) return entries;
    // Using end() for a value that is no reference lets one test catch both a wrong kind and an
    // unknown id.
    auto array = pairs->kind == Value::Kind::Ref ? reader.arrays.find(pairs->id) : reader.arrays.end();
    if (array == reader.arrays.end()) Fail("key/value pairs are not an array");
    for (const auto& element : array->second.elements) {
        auto pair = element.kind == Value::Kind::Ref ? reader.classes.find(element.id) : reader.classes.end();
        if (pair == reader.classes.end()) Fail("pair is not an object");
        const Value* key = member(pair->second, "key");
        const Value* value = member(pair->second, "value");
        if (!key || !value) Fail("pair without key or value");
        DictionaryEntry entry;
        if (shape == DictionaryShape::StringToString) {
            entry.key = stringOf(*key, false);
        } else {
            if (key->kind != Value::Kind::Int32) Fail("expected an integer key");
            // Loses nothing, as the kind check has made sure the number was read as 32 bits.
            entry.key = static_cast<std::int32_t>(key->number);
        }
        if (shape == DictionaryShape::IntToLong) {
            if (value->kind != Value::Kind::Int64) Fail("expected a 64-bit integer value");
            entry.value = value->number;
        } else {
            entry.value = stringOf(*value, true);
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string PreferencesHelper::EncodeBase64(const std::vector<std::uint8_t>& bytes) {
    return Engine::Io::Base64Encode(bytes);
}

std::vector<std::uint8_t> PreferencesHelper::DecodeBase64(std::string_view text) {
    // Rejects overlong text before decoding it. Four characters carry three bytes, and the extra 4
    // leave room for a last partial group: a limit of 10 bytes would allow 16 characters.
    if (text.size() > MaxStreamBytes / 3 * 4 + 4) Fail("too large");
    auto bytes = Engine::Io::Base64Decode(text);
    if (!bytes) throw PrefsReadError("dictionary text is not Base64");
    return std::move(*bytes);
}

} // namespace Quor::Core
