#pragma once
// Every endpoint under "/api/v1/": path, query and body checks, then the store that answers.

#include <functional>
#include <string>
#include <vector>

#include "server/ApiRouter.h"
#include "server/AuthStore.h"
#include "server/CardStore.h"
#include "server/ExchangeStore.h"
#include "server/GalleryStore.h"
#include "server/MissionStore.h"
#include "server/StorageUrls.h"
#include "server/UserStore.h"

namespace Quor::Server {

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
};

class ApiEndpoints {
public:
    static void Register(ApiRouter& router, const ApiServices& services);
};

} // namespace Quor::Server
