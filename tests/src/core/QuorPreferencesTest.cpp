/*
 * Exercises the typed preference wrappers over a memory store and a file store: round trips,
 * stored encodings, defaults, unreadable text, saving and the shared store. A wrapper ties a key
 * and a default to a store; SetValue is visible through that store at once, but reaches the file
 * only with Save. Opening a second store on the same file therefore plays the part of a restart.
 * Wrappers built without a store use whichever one Preferences currently holds.
 */
#include "core/QuorPreferences.h"

#include "core/ProcessState.h"
#include <filesystem>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "engine/io/Files.h"

using namespace Quor;
using namespace Quor::Core;

namespace {

// The values have gaps, so a stored 100 for End shows that the numeric value is kept and not the
// position 2.
enum class Progress : std::int32_t { Start = 0, Middle = 10, End = 100 };

struct Record {
    int count = 0;
    std::string name;
    bool operator==(const Record&) const = default;
};
// With the default variant, a field absent from the JSON takes its value from a
// default-constructed Record instead of throwing. The macro has to stand in Record's own namespace
// for the JSON library to find the functions.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Record, count, name)

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { Quor::Core::ProcessState::ResetForTests(); }
    void TearDown() override { Quor::Core::ProcessState::ResetForTests(); }
    // The file name has to match the one Preferences uses under its data root, since the facade
    // test looks for the file here.
    std::filesystem::path file() const { return _dir / "preferences"; }
    // Each call builds a new store on the same path, so it knows only what an earlier store saved.
    std::shared_ptr<FilePreferencesStore> open() const { return std::make_shared<FilePreferencesStore>(file()); }
    QuorTest::TempDir _dir;
};

} // namespace

TEST_F(PreferencesTest, EveryWrapperSurvivesSaveAndReloadFromFile) {
    const DateTime when(2021, 4, 1, 12, 30, 15);
    // The texts include multi-byte characters and the | that separates list elements, and one key
    // is negative. None of these may confuse the dictionary encoding.
    const std::map<std::int32_t, std::string> intString{{0, ""}, {3, "名刺 太郎"}, {-7, "x|y"}};
    // 9,000,000,000 is beyond the 32-bit range, so it checks that values are not narrowed.
    const std::map<std::int32_t, std::int64_t> intLong{{0, 0}, {5, 9'000'000'000LL}, {6, -1}};
    const std::map<std::string, std::string> stringString{{"", ""}, {"localSave00001", "01ARZ3NDEKTSV4RRFFQ69G5FAV"}};
    {
        // The braces end this store's life before the file is opened again, so the values read
        // below can only come from disk.
        auto store = open();
        BoolPrefs("Bool", false, store).SetValue(true);
        IntPrefs("Int", 0, store).SetValue(-123456);
        // 0.25 has an exact binary form, which allows an exact comparison after the reload.
        FloatPrefs("Float", 0.0f, store).SetValue(0.25f);
        StringPrefs("String", "", store).SetValue("かな\n\"quoted\"");
        DateTimePrefs("Date", DateTime(), store).SetValue(when);
        IntListPrefs("IntList", {}, store).SetValue({3, 10, -2});
        StringListPrefs("StringList", {}, store).SetValue({"a", "b"});
        EnumPrefs<Progress>("Enum", Progress::Start, store).SetValue(Progress::Middle);
        JsonPrefs<Record>("Json", Record{}, store).SetValue(Record{7, "seven"});
        DictionaryPrefs<std::int32_t, std::string>("DictIS", {}, store).SetValue(intString);
        DictionaryPrefs<std::int32_t, std::int64_t>("DictIL", {}, store).SetValue(intLong);
        DictionaryPrefs<std::string, std::string> dictSS("DictSS", {}, store);
        // One Save is enough: the wrappers share the store, so it also writes what the others have
        // set.
        ASSERT_TRUE(dictSS.SetValue(stringString).Save());
    }
    // Only the owner may read and write the file. A change in how it is created or replaced has to
    // keep these permissions.
    EXPECT_EQ(std::filesystem::status(file()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    // The defaults passed here differ from the saved values, so a read that fell back to its
    // default would fail.
    auto store = open();
    EXPECT_TRUE(BoolPrefs("Bool", false, store).GetValue());
    EXPECT_EQ(IntPrefs("Int", 0, store).GetValue(), -123456);
    EXPECT_EQ(FloatPrefs("Float", 0.0f, store).GetValue(), 0.25f);
    EXPECT_EQ(StringPrefs("String", "", store).GetValue(), "かな\n\"quoted\"");
    EXPECT_EQ(DateTimePrefs("Date", DateTime(), store).GetValue(), when);
    EXPECT_EQ(IntListPrefs("IntList", {}, store).GetValue(), (std::vector<std::int32_t>{3, 10, -2}));
    EXPECT_EQ(StringListPrefs("StringList", {}, store).GetValue(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(EnumPrefs<Progress>("Enum", Progress::Start, store).GetValue(), Progress::Middle);
    EXPECT_EQ(JsonPrefs<Record>("Json", Record{}, store).GetValue(), (Record{7, "seven"}));
    // The extra parentheses keep the comma in the template arguments from splitting the macro's
    // arguments.
    EXPECT_EQ((DictionaryPrefs<std::int32_t, std::string>("DictIS", {}, store).GetValue()), intString);
    EXPECT_EQ((DictionaryPrefs<std::int32_t, std::int64_t>("DictIL", {}, store).GetValue()), intLong);
    EXPECT_EQ((DictionaryPrefs<std::string, std::string>("DictSS", {}, store).GetValue()), stringString);
}

TEST_F(PreferencesTest, StoredEncodingsUnderPrefixedKeys) {
    auto store = std::make_shared<MemoryPreferencesStore>();
    BoolPrefs("B", false, store).SetValue(true);
    IntListPrefs("L", {}, store).SetValue({3, 10, -2});
    // An empty list is stored as empty text, and empty text reads as the default. With the default
    // {1}, this entry would read back as {1}, not as an empty list.
    IntListPrefs("E", {1}, store).SetValue({});
    DateTimePrefs("D", DateTime(), store).SetValue(DateTime(2020, 1, 1));
    EnumPrefs<Progress>("P", Progress::Start, store).SetValue(Progress::End);

    EXPECT_EQ(store->GetInt("kQuor_B"), 1);
    EXPECT_EQ(store->GetString("kQuor_L"), "3|10|-2");
    EXPECT_EQ(store->GetString("kQuor_E"), "");
    // The date is kept as decimal text counting 100-nanosecond ticks from the start of year 1:
    // 737424 days × 864,000,000,000 = 637134336000000000.
    EXPECT_EQ(store->GetString("kQuor_D"), "637134336000000000");
    EXPECT_EQ(store->GetInt("kQuor_P"), 100);
    EXPECT_EQ(IntPrefs("UserId", 0).internalKey(), "kQuor_UserId");
}

TEST_F(PreferencesTest, DefaultsResetAndDeleteKey) {
    auto store = std::make_shared<MemoryPreferencesStore>();
    IntListPrefs history("History", {4, 5}, store);
    EXPECT_EQ(history.GetValue(), (std::vector<std::int32_t>{4, 5}));

    // A changed copy of the default must not change what an absent key reads.
    auto copy = history.GetValue();
    copy.push_back(6);
    EXPECT_EQ(history.GetValue(), (std::vector<std::int32_t>{4, 5}));

    history.SetValue({1});
    // Reset stores the default and the key stays; DeleteKey below removes the key. Both read as
    // {4, 5}, so HasKey is what tells them apart.
    history.Reset();
    EXPECT_TRUE(store->HasKey("kQuor_History"));
    EXPECT_EQ(history.GetValue(), (std::vector<std::int32_t>{4, 5}));

    history.SetValue({9}).DeleteKey();
    EXPECT_FALSE(store->HasKey("kQuor_History"));
    EXPECT_EQ(history.GetValue(), (std::vector<std::int32_t>{4, 5}));
}

// Unreadable data has three outcomes: lists of numbers and enums return the default, a plain int
// returns 0, and dates, JSON records and dictionaries throw PrefsReadError.
TEST_F(PreferencesTest, StoredTextsThatDoNotConvert) {
    auto store = std::make_shared<MemoryPreferencesStore>();
    const std::vector<std::int32_t> fallback{42};
    struct Case {
        const char* stored;
        std::optional<std::vector<std::int32_t>> read; // nullopt: the default
    };
    // One bad element rejects the whole list: "1|x" gives {42}, not {1}. 99999999999 is above the
    // int32 maximum of 2147483647, and a leading space is not skipped.
    const Case cases[] = {
        {"", std::nullopt},
        {"1||2", std::nullopt},
        {"1|x", std::nullopt},
        {"99999999999", std::nullopt},
        {" 1", std::nullopt},
        {"-5", std::vector<std::int32_t>{-5}},
        {"0|-0|7", std::vector<std::int32_t>{0, 0, 7}},
    };
    IntListPrefs list("List", fallback, store);
    for (const auto& c : cases) {
        store->SetString("kQuor_List", c.stored);
        EXPECT_EQ(list.GetValue(), c.read.value_or(fallback)) << c.stored;
    }

    store->SetString("kQuor_Strings", "a|b|c");
    EXPECT_EQ(StringListPrefs("Strings", {}, store).GetValue(), (std::vector<std::string>{"a", "b", "c"}));
    store->SetString("kQuor_Strings", "");
    // Unlike a list of numbers, empty text is a valid string list here: it holds one empty string
    // and does not fall back to the default {}.
    EXPECT_EQ(StringListPrefs("Strings", {}, store).GetValue(), (std::vector<std::string>{""}));

    store->SetInt("kQuor_Enum", 99);
    // A number without an enumerator is passed through unchecked, so code that switches on the
    // result needs to cope with unknown values.
    EXPECT_EQ(static_cast<int>(EnumPrefs<Progress>("Enum", Progress::Start, store).GetValue()), 99);
    store->SetString("kQuor_Enum", "text");
    // The default is Middle and not Start, so a fallback to 0 would be noticed.
    EXPECT_EQ(EnumPrefs<Progress>("Enum", Progress::Middle, store).GetValue(), Progress::Middle);

    // Reads of plain values never fail, whatever the key holds.
    store->SetString("kQuor_Int", "12");
    // The key exists but holds text, so the result is neither the 12 in the text nor the default
    // 5.
    EXPECT_EQ(IntPrefs("Int", 5, store).GetValue(), 0);

    // Trailing letters, empty text, a negative number and a number beyond 64 bits all throw.
    for (const char* bad : {"12a", "", "-1", "99999999999999999999"}) {
        store->SetString("kQuor_Date", bad);
        EXPECT_THROW(DateTimePrefs("Date", DateTime(), store).GetValue(), PrefsReadError) << bad;
    }
    store->SetString("kQuor_Json", "{\"count\":");
    EXPECT_THROW(JsonPrefs<Record>("Json", Record{}, store).GetValue(), PrefsReadError);
    store->SetString("kQuor_Json", "");
    // Empty text counts as no record and gives the default, whereas the truncated JSON above
    // throws.
    EXPECT_EQ(JsonPrefs<Record>("Json", Record{1, "d"}, store).GetValue(), (Record{1, "d"}));
    store->SetString("kQuor_Dict", "not base64!");
    EXPECT_THROW((DictionaryPrefs<std::int32_t, std::string>("Dict", {}, store).GetValue()), PrefsReadError);
}

TEST_F(PreferencesTest, UnsavedValuesAreLostOnCrashSavedOnesSurvive) {
    auto memory = std::make_shared<MemoryPreferencesStore>();
    IntPrefs count("Count", 0, memory);
    count.SetValue(1).Save();
    count.SetValue(2);
    memory->DropUnsaved();
    EXPECT_EQ(count.GetValue(), 1);

    // The file store: a new process reads only what was saved.
    {
        auto store = open();
        IntPrefs("Count", 0, store).SetValue(3).Save();
        // Letting the store go out of scope does not write the 4; only Save does.
        IntPrefs("Count", 0, store).SetValue(4);
    }
    EXPECT_EQ(IntPrefs("Count", 0, open()).GetValue(), 3);
}

TEST_F(PreferencesTest, FacadeStoreUnderDataRoot) {
    Preferences::SetDataRoot(_dir.path());
    // Built once and used across three stores: the wrapper finds the current store on access, so
    // it reads "p" from the reloaded file and then "" from the injected one.
    StringPrefs name("Name", "");
    ASSERT_TRUE(name.SetValue("p").Save());
    EXPECT_TRUE(std::filesystem::exists(file()));

    Preferences::SetDataRoot(_dir.path()); // a restart
    EXPECT_EQ(name.GetValue(), "p");

    auto injected = std::make_shared<MemoryPreferencesStore>();
    Preferences::SetStore(injected);
    EXPECT_EQ(name.GetValue(), "");
    Preferences::Store()->DeleteAll();
}

TEST_F(PreferencesTest, DamagedFileStartsEmptyAndIsReplaced) {
    // The last text is a valid object in which only kQuor_A is malformed. That entry is dropped
    // and kQuor_B is kept, so the 7 is still there after saving. It has to stay last, because the
    // check after the loop reads the file it leaves behind.
    for (const char* content : {"", "not json", "[1,2]", "{\"kQuor_A\":{\"int\":\"x\"},\"kQuor_B\":{\"int\":7}}"}) {
        ASSERT_TRUE(Engine::Io::AtomicWriteFile(file(), std::string_view(content)));
        auto store = open();
        EXPECT_FALSE(store->HasKey("kQuor_A")) << content;
        IntPrefs("A", 0, store).SetValue(1).Save();
        EXPECT_EQ(IntPrefs("A", 0, open()).GetValue(), 1);
    }
    EXPECT_EQ(IntPrefs("B", 0, open()).GetValue(), 7);
}

TEST_F(PreferencesTest, SaveFailureIsReported) {
    std::filesystem::create_directories(_dir / "blocked");
    auto store = std::make_shared<FilePreferencesStore>(_dir / "blocked"); // a folder in the way
    EXPECT_FALSE(IntPrefs("A", 0, store).SetValue(1).Save());
    // The failed save does not undo the change; the value stays readable in memory.
    EXPECT_EQ(IntPrefs("A", 0, store).GetValue(), 1);
}
