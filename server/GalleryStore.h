/*
 * Declares a store that works on a database and a storage address maker it borrows from its
 * creator. The lookups hand out shared records, and those that take a viewer's id do so apart from
 * any user id in the filter. The current time comes in as a millisecond argument where a method
 * needs one.
 */
#pragma once
// The design gallery: publishing (ten designs per user, the oldest goes), likes, the filtered and
// sorted list, the user's own designs and today's pick-up.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "api/records/DesignRecords.h"
#include "server/Database.h"
#include "server/StorageUrls.h"

namespace Quor::Server {

class GalleryStore {
public:
    static constexpr int DesignLimit = 10;
    static constexpr int PageSize = 20;
    static constexpr int PickupCount = 5;

    // Binds both references without copying, so the database and the address maker must outlive
    // the store.
    GalleryStore(Database& db, StorageUrls& urls) : _db(db), _urls(urls) {}

    // An empty optional differs from one that holds 0: a caller leaves a field unset to say
    // nothing about it. Both strings start out empty.
    struct Filter {
        std::optional<std::int64_t> categoryId;
        std::optional<std::int64_t> brandId;
        std::optional<std::int64_t> idolId;
        std::optional<std::int64_t> userId;
        std::string order; // "newest" (default), "oldest", "like30", "like_all"
        std::string next;  // offset cursor
    };

    std::shared_ptr<Model::Data::DesignRegisterResponseData> Publish(std::int64_t userId,
                                                                     const Model::Data::DesignRegisterInfoData& body,
                                                                     std::int64_t nowMs);
    std::shared_ptr<Model::Data::DesignListData> List(std::int64_t viewerId, const Filter& filter, std::int64_t nowMs);
    std::shared_ptr<Model::Data::DesignInfoData> Get(std::int64_t viewerId, const std::string& designId);
    std::shared_ptr<Model::Data::DesignListData> MyDesigns(std::int64_t userId);
    std::shared_ptr<Model::Data::DesignListData> TodaysPickup(std::int64_t viewerId, std::int64_t nowMs);
    bool UserHasDesigns(std::int64_t userId);
    void Like(std::int64_t userId, const std::string& designId, bool like, std::int64_t nowMs);
    void OnFileStored(const std::string& designId, const std::string& part);
    // Download address of "side_a", "side_b" or "canvas".
    std::string FileUrl(const std::string& designId, const std::string& part);

private:
    // Takes the condition as text and its values through a callback on the prepared statement,
    // which lets callers with different conditions share one loader.
    std::vector<std::shared_ptr<Model::Data::DesignInfoData>> Load(std::int64_t viewerId, const std::string& where,
                                                                   const std::function<void(Statement&)>& bind,
                                                                   std::int64_t likeSinceMs);

    Database& _db;
    StorageUrls& _urls;
};

} // namespace Quor::Server
