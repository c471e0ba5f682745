#pragma once
// The test switches under "/admin/", each behind the "X-Admin-Token" header; with no token
// configured every one answers 404, as for a path that does not exist.

#include <httplib.h>

#include <cstdint>
#include <functional>
#include <string>

#include "server/ApiEndpoints.h"
#include "server/ApiRouter.h"
#include "server/AuthStore.h"
#include "server/CardSeeder.h"
#include "server/Database.h"
#include "server/ExchangeStore.h"
#include "server/GallerySeeder.h"
#include "server/MissionStore.h"
#include "server/TwitterStandIn.h"
#include "server/UserStore.h"
#include "server/WebPages.h"

namespace Quor::Server {

struct AdminServices {
    Database& db;
    ApiRouter& router;
    AuthStore& auth;
    UserStore& users;
    MissionStore& missions;
    CardSeeder& seeder;
    GallerySeeder& gallerySeeder;
    WebPages& pages;
    TwitterStandIn& twitter;
    std::function<std::int64_t()> clock; // unix milliseconds
    RequiredVersions& requiredVersions;
    ExchangeStore& exchanges;
};

class AdminEndpoints {
public:
    static void Register(httplib::Server& server, std::string adminToken, const AdminServices& services);
};

} // namespace Quor::Server
