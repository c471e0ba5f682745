#pragma once
#include "server/Database.h"

namespace Quor::Server {

// Creates every table the server uses, when missing.
class ServerSchema {
public:
    static void Create(Database& db);
};

} // namespace Quor::Server
