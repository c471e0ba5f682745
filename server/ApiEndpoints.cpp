/*
 * Maps the "/api/v1/" routes to calls on the stores held in ApiServices. Register makes one shared
 * copy of the services and two resource catalogs, then runs one function per group of routes; the
 * handlers keep both alive through shared pointers. A handler checks path parts and query values,
 * calls a store with the user id and time from the request, and wraps the returned record with
 * Answer or replies with an empty response. Handlers that change cards also record the request's
 * operation id, which the recent-operation-ids routes read back.
 */
#include "server/ApiEndpoints.h"

#include <filesystem>
#include <optional>

#include "api/records/AccountRecords.h"
#include "api/records/CollectionRecords.h"
#include "api/records/DesignRecords.h"
#include "api/records/ExchangeRecords.h"
#include "api/records/MissionRecords.h"
#include "api/records/MycardRecords.h"
#include "api/records/OnlineExchangeRecords.h"
#include "api/records/ProfileRecords.h"
#include "engine/io/Files.h"
#include "server/ResourceCatalog.h"
#include "server/ServerCrypto.h"
#include "server/Validation.h"

namespace Quor::Server {

using namespace Model::Data;
using Auth = ApiRouter::Auth;

namespace {

// Serialises a record returned by a store. The pointer is dereferenced without a test, so a
// handler whose store may return null must check first, as the card lookup does.
template <class R>
ApiResponse Answer(const std::shared_ptr<R>& record) {
    return ApiResponse::Json(record->ToJson());
}

// The ids in their stored (upper-case) form; the list itself was checked with the body.
std::vector<std::string> IdList(const TextList& ids) {
    // A null list gives an empty result. A null entry is not skipped: it goes to Validation::Ulid
    // as an empty text.
    std::vector<std::string> out;
    if (ids)
        for (const auto& id : *ids) out.push_back(Validation::Ulid(id.value_or(""), "card_ids"));
    return out;
}

// Slots count from 0, so the highest number allowed is one less than ProfileSlots. The handlers
// for reading, writing and deleting a profile share this check.
std::int64_t ProfileNumber(const ApiRequest& req) {
    return ApiRequest::ParseInt(req.PathPart(1), 0, UserStore::ProfileSlots - 1, "number");
}

// The zips of one resources folder newer than the client's version, each with its own version.
std::shared_ptr<ResourceUrlsData> ResourceList(const ApiServices& s, const ResourceCatalog& catalog,
                                               std::optional<std::int64_t> newerThan) {
    // One listing is used for the whole answer, so the latest version and the entries belong
    // together.
    const auto listing = catalog.Refresh();
    auto result = std::make_shared<ResourceUrlsData>();
    // Taken from the listing before filtering, so a client that is up to date still learns the
    // latest version along with an empty list.
    result->latestVersion = listing.latestVersion;
    result->list = RecordList<ResourceUrlData>::Empty();
    for (const auto& file : listing.entries) {
        // Strictly newer: with newerThan 5, zips of versions 4 and 5 are left out and 7 is listed.
        // Without a value all zips are listed.
        if (newerThan && file.version <= *newerThan) continue;
        auto entry = std::make_shared<ResourceUrlData>();
        entry->kind = file.kind;
        entry->version = file.version;
        entry->url = s.urls.DownloadUrl(file.key);
        entry->hash = file.hash;
        entry->size = file.size;
        result->list->push_back(entry);
    }
    // Counts what is left after the filter, not what the folder holds.
    result->count = static_cast<std::int32_t>(result->list->size());
    return result;
}

// Handlers capture the pointer they need, so the catalogs outlive this struct, which is a local of
// Register. The contents catalog serves the version check, the zip list and the single files.
struct Catalogs {
    std::shared_ptr<ResourceCatalog> contents;
    std::shared_ptr<ResourceCatalog> masterData;
};

void RegisterSystem(ApiRouter& r, const std::shared_ptr<ApiServices>& s, const Catalogs& catalogs) {
    r.Get(R"(/api/v1/system/env/([^/]+))", Auth::None, [s](ApiRequest& req) {
        const std::string version = req.PathPart(1);
        // Accepts up to 32 characters: "1.2.3" passes and "1.2b" does not. The value is checked
        // but does not influence the answer, which depends on the server's configured environment.
        if (version.empty() || version.size() > 32 || version.find_first_not_of("0123456789.") != std::string::npos)
            Validation::Fail("app_version must be digits and dots");
        SystemEnvData env;
        // Any configured name other than "staging" is reported as production.
        env.env = s->environment == "staging" ? SystemEnvData::EnvEnum::Staging : SystemEnvData::EnvEnum::Production;
        return ApiResponse::Json(env.ToJson());
    });
    // Shared by the GET and POST routes below. The fingerprints are asked for on each request, so
    // a changed list is served without registering the routes again.
    auto systemData = [s](ApiRequest&) {
        SystemDataData data;
        data.data = TextList::Empty();
        for (auto& fingerprint : s->fingerprints()) data.data->push_back(fingerprint);
        return ApiResponse::Json(data.ToJson());
    };
    r.Get("/api/v1/system/data", Auth::None, systemData);
    // The body is the certificate the app rejected; the answer is the current list either way.
    r.Post("/api/v1/system/data", Auth::None, [systemData](ApiRequest& req) {
        // A body of exactly 65536 bytes still passes. Its content is not parsed.
        if (req.http.body.size() > 64 * 1024) Validation::Fail("the certificate is too large");
        return systemData(req);
    });
    r.Get("/api/v1/system/versions", Auth::Bearer, [s, contents = catalogs.contents](ApiRequest&) {
        VersionsData versions;
        versions.masterData = std::make_shared<VersionInfoData>();
        // Loaded anew for each request, so a change made while the server runs shows in the next
        // answer.
        versions.masterData->requiredVersion = s->requiredVersions.masterData.load();
        versions.masterData->latestVersion = s->resourceVersion;
        versions.contents = std::make_shared<VersionInfoData>();
        versions.contents->requiredVersion = s->requiredVersions.contents.load();
        // The contents version comes from refreshing the catalog, while the master data version
        // above is the configured resource version.
        versions.contents->latestVersion = contents->Refresh().latestVersion;
        return ApiResponse::Json(versions.ToJson());
    });
}

void RegisterAccount(ApiRouter& r, const std::shared_ptr<ApiServices>& s) {
    // Registered with Auth::None, so the handler passes the Authorization header itself to
    // AuthStore and does not use the request's user id. The disconnect and device registration
    // routes do the same.
    r.Get("/api/v1/connection", Auth::None, [s](ApiRequest& req) {
        return Answer(s->auth.Connect(req.http.get_header_value("Authorization"), req.Query("connect"), req.nowMs));
    });
    r.Delete("/api/v1/connection", Auth::None, [s](ApiRequest& req) {
        s->auth.Disconnect(req.http.get_header_value("Authorization"));
        return ApiResponse::Empty();
    });
    r.Get("/api/v1/device", Auth::Bearer, [s](ApiRequest& req) { return Answer(s->auth.GetDevice(req.deviceId)); });
    r.Post<DeviceRegisterInfoData>(
        "/api/v1/device", Auth::None, [s](ApiRequest& req, const DeviceRegisterInfoData& body) {
            return Answer(s->auth.RegisterDevice(req.http.get_header_value("Authorization"), body, req.nowMs));
        });
    r.Get("/api/v1/users/me", Auth::Bearer, [s](ApiRequest& req) { return Answer(s->users.GetUser(req.userId)); });
    r.Post<UserRegisterInfoData>("/api/v1/users/me", Auth::Bearer,
                                 [s](ApiRequest& req, const UserRegisterInfoData& body) {
                                     // Tests presence before value: an absent flag and an explicit
                                     // false both leave the online tutorial alone. The tutorial is
                                     // ended before the user is updated, so if ending it throws,
                                     // the update does not run.
                                     if (body.onlineTutorialFinished && *body.onlineTutorialFinished)
                                         s->exchanges.EndOnlineTutorial(req.userId);
                                     return Answer(s->users.UpdateUser(req.userId, body));
                                 });
    r.Get("/api/v1/users/me/profiles", Auth::Bearer,
          [s](ApiRequest& req) { return Answer(s->users.Profiles(req.userId)); });
    r.Get(R"(/api/v1/users/me/profiles/([^/]+))", Auth::Bearer,
          [s](ApiRequest& req) { return Answer(s->users.Profile(req.userId, ProfileNumber(req))); });
    r.Put<ProfileInfoData>(R"(/api/v1/users/me/profiles/([^/]+))", Auth::Bearer,
                           [s](ApiRequest& req, const ProfileInfoData& body) {
                               // The number is parsed before the store is called, so a bad path
                               // part is refused without touching the profiles.
                               const auto number = ProfileNumber(req);
                               s->users.PutProfile(req.userId, number, body);
                               return ApiResponse::Empty();
                           });
    r.Delete(R"(/api/v1/users/me/profiles/([^/]+))", Auth::Bearer, [s](ApiRequest& req) {
        s->users.DeleteProfile(req.userId, ProfileNumber(req));
        return ApiResponse::Empty();
    });
    // The conflict is returned as a response and not thrown, so the handler ends normally after
    // LinkRukan has done its work.
    r.Post<RukanLinkageData>(
        "/api/v1/users/me/rukan-linkage", Auth::Bearer, [s](ApiRequest& req, const RukanLinkageData& body) {
            // The device has moved to the account's user either way.
            if (s->auth.LinkRukan(req.userId, req.deviceId, *body.authCode, req.nowMs) ==
                AuthStore::Linkage::InUseElsewhere)
                return ApiRouter::ErrorResponse(ApiError::Conflict("the account is in use on another device"));
            return ApiResponse::Empty();
        });
    r.Delete("/api/v1/users/me/rukan-linkage", Auth::Bearer, [s](ApiRequest& req) {
        s->auth.UnlinkRukan(req.userId);
        return ApiResponse::Empty();
    });
    // Checks the words of a profile without taking a user id, so nothing is tied to the asker. The
    // answer has no body; an objection can reach the client only as an exception from WordCheck.
    r.Post<ProfileInfoData>("/api/v1/word-check/profile", Auth::Bearer, [s](ApiRequest&, const ProfileInfoData& body) {
        s->users.WordCheck(body);
        return ApiResponse::Empty();
    });
    r.Get("/api/v1/pellum/consent-infos", Auth::Bearer,
          [s](ApiRequest& req) { return Answer(s->users.Consents(req.userId)); });
    r.Post<PellumConsentInfosData>("/api/v1/pellum/consent-infos", Auth::Bearer,
                                   [s](ApiRequest& req, const PellumConsentInfosData& body) {
                                       s->users.PutConsents(req.userId, body);
                                       return ApiResponse::Empty();
                                   });
    r.Get("/api/v1/pellum/terms", Auth::Bearer, [s](ApiRequest& req) {
        // The consent type is optional and limited to 0..2. Terms is a static function, so it is
        // handed the server's base URL here.
        return Answer(UserStore::Terms(s->baseUrl(), req.OptionalInt("consent_type", 0, 2)));
    });
    r.Get("/api/v1/home/information", Auth::Bearer, [s](ApiRequest& req) {
        // Without an override for the user, an empty one is used, so the code below needs no
        // second path.
        const auto overrides = s->users.HomeInformationOverride(req.userId).value_or(UserStore::HomeOverride{});
        HomeInformationData info;
        info.onlineExchange = std::make_shared<HomeInformationOnlineExchangeData>();
        // Each flag is replaced on its own: an override that sets just `reward` leaves `accepted`
        // and `applied` to the stores. The argument of value_or is evaluated in any case, so the
        // stores are asked even when an override wins.
        info.onlineExchange->accepted = overrides.accepted.value_or(s->exchanges.HasArrivals(req.userId));
        info.onlineExchange->applied = overrides.applied.value_or(s->exchanges.HasApplications(req.userId));
        info.mission = std::make_shared<HomeInformationMissionData>();
        info.mission->reward = overrides.reward.value_or(s->missions.HasRewardToReceive(req.userId));
        return ApiResponse::Json(info.ToJson());
    });
}

void RegisterLoggingMissionsGps(ApiRouter& r, const std::shared_ptr<ApiServices>& s) {
    r.Post(R"(/api/v1/logging/card-output/([^/]+))", Auth::Bearer, [s](ApiRequest& req) {
        const std::string format = req.PathPart(1);
        // The format is stored as the log entry's name, so it is limited to the two known words
        // before it is written.
        if (format != "normal" && format != "print") Validation::Fail("format must be normal or print");
        s->users.Log(req.userId, "card-output", format, req.nowMs);
        return ApiResponse::Empty();
    });
    r.Post(R"(/api/v1/logging/tutorial/([^/]+))", Auth::Bearer, [s](ApiRequest& req) {
        // The parsed number, not the path text, is turned back into text for the log. Points
        // outside 1..11 are refused.
        const auto point = ApiRequest::ParseInt(req.PathPart(1), 1, 11, "point_id");
        s->users.Log(req.userId, "tutorial", std::to_string(point), req.nowMs);
        return ApiResponse::Empty();
    });
    // The pattern takes a single path segment, so it does not match the two-segment card-output
    // and tutorial routes above. The name comes from the client and must pass the slug check
    // before it is logged.
    r.Post(R"(/api/v1/logging/([^/]+))", Auth::Bearer, [s](ApiRequest& req) {
        const std::string name = req.PathPart(1);
        Validation::Slug(name, "logname");
        s->users.Log(req.userId, "event", name, req.nowMs);
        return ApiResponse::Empty();
    });

    r.Get("/api/v1/missions", Auth::Bearer, [s](ApiRequest& req) {
        const std::string type = req.Query("listtype");
        // The type goes through ParseInt and not OptionalInt, so there is no default list: the
        // client has to ask for 1 or 2.
        return Answer(s->missions.Missions(req.userId, ApiRequest::ParseInt(type, 1, 2, "listtype")));
    });
    r.Get("/api/v1/missions/rewards", Auth::Bearer,
          [s](ApiRequest& req) { return Answer(s->missions.Rewards(req.userId)); });
    r.Post<MissionFulfillRequestData>("/api/v1/missions/fulfill", Auth::Bearer,
                                      [s](ApiRequest& req, const MissionFulfillRequestData& body) {
                                          s->missions.Fulfill(req.userId, body, req.nowMs);
                                          return ApiResponse::Empty();
                                      });
    // Passing nullopt means that no single mission is named; the route below calls the same store
    // method with one id.
    r.Post("/api/v1/missions/receive-rewards", Auth::Bearer,
           [s](ApiRequest& req) { return Answer(s->missions.ReceiveRewards(req.userId, std::nullopt, req.nowMs)); });
    r.Post(R"(/api/v1/missions/([^/]+)/receive-rewards)", Auth::Bearer, [s](ApiRequest& req) {
        // Mission ids are held to the range of a 32-bit integer, though they are parsed as wider
        // numbers.
        const auto id = ApiRequest::ParseInt(req.PathPart(1), 0, INT32_MAX, "mission_id");
        return Answer(s->missions.ReceiveRewards(req.userId, id, req.nowMs));
    });

    r.Put<GpsInfoData>("/api/v1/gps/me", Auth::Bearer, [s](ApiRequest& req, const GpsInfoData& body) {
        s->users.PutPosition(req.userId, body, req.nowMs);
        return ApiResponse::Empty();
    });
    r.Delete("/api/v1/gps/me", Auth::Bearer, [s](ApiRequest& req) {
        s->users.DeletePosition(req.userId);
        return ApiResponse::Empty();
    });
    r.Get("/api/v1/gps/me", Auth::Bearer, [s](ApiRequest& req) { return Answer(s->users.Position(req.userId)); });
    r.Get("/api/v1/gps/neighbors", Auth::Bearer, [s](ApiRequest& req) {
        // Both values are optional, and an absent one reaches the store as nullopt, not as 0.
        // Asking for more than 100 neighbours is refused.
        const auto group = req.OptionalInt("group", 0, INT32_MAX);
        const auto count = req.OptionalInt("count", 0, 100);
        // The operators' tab lists the operators' account first, wherever the asker stands.
        std::shared_ptr<GpsDetailData> first;
        // Comparing an absent group with the constant gives false, so a request without a group
        // never adds the operators' account; `first` then stays null. The asker's stored position
        // is needed to build the entry.
        if (group == OperatorAccount::Group) first = s->operators.Neighbour(*s->users.Position(req.userId), req.nowMs);
        return Answer(s->users.Neighbours(req.userId, group, count, req.nowMs, first));
    });
}

void RegisterDownloadUrls(ApiRouter& r, const std::shared_ptr<ApiServices>& s, const Catalogs& catalogs) {
    r.Get(R"(/api/v1/download-urls/cards/([^/]+)/([^/]+))", Auth::Bearer, [s](ApiRequest& req) {
        // From here on the id is used in the form Validation::Ulid returns, for the access check
        // as well as for the URLs.
        const std::string cardId = Validation::Ulid(req.PathPart(1), "card_id");
        const std::string side = req.PathPart(2);
        if (side != "side_a" && side != "side_b") Validation::Fail("side must be side_a or side_b");
        const std::string require = req.Query("require");
        // An absent `require` is allowed and has the same effect as "both".
        if (!require.empty() && require != "both" && require != "thumbnail" && require != "cardfile")
            Validation::Fail("require must be both, thumbnail or cardfile");
        // Checked before any URL is made. A card the user may not see gets the same answer as one
        // that does not exist, so the reply does not reveal which it is.
        if (!s->cards.CanSeeCard(req.userId, cardId)) throw ApiError::NotFound("no such card");
        CardDownloadUrlData urls;
        // Each test names the one value that excludes its URL: "thumbnail" drops the card file,
        // "cardfile" drops the thumbnail, and "both" or no value keeps the two.
        if (require != "thumbnail") urls.cardUrl = s->cards.CardImageUrl(cardId, side, "card");
        if (require != "cardfile") urls.thumbnailUrl = s->cards.CardImageUrl(cardId, side, "thumbnail");
        return ApiResponse::Json(urls.ToJson());
    });
    r.Get(R"(/api/v1/download-urls/design/([^/]+)/([^/]+))", Auth::Bearer, [s](ApiRequest& req) {
        DownloadUrlData url;
        // The path parts are passed on unchecked by this handler; judging them is left to the
        // gallery store.
        url.url = s->gallery.FileUrl(req.PathPart(1), req.PathPart(2));
        return ApiResponse::Json(url.ToJson());
    });
    r.Get("/api/v1/download-urls/contents", Auth::Bearer, [s, contents = catalogs.contents](ApiRequest& req) {
        return Answer(ResourceList(*s, *contents, req.OptionalInt("newer-than", 0, INT32_MAX)));
    });
    // Single files under contents/<kind>/ carry the version of their kind's zip (the current
    // version when the kind has no zip).
    r.Get(R"(/api/v1/download-urls/contents/([^/]+)/([^/]+))", Auth::Bearer,
          [s, contents = catalogs.contents](ApiRequest& req) {
              const std::string kind = req.PathPart(1), file = req.PathPart(2);
              // The key is built before the check because IsValidKey judges the whole key, while
              // the tests for "/" look at the two parts on their own. Nothing is read from storage
              // until all three have passed.
              const std::string key = "resources/contents/" + kind + "/" + file;
              // An escaped "/" must not add a folder to the key.
              if (kind.find('/') != std::string::npos || file.find('/') != std::string::npos ||
                  !StorageUrls::IsValidKey(key))
                  Validation::Fail("kind and filename must be plain names");
              // The whole file is read, since the hash and the size in the answer are computed
              // from its bytes.
              auto bytes = s->urls.Read(key);
              if (!bytes) throw ApiError::NotFound("no such content file");
              const auto listing = contents->Refresh();
              ResourceUrlData entry;
              entry.kind = kind;
              // Set first as the fallback and then replaced by the loop. With a latest version of
              // 12 and a zip of this kind at version 9, the file gets 9; a kind without a zip
              // keeps 12.
              entry.version = listing.latestVersion;
              for (const auto& zip : listing.entries)
                  if (zip.kind == entry.kind) entry.version = zip.version;
              entry.url = s->urls.DownloadUrl(key);
              entry.hash = ServerCrypto::Md5Hex(*bytes);
              entry.size = static_cast<std::int32_t>(bytes->size());
              return ApiResponse::Json(entry.ToJson());
          });
    r.Get("/api/v1/download-urls/master-data", Auth::Bearer, [s, masterData = catalogs.masterData](ApiRequest& req) {
        return Answer(ResourceList(*s, *masterData, req.OptionalInt("newer-than", 0, INT32_MAX)));
    });
}

// What sets the routes of own cards and received cards apart; the routes themselves are one set.
struct OwnCardRoutes {
    using Update = MycardUpdateInfoData;
    // RegisterCardRoutes tests this at compile time and drops its PUT route when it is false, so
    // this struct needs no Put function.
    static constexpr bool UpdateByPut = false; // PUT registers a new card
    static constexpr const char* Base = "/api/v1/mycards";
    // Names the family under which operations are recorded and read back. RegisterCards uses the
    // same constant for its PUT route, so those operations appear in the same list.
    static constexpr const char* Resource = CardStore::Mycards;
    static auto List(CardStore& cards, std::int64_t user, const std::string& next) {
        return cards.ListMycards(user, next);
    }
    static auto Count(CardStore& cards, std::int64_t user) { return cards.CountMycards(user); }
    static auto Get(CardStore& cards, std::int64_t user, const std::string& id) { return cards.GetMycard(user, id); }
    static auto Change(CardStore& cards, std::int64_t user, const std::string& id, const Update& body) {
        return cards.UpdateMycard(user, id, body);
    }
    static auto Favorite(CardStore& cards, std::int64_t user, const CardFavoritesRequestData& body) {
        return cards.FavoriteMycards(user, body);
    }
    static void Trash(CardStore& cards, std::int64_t user, const std::vector<std::string>& ids) {
        cards.TrashMycards(user, ids);
    }
};

// Must offer the same names as OwnCardRoutes, because RegisterCardRoutes calls them through its
// template parameter. It has a Put function as well, which UpdateByPut being true makes necessary.
struct ReceivedCardRoutes {
    using Update = CollectionUpdateInfoData;
    static constexpr bool UpdateByPut = true; // the memo step after a face-to-face exchange
    static constexpr const char* Base = "/api/v1/collections";
    static constexpr const char* Resource = CardStore::Collections;
    static auto List(CardStore& cards, std::int64_t user, const std::string& next) {
        return cards.ListCollections(user, next);
    }
    static auto Count(CardStore& cards, std::int64_t user) { return cards.CountCollections(user); }
    static auto Get(CardStore& cards, std::int64_t user, const std::string& id) {
        return cards.GetCollection(user, id);
    }
    // Changes a card by id and takes no time, whereas Put does, as it may add a card.
    static auto Change(CardStore& cards, std::int64_t user, const std::string& id, const Update& body) {
        return cards.UpdateCollection(user, id, body);
    }
    // The card QR reader's store: a card not held yet is added.
    static auto Put(CardStore& cards, std::int64_t user, const std::string& id, const Update& body,
                    std::int64_t nowMs) {
        return cards.PutCollection(user, id, body, nowMs);
    }
    static auto Favorite(CardStore& cards, std::int64_t user, const CardFavoritesRequestData& body) {
        return cards.FavoriteCollections(user, body);
    }
    static void Trash(CardStore& cards, std::int64_t user, const std::vector<std::string>& ids) {
        cards.TrashCollections(user, ids);
    }
};

// Fixed paths before the id pattern. Every change is recorded under the family's operation ids.
template <class F>
void RegisterCardRoutes(ApiRouter& r, const std::shared_ptr<ApiServices>& s) {
    const std::string base = F::Base;
    // The pattern for one card also fits fixed names such as "count" and "favorites", which is why
    // the order of registration matters here.
    const std::string one = base + "/([^/]+)";
    r.Get(base, Auth::Bearer, [s](ApiRequest& req) {
        // The value is checked but not passed on: the list is the same with "full" and without it.
        const std::string data = req.Query("data");
        if (!data.empty() && data != "full") Validation::Fail("data must be empty or full");
        return Answer(F::List(s->cards, req.userId, req.Query("next")));
    });
    r.Get(base + "/count", Auth::Bearer, [s](ApiRequest& req) { return Answer(F::Count(s->cards, req.userId)); });
    r.Get(base + "/recent-operation-ids", Auth::Bearer,
          [s](ApiRequest& req) { return Answer(s->cards.RecentOperationIds(req.userId, F::Resource)); });
    r.Post<CardFavoritesRequestData>(base + "/favorites", Auth::Bearer,
                                     [s](ApiRequest& req, const CardFavoritesRequestData& body) {
                                         // The operation is recorded after the change has gone
                                         // through. If the store throws, the id is not recorded,
                                         // and a client that looks it up will not take the change
                                         // as done.
                                         auto result = F::Favorite(s->cards, req.userId, body);
                                         s->cards.RecordOperation(req.userId, F::Resource, req.operationId);
                                         return Answer(result);
                                     });
    // Ids that are not the user's cards are passed over.
    r.Post<CardIdsData>(base + "/trashbox", Auth::Bearer, [s](ApiRequest& req, const CardIdsData& body) {
        // IdList runs before Trash is called, so one malformed id stops the request and no card of
        // the list is trashed.
        F::Trash(s->cards, req.userId, IdList(body.cardIds));
        s->cards.RecordOperation(req.userId, F::Resource, req.operationId);
        return ApiResponse::Empty();
    });
    r.Get(one, Auth::Bearer, [s](ApiRequest& req) { return Answer(F::Get(s->cards, req.userId, req.PathPart(1))); });
    // Written as a named lambda with the family's own body type. It follows the same order as the
    // other changes: change, record, answer.
    auto change = [s](ApiRequest& req, const typename F::Update& body) {
        auto result = F::Change(s->cards, req.userId, req.PathPart(1), body);
        s->cards.RecordOperation(req.userId, F::Resource, req.operationId);
        return Answer(result);
    };
    r.Post<typename F::Update>(one, Auth::Bearer, change);
    // The branch is discarded at compile time for own cards, whose PUT route RegisterCards adds
    // with a different body type. Making it an ordinary if would not compile, as OwnCardRoutes has
    // no Put.
    if constexpr (F::UpdateByPut)
        r.Put<typename F::Update>(one, Auth::Bearer, [s](ApiRequest& req, const typename F::Update& body) {
            auto result = F::Put(s->cards, req.userId, req.PathPart(1), body, req.nowMs);
            s->cards.RecordOperation(req.userId, F::Resource, req.operationId);
            return Answer(result);
        });
    // The card is fetched first, and the id from its record is what goes to Trash. Since Trash
    // passes over ids that are not the user's, the lookup is the step that can tell the client
    // about a wrong id.
    r.Delete(one, Auth::Bearer, [s](ApiRequest& req) {
        auto card = F::Get(s->cards, req.userId, req.PathPart(1));
        F::Trash(s->cards, req.userId, {*card->id});
        s->cards.RecordOperation(req.userId, F::Resource, req.operationId);
        return ApiResponse::Empty();
    });
}

void RegisterCards(ApiRouter& r, const std::shared_ptr<ApiServices>& s) {
    RegisterCardRoutes<OwnCardRoutes>(r, s);
    // Uses the path that RegisterCardRoutes leaves free for own cards, so PUT has one handler per
    // family. The body type differs from the one used for updates.
    r.Put<MycardRegisterInfoData>(
        R"(/api/v1/mycards/([^/]+))", Auth::Bearer, [s](ApiRequest& req, const MycardRegisterInfoData& body) {
            auto result = s->cards.RegisterMycard(req.userId, req.PathPart(1), body, req.nowMs);
            s->cards.RecordOperation(req.userId, CardStore::Mycards, req.operationId);
            return Answer(result);
        });
    RegisterCardRoutes<ReceivedCardRoutes>(r, s);

    // Other players' cards.
    r.Get("/api/v1/cards/online-exchanges", Auth::Bearer, [s](ApiRequest& req) {
        // An unknown mode is refused before the search runs. In tutorial mode the search itself is
        // the same; what changes is the first page, below.
        const std::string mode = req.Query("mode");
        if (!mode.empty() && mode != "tutorial") Validation::Fail("mode must be empty or tutorial");
        auto page = s->cards.ListOnlineExchangeCards(
            req.userId, req.Query("sns_type_id"), req.OptionalInt("idol_id", 0, INT32_MAX),
            req.OptionalInt("user_id", 0, INT64_MAX), req.Query("next"), req.nowMs);
        // The tutorial's first page starts with the operator's card, whatever the filter.
        if (mode == "tutorial" && req.Query("next").empty())
            if (auto first = s->exchanges.TutorialSearchCard(req.userId, req.nowMs)) {
                // The card is added in front of the page already built, so the count has to be set
                // again: a page of 20 becomes 21. Later pages carry a `next` value and do not get
                // the card a second time.
                page->list->insert(page->list->begin(), first);
                page->count = static_cast<std::int32_t>(page->list->size());
            }
        return Answer(page);
    });
    // Stands after the fixed online-exchanges path, which this pattern would match as well. The
    // null test comes before the lookup is remembered, so an unknown id leaves no trace.
    r.Get(R"(/api/v1/cards/([^/]+))", Auth::Bearer, [s](ApiRequest& req) {
        auto card = s->cards.GetCard(Validation::Ulid(req.PathPart(1), "card_id"), req.nowMs);
        if (!card) throw ApiError::NotFound("no such card");
        // The printed QR code is the card's key: whoever looked it up may fetch its images.
        s->cards.RememberLookup(req.userId, *card->id);
        return Answer(card);
    });
}

void RegisterGallery(ApiRouter& r, const std::shared_ptr<ApiServices>& s) {
    r.Get("/api/v1/design-gallery/designs", Auth::Bearer, [s](ApiRequest& req) {
        // Absent numbers stay nullopt, which is different from 0, an accepted id. The order and
        // the page mark are passed on as the client sent them.
        GalleryStore::Filter filter;
        filter.categoryId = req.OptionalInt("category_id", 0, INT32_MAX);
        filter.brandId = req.OptionalInt("brand_id", 0, INT32_MAX);
        filter.idolId = req.OptionalInt("idol_id", 0, INT32_MAX);
        // User ids may use the full 64-bit range, while category, brand and idol ids are held to
        // 32 bits.
        filter.userId = req.OptionalInt("user_id", 0, INT64_MAX);
        filter.order = req.Query("order");
        filter.next = req.Query("next");
        return Answer(s->gallery.List(req.userId, filter, req.nowMs));
    });
    r.Get(R"(/api/v1/design-gallery/designs/([^/]+))", Auth::Bearer,
          [s](ApiRequest& req) { return Answer(s->gallery.Get(req.userId, req.PathPart(1))); });
    // Liking and taking a like back are the same store call with true or false, so the two routes
    // must keep their flags apart.
    r.Put(R"(/api/v1/design-gallery/designs/([^/]+)/like)", Auth::Bearer, [s](ApiRequest& req) {
        s->gallery.Like(req.userId, req.PathPart(1), true, req.nowMs);
        return ApiResponse::Empty();
    });
    r.Delete(R"(/api/v1/design-gallery/designs/([^/]+)/like)", Auth::Bearer, [s](ApiRequest& req) {
        s->gallery.Like(req.userId, req.PathPart(1), false, req.nowMs);
        return ApiResponse::Empty();
    });
    r.Get("/api/v1/design-gallery/my-designs", Auth::Bearer,
          [s](ApiRequest& req) { return Answer(s->gallery.MyDesigns(req.userId)); });
    r.Post<DesignRegisterInfoData>("/api/v1/design-gallery/my-designs", Auth::Bearer,
                                   [s](ApiRequest& req, const DesignRegisterInfoData& body) {
                                       return Answer(s->gallery.Publish(req.userId, body, req.nowMs));
                                   });
    r.Get("/api/v1/design-gallery/todays-pickup", Auth::Bearer,
          [s](ApiRequest& req) { return Answer(s->gallery.TodaysPickup(req.userId, req.nowMs)); });
    r.Get(R"(/api/v1/design-gallery/users/([^/]+)/exists)", Auth::Bearer, [s](ApiRequest& req) {
        ExistsData exists;
        // The id is that of the user asked about, taken from the path, not that of the caller.
        exists._exists = s->gallery.UserHasDesigns(ApiRequest::ParseInt(req.PathPart(1), 0, INT64_MAX, "user_id"));
        return ApiResponse::Json(exists.ToJson());
    });
}

void RegisterExchange(ApiRouter& r, const std::shared_ptr<ApiServices>& s) {
    r.Post<ExchangeSelectRequestData>(
        "/api/v1/exchange/select", Auth::Bearer, [s](ApiRequest& req, const ExchangeSelectRequestData& body) {
            // The enum is passed to the store as its number, so changing the enum's values changes
            // what Select receives.
            return Answer(s->exchanges.Select(req.userId, body.selectUserId,
                                              static_cast<std::int32_t>(body.exchangeType), req.nowMs));
        });
    // The body is declared so that the router parses it, but its content is not used: the store
    // works from the user id and the time.
    r.Post<ExchangeAutoSelectRequestData>("/api/v1/exchange/auto-select", Auth::Bearer,
                                          [s](ApiRequest& req, const ExchangeAutoSelectRequestData&) {
                                              return Answer(s->exchanges.AutoSelect(req.userId, req.nowMs));
                                          });
    r.Post<ExchangeSendRequestData>("/api/v1/exchange/send", Auth::Bearer,
                                    [s](ApiRequest& req, const ExchangeSendRequestData& body) {
                                        s->exchanges.Send(req.userId, body, req.nowMs);
                                        return ApiResponse::Empty();
                                    });
    r.Get("/api/v1/exchange/receive", Auth::Bearer,
          [s](ApiRequest& req) { return Answer(s->exchanges.Receive(req.userId, req.nowMs)); });
    r.Post<ExchangeCompoleteRequestData>(
        "/api/v1/exchange/complete", Auth::Bearer, [s](ApiRequest& req, const ExchangeCompoleteRequestData& body) {
            // The operation id is handed to the exchange store, unlike in the card routes, where
            // the handler records it after the change. Accept, complete, send and trashbox of the
            // online exchange do it this way too.
            return Answer(s->exchanges.Complete(req.userId, req.operationId, body, req.nowMs));
        });
    r.Post("/api/v1/exchange/cancel", Auth::Bearer, [s](ApiRequest& req) {
        s->exchanges.Cancel(req.userId);
        return ApiResponse::Empty();
    });

    r.Get("/api/v1/online-exchange/arrivals", Auth::Bearer,
          [s](ApiRequest& req) { return Answer(s->exchanges.Arrivals(req.userId)); });
    r.Get("/api/v1/online-exchange/mylist", Auth::Bearer, [s](ApiRequest& req) {
        const std::string mode = req.Query("mode");
        if (!mode.empty() && mode != "tutorial") Validation::Fail("mode must be empty or tutorial");
        // The mode has been checked above, so the comparison yields true for the tutorial and
        // false for no mode at all.
        return Answer(s->exchanges.Mylist(req.userId, req.Query("next"), mode == "tutorial", req.nowMs));
    });
    // The ids are read through the card store under a resource name of their own, apart from those
    // of own and received cards.
    r.Get("/api/v1/online-exchange/recent-operation-ids", Auth::Bearer,
          [s](ApiRequest& req) { return Answer(s->cards.RecentOperationIds(req.userId, CardStore::OnlineExchange)); });
    r.Post<OnlineExchangeAcceptCheckRequestData>(
        "/api/v1/online-exchange/accept-check", Auth::Bearer,
        [s](ApiRequest& req, const OnlineExchangeAcceptCheckRequestData& body) {
            // The answer carries no data, so a success means that the check passed; a refusal can
            // reach the client only as an exception from the store.
            s->exchanges.AcceptCheck(req.userId, body.userId);
            return ApiResponse::Empty();
        });
    r.Post<OnlineExchangeAcceptRequestData>("/api/v1/online-exchange/accept", Auth::Bearer,
                                            [s](ApiRequest& req, const OnlineExchangeAcceptRequestData& body) {
                                                return Answer(
                                                    s->exchanges.Accept(req.userId, req.operationId, body, req.nowMs));
                                            });
    r.Post<OnlineExchangeCompleteRequestData>(
        "/api/v1/online-exchange/complete", Auth::Bearer,
        [s](ApiRequest& req, const OnlineExchangeCompleteRequestData& body) {
            return Answer(s->exchanges.OnlineComplete(req.userId, req.operationId, body, req.nowMs));
        });
    r.Post<OnlineExchangeSelectRequestData>("/api/v1/online-exchange/select", Auth::Bearer,
                                            [s](ApiRequest& req, const OnlineExchangeSelectRequestData& body) {
                                                // Takes neither a time nor an operation id, unlike
                                                // accept, complete and send around it.
                                                return Answer(s->exchanges.OnlineSelect(req.userId, body));
                                            });
    r.Post<OnlineExchangeSendRequestData>("/api/v1/online-exchange/send", Auth::Bearer,
                                          [s](ApiRequest& req, const OnlineExchangeSendRequestData& body) {
                                              // The admin route that seeds exchanges calls this
                                              // same method with an operation id it makes itself,
                                              // so a change to its parameters affects both.
                                              s->exchanges.OnlineSend(req.userId, req.operationId, body, req.nowMs);
                                              return ApiResponse::Empty();
                                          });
    r.Post<OnlineExchangeDeleteListData>("/api/v1/online-exchange/trashbox", Auth::Bearer,
                                         [s](ApiRequest& req, const OnlineExchangeDeleteListData& body) {
                                             s->exchanges.Trashbox(req.userId, req.operationId, body);
                                             return ApiResponse::Empty();
                                         });
}

} // namespace

// Needs to run once per router, before requests are served. The copy made here is shared by all
// handlers, so the caller's `services` object itself need not stay alive; whatever it refers to
// must.
void ApiEndpoints::Register(ApiRouter& router, const ApiServices& services) {
    auto s = std::make_shared<ApiServices>(services);
    // Both catalogs start from the same configured resource version and differ in the folder they
    // list. They are made once, so the handlers that use the contents catalog share a single
    // object.
    const Catalogs catalogs{std::make_shared<ResourceCatalog>(s->urls, "contents", s->resourceVersion),
                            std::make_shared<ResourceCatalog>(s->urls, "master-data", s->resourceVersion)};
    RegisterSystem(router, s, catalogs);
    RegisterAccount(router, s);
    RegisterLoggingMissionsGps(router, s);
    RegisterDownloadUrls(router, s, catalogs);
    RegisterCards(router, s);
    RegisterGallery(router, s);
    RegisterExchange(router, s);
}

} // namespace Quor::Server
