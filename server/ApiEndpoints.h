#pragma once
// Every endpoint under "/api/v1/": path, query and body checks, then the store that answers.

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "server/ApiRouter.h"
#include "server/AuthStore.h"
#include "server/CardStore.h"
#include "server/ExchangeStore.h"
#include "server/GalleryStore.h"
#include "server/MissionStore.h"
#include "server/OperatorAccount.h"
#include "server/StorageUrls.h"
#include "server/UserStore.h"

namespace Quor::Server {

// The versions the app must have at least, answered by the versions endpoint; the admin switch
// raises them to test the app's forced update.
struct RequiredVersions {
    std::atomic<std::int32_t> masterData{1};
    std::atomic<std::int32_t> contents{1};
};

struct ApiServices {
    AuthStore& auth;
    CardStore& cards;
    ExchangeStore& exchanges;
    GalleryStore& gallery;
    MissionStore& missions;
    UserStore& users;
    StorageUrls& urls;
    std::string environment;
    std::int32_t resourceVersion;
    std::function<std::string()> baseUrl;
    std::function<std::vector<std::string>()> fingerprints;
    RequiredVersions& requiredVersions;
    OperatorAccount& operators;
};

class ApiEndpoints {
public:
    static void Register(ApiRouter& router, const ApiServices& services);
};

} // namespace Quor::Server
