/*
 * Drives the endpoint services against a local HTTP server and checks the requests they put on the
 * wire. The fixture registers stub routes, starts the server, pins it and installs a token hook;
 * the tests then call a service, wait for the returned operation and read what the server
 * recorded. A large table fixes the method, target, headers and body for successful calls. Smaller
 * tests cover a missing token, empty path ids, certificate pinning and the parsing of one card
 * page. Recorded requests are shared by the whole test, so loops clear them before each call.
 */
#include "api/services/EndpointCall.h"

#include <gtest/gtest.h>

#include "api/services/CardService.h"
#include "api/services/CollectionService.h"
#include "api/services/DesignGalleryService.h"
#include "api/services/DeviceService.h"
#include "api/services/DownloadUrlService.h"
#include "api/services/ExchangeService.h"
#include "api/services/GpsService.h"
#include "api/services/HomeService.h"
#include "api/services/LoggingService.h"
#include "api/services/MissionService.h"
#include "api/services/MycardService.h"
#include "api/services/OnlineExchangeService.h"
#include "api/services/PellumService.h"
#include "api/services/SystemService.h"
#include "api/services/UserService.h"
#include "api/services/WordCheckService.h"
#include "engine/io/Ulid.h"
#include "support/NetTestFixture.h"

using namespace Quor;
using namespace Quor::Services;
using namespace Quor::Model::Data;
using Quor::Net::Http::NetConfig;

namespace {

// Shortens the lookup of a service so that the table rows below stay readable. The full
// qualification in the body is needed because this helper has the same name as the member it
// forwards to.
template <class S>
std::shared_ptr<S> Get() {
    return Quor::Services::Services::Get<S>();
}

// Builds a request object with its default values. Tests fill in a field or two where a
// non-default value is of interest and leave the others as constructed, so both sparse and filled
// bodies are sent.
template <class R>
std::shared_ptr<R> Make() {
    return std::make_shared<R>();
}

// Every endpoint answers "{}" with 200 unless a test routes it otherwise.
class EndpointCallTest : public QuorTest::NetTestFixture {
protected:
    // The order matters: the base fixture comes first, then the routes, then the server starts,
    // and only then is it pinned. Tests therefore begin with a running server whose pinned calls
    // succeed.
    void SetUp() override {
        NetTestFixture::SetUp();
        auto& s = server.server();
        // This specific route has to be registered before the catch-all below, because httplib
        // takes the first handler whose pattern matches. The second entry leaves out is_favorite
        // on purpose of shape: a page may hold entries with absent keys and must still parse.
        s.Get("/api/v1/mycards", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"count":2,"list":[{"id":"01A","is_favorite":true},{"id":"01B"}],"next":"c2"})",
                            "application/json");
        });
        // An empty JSON object is enough for the request tests, which look at success and at what
        // was sent, not at the fields of the answer.
        auto empty = [](const httplib::Request&, httplib::Response& res) { res.set_content("{}", "application/json"); };
        // The pattern is a regular expression that matches any path, so a wrongly built target
        // still gets a 200. A mistake in a path therefore shows up in the comparison with the
        // recorded target, not as a failed call.
        s.Get(".*", empty);
        s.Post(".*", empty);
        s.Put(".*", empty);
        s.Delete(".*", empty);
        StartServer();
        PinServer();
        // The hook captures the fixture and reads the member when it is invoked, so a test can
        // change or clear the token after set-up without installing a new hook.
        NetConfig::hooks().accessToken = [this] { return token; };
    }

    // Holds the bearer token for the app's requests. With no value, calls go out without an
    // Authorization header; with the default, the header reads "Bearer tok-7".
    std::optional<std::string> token = "tok-7";
};

// One row of the request table. Rows are filled by position, so the field order is part of the
// format and new fields belong at the end with a default. In a row, {} in the body place means no
// body and {} in the operation id place means an empty id, which lets a row reach the later flags.
struct Case {
    std::string name;
    // Services return operations with different result types; the common base pointer lets one
    // loop await them all. The call is stored rather than made, so nothing is sent until the loop
    // reaches that row.
    std::function<std::shared_ptr<AsyncOperation<>>()> call;
    std::string method;
    std::string target;
    std::optional<std::string> body = std::nullopt; // none: no body and no Content-Type
    std::string operationId = {};                   // empty: no X-Operation-Id
    // False for the logging calls, which are expected to carry no Accept header at all.
    bool accept = true;
    // False for the system calls that go out without a token even though the fixture has one.
    bool bearer = true;
    // Compared only when a body is expected. A row with a body but an empty value here, as for the
    // raw bytes of PostSystemData, expects no content type to be reported.
    std::string contentType = "application/json; charset=utf-8";
};

// Each row pairs a service call with the exact request it must produce. To cover a new endpoint,
// add a row; the loop at the end needs no change unless the endpoint has a new kind of header.
TEST_F(EndpointCallTest, EveryEndpointSendsItsPathQueryHeadersAndBody) {
    // One operation id serves all rows that need one. The stub server keeps no operation state, so
    // repeating the id has no effect on the answers.
    const std::string op = Engine::Io::Ulid::NewUlid().ToString();
    auto device = Make<DeviceRegisterInfoData>();
    device->os = "Debian 12";
    auto user = Make<UserRegisterInfoData>();
    auto profile = Make<ProfileInfoData>();
    auto rukan = Make<RukanLinkageData>();
    auto consents = Make<PellumConsentInfosData>();
    auto fulfill = Make<MissionFulfillRequestData>();
    fulfill->missionType = "twitter_post";
    auto gps = Make<GpsInfoData>();
    gps->latitude = 35.5;
    auto collectionUpdate = Make<CollectionUpdateInfoData>();
    // Non-ASCII text makes the body comparison cover the UTF-8 encoding as well, since the
    // recorded body is compared byte for byte.
    collectionUpdate->memo = "メモ";
    auto favorites = Make<CardFavoritesRequestData>();
    favorites->addCardIds = TextList{Text("01A")};
    auto ids = Make<CardIdsData>();
    ids->cardIds = TextList{Text("01B")};
    auto mycardUpdate = Make<MycardUpdateInfoData>();
    auto mycardRegister = Make<MycardRegisterInfoData>();
    auto design = Make<DesignRegisterInfoData>();
    auto autoSelect = Make<ExchangeAutoSelectRequestData>();
    auto complete = Make<ExchangeCompoleteRequestData>();
    complete->cardId = "01C";
    auto select = Make<ExchangeSelectRequestData>();
    select->selectUserId = 42;
    auto send = Make<ExchangeSendRequestData>();
    auto accept = Make<OnlineExchangeAcceptRequestData>();
    auto acceptCheck = Make<OnlineExchangeAcceptCheckRequestData>();
    auto onlineComplete = Make<OnlineExchangeCompleteRequestData>();
    onlineComplete->arrivalsNumber = 3;
    auto onlineSelect = Make<OnlineExchangeSelectRequestData>();
    auto onlineSend = Make<OnlineExchangeSendRequestData>();
    auto trash = Make<OnlineExchangeDeleteListData>();

    // Expected bodies come from ToJson on the same objects that the calls send, so the rows prove
    // that a service sends that serialization unchanged, not that the JSON format itself is right.
    // ToJson runs while the table is built, before any call. The [=] lambdas copy the shared
    // pointers, so both sides refer to the same object.
    const std::vector<Case> cases = {
        // system, device, user, word check, consent, home
        {"GetSystemData",
         [] { return Get<SystemService>()->GetSystemData(); },
         "GET",
         "/api/v1/system/data",
         {},
         {},
         true,
         false},
        {"GetSystemEnvAppVersion",
         [] { return Get<SystemService>()->GetSystemEnvAppVersion("1.4.0"); },
         "GET",
         "/api/v1/system/env/1.4.0",
         {},
         {},
         true,
         false},
        {"GetSystemVersions", [] { return Get<SystemService>()->GetSystemVersions(); }, "GET",
         "/api/v1/system/versions"},
        {"PostSystemData",
         [] {
             // The body is raw bytes, not JSON. The expected string can be built from a plain
             // literal because none of the three bytes is zero; a zero byte would cut it short and
             // would need an explicit length.
             return Get<SystemService>()->PostSystemData({0x30, 0x82, 0x01});
         },
         "POST",
         "/api/v1/system/data",
         std::string("\x30\x82\x01"),
         {},
         true,
         false,
         ""},
        {"GetDevice", [] { return Get<DeviceService>()->GetDevice(); }, "GET", "/api/v1/device"},
        {"PostDevice", [=] { return Get<DeviceService>()->PostDevice(device); }, "POST", "/api/v1/device",
         device->ToJson()},
        {"GetUserMe", [] { return Get<UserService>()->GetUserMe(); }, "GET", "/api/v1/users/me"},
        {"PostUserMe", [=] { return Get<UserService>()->PostUserMe(user); }, "POST", "/api/v1/users/me",
         user->ToJson()},
        {"GetUsersMeProfiles", [] { return Get<UserService>()->GetUsersMeProfiles(); }, "GET",
         "/api/v1/users/me/profiles"},
        {"GetUsersMeProfilesNumber", [] { return Get<UserService>()->GetUsersMeProfilesNumber(3); }, "GET",
         "/api/v1/users/me/profiles/3"},
        {"PutUsersMeProfilesNumber", [=] { return Get<UserService>()->PutUsersMeProfilesNumber(0, profile); }, "PUT",
         "/api/v1/users/me/profiles/0", profile->ToJson()},
        {"DeleteUsersMeProfilesNumber", [] { return Get<UserService>()->DeleteUsersMeProfilesNumber(2); }, "DELETE",
         "/api/v1/users/me/profiles/2"},
        {"PostUsersMeRukanLinkage", [=] { return Get<UserService>()->PostUsersMeRukanLinkage(rukan); }, "POST",
         "/api/v1/users/me/rukan-linkage", rukan->ToJson()},
        {"DeleteUsersMeRukanLinkage", [] { return Get<UserService>()->DeleteUsersMeRukanLinkage(); }, "DELETE",
         "/api/v1/users/me/rukan-linkage"},
        {"PostWordCheckProfile", [=] { return Get<WordCheckService>()->PostWordCheckProfile(profile); }, "POST",
         "/api/v1/word-check/profile", profile->ToJson()},
        {"GetPellumConsentInfos", [] { return Get<PellumService>()->GetPellumConsentInfos(); }, "GET",
         "/api/v1/pellum/consent-infos"},
        {"PostPellumConsentInfos", [=] { return Get<PellumService>()->PostPellumConsentInfos(consents); }, "POST",
         "/api/v1/pellum/consent-infos", consents->ToJson()},
        {"GetPellumTerms without type", [] { return Get<PellumService>()->GetPellumTerms(); }, "GET",
         "/api/v1/pellum/terms?consent_type="},
        {"GetPellumTerms", [] { return Get<PellumService>()->GetPellumTerms(2); }, "GET",
         "/api/v1/pellum/terms?consent_type=2"},
        {"GetHomeInformation", [] { return Get<HomeService>()->GetHomeInformation(); }, "GET",
         "/api/v1/home/information"},
        // logging (no Accept), missions, GPS, download addresses
        {"PostLoggingCardOutputFormat",
         [] { return Get<LoggingService>()->PostLoggingCardOutputFormat("print"); },
         "POST",
         "/api/v1/logging/card-output/print",
         {},
         {},
         false},
        {"PostLoggingLogname",
         [] { return Get<LoggingService>()->PostLoggingLogname("agree-to-terms"); },
         "POST",
         "/api/v1/logging/agree-to-terms",
         {},
         {},
         false},
        {"PostLoggingTutorialPointId",
         [] {
             // The enumerator is sent as its number: TapExchangeCard becomes the last path
             // segment, 9. Renumbering the enumeration would change the request, and this row
             // would catch it.
             return Get<LoggingService>()->PostLoggingTutorialPointId(LoggingService::TutorialPoint::TapExchangeCard);
         },
         "POST",
         "/api/v1/logging/tutorial/9",
         {},
         {},
         false},
        {"GetMissions history", [] { return Get<MissionService>()->GetMissions(MissionService::ListType::History); },
         "GET", "/api/v1/missions?listtype=2"},
        {"GetMissionsRewards", [] { return Get<MissionService>()->GetMissionsRewards(); }, "GET",
         "/api/v1/missions/rewards"},
        {"PostMissionsFulfill", [=] { return Get<MissionService>()->PostMissionsFulfill(fulfill); }, "POST",
         "/api/v1/missions/fulfill", fulfill->ToJson()},
        {"PostMissionsMissionIdReceiveRewards",
         [] { return Get<MissionService>()->PostMissionsMissionIdReceiveRewards(17); }, "POST",
         "/api/v1/missions/17/receive-rewards"},
        {"PostMissionsReceiveRewards", [] { return Get<MissionService>()->PostMissionsReceiveRewards(); }, "POST",
         "/api/v1/missions/receive-rewards"},
        {"PutGpsMe", [=] { return Get<GpsService>()->PutGpsMe(gps); }, "PUT", "/api/v1/gps/me", gps->ToJson()},
        {"DeleteGpsMe", [] { return Get<GpsService>()->DeleteGpsMe(); }, "DELETE", "/api/v1/gps/me"},
        {"GetGpsMe", [] { return Get<GpsService>()->GetGpsMe(); }, "GET", "/api/v1/gps/me"},
        {"GetGpsNeighbors", [] { return Get<GpsService>()->GetGpsNeighbors(std::nullopt, 10); }, "GET",
         "/api/v1/gps/neighbors?group=&count=10"},
        {"GetDownloadUrlsCardsCardId without require",
         [] {
             // An empty text option is left out of the query together with its key, so this target
             // has no question mark. Missing numbers behave differently: GetGpsNeighbors with no
             // group and a count of 10 sends "group=&count=10", keeping the key with an empty
             // value.
             return Get<DownloadUrlService>()->GetDownloadUrlsCardsCardId("01H8XGJWBWBAQ4Z5B2Q6J1Y2KD", "side_a", "");
         },
         "GET", "/api/v1/download-urls/cards/01H8XGJWBWBAQ4Z5B2Q6J1Y2KD/side_a"},
        {"GetDownloadUrlsCardsCardId",
         [] {
             // The side is a path segment while the requirement goes into the query, so "side_b"
             // and "thumbnail" end up on different sides of the question mark.
             return Get<DownloadUrlService>()->GetDownloadUrlsCardsCardId("01H8XGJWBWBAQ4Z5B2Q6J1Y2KD", "side_b",
                                                                          "thumbnail");
         },
         "GET", "/api/v1/download-urls/cards/01H8XGJWBWBAQ4Z5B2Q6J1Y2KD/side_b?require=thumbnail"},
        {"GetDownloadUrlsDesignDesignIdDataType",
         [] { return Get<DownloadUrlService>()->GetDownloadUrlsDesignDesignIdDataType("D1", "canvas"); }, "GET",
         "/api/v1/download-urls/design/D1/canvas"},
        {"GetDownloadUrlsContents", [] { return Get<DownloadUrlService>()->GetDownloadUrlsContents(std::nullopt); },
         "GET", "/api/v1/download-urls/contents?newer-than="},
        {"GetDownloadUrlsContentsKindFilename",
         [] { return Get<DownloadUrlService>()->GetDownloadUrlsContentsKindFilename("sozai_bg", "bg 1.bin"); }, "GET",
         "/api/v1/download-urls/contents/sozai_bg/bg%25201.bin"},
        {"GetDownloadUrlsMasterData", [] { return Get<DownloadUrlService>()->GetDownloadUrlsMasterData(4); }, "GET",
         "/api/v1/download-urls/master-data?newer-than=4"},
        // cards, collections, own cards, gallery
        {"GetCardsCardId", [] { return Get<CardService>()->GetCardsCardId("a/../b"); }, "GET",
         "/api/v1/cards/a%252F..%252Fb"},
        {"GetCardsOnlineExchanges empty",
         [] { return Get<CardService>()->GetCardsOnlineExchanges("", std::nullopt, std::nullopt, "", ""); }, "GET",
         "/api/v1/cards/online-exchanges?idol_id=&user_id="},
        {"GetCardsOnlineExchanges",
         [] { return Get<CardService>()->GetCardsOnlineExchanges("2-5", 7, 9007199254740993, "n+/=", "tutorial"); },
         "GET",
         "/api/v1/cards/online-exchanges?sns_type_id=2-5&idol_id=7&user_id=9007199254740993&next=n%252b%252f%253d&mode=tutorial"},
        {"DeleteCollectionsCardId",
         [=] { return Get<CollectionService>()->DeleteCollectionsCardId("01C", op); },
         "DELETE",
         "/api/v1/collections/01C",
         {},
         op},
        {"GetCollections", [] { return Get<CollectionService>()->GetCollections(); }, "GET", "/api/v1/collections"},
        {"GetCollections next", [] { return Get<CollectionService>()->GetCollections("", "c2"); }, "GET",
         "/api/v1/collections?next=c2"},
        {"GetCollectionsCardId", [] { return Get<CollectionService>()->GetCollectionsCardId("01C"); }, "GET",
         "/api/v1/collections/01C"},
        {"GetCollectionsCount", [] { return Get<CollectionService>()->GetCollectionsCount(); }, "GET",
         "/api/v1/collections/count"},
        {"GetCollectionsRecentOperationIds",
         [] { return Get<CollectionService>()->GetCollectionsRecentOperationIds(); }, "GET",
         "/api/v1/collections/recent-operation-ids"},
        {"PostCollectionsCardId",
         [=] { return Get<CollectionService>()->PostCollectionsCardId("01C", op, collectionUpdate); }, "POST",
         "/api/v1/collections/01C", collectionUpdate->ToJson(), op},
        {"PostCollectionsFavorites", [=] { return Get<CollectionService>()->PostCollectionsFavorites(op, favorites); },
         "POST", "/api/v1/collections/favorites", favorites->ToJson(), op},
        {"PostCollectionsTrashbox", [=] { return Get<CollectionService>()->PostCollectionsTrashbox(op, ids); }, "POST",
         "/api/v1/collections/trashbox", ids->ToJson(), op},
        {"PutCollectionsCardId without operation id",
         [=] { return Get<CollectionService>()->PutCollectionsCardId("01C", "", collectionUpdate); }, "PUT",
         "/api/v1/collections/01C", collectionUpdate->ToJson()},
        {"DeleteMycardsCardId",
         [=] { return Get<MycardService>()->DeleteMycardsCardId("01A", op); },
         "DELETE",
         "/api/v1/mycards/01A",
         {},
         op},
        {"GetMycardsCardId", [] { return Get<MycardService>()->GetMycardsCardId("01A"); }, "GET",
         "/api/v1/mycards/01A"},
        {"GetMycardsCount", [] { return Get<MycardService>()->GetMycardsCount(); }, "GET", "/api/v1/mycards/count"},
        {"GetMycardsRecentOperationIds", [] { return Get<MycardService>()->GetMycardsRecentOperationIds(); }, "GET",
         "/api/v1/mycards/recent-operation-ids"},
        {"PostMycardsCardId", [=] { return Get<MycardService>()->PostMycardsCardId("01A", op, mycardUpdate); }, "POST",
         "/api/v1/mycards/01A", mycardUpdate->ToJson(), op},
        {"PostMycardsFavorites", [=] { return Get<MycardService>()->PostMycardsFavorites(op, favorites); }, "POST",
         "/api/v1/mycards/favorites", favorites->ToJson(), op},
        {"PostMycardsTrashbox", [=] { return Get<MycardService>()->PostMycardsTrashbox(op, ids); }, "POST",
         "/api/v1/mycards/trashbox", ids->ToJson(), op},
        {"PutMycardsCardId", [=] { return Get<MycardService>()->PutMycardsCardId("01A", op, mycardRegister); }, "PUT",
         "/api/v1/mycards/01A", mycardRegister->ToJson(), op},
        {"PutMycardsCardId null body",
         [=] { return Get<MycardService>()->PutMycardsCardId("01A", op, nullptr); },
         "PUT",
         "/api/v1/mycards/01A",
         {},
         op},
        {"DeleteDesignGalleryDesignsDesignIdLike",
         [] { return Get<DesignGalleryService>()->DeleteDesignGalleryDesignsDesignIdLike("D1"); }, "DELETE",
         "/api/v1/design-gallery/designs/D1/like"},
        {"PutDesignGalleryDesignsDesignIdLike",
         [] { return Get<DesignGalleryService>()->PutDesignGalleryDesignsDesignIdLike("D1"); }, "PUT",
         "/api/v1/design-gallery/designs/D1/like"},
        {"GetDesignGalleryDesigns",
         [] {
             // Shows both rules for absent options in one call. The three missing numbers stay as
             // "brand_id=&idol_id=&user_id=", while the empty text argument leaves no trace, and
             // "order=newest" follows directly.
             return Get<DesignGalleryService>()->GetDesignGalleryDesigns(3, std::nullopt, std::nullopt, std::nullopt,
                                                                         "", "newest");
         },
         "GET", "/api/v1/design-gallery/designs?category_id=3&brand_id=&idol_id=&user_id=&order=newest"},
        {"GetDesignGalleryDesignsDesignId",
         [] { return Get<DesignGalleryService>()->GetDesignGalleryDesignsDesignId("D1"); }, "GET",
         "/api/v1/design-gallery/designs/D1"},
        {"GetDesignGalleryMyDesigns", [] { return Get<DesignGalleryService>()->GetDesignGalleryMyDesigns(); }, "GET",
         "/api/v1/design-gallery/my-designs"},
        {"PostDesignGalleryMyDesigns", [=] { return Get<DesignGalleryService>()->PostDesignGalleryMyDesigns(design); },
         "POST", "/api/v1/design-gallery/my-designs", design->ToJson()},
        {"GetDesignGalleryTodaysPickup", [] { return Get<DesignGalleryService>()->GetDesignGalleryTodaysPickup(); },
         "GET", "/api/v1/design-gallery/todays-pickup"},
        {"GetDesignGalleryUsersUserIdExists",
         [] { return Get<DesignGalleryService>()->GetDesignGalleryUsersUserIdExists(0); }, "GET",
         "/api/v1/design-gallery/users/0/exists"},
        // exchanges
        {"GetExchangeReceive", [] { return Get<ExchangeService>()->GetExchangeReceive(); }, "GET",
         "/api/v1/exchange/receive"},
        {"PostExchangeAutoSelect", [=] { return Get<ExchangeService>()->PostExchangeAutoSelect(autoSelect); }, "POST",
         "/api/v1/exchange/auto-select", autoSelect->ToJson()},
        {"PostExchangeCancel", [] { return Get<ExchangeService>()->PostExchangeCancel(); }, "POST",
         "/api/v1/exchange/cancel"},
        {"PostExchangeComplete", [=] { return Get<ExchangeService>()->PostExchangeComplete(op, complete); }, "POST",
         "/api/v1/exchange/complete", complete->ToJson(), op},
        {"PostExchangeSelect", [=] { return Get<ExchangeService>()->PostExchangeSelect(select); }, "POST",
         "/api/v1/exchange/select", select->ToJson()},
        {"PostExchangeSend", [=] { return Get<ExchangeService>()->PostExchangeSend(send); }, "POST",
         "/api/v1/exchange/send", send->ToJson()},
        {"GetOnlineExchangeArrivals", [] { return Get<OnlineExchangeService>()->GetOnlineExchangeArrivals(); }, "GET",
         "/api/v1/online-exchange/arrivals"},
        {"GetOnlineExchangeMylist", [] { return Get<OnlineExchangeService>()->GetOnlineExchangeMylist("", ""); }, "GET",
         "/api/v1/online-exchange/mylist"},
        {"GetOnlineExchangeMylist tutorial",
         [] { return Get<OnlineExchangeService>()->GetOnlineExchangeMylist("c9", "tutorial"); }, "GET",
         "/api/v1/online-exchange/mylist?next=c9&mode=tutorial"},
        {"GetOnlineExchangeRecentOperationIds",
         [] { return Get<OnlineExchangeService>()->GetOnlineExchangeRecentOperationIds(); }, "GET",
         "/api/v1/online-exchange/recent-operation-ids"},
        {"PostOnlineExchangeAccept", [=] { return Get<OnlineExchangeService>()->PostOnlineExchangeAccept(op, accept); },
         "POST", "/api/v1/online-exchange/accept", accept->ToJson(), op},
        {"PostOnlineExchangeAcceptCheck",
         [=] { return Get<OnlineExchangeService>()->PostOnlineExchangeAcceptCheck(acceptCheck); }, "POST",
         "/api/v1/online-exchange/accept-check", acceptCheck->ToJson()},
        {"PostOnlineExchangeComplete",
         [=] { return Get<OnlineExchangeService>()->PostOnlineExchangeComplete(op, onlineComplete); }, "POST",
         "/api/v1/online-exchange/complete", onlineComplete->ToJson(), op},
        {"PostOnlineExchangeSelect",
         [=] { return Get<OnlineExchangeService>()->PostOnlineExchangeSelect(onlineSelect); }, "POST",
         "/api/v1/online-exchange/select", onlineSelect->ToJson()},
        {"PostOnlineExchangeSend", [=] { return Get<OnlineExchangeService>()->PostOnlineExchangeSend(op, onlineSend); },
         "POST", "/api/v1/online-exchange/send", onlineSend->ToJson(), op},
        {"PostOnlineExchangeTrashbox",
         [=] { return Get<OnlineExchangeService>()->PostOnlineExchangeTrashbox(op, trash); }, "POST",
         "/api/v1/online-exchange/trashbox", trash->ToJson(), op},
    };

    // An ASSERT that fails here ends the whole test, so later rows are not run; a failed EXPECT
    // reports its row and the loop goes on.
    for (const auto& c : cases) {
        // Adds the row's name to failure messages, which would otherwise point to the same few
        // lines for all endpoints.
        SCOPED_TRACE(c.name);
        // Leaves the record empty so that the count below covers this call alone.
        server.ClearRequests();
        auto operation = c.call();
        // The operation has to finish before the record is read; otherwise the request might not
        // have arrived yet.
        ASSERT_TRUE(Await(operation));
        EXPECT_TRUE(operation->success());
        auto recorded = server.Requests();
        // Exactly one request: a repeated send or an extra call made on the side fails here. It
        // also guards the access to the first element that follows.
        ASSERT_EQ(recorded.size(), 1u);
        // Refers into the local list, which must stay in scope for the checks below.
        const auto& r = recorded[0];
        EXPECT_EQ(r.method, c.method);
        // The target is compared in its escaped form, path and query together. Path and query
        // values are escaped twice: the space in "bg 1.bin" becomes %20 and then %2520, and "/"
        // becomes %252F, so an id cannot add path segments. Query values use lower-case hex, so
        // "+" arrives as %252b. The user id 9007199254740993 is 2^53 + 1, which a double cannot
        // hold, so a detour through floating point would change the digits.
        EXPECT_EQ(r.target, c.target);
        // Presence is checked apart from the value, since a missing header and an empty one both
        // read as an empty string.
        EXPECT_EQ(r.HasHeader("Accept"), c.accept);
        if (c.accept) {
            EXPECT_EQ(r.Header("Accept"), "application/json");
        }
        // The token is set for the whole test, so an empty value here shows that the endpoint
        // itself leaves the token out, not that there was none to send.
        EXPECT_EQ(r.Header("Authorization"), c.bearer ? "Bearer tok-7" : "");
        // The id must be absent, not merely empty, when the row has none. PutCollectionsCardId
        // with an empty id covers the case where the caller passes nothing useful.
        EXPECT_EQ(r.HasHeader("X-Operation-Id"), !c.operationId.empty());
        EXPECT_EQ(r.Header("X-Operation-Id"), c.operationId);
        // A row without a body expects zero bytes. The null request object passed to
        // PutMycardsCardId falls under this: it sends no body rather than "null" or "{}".
        EXPECT_EQ(r.body, c.body.value_or(""));
        // Without a body there must be no content type either, also for POST and PUT.
        EXPECT_EQ(r.Header("Content-Type"), c.body ? c.contentType : "");
    }
}

TEST_F(EndpointCallTest, WithoutTokenNoAuthorizationIsSent) {
    // Takes effect on the next request because the hook reads the member each time it is asked.
    token.reset();
    auto operation = Get<UserService>()->GetUserMe();
    ASSERT_TRUE(Await(operation));
    // The stub does not check authorization, so the call succeeds; the test is about the missing
    // header, not about a refusal.
    ASSERT_TRUE(operation->success());
    ASSERT_EQ(server.RequestCount(), 1u);
    // Asks for absence, because an empty value or a bare "Bearer " would also be wrong here.
    EXPECT_FALSE(server.Requests()[0].HasHeader("Authorization"));
}

// An empty id leaves its placeholder text in the path, which the URL escaping sends as %7B...%7D.
TEST_F(EndpointCallTest, EmptyPathIdsSendTheEscapedPlaceholder) {
    // A reduced row: only the target matters for these calls, so method, headers and body are not
    // compared.
    struct Call {
        std::string name;
        std::function<std::shared_ptr<AsyncOperation<>>()> call;
        std::string target;
    };
    // Placeholder braces are escaped once, giving %7B and %7D, whereas real values are escaped
    // twice and would show %257B. Only the empty part keeps its placeholder: with card "01A" and
    // no side, the target ends in "01A/%7Bside%7D".
    const std::vector<Call> calls = {
        {"GetMycardsCardId", [] { return Get<MycardService>()->GetMycardsCardId(""); },
         "/api/v1/mycards/%7Bcard_id%7D"},
        {"DeleteCollectionsCardId", [] { return Get<CollectionService>()->DeleteCollectionsCardId("", "op"); },
         "/api/v1/collections/%7Bcard_id%7D"},
        {"GetCardsCardId", [] { return Get<CardService>()->GetCardsCardId(""); }, "/api/v1/cards/%7Bcard_id%7D"},
        {"GetDownloadUrlsCardsCardId",
         [] { return Get<DownloadUrlService>()->GetDownloadUrlsCardsCardId("01A", "", ""); },
         "/api/v1/download-urls/cards/01A/%7Bside%7D"},
        {"PutDesignGalleryDesignsDesignIdLike",
         [] { return Get<DesignGalleryService>()->PutDesignGalleryDesignsDesignIdLike(""); },
         "/api/v1/design-gallery/designs/%7Bdesign_id%7D/like"},
        {"GetSystemEnvAppVersion", [] { return Get<SystemService>()->GetSystemEnvAppVersion(""); },
         "/api/v1/system/env/%7Bapp_version%7D"},
        {"PostLoggingLogname", [] { return Get<LoggingService>()->PostLoggingLogname(""); },
         "/api/v1/logging/%7Blogname%7D"},
    };
    // Success is not checked here, only that the request went out and where to. An empty id is
    // thus not rejected on the client side; the call still reaches the server.
    for (const auto& c : calls) {
        SCOPED_TRACE(c.name);
        server.ClearRequests();
        auto operation = c.call();
        ASSERT_TRUE(Await(operation));
        // Guards the element access below and shows that the empty id did not suppress the
        // request.
        ASSERT_EQ(server.RequestCount(), 1u);
        EXPECT_EQ(server.Requests()[0].target, c.target);
    }
}

TEST_F(EndpointCallTest, SystemCallsAreNotPinnedAndTheRestAre) {
    // Replaces the pin made during set-up, so that from here on a pinned request faults while an
    // unpinned one still gets its answer.
    PinTo({"0000000000000000000000000000000000000000"});
    // Both calls are started before either is awaited, so they may be under way at the same time;
    // each is then awaited on its own.
    auto data = Get<SystemService>()->GetSystemData();
    auto env = Get<SystemService>()->GetSystemEnvAppVersion("1.0.0");
    ASSERT_TRUE(Await(data));
    ASSERT_TRUE(Await(env));
    EXPECT_TRUE(data->success());
    EXPECT_TRUE(env->success());

    // Drops the two system requests, so the loop below looks only at what the next call caused.
    server.ClearRequests();
    // This call belongs to the same service yet is pinned: the exemption is decided per endpoint,
    // not per service. The table above draws the same line, as this call carries the token and the
    // two unpinned ones do not.
    auto versions = Get<SystemService>()->GetSystemVersions();
    ASSERT_TRUE(Await(versions));
    // The refusal surfaces as a faulted operation that still completes, so callers waiting for it
    // do not hang.
    EXPECT_TRUE(versions->isFaulted());
    // Only the fingerprint refresh may have reached the server, never the pinned request.
    for (const auto& r : server.Requests()) EXPECT_NE(r.path, "/api/v1/system/versions");
}

// Reads the special route from the set-up and checks that the JSON keys count, list and next reach
// the matching fields of the result.
TEST_F(EndpointCallTest, OwnCardPageIsReadWithTheListKeys) {
    auto page = Get<MycardService>()->GetMycards();
    ASSERT_TRUE(Await(page));
    ASSERT_TRUE(page->success());
    // A reference into the operation, so the operation has to outlive the checks.
    const auto& result = page->result();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->count, 2);
    // The list can be absent, as in the "{}" answers of the other routes, so it is checked before
    // its size is read.
    ASSERT_TRUE(result->list);
    ASSERT_EQ(result->list->size(), 2u);
    EXPECT_EQ((*result->list)[0]->id, "01A");
    // Only the first entry carries is_favorite in the answer, so this value must have come from
    // the JSON key.
    EXPECT_TRUE((*result->list)[0]->isFavorite);
    // The cursor is handed back as received; a caller passes it on to ask for the following page.
    EXPECT_EQ(result->next, "c2");
}

} // namespace
