// The shared record shape, shown on a few representative records: text, JSON, equality, hashing,
// copy, clone and merge.

#include <gtest/gtest.h>

#include "api/records/AccountRecords.h"
#include "api/records/CollectionRecords.h"
#include "api/records/DesignRecords.h"
#include "api/records/ExchangeRecords.h"
#include "api/records/IdolMasterRecords.h"
#include "api/records/MissionRecords.h"
#include "api/records/MycardRecords.h"
#include "api/records/OnlineExchangeRecords.h"
#include "api/records/ProfileRecords.h"

using namespace Quor;
using namespace Quor::Model::Data;

namespace {

// Returns a new object on every call, so two calls with equal arguments give distinct entries with
// equal content. The equality test depends on that.
std::shared_ptr<SnsAccountData> Entry(std::int32_t kind, std::string account) {
    auto entry = std::make_shared<SnsAccountData>();
    entry->typeId = kind;
    entry->account = std::move(account);
    return entry;
}

// Keeps the low 32 bits and reads them as signed, which gives the wrapped result of 32-bit hash
// arithmetic while the sums are done in 64 bits without overflow. For example, 142721 + 60 *
// 2147483647 becomes 142661.
std::int32_t Wrap(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }

} // namespace

TEST(RecordShape, FreshRecordPrintsHashesAndWritesItsDefaults) {
    AccessTokenData token;
    EXPECT_EQ(token.ToString(), "class AccessTokenData {\n  accessToken: \n}\n");
    // An absent text adds nothing, not even a multiplication, so the bare seed remains.
    EXPECT_EQ(token.GetHashCode(), 41);
    EXPECT_EQ(token.ToJson(), R"({"access_token":null})");

    MycardInfoData card;
    // Absent texts and records are written as null, while plain members show their zero value. An
    // unset date-time is the minimum date, and an unset side is the number 0 because no enum text
    // belongs to it.
    EXPECT_EQ(card.ToJson(),
              R"({"id":null,"name":null,"is_favorite":false,"profile":null,"exchange_count":0,)"
              R"("created_at":"0001-01-01T00:00:00","uploaded":false,"front_side":0,"has_both_sides":false,)"
              R"("is_portrait":false,"hash":null,"Id":null,"usageExchange":false})");
}

TEST(RecordShape, DebugTextOfNestedRecordsListsAndValueKinds) {
    NumberedProfileInfoData slot;
    slot.number = 3;
    EXPECT_EQ(slot.ToString(), "class NumberedProfileInfoData {\n  number: 3\n  profile: \n}\n");

    // The nested text is inserted as it stands, without further indentation. It ends in its own
    // line break and the outer member adds another, which explains the empty line before the last
    // brace.
    slot.profile = std::make_shared<ProfileInfoData>();
    slot.profile->producerName = "P";
    slot.profile->idolIds = IntList{5, 7};
    EXPECT_EQ(slot.ToString(), "class NumberedProfileInfoData {\n"
                               "  number: 3\n"
                               "  profile: class ProfileInfoData {\n"
                               "  producerName: P\n"
                               "  officeName: \n"
                               "  idolIds: \n"
                               "           5\n"
                               "           7\n"
                               "  sns: \n"
                               "  comment: \n"
                               "}\n"
                               "\n"
                               "}\n");

    // Booleans print capitalised and enum values print their member name here, unlike the JSON
    // form, which uses true and texts such as side_a.
    MycardUpdateInfoData update;
    update.isFavorite = true;
    update.frontSide = FrontSide::B;
    EXPECT_EQ(update.ToString(),
              "class MycardUpdateInfoData {\n  name: \n  isFavorite: True\n  frontSide: B\n  profile: \n}\n");

    ExchangeSendRequestData send;
    send.frontSide = static_cast<FrontSide>(7); // names no member: printed as its number
    send.selectUserId = -5;
    EXPECT_EQ(send.ToString(),
              "class ExchangeSendRequestData {\n  selectUserId: -5\n  exchangeCardId: \n  frontSide: 7\n}\n");

    // The member name is printed, underscore included, and not the JSON key.
    ExistsData exists;
    EXPECT_EQ(exists.ToString(), "class ExistsData {\n  _exists: False\n}\n");
}

TEST(RecordShape, EqualityWalksEveryMemberKind) {
    ProfileInfoData empty;
    // A null argument, given as a literal or as an empty pointer, compares as unequal instead of
    // being dereferenced.
    EXPECT_FALSE(empty.Equals(nullptr));
    EXPECT_FALSE(empty.Equals(std::shared_ptr<ProfileInfoData>()));
    EXPECT_TRUE(empty.Equals(empty));

    ProfileInfoData a, b;
    a.idolIds = IntList{1, 2};
    b.idolIds = IntList{2, 1};
    EXPECT_FALSE(a.Equals(b)) << "order of list elements counts";
    b.idolIds = IntList{1, 2};
    EXPECT_TRUE(a.Equals(b));

    a.sns = RecordList<SnsAccountData>::Empty();
    EXPECT_FALSE(a.Equals(b)) << "an empty list is not an absent one";
    // The two Entry calls make separate objects, so a comparison by pointer would fail the next
    // check.
    b.sns = RecordList<SnsAccountData>{Entry(1, "x")};
    a.sns = RecordList<SnsAccountData>{Entry(1, "x")};
    EXPECT_TRUE(a.Equals(b)) << "element records compare by value";
    (*b.sns)[0]->account = "X";
    EXPECT_FALSE(a.Equals(b)) << "text compares case-sensitively";

    // An optional date-time that is present on one side only makes the records differ, even though
    // its value is a single tick.
    CollectionInfoData c1, c2;
    c2.sentAt = DateTime(1);
    EXPECT_FALSE(c1.Equals(c2));
    c1.sentAt = DateTime(1, DateTimeKind::Utc);
    EXPECT_TRUE(c1.Equals(c2)) << "date-times compare by ticks, not kind";

    GpsInfoData g1, g2;
    g1.latitude = 35.0;
    // Neighbouring doubles near 35 are about 7e-15 apart, so this sum is a different value, and
    // the test shows that reals compare without a tolerance.
    g2.latitude = 35.0 + 1e-12;
    EXPECT_FALSE(g1.Equals(g2));
    g2.latitude = 35.0;
    EXPECT_TRUE(g1.Equals(g2));

    // untyped values: the same content in an object and in an array differs
    auto objectBody = ErrorData::FromJson(R"({"code":1,"data":{"a":1}})");
    // The array wraps the very object used in the other body, so the outer type alone tells the
    // two apart.
    auto arrayBody = ErrorData::FromJson(R"({"code":1,"data":[{"a":1}]})");
    auto objectAgain = ErrorData::FromJson(R"({"code":1,"data":{"a":1}})");
    EXPECT_FALSE(objectBody->Equals(arrayBody));
    EXPECT_TRUE(objectBody->Equals(objectAgain));
}

TEST(RecordShape, HashSeedsWithFortyOneAndMultipliesByFiftyNine) {
    RukanLinkageData link;
    EXPECT_EQ(link.GetHashCode(), 41);
    link.authCode = "code";
    // 2419 is 41 * 59: a member that is present multiplies the running hash by 59 and then adds
    // its own hash.
    EXPECT_EQ(link.GetHashCode(), Wrap(2419LL + Detail::HashText("code")));

    VersionInfoData versions;
    // With two integer members the seed becomes 41 * 59 * 59 = 142721. The pair (1, 2) gives
    // 142721 + 59 + 2 = 142782, and the last pair exceeds 32 bits before wrapping. Plain integers
    // count even when 0, so (0, 0) gives 142721 and not 41.
    const std::pair<std::int32_t, std::int32_t> cases[] = {{0, 0}, {1, 2}, {-3, 4}, {2147483647, 2147483647}};
    for (auto [a, b] : cases) {
        versions.requiredVersion = a;
        versions.latestVersion = b;
        EXPECT_EQ(versions.GetHashCode(), Wrap(142721LL + 59LL * a + b)) << a << "," << b;
    }

    // 64-bit members fold their halves; booleans count 1 or 0; absent optionals do not count
    OnlineExchangeCompleteRequestData complete;
    EXPECT_EQ(complete.GetHashCode(), 41);
    // The upper half is 1 and the lower half is 3. Their exclusive or is 2, so the hash is 2419 +
    // 2 = 2421.
    complete.arrivalsNumber = (std::int64_t{1} << 32) | 3;
    EXPECT_EQ(complete.GetHashCode(), Wrap(41LL * 59 + (1 ^ 3)));
    HomeInformationOnlineExchangeData home;
    home.accepted = true;
    // The true flag gives 2419 + 1 = 2420. The false one adds 0 but still multiplies, which makes
    // 142780.
    EXPECT_EQ(home.GetHashCode(), Wrap((41LL * 59 + 1) * 59 + 0));

    // lists count by identity: an equal new list changes the hash but not equality
    OperationIdsData ids;
    ids.operationIds = TextList{Text("a")};
    auto before = ids.GetHashCode();
    // The clone keeps the old content, so the record can be compared by value after its list has
    // been replaced.
    auto copy = ids.Clone();
    ids.operationIds = TextList{Text("a")};
    EXPECT_TRUE(ids.Equals(copy));
    EXPECT_NE(ids.GetHashCode(), before);
}

TEST(RecordShape, CloneCopiesListsShallowlyAndNestedRecordsDeeply) {
    ProfileListData source;
    // Cloning keeps an absent list absent and does not turn it into an empty one, which would
    // break equality with the source.
    auto cloneOfAbsent = source.Clone();
    EXPECT_FALSE(cloneOfAbsent->list);
    EXPECT_TRUE(cloneOfAbsent->Equals(source));

    auto slot = std::make_shared<NumberedProfileInfoData>();
    slot->number = 1;
    source.list = RecordList<NumberedProfileInfoData>{slot};
    auto clone = source.Clone();
    // Appending to the clone tests the list itself; the change through its first element below
    // tests what the list holds.
    clone->list->push_back(std::make_shared<NumberedProfileInfoData>());
    EXPECT_EQ(source.list->size(), 1u) << "the copy's list is a new list";
    (*clone->list)[0]->number = 4;
    EXPECT_EQ(slot->number, 4) << "both lists hold the same element objects";

    MycardInfoData card;
    // A record held directly as a member is treated differently from one held in a list: it gets
    // its own copy, so edits to the copy do not reach the original.
    card.profile = std::make_shared<ProfileInfoData>();
    card.profile->comment = "mine";
    MycardInfoData copied(card); // the copy constructor is the same copy
    copied.profile->comment = "theirs";
    EXPECT_EQ(card.profile->comment, "mine") << "nested records are cloned";

    ErrorData error;
    // The JSON value is held through a pointer to const, so neither record can alter it through
    // this member, and the clone can point at the same object.
    error.data = std::make_shared<const nlohmann::json>(nlohmann::json::array());
    EXPECT_EQ(error.Clone()->data.get(), error.data.get()) << "untyped values are shared";
}

// What counts as unset depends on the member's kind. Empty text, 0 and absent lists leave the
// target alone, whereas plain booleans and plain date-times have no unset state and are copied
// every time.
TEST(RecordShape, MergeOverlaysOnlySetMembers) {
    DesignInfoData target;
    target.name = "kept";
    target.likeCount = 9;
    target.hasBothSides = true;
    target.createdAt = DateTime(2024, 1, 2);
    target.brandIds = IntList{5};
    target.liked = true;

    DesignInfoData other;
    other.name = "";
    other.likeCount = 0;
    other.brandIds = nullptr;
    target.MergeFrom(other);
    EXPECT_EQ(target.name, "kept");
    EXPECT_EQ(target.likeCount, 9);
    // The list must exist before the next line dereferences it, so this check is fatal.
    ASSERT_TRUE(target.brandIds);
    EXPECT_EQ(*target.brandIds, std::vector<std::int32_t>{5});
    EXPECT_FALSE(target.hasBothSides) << "a false boolean overwrites";
    EXPECT_EQ(target.createdAt, DateTime::MinValue()) << "an unset date-time overwrites";
    EXPECT_EQ(target.liked, true) << "an absent optional does not";

    // Both null forms must be accepted. No expectation follows, because getting past these calls
    // is the test.
    target.MergeFrom(nullptr);
    target.MergeFrom(std::shared_ptr<DesignInfoData>());

    // lists append what they do not hold yet, in order; duplicates already there stay
    const struct {
        // In the first row 2 is already held and only 1 is appended. In the second, the first 4 is
        // appended and the next 4 is then found in the grown list, so it is dropped. In the third
        // nothing is new, and the target's own duplicates survive.
        std::vector<std::int32_t> target, other, merged;
    } lists[] = {{{2, 3}, {1, 2}, {2, 3, 1}}, {{1}, {4, 4}, {1, 4}}, {{7, 7}, {7}, {7, 7}}};
    for (const auto& c : lists) {
        DesignInfoData into, from;
        into.brandIds = IntList(c.target);
        from.brandIds = IntList(c.other);
        into.MergeFrom(from);
        EXPECT_EQ(*into.brandIds, c.merged);
    }

    // nested records are created when missing, then merged by the same rules
    MycardInfoData card, update;
    update.profile = std::make_shared<ProfileInfoData>();
    update.profile->comment = "hello";
    // The zero value names no side and counts as unset, so the card's side B must remain.
    update.frontSide = FrontSide{};
    card.frontSide = FrontSide::B;
    card.exchangeCount = 3;
    card.MergeFrom(update);
    ASSERT_TRUE(card.profile);
    // The target gets a record of its own and not the source's pointer; otherwise later edits to
    // one would show in the other.
    EXPECT_NE(card.profile.get(), update.profile.get());
    EXPECT_EQ(card.profile->comment, "hello");
    EXPECT_EQ(card.frontSide, FrontSide::B) << "a side of 0 is not copied";
    EXPECT_EQ(card.exchangeCount, 3);

    // optional members: 0 and absent do not count for integers, any value does for date-times
    DeviceInfoData device, zero, absent;
    device.userId = 12;
    // A present 0 and an absent value are different states of the optional, yet merging treats
    // them alike, so both calls must leave 12 in place.
    zero.userId = 0;
    device.MergeFrom(zero);
    device.MergeFrom(absent);
    EXPECT_EQ(device.userId, 12);

    CollectionInfoData received, source;
    received.sentAt = DateTime(5);
    received.exchangeUserId = 8;
    received.memo = "note";
    received.MergeFrom(source);
    EXPECT_EQ(received.sentAt, DateTime(5));
    EXPECT_EQ(received.exchangeUserId, 8);
    EXPECT_EQ(received.memo, "note");
    // Tick 0 is the smallest value and still overwrites, because for an optional date-time
    // presence alone decides.
    source.sentAt = DateTime(0);
    received.MergeFrom(source);
    EXPECT_EQ(received.sentAt, DateTime(0));

    SystemEnvData env, unset;
    env.env = SystemEnvData::EnvEnum::Production;
    env.MergeFrom(unset);
    EXPECT_EQ(env.env, SystemEnvData::EnvEnum::Production);

    // reals count as unset within the smallest single-precision value (about 1.4e-45)
    const std::pair<double, double> reals[] = {{1e-40, 1e-40}, {-2.5, -2.5}, {1e-46, 3}, {0, 3}};
    for (auto [from, merged] : reals) {
        GpsInfoData gps, given;
        gps.latitude = 3;
        given.latitude = from;
        gps.MergeFrom(given);
        EXPECT_EQ(gps.latitude, merged) << from;
    }
}

TEST(RecordShape, WriterSendsEveryMemberWithNullsAndEnumTexts) {
    // Each row pairs a written body with its exact text, so key order, spacing and nulls all
    // count. The lambdas are called on the spot, which lets a row build its record inside the
    // table.
    const std::pair<std::string, std::string> cases[] = {
        {[] {
             UserRegisterInfoData body;
             // An optional boolean set to false is written as false, while its unset neighbours
             // are written as null. The two must stay distinguishable.
             body.publicOnlineExchange = false;
             return body.ToJson();
         }(),
         R"({"icon_id":null,"exchange_card_id":null,"twitter_ids":null,"tutorial_finished":null,)"
         R"("online_tutorial_finished":null,"twitter_tutorial_finished":null,"public_online_exchange":false})"},
        {[] {
             ExchangeSelectRequestData body;
             body.selectUserId = 123;
             body.exchangeType = ExchangeSelectRequestData::ExchangeTypeEnum::QRCode;
             return body.ToJson();
         }(),
         R"({"select_user_id":123,"exchange_type":"QRCode"})"},
        {[] {
             ExchangeAutoSelectRequestData body;
             body.exchangeType = ExchangeAutoSelectRequestData::ExchangeTypeEnum::QRCode;
             return body.ToJson();
         }(),
         R"({"exchange_type":"QRCode"})"},
        {ExchangeAutoSelectRequestData().ToJson(), R"({"exchange_type":0})"},
        {[] {
             OnlineExchangeCompleteRequestData body;
             body.arrivalsNumber = 42;
             return body.ToJson();
         }(),
         R"({"arrivals_number":42,"exchange_id":null,"memo":null,"front_side":null})"},
        {[] {
             OnlineExchangeCompleteRequestData body;
             body.exchangeId = "E";
             body.memo = "thanks";
             body.frontSide = FrontSide::A;
             return body.ToJson();
         }(),
         R"({"arrivals_number":null,"exchange_id":"E","memo":"thanks","front_side":"side_a"})"},
        {[] {
             CardFavoritesRequestData body;
             body.addCardIds = TextList{Text("01ARZ3NDEKTSV4RRFFQ69G5FAV")};
             return body.ToJson();
         }(),
         R"({"add_card_ids":["01ARZ3NDEKTSV4RRFFQ69G5FAV"],"remove_card_ids":null,"card_ids":null})"},
        {[] {
             MycardUpdateInfoData body;
             body.name = "新しい名刺";
             return body.ToJson();
         }(),
         R"({"name":"新しい名刺","is_favorite":null,"front_side":null,"profile":null})"},
        {[] {
             CollectionUpdateInfoData body;
             body.isFavorite = true;
             return body.ToJson();
         }(),
         R"({"memo":null,"is_favorite":true,"front_side":null})"},
        {[] {
             ProfileInfoData profile;
             // Quote, backslash and line break are escaped, and the same text appears again under
             // ProducerName. IdolNames is written as an empty array although idol_ids is null.
             profile.producerName = "a\"b\\c\n";
             profile.sns = RecordList<SnsAccountData>{Entry(4, "id")};
             return profile.ToJson();
         }(),
         R"({"producer_name":"a\"b\\c\n","office_name":null,"idol_ids":null,"sns":[{"type_id":4,"account":"id",)"
         R"("detailProfileType":4}],"comment":null,"OfficeName":null,"ProducerName":"a\"b\\c\n","IdolNames":[]})"},
        {[] {
             GpsInfoData gps;
             // Whole-number reals keep a decimal part, so -139 is written as -139.0 and the
             // untouched accuracy as 0.0.
             gps.latitude = 35.6895;
             gps.longitude = -139.0;
             return gps.ToJson();
         }(),
         R"({"latitude":35.6895,"longitude":-139.0,"accuracy":0.0})"},
        {[] {
             MissionFulfillRequestData report;
             report.missionType = "twitter_post";
             // nlohmann::json reads a braced list of pairs that start with a string as an object,
             // so this builds {"card_id":"C1"} and not an array.
             report.additionalInfo = std::make_shared<const nlohmann::json>(nlohmann::json{{"card_id", "C1"}});
             return report.ToJson();
         }(),
         R"({"mission_type":"twitter_post","additional_info":{"card_id":"C1"}})"},
        {[] {
             MissionFulfillRequestData report;
             report.missionType = "others_twitter_access";
             return report.ToJson();
         }(),
         R"({"mission_type":"others_twitter_access","additional_info":null})"},
    };
    for (const auto& [written, expected] : cases) EXPECT_EQ(written, expected);
}

TEST(RecordShape, ReaderFillsMembersByKeyAndSkipsUnknownKeys) {
    auto user = UserInfoData::FromJson(
        R"({"id":9007199254740993,"icon_id":3,"twitter_ids":["a",null],"unknown":{"x":1},"public_online_exchange":true})");
    ASSERT_TRUE(user);
    // This is 2^53 + 1, which a double cannot hold, so a reader that passed integers through a
    // double would return a neighbouring value.
    EXPECT_EQ(user->id, 9007199254740993LL);
    EXPECT_EQ(user->iconId, 3);
    ASSERT_TRUE(user->twitterIds);
    // A null inside a list of texts is kept as an absent element, so positions in the list do not
    // shift.
    EXPECT_EQ(*user->twitterIds, (std::vector<Text>{Text("a"), std::nullopt}));
    EXPECT_TRUE(user->publicOnlineExchange);
    EXPECT_FALSE(user->rukan);

    // A missing key and a null both leave the list absent, while [] produces a list with no
    // elements. Callers can tell these apart, and so does equality.
    auto noList = MycardListData::FromJson(R"({"count":0})");
    EXPECT_FALSE(noList->list) << "a missing list key leaves the list absent";
    auto nullList = MycardListData::FromJson(R"({"count":0,"list":null,"next":null})");
    EXPECT_FALSE(nullList->list);
    auto emptyList = MycardListData::FromJson(R"({"count":0,"list":[]})");
    ASSERT_TRUE(emptyList->list);
    EXPECT_TRUE(emptyList->list->empty());

    // string enums: wire text, member name or plain integer
    const std::pair<const char*, SystemEnvData::EnvEnum> envs[] = {
        {R"({"env":"production"})", SystemEnvData::EnvEnum::Production},
        {R"({"env":"Staging"})", SystemEnvData::EnvEnum::Staging},
        {R"({"env":2})", SystemEnvData::EnvEnum::Production},
        {R"({})", SystemEnvData::EnvEnum{}},
    };
    for (const auto& [body, env] : envs) EXPECT_EQ(SystemEnvData::FromJson(body)->env, env) << body;

    // no record: a null document or an empty body
    EXPECT_FALSE(ExchangeReceiveResponseData::FromJson("null"));
    // Blank text gives an empty pointer and no exception, unlike malformed JSON, which throws.
    // Callers must therefore test the result before using it.
    EXPECT_FALSE(ExchangeReceiveResponseData::FromJson("  \n"));
    auto arrived = ExchangeReceiveResponseData::FromJson(R"({"select_user_id":1,"card_info":{"id":"C"}})");
    ASSERT_TRUE(arrived->cardInfo);
    EXPECT_EQ(arrived->cardInfo->id, "C");

    // The data member takes JSON of any type, here a bare string where other tests give it an
    // object or an array.
    auto error = ErrorData::FromJson(R"({"code":5030002,"message":"m","data":"text","type":"Maintenance"})");
    ASSERT_TRUE(error->data);
    EXPECT_EQ(*error->data, "text");
}

TEST(RecordShape, ReaderRejectsWhatItCannotHoldExactly) {
    const struct {
        const char* body;
        const char* reason;
    } cases[] = {
        {R"({"env":"prod"})", "enum text naming no member"},
        {R"({"env":null})", "null for an enum"},
        {R"({"env":true})", "boolean for an enum"},
    };
    for (const auto& c : cases) EXPECT_THROW(SystemEnvData::FromJson(c.body), RecordReadError) << c.reason;

    // The first two numbers lie one step beyond the 32-bit limits, and 9223372036854775808 lies
    // one step beyond the largest signed 64-bit value. Out-of-range input must raise an error and
    // not wrap. Nothing is converted between types either, so "3" is no integer and 1 is no
    // boolean.
    const struct {
        const char* body;
        const char* reason;
    } users[] = {
        {R"({"icon_id":2147483648})", "above the 32-bit range"},
        {R"({"icon_id":-2147483649})", "below the 32-bit range"},
        {R"({"icon_id":1.5})", "fraction for an integer"},
        {R"({"icon_id":"3"})", "text for an integer"},
        {R"({"icon_id":null})", "null for an integer"},
        {R"({"id":9223372036854775808})", "above the 64-bit range"},
        {R"({"tutorial_finished":null})", "null for a boolean"},
        {R"({"tutorial_finished":1})", "number for a boolean"},
        {R"({"rukan":5})", "number for a text"},
        {R"({"twitter_ids":"a"})", "text for a list"},
        {R"({"twitter_ids":[1]})", "number in a list of text"},
        {R"([1,2])", "array for a record"},
        {R"({"id":1)", "malformed JSON"},
    };
    for (const auto& c : users) EXPECT_THROW(UserInfoData::FromJson(c.body), RecordReadError) << c.reason;

    // Number lists have no way to hold an absent element, so a null is refused here although a
    // list of texts accepts it.
    EXPECT_THROW(MissionRewardIdsData::FromJson(R"({"list":[1,null]})"), RecordReadError)
        << "null in a list of numbers";
    // A missing created_at is fine and leaves the minimum date, but an explicit null is an error
    // because the member is not optional.
    EXPECT_THROW(MycardInfoData::FromJson(R"({"created_at":null})"), RecordReadError);
    EXPECT_THROW(MycardInfoData::FromJson(R"({"created_at":"yesterday"})"), RecordReadError);
    EXPECT_THROW(MycardInfoData::FromJson(R"({"profile":[]})"), RecordReadError);
    EXPECT_THROW(CollectionListData::FromJson(R"({"list":[{"front_side":"side_c"}]})"), RecordReadError)
        << "an error deep inside a list fails the whole read";

    // The brackets are balanced, so this is valid JSON and the failure must come from the reader's
    // nesting limit, not from a syntax error.
    std::string deep = R"({"code":1,"data":)" + std::string(300, '[') + std::string(300, ']') + "}";
    EXPECT_THROW(ErrorData::FromJson(deep), RecordReadError) << "untyped values nested past the limit";

    // 3.0 has no fraction and is accepted as an integer, in contrast to 1.5 above. The id is the
    // lowest signed 64-bit value, which must still fit.
    auto integral = UserInfoData::FromJson(R"({"icon_id":3.0,"id":-9223372036854775808})");
    EXPECT_EQ(integral->iconId, 3);
    EXPECT_EQ(integral->id, std::numeric_limits<std::int64_t>::min());
}

TEST(RecordShape, DateTimesReadAndWriteInIsoForm) {
    // A fixed offset of 9 hours, or 32400 seconds, makes the Local rows independent of the time
    // zone of the machine.
    DateTime::SetLocalOffsetProvider([](std::int64_t) { return 9 * 3600; });
    // Trailing zeros of the fraction are dropped, so .1230000 becomes .123. Z gives Utc, no suffix
    // gives Unspecified, and a numeric offset gives Local, even -00:00. In the last row, 21:07:08
    // at offset zero on 4 March plus 9 hours is 06:07:08 on 5 March.
    const struct {
        const char* read;
        const char* written;
        DateTimeKind kind;
    } cases[] = {
        {"2024-03-05T06:07:08Z", "2024-03-05T06:07:08Z", DateTimeKind::Utc},
        {"2024-03-05T06:07:08.1230000Z", "2024-03-05T06:07:08.123Z", DateTimeKind::Utc},
        {"2024-03-05T06:07:08.0000001Z", "2024-03-05T06:07:08.0000001Z", DateTimeKind::Utc},
        {"2024-03-05T06:07:08", "2024-03-05T06:07:08", DateTimeKind::Unspecified},
        {"2024-03-05", "2024-03-05T00:00:00", DateTimeKind::Unspecified},
        {"2024-03-05T06:07:08+09:00", "2024-03-05T06:07:08+09:00", DateTimeKind::Local},
        {"2024-03-04T21:07:08-00:00", "2024-03-05T06:07:08+09:00", DateTimeKind::Local},
    };
    for (const auto& c : cases) {
        auto card = MycardCompactInfoData::FromJson(std::string(R"({"created_at":")") + c.read + "\"}");
        EXPECT_EQ(card->createdAt.kind(), c.kind) << c.read;
        EXPECT_EQ(card->ToJson(),
                  std::string(R"({"id":null,"hash":null,"uploaded":false,"created_at":")") + c.written + "\"}")
            << c.read;
    }
    // The provider is static state that outlives this test, so it is reset for whatever runs next
    // in the process. The loop uses EXPECT and not ASSERT, so a failed row still gets here.
    DateTime::SetLocalOffsetProvider(nullptr);
}

TEST(RecordShape, ReadWriteRoundTripKeepsInvalidTextSafe) {
    ProfileInfoData profile;
    // The explicit length takes exactly four bytes: o, k, 0xFF, which never occurs in valid UTF-8,
    // and the control character 0x01.
    profile.comment = std::string("ok\xff\x01", 4);
    auto text = profile.ToJson();
    EXPECT_NE(text.find("\"comment\":\"ok\xEF\xBF\xBD\\u0001\""), std::string::npos) << text;
    auto back = ProfileInfoData::FromJson(text);
    // The escape turns back into the byte 0x01, but the replacement character stays: the original
    // 0xFF is lost on writing, so the text read back differs from the one that was set.
    EXPECT_EQ(back->comment, std::string("ok\xEF\xBF\xBD\x01"));
}
