#pragma once
// Logging in with the device credentials, and logging out.

#include <memory>
#include <string>

#include "api/records/AccountRecords.h"
#include "api/services/ServiceBase.h"

namespace Quor::Services {

class ConnectionService : public ServiceBase<ConnectionService> {
public:
    // GET "/api/v1/connection"; "connect" only when not empty ("force" takes over an account in
    // use on another device). Basic authorisation from the stored device credentials, no bearer.
    std::shared_ptr<AsyncOperation<std::shared_ptr<Model::Data::AccessTokenData>>> GetConnection(
        const std::string& connect = {});
    // DELETE "/api/v1/connection".
    std::shared_ptr<AsyncOperation<>> DeleteConnection();
};

} // namespace Quor::Services
