// The app's services against a freshly started quor-server, driven through the frame loop the
// way the app drives them. Each player is one device: its own preferences (credentials, token).

#include "core/ProcessState.h"
#include "root/AppAssembly.h"
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

#include "api/net/HttpExceptions.h"
#include "api/net/NetConfig.h"
#include "api/services/CardService.h"
#include "api/services/CollectionService.h"
#include "api/services/ConnectionService.h"
#include "api/services/DesignGalleryService.h"
#include "api/services/DeviceService.h"
#include "api/services/DownloadUrlService.h"
#include "api/services/ExchangeService.h"
#include "api/services/FileService.h"
#include "api/services/HomeService.h"
#include "api/services/MycardService.h"
#include "api/services/OnlineExchangeService.h"
#include "api/services/SystemService.h"
#include "api/services/UserService.h"
#include "core/ApplicationConfig.h"
#include "core/AsyncOperationHelper.h"
#include "core/AsyncOperationRunner.h"
#include "core/QuorPreferencesStore.h"
#include "engine/io/Ulid.h"
#include "engine/runtime/Runtime.h"
#include "server/ServerTestSupport.h"
#include "support/Faults.h"
#include "support/NetTestFixture.h"
#include "support/ServerLinks.h"

using namespace Quor;
using namespace Quor::Services;
using namespace Quor::Model::Data;
using Quor::Net::Http::NetConfig;

namespace {

// The registry is asked again on every use rather than once per test, because SetUp links the
// app's layers afresh and a service kept from an earlier test would not belong to those links.
template <class S>
std::shared_ptr<S> Get() {
    return Quor::Services::Services::Get<S>();
}

// The result differs on every call, so a test that needs an id again has to keep it, as
// RegisterCard does with the card id. The same helper supplies the extra id that many of the
// writing calls take next to the card id or body.
std::string NewId() { return Engine::Io::Ulid::NewUlid().ToString(); }

// What one player keeps between calls. Register fills userId, which stays 0 until then, and
// PublishExchangeCard fills cardId, which stays empty until then. The name also feeds the producer
// and card names, so data can be traced back to its owner.
struct Device {
    // Shared ownership lets the preferences layer hold the store while the Device is returned by
    // value; copies of a Device therefore still speak for the same credentials.
    std::shared_ptr<Core::MemoryPreferencesStore> store = std::make_shared<Core::MemoryPreferencesStore>();
    std::int64_t userId = 0;
    std::string cardId;
    std::string name;
};

using Failure = QuorTest::ServiceFailure;
using QuorTest::ServiceFailureOf;

// The start-up registration as the app runs it: fingerprints, device, login, user. Yields the
// user id; an "Error: " exception aborts it.
Engine::Routine CoRegister() {
    auto system = Get<SystemService>()->GetSystemData();
    // Yielding an operation suspends the routine until that operation is done, while the frame
    // loop in Wait keeps turning. The result may be read only after the yield.
    co_yield system;
    if (!system->success() || !system->result() || !system->result()->data)
        throw std::runtime_error("Error: system data");
    std::vector<std::string> fingerPrints;
    // An entry of the list can be null; it is kept as an empty string instead of being dropped.
    for (const auto& entry : *system->result()->data) fingerPrints.push_back(entry.value_or(""));
    // Stored before the device call, since SetUp links the app with the configured pins and the
    // calls that follow are checked against this list.
    ApplicationConfig::SetFingerPrints(std::move(fingerPrints));

    auto info = std::make_shared<DeviceRegisterInfoData>();
    info->deviceToken = "push-token";
    info->secretKey = ApplicationConfig::GetSecretKey();
    info->model = "desk";
    info->os = "Debian 12";
    auto device = Get<DeviceService>()->PostDevice(info);
    co_yield device;
    if (!device->success() || !device->result()->device) throw std::runtime_error("Error: device registration");
    // The device id has to be in the configuration before GetConnection, which takes no argument
    // and finds its credentials there. With an empty id the login is refused, as the expired token
    // test shows.
    ApplicationConfig::SetDeviceId(device->result()->device->id.value_or(""));

    // Logging in with the device credentials gives the token every later call carries.
    auto connection = Get<ConnectionService>()->GetConnection();
    co_yield connection;
    if (!connection->success()) throw std::runtime_error("Error: connection");
    // The login's answer is not stored by this routine's earlier steps, so the token is put in
    // place here; GetUserMe below depends on it.
    ApplicationConfig::SetAccessToken(connection->result()->accessToken.value_or(""));

    auto user = Get<UserService>()->GetUserMe();
    co_yield user;
    if (!user->success()) throw std::runtime_error("Error: user");
    // The last yield hands over a plain number instead of an operation. Run<std::int64_t> makes it
    // the result of the whole registration, where Register reads it.
    co_yield user->result()->id;
}

// Builds a filled-in profile whose account name derives from the producer: "alice P" gives
// "acc-alice P". A test can thus check that the nested list, and not just the top-level name, came
// back from the server.
std::shared_ptr<ProfileInfoData> Profile(const std::string& producer) {
    auto profile = std::make_shared<ProfileInfoData>();
    profile->producerName = producer;
    profile->officeName = "765プロ";
    profile->idolIds = IntList{3, 7};
    auto sns = std::make_shared<SnsAccountData>();
    sns->typeId = 2;
    sns->account = "acc-" + producer;
    profile->sns = RecordList<SnsAccountData>{sns};
    profile->comment = "よろしく";
    return profile;
}

// Each test gets a server, a clock and a runtime of its own, but the preferences store in use is
// process-wide. One player acts at a time, and Use decides which.
class ServicesAgainstServerTest : public ::testing::Test {
protected:
    // State left by an earlier test is cleared before anything is linked. LinkAppTo then points
    // the linked app at this test's server and gives it the same stepped clock that drives the
    // runtime.
    void SetUp() override {
        runtime.MakeCurrent();
        Quor::Core::ProcessState::ResetForTests();
        // The app's own links (the error filter's login and refresh through the registry).
        AppAssembly::LinkLayers();
        QuorTest::LinkAppTo(QuorTest::AddressOf(server), {.pins = QuorTest::Pins::Configured, .time = time});
    }
    // GoogleTest runs this before the fixture's members are destroyed, so the process state is
    // cleared while the server and runtime it may refer to still exist.
    void TearDown() override { Quor::Core::ProcessState::ResetForTests(); }

    template <class Operation>
    std::shared_ptr<Operation> Wait(std::shared_ptr<Operation> operation) {
        // The operation advances only while frames run, so waiting means turning the loop here.
        // Running out of time is recorded as a non-fatal failure and the operation is returned all
        // the same, possibly unfinished.
        EXPECT_TRUE(QuorTest::PumpUntil([&] { return operation->isDone(); }, [&] { runtime.RunFrame(); }));
        return operation;
    }
    // The result of a call that must succeed.
    template <class T>
    std::shared_ptr<T> Ok(RecordOperation<T> operation) {
        Wait(operation);
        EXPECT_TRUE(operation->success()) << ServiceFailureOf(*operation).status;
        // A failed call gives null besides the recorded failure, so ASSERT_TRUE around Ok stops a
        // test at the call that went wrong.
        return operation->success() ? operation->result() : nullptr;
    }
    // The overload for calls that answer without a record; there is just success to report, so it
    // returns a bool that fits the same ASSERT_TRUE pattern.
    bool Ok(PlainOperation operation) {
        Wait(operation);
        EXPECT_TRUE(operation->success()) << ServiceFailureOf(*operation).status;
        return operation->success();
    }
    // The counterpart of Ok: the call must end in a fault, and the HTTP status and error body
    // taken from it are returned for the test to compare.
    template <class Operation>
    Failure Fails(std::shared_ptr<Operation> operation) {
        Wait(operation);
        EXPECT_TRUE(operation->isFaulted());
        return ServiceFailureOf(*operation);
    }

    // Switches the process to this player's preferences, and with them to its credentials and
    // token. It must precede the calls made for a player whenever another one acted or registered
    // last.
    void Use(Device& device) { Core::Preferences::SetStore(device.store); }

    Device Register(const std::string& name);
    std::string RegisterCard(Device& device, const std::string& name);
    void PublishExchangeCard(Device& device);

    // Members are destroyed in reverse order of declaration, so the server, standing first,
    // outlives the clock and the runtime.
    QuorTest::TestServer server;
    // Has to stand before the runtime, whose initialiser reads it. Time moves as frames are run,
    // so waits of whole seconds in a routine do not depend on the wall clock.
    std::shared_ptr<Engine::SteppedTimeSource> time = std::make_shared<Engine::SteppedTimeSource>(0.0);
    Engine::Runtime runtime{time};
};

// The new device remains in use afterwards. After registering alice and then bob, calls are made
// as bob until Use(alice).
Device ServicesAgainstServerTest::Register(const std::string& name) {
    Device device;
    device.name = name;
    Use(device);
    // An exception thrown inside CoRegister surfaces here as a registration without success, not
    // as an exception in the test body.
    auto registration = Wait(AsyncOperationRunner::Run<std::int64_t>(CoRegister()));
    EXPECT_TRUE(registration->success());
    device.userId = registration->result();
    return device;
}

// The client picks the card's id and the server must answer with the same one. The device passed
// in is put in use first and stays so.
std::string ServicesAgainstServerTest::RegisterCard(Device& device, const std::string& name) {
    Use(device);
    auto body = std::make_shared<MycardRegisterInfoData>();
    body->name = name;
    body->profile = Profile(device.name + " P");
    body->cardTexts = TextList{Text("a")};
    const std::string cardId = NewId();
    auto registered = Ok(Get<MycardService>()->PutMycardsCardId(cardId, NewId(), body));
    EXPECT_TRUE(registered && registered->myCardInfo);
    if (registered && registered->myCardInfo) {
        EXPECT_EQ(registered->myCardInfo->id, cardId);
    }
    // The id is returned even when the registration failed, since it was made on this side; the
    // failure is already recorded by the checks above.
    return cardId;
}

// Registers a card first, because the user update that follows refers to it by id. ASSERT_TRUE
// leaves just this helper when it fails, and the calling test goes on.
void ServicesAgainstServerTest::PublishExchangeCard(Device& device) {
    device.cardId = RegisterCard(device, device.name + "'s card");
    auto update = std::make_shared<UserRegisterInfoData>();
    update->exchangeCardId = device.cardId;
    // Opens the card to the online exchange, where the search in the online test has to find it.
    update->publicOnlineExchange = true;
    auto user = Ok(Get<UserService>()->PostUserMe(update));
    ASSERT_TRUE(user);
    EXPECT_EQ(user->exchangeCardId, device.cardId);
}

TEST_F(ServicesAgainstServerTest, RegistrationConnectionUserAndProfiles) {
    Device alice = Register("alice");
    ASSERT_GT(alice.userId, 0);
    EXPECT_TRUE(ApplicationConfig::hasAccessToken());
    // Pinned against the fingerprints the server delivered.
    auto versions = Ok(Get<SystemService>()->GetSystemVersions());
    ASSERT_TRUE(versions);

    // The name holds kanji and a full-width space, so the read-back below also shows that
    // multi-byte text passes through unchanged in both directions.
    ASSERT_TRUE(Ok(Get<UserService>()->PutUsersMeProfilesNumber(1, Profile("名刺　太郎"))));
    auto profiles = Ok(Get<UserService>()->GetUsersMeProfiles());
    ASSERT_TRUE(profiles);
    // The profile is read through the list and by its number; the detailed checks use the single
    // one, including the account nested in it.
    auto one = Ok(Get<UserService>()->GetUsersMeProfilesNumber(1));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->producerName, "名刺　太郎");
    ASSERT_TRUE(one->sns && one->sns->size() == 1);
    EXPECT_EQ((*one->sns)[0]->account, "acc-名刺　太郎");
    ASSERT_TRUE(Ok(Get<UserService>()->DeleteUsersMeProfilesNumber(1)));

    // A second device is a second user.
    Device bob = Register("bob");
    EXPECT_NE(bob.userId, alice.userId);
}

TEST_F(ServicesAgainstServerTest, OwnCardsCreateListPagesFavouriteAndDelete) {
    Device alice = Register("alice");
    std::vector<std::string> created;
    // Enough cards to spill over one page: i runs from 0 to 22, which makes 23.
    for (int i = 0; i < 23; ++i) created.push_back(RegisterCard(alice, "card " + std::to_string(i)));
    EXPECT_EQ(Ok(Get<MycardService>()->GetMycardsCount())->count, 23);

    // Every card once over the pages, following the cursor.
    std::set<std::string> listed;
    // An empty cursor asks for the first page. A page whose next is missing or empty is the last
    // one, so the same variable both starts and ends the loop.
    std::string next;
    int pages = 0;
    do {
        auto page = Ok(Get<MycardService>()->GetMycards({}, next));
        ASSERT_TRUE(page && page->list);
        // insert reports false for an id that is already in the set, which turns a card listed on
        // two pages into a failure.
        for (const auto& card : *page->list) EXPECT_TRUE(listed.insert(card->id.value_or("")).second);
        next = page->next.value_or("");
        // Bounds the loop: a cursor that never runs out stops the test at the tenth page instead
        // of going on for ever.
        ASSERT_LT(++pages, 10);
    } while (!next.empty());
    // With a single page the cursor would never have been followed, and the comparison below would
    // prove nothing about paging.
    EXPECT_GT(pages, 1);
    // Compares as sets, so the order in which the server lists the cards is left open.
    EXPECT_EQ(listed, std::set<std::string>(created.begin(), created.end()));

    // Taken before the change, so that the comparison after it shows that marking a favourite
    // leaves a trace in the recent operations.
    auto before = Ok(Get<MycardService>()->GetMycardsRecentOperationIds());
    auto favorites = std::make_shared<CardFavoritesRequestData>();
    favorites->addCardIds = TextList{Text(created[0])};
    ASSERT_TRUE(Ok(Get<MycardService>()->PostMycardsFavorites(NewId(), favorites)));
    EXPECT_TRUE(Ok(Get<MycardService>()->GetMycardsCardId(created[0]))->isFavorite);
    auto after = Ok(Get<MycardService>()->GetMycardsRecentOperationIds());
    ASSERT_TRUE(before && after);
    EXPECT_FALSE(after->Equals(before));

    ASSERT_TRUE(Ok(Get<MycardService>()->DeleteMycardsCardId(created[1], NewId())));
    auto trash = std::make_shared<CardIdsData>();
    trash->cardIds = TextList{Text(created[2])};
    ASSERT_TRUE(Ok(Get<MycardService>()->PostMycardsTrashbox(NewId(), trash)));
    // A deleted card and one put in the trashbox both leave the count: 23 - 1 - 1 = 21.
    EXPECT_EQ(Ok(Get<MycardService>()->GetMycardsCount())->count, 21);
    EXPECT_EQ(Fails(Get<MycardService>()->GetMycardsCardId(created[1])).status, 404);
}

// Runs in rounds: both select each other, both send, both receive and complete, and then both
// collections are checked. Each round finishes for the two players before the next starts, since
// one side's step depends on the other's.
TEST_F(ServicesAgainstServerTest, FaceToFaceExchangeLeavesEachHoldingTheOthersCard) {
    Device alice = Register("alice");
    PublishExchangeCard(alice);
    Device bob = Register("bob");
    PublishExchangeCard(bob);

    // Registering bob left him in use, so alice has to be put back before she selects.
    Use(alice);
    auto select = std::make_shared<ExchangeSelectRequestData>();
    select->selectUserId = bob.userId;
    select->exchangeType = ExchangeSelectRequestData::ExchangeTypeEnum::QRCode;
    auto partner = Ok(Get<ExchangeService>()->PostExchangeSelect(select));
    ASSERT_TRUE(partner);
    EXPECT_EQ(partner->exchangeCardId, bob.cardId);
    Use(bob);
    // Bob names no partner. The server has to find alice from the selection she made just before,
    // so the order of these two calls matters.
    auto autoSelect = std::make_shared<ExchangeAutoSelectRequestData>();
    autoSelect->exchangeType = ExchangeAutoSelectRequestData::ExchangeTypeEnum::QRCode;
    auto found = Ok(Get<ExchangeService>()->PostExchangeAutoSelect(autoSelect));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->selectUserId, alice.userId);

    // The pairs hold pointers, so the loop works on the two devices themselves and runs once in
    // each direction.
    for (auto [from, to] : {std::pair{&alice, &bob}, std::pair{&bob, &alice}}) {
        Use(*from);
        auto send = std::make_shared<ExchangeSendRequestData>();
        send->selectUserId = to->userId;
        send->exchangeCardId = from->cardId;
        send->frontSide = FrontSide::A;
        ASSERT_TRUE(Ok(Get<ExchangeService>()->PostExchangeSend(send)));
    }

    for (auto [self, other] : {std::pair{&alice, &bob}, std::pair{&bob, &alice}}) {
        Use(*self);
        // Polled once a second (of the stepped clock) until the partner's card arrives.
        std::shared_ptr<CollectionInfoData> arrived;
        // The routine reaches its captures through the lambda object, so that is kept in a named
        // variable which lives until Wait below has finished.
        auto poll = [&]() -> Engine::Routine {
            for (int attempt = 0; attempt < 5; ++attempt) {
                auto receive = Get<ExchangeService>()->GetExchangeReceive();
                co_yield receive;
                if (receive->success() && receive->result()->cardInfo) {
                    // Takes a share in the card, so it remains usable after the receive operation
                    // is gone.
                    arrived = receive->result()->cardInfo.shared();
                    co_return;
                }
                co_yield Engine::WaitForSeconds(1.0);
            }
        };
        ASSERT_TRUE(Wait(AsyncOperationRunner::Run(poll()))->success());
        // Five attempts without a card end the routine normally, so its success alone proves
        // nothing; this check is what notices that the card never came.
        ASSERT_TRUE(arrived);
        EXPECT_EQ(arrived->id, other->cardId);

        auto complete = std::make_shared<ExchangeCompoleteRequestData>();
        complete->cardId = other->cardId;
        complete->memo = "また会いましょう";
        complete->frontSide = FrontSide::A;
        auto stored = Ok(Get<ExchangeService>()->PostExchangeComplete(NewId(), complete));
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->exchangeUserId, other->userId);
        EXPECT_EQ(stored->memo, "また会いましょう");
    }

    for (auto [self, other] : {std::pair{&alice, &bob}, std::pair{&bob, &alice}}) {
        Use(*self);
        auto held = Ok(Get<CollectionService>()->GetCollectionsCardId(other->cardId));
        ASSERT_TRUE(held);
        EXPECT_EQ(held->id, other->cardId);
        // Both players have completed by now, and each count is still 1: completing on one side
        // adds nothing further to the other's collection.
        EXPECT_EQ(Ok(Get<CollectionService>()->GetCollectionsCount())->count, 1);
    }
    // The memo step after the exchange.
    Use(bob);
    // Bob edits the memo on his own copy of alice's card, which replaces the text stored when the
    // exchange was completed.
    auto memo = std::make_shared<CollectionUpdateInfoData>();
    memo->memo = "from alice";
    EXPECT_EQ(Ok(Get<CollectionService>()->PutCollectionsCardId(alice.cardId, NewId(), memo))->memo, "from alice");
}

// The request passes through select, send, accept check, accept and complete. The applicant acts
// first, the owner answers, and the applicant then collects what has arrived.
TEST_F(ServicesAgainstServerTest, OnlineExchangeRequestIsAcceptedAndCompletedOnBothSides) {
    Device applicant = Register("ann");
    PublishExchangeCard(applicant);
    Device owner = Register("olga");
    PublishExchangeCard(owner);

    Use(applicant);
    auto search = Ok(Get<CardService>()->GetCardsOnlineExchanges("2", 3, std::nullopt, "", ""));
    // Both players published a card, yet one is expected: the applicant's own card does not appear
    // in the applicant's search.
    ASSERT_TRUE(search && search->list && search->list->size() == 1);
    EXPECT_EQ((*search->list)[0]->id, owner.cardId);
    auto select = std::make_shared<OnlineExchangeSelectRequestData>();
    select->selectUserId = owner.userId;
    select->selectCardId = owner.cardId;
    ASSERT_TRUE(Ok(Get<OnlineExchangeService>()->PostOnlineExchangeSelect(select)));
    auto application = std::make_shared<OnlineExchangeSendRequestData>();
    application->selectUserId = owner.userId;
    application->selectCardId = owner.cardId;
    application->exchangeCardId = applicant.cardId;
    application->frontSide = FrontSide::A;
    application->message = "please";
    ASSERT_TRUE(Ok(Get<OnlineExchangeService>()->PostOnlineExchangeSend(NewId(), application)));

    Use(owner);
    auto mylist = Ok(Get<OnlineExchangeService>()->GetOnlineExchangeMylist());
    ASSERT_TRUE(mylist && mylist->list && mylist->list->size() == 1);
    // Refers into the list that mylist owns, so mylist must stay alive while request is read
    // further down. The entry's id is the applicant's card, whereas exchangeId names the request
    // itself.
    const auto& request = (*mylist->list)[0];
    EXPECT_EQ(request->id, applicant.cardId);
    auto check = std::make_shared<OnlineExchangeAcceptCheckRequestData>();
    check->userId = applicant.userId;
    ASSERT_TRUE(Ok(Get<OnlineExchangeService>()->PostOnlineExchangeAcceptCheck(check)));
    auto accept = std::make_shared<OnlineExchangeAcceptRequestData>();
    accept->userId = applicant.userId;
    accept->exchangeId = request->exchangeId;
    accept->message = "sure";
    auto accepted = Ok(Get<OnlineExchangeService>()->PostOnlineExchangeAccept(NewId(), accept));
    ASSERT_TRUE(accepted);
    // The answer to accepting carries the applicant's message, "please", and not the "sure" that
    // the owner has just sent.
    EXPECT_EQ(accepted->message, "please");
    auto ownerComplete = std::make_shared<OnlineExchangeCompleteRequestData>();
    ownerComplete->exchangeId = request->exchangeId;
    ownerComplete->memo = "sure";
    ownerComplete->frontSide = FrontSide::A;
    auto ownerDone = Ok(Get<OnlineExchangeService>()->PostOnlineExchangeComplete(NewId(), ownerComplete));
    ASSERT_TRUE(ownerDone && ownerDone->list && ownerDone->list->size() == 1);
    EXPECT_EQ((*ownerDone->list)[0]->id, applicant.cardId);

    Use(applicant);
    auto arrivals = Ok(Get<OnlineExchangeService>()->GetOnlineExchangeArrivals());
    ASSERT_TRUE(arrivals && arrivals->count == 1);
    auto applicantComplete = std::make_shared<OnlineExchangeCompleteRequestData>();
    // The applicant completes by the number of the arrivals, while the owner above named a single
    // exchangeId; one request type serves both ways.
    applicantComplete->arrivalsNumber = arrivals->arrivalsNumber;
    auto applicantDone = Ok(Get<OnlineExchangeService>()->PostOnlineExchangeComplete(NewId(), applicantComplete));
    ASSERT_TRUE(applicantDone);
    EXPECT_EQ(applicantDone->count, 1);
    EXPECT_TRUE(Ok(Get<CollectionService>()->GetCollectionsCardId(owner.cardId)));
    Use(owner);
    EXPECT_TRUE(Ok(Get<CollectionService>()->GetCollectionsCardId(applicant.cardId)));
}

TEST_F(ServicesAgainstServerTest, GalleryPublishListAndLike) {
    Device author = Register("author");
    std::vector<std::string> designs;
    // The categories run in order, so designs[0] is in category 1 and designs[1] in category 2.
    // The filter and sort checks below rely on those positions.
    for (int category : {1, 2}) {
        auto design = std::make_shared<DesignRegisterInfoData>();
        design->name = "design " + std::to_string(category);
        design->categoryId = category;
        design->brandIds = IntList{1};
        design->profile = Profile("author P");
        design->cardTexts = TextList{Text("t")};
        auto published = Ok(Get<DesignGalleryService>()->PostDesignGalleryMyDesigns(design));
        ASSERT_TRUE(published && published->designInfo && published->canvasUploadUrl);
        designs.push_back(published->designInfo->id.value_or(""));
        // Only a design whose canvas arrived is listed.
        ASSERT_TRUE(Ok(Get<FileService>()->Upload(*published->canvasUploadUrl, {'{', '}'})));
    }
    EXPECT_EQ(Ok(Get<DesignGalleryService>()->GetDesignGalleryMyDesigns())->count, 2);

    Device fan = Register("fan");
    auto byCategory = Ok(Get<DesignGalleryService>()->GetDesignGalleryDesigns(2, std::nullopt, std::nullopt,
                                                                              std::nullopt, "", "newest"));
    ASSERT_TRUE(byCategory && byCategory->list && byCategory->list->size() == 1);
    EXPECT_EQ((*byCategory->list)[0]->id, designs[1]);
    // Without a category, the author's id narrows the list to both designs, and "oldest" must put
    // the one published first at the front.
    auto all = Ok(Get<DesignGalleryService>()->GetDesignGalleryDesigns(std::nullopt, std::nullopt, std::nullopt,
                                                                       author.userId, "", "oldest"));
    ASSERT_TRUE(all && all->list && all->list->size() == 2);
    EXPECT_EQ((*all->list)[0]->id, designs[0]);

    // The fan is in use here, so the like and the liked flag belong to a user other than the
    // author. Taking the like back must return the count from 1 to 0.
    ASSERT_TRUE(Ok(Get<DesignGalleryService>()->PutDesignGalleryDesignsDesignIdLike(designs[0])));
    auto liked = Ok(Get<DesignGalleryService>()->GetDesignGalleryDesignsDesignId(designs[0]));
    ASSERT_TRUE(liked);
    EXPECT_EQ(liked->likeCount, 1);
    EXPECT_EQ(liked->liked, true);
    ASSERT_TRUE(Ok(Get<DesignGalleryService>()->DeleteDesignGalleryDesignsDesignIdLike(designs[0])));
    EXPECT_EQ(Ok(Get<DesignGalleryService>()->GetDesignGalleryDesignsDesignId(designs[0]))->likeCount, 0);
    EXPECT_TRUE(Ok(Get<DesignGalleryService>()->GetDesignGalleryUsersUserIdExists(author.userId))->_exists);
    // No user has id 0: it is the value a Device holds before registration, and registered ids are
    // expected to be greater.
    EXPECT_FALSE(Ok(Get<DesignGalleryService>()->GetDesignGalleryUsersUserIdExists(0))->_exists);
}

TEST_F(ServicesAgainstServerTest, ExpiredTokenIsAnswered401AndLoggingInAgainRenewsIt) {
    Device alice = Register("alice");
    const std::string firstToken = ApplicationConfig::accessToken();
    // Moves the server's clock and not the app's, so the app learns of the expiry from the refused
    // call alone.
    server.Advance(std::chrono::hours(2));

    // The expired token is refused; the call logs in once with the device credentials and is
    // sent again.
    auto user = Ok(Get<UserService>()->GetUserMe());
    ASSERT_TRUE(user);
    EXPECT_EQ(user->id, alice.userId);
    const std::string secondToken = ApplicationConfig::accessToken();
    EXPECT_NE(secondToken, firstToken);

    // Without a device id the login again is refused too, and the call fails with its 401.
    server.Advance(std::chrono::hours(2));
    ApplicationConfig::SetDeviceId("");
    auto refused = Fails(Get<UserService>()->GetUserMe());
    EXPECT_EQ(refused.status, 401);
    ASSERT_TRUE(refused.error);
    // The refused login must leave the stored token as it was, neither cleared nor replaced.
    EXPECT_EQ(ApplicationConfig::accessToken(), secondToken);
}

TEST_F(ServicesAgainstServerTest, MaintenanceAndBanSwitches) {
    Device alice = Register("alice");
    ASSERT_EQ(server.Admin("/admin/maintenance", nlohmann::json{{"enabled", true}, {"message", "正午まで"}}).status,
              200);
    // Both calls finish while the list is being built, before the first check runs. Two different
    // services are asked, since maintenance has to close more than one route.
    for (auto failure : {Fails(Get<UserService>()->GetUserMe()), Fails(Get<HomeService>()->GetHomeInformation())}) {
        EXPECT_EQ(failure.status, 503);
        ASSERT_TRUE(failure.error);
        EXPECT_EQ(failure.error->type, "Maintenance");
        EXPECT_EQ(failure.error->message, "正午まで");
    }
    ASSERT_EQ(server.Admin("/admin/maintenance", nlohmann::json{{"enabled", false}}).status, 200);
    EXPECT_TRUE(Ok(Get<UserService>()->GetUserMe()));

    // Maintenance is off again and a call has succeeded, so the 403 below comes from the ban and
    // not from the switch before it.
    ASSERT_EQ(server.Admin("/admin/ban", nlohmann::json{{"user_id", alice.userId}, {"banned", true}}).status, 200);
    EXPECT_EQ(Fails(Get<ConnectionService>()->GetConnection()).status, 403);
}

TEST_F(ServicesAgainstServerTest, MalformedBodiesAndBadInputAreAnswered400WithAnErrorBody) {
    Device alice = Register("alice");
    PublishExchangeCard(alice);
    auto selfSelect = std::make_shared<ExchangeSelectRequestData>();
    selfSelect->selectUserId = alice.userId;
    auto noProfile = std::make_shared<MycardRegisterInfoData>();
    struct Case {
        std::string name;
        // Returns the common base of the operations, which lets calls with different result types
        // share one table. Nothing is sent until the function is invoked.
        std::function<std::shared_ptr<AsyncOperation<>>()> call;
    };
    const std::vector<Case> cases = {
        {"card id that is no ULID",
         [&] { return Get<MycardService>()->PutMycardsCardId("not-a-ulid", NewId(), noProfile); }},
        {"registration without body",
         [&] { return Get<MycardService>()->PutMycardsCardId(NewId(), NewId(), nullptr); }},
        {"favourites without body",
         [&] { return Get<CollectionService>()->PostCollectionsFavorites(NewId(), nullptr); }},
        {"selecting oneself", [&] { return Get<ExchangeService>()->PostExchangeSelect(selfSelect); }},
        {"unknown gallery order",
         [&] {
             return Get<DesignGalleryService>()->GetDesignGalleryDesigns(std::nullopt, std::nullopt, std::nullopt,
                                                                         std::nullopt, "", "popular");
         }},
        {"unknown design file kind",
         [&] { return Get<DownloadUrlService>()->GetDownloadUrlsDesignDesignIdDataType(NewId(), "thumbnail"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The request starts here and is waited for before the next case begins, so a failure is
        // reported under the name traced above.
        auto failure = Fails(c.call());
        EXPECT_EQ(failure.status, 400);
        ASSERT_TRUE(failure.error);
        EXPECT_EQ(failure.error->code, 4000001);
        // The code is fixed for all the cases, while the wording of the message is left open; it
        // just has to be there.
        EXPECT_FALSE(failure.error->message.value_or("").empty());
    }
}

} // namespace
