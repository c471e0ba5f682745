/*
 * Keeps published designs and their likes in the database and answers the gallery's queries.
 * Publish inserts a row and hands out upload URLs; OnFileStored marks the design as uploaded once
 * its canvas arrives, and only then do List and TodaysPickup show it. The reading methods that
 * return designs share Load, which skips removed rows, and do their ordering, filtering and paging
 * in memory. Removal only sets a flag, so the row stays in the table.
 */
#include "server/GalleryStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/io/Ulid.h"
#include "server/ApiError.h"
#include "server/ApiRouter.h"
#include "server/ServerCrypto.h"
#include "server/Validation.h"

namespace Quor::Server {

using namespace Model::Data;

namespace {
constexpr std::int64_t DayMs = 86'400'000;

// Lenient on purpose of reading: text that does not parse gives an empty list instead of an
// exception, and elements that are not integers are dropped, so [3, "x", 5] gives 3 and 5.
IntList ParseIds(const std::string& text) {
    IntList ids = IntList::Empty();
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_array())
        for (const auto& v : json)
            if (v.is_number_integer()) ids->push_back(v.get<std::int32_t>());
    return ids;
}
} // namespace

// Returns designs oldest first, with the id breaking ties; callers reverse or re-sort from there.
// Parameters 1 and 2 are the viewer and the start of the like window, so a clause in `where`
// numbers its own from 3. The window limits the like count alone: `liked` looks at the viewer's
// likes of any age.
std::vector<std::shared_ptr<DesignInfoData>> GalleryStore::Load(std::int64_t viewerId, const std::string& where,
                                                                const std::function<void(Statement&)>& bind,
                                                                std::int64_t likeSinceMs) {
    // `where` is one of this file's fixed clauses; values are bound.
    auto rows = _db.Prepare(
        "SELECT d.id, d.user_id, d.name, d.category_id, d.brand_ids, d.profile, d.created_at, d.has_both_sides, "
        "d.is_portrait, d.uploaded, (SELECT COUNT(*) FROM likes l WHERE l.design_id=d.id AND l.liked_at>=?2), "
        "EXISTS (SELECT 1 FROM likes l WHERE l.design_id=d.id AND l.user_id=?1) FROM designs d WHERE d.removed=0 " +
        where + " ORDER BY d.created_at, d.id");
    rows.Bind(1, viewerId).Bind(2, likeSinceMs);
    if (bind) bind(rows);
    std::vector<std::shared_ptr<DesignInfoData>> designs;
    while (rows.Step()) {
        auto design = std::make_shared<DesignInfoData>();
        design->id = rows.Text(0);
        design->userId = rows.Int(1);
        design->name = rows.OptionalText(2);
        design->categoryId = static_cast<std::int32_t>(rows.Int(3));
        design->brandIds = ParseIds(rows.Text(4));
        // A profile that cannot be read costs only that design its profile, not the whole list.
        if (auto profile = rows.OptionalText(5)) {
            try {
                design->profile = ProfileInfoData::FromJson(*profile);
            } catch (const std::exception&) {}
        }
        design->createdAt = DateTime::FromUnixMilliseconds(rows.Int(6));
        design->hasBothSides = rows.Int(7) != 0;
        design->isPortrait = rows.Int(8) != 0;
        design->uploaded = rows.Int(9) != 0;
        design->likeCount = static_cast<std::int32_t>(rows.Int(10));
        design->liked = rows.Int(11) != 0;
        designs.push_back(design);
    }
    return designs;
}

// A user at the limit loses the oldest design to make room, and the response names it in
// removeDesignId. One design is retired per call, so a user exactly at the limit stays there.
std::shared_ptr<DesignRegisterResponseData> GalleryStore::Publish(std::int64_t userId,
                                                                  const DesignRegisterInfoData& body,
                                                                  std::int64_t nowMs) {
    auto response = std::make_shared<DesignRegisterResponseData>();
    auto count = _db.Prepare("SELECT COUNT(*) FROM designs WHERE user_id=?1 AND removed=0");
    count.Bind(1, userId);
    // COUNT yields a row even when nothing matches, so the result of Step needs no check.
    count.Step();
    if (count.Int(0) >= DesignLimit) {
        auto oldest =
            _db.Prepare("SELECT id FROM designs WHERE user_id=?1 AND removed=0 ORDER BY created_at, id LIMIT 1");
        oldest.Bind(1, userId);
        oldest.Step();
        response->removeDesignId = oldest.Text(0);
        _db.Prepare("UPDATE designs SET removed=1 WHERE id=?1").Bind(1, *response->removeDesignId).Run();
    }
    nlohmann::json brands = nlohmann::json::array();
    if (body.brandIds)
        for (auto id : *body.brandIds) brands.push_back(id);
    nlohmann::json texts = nlohmann::json::array();
    // A null text is kept as JSON null, so the others keep their positions.
    if (body.cardTexts)
        for (const auto& t : *body.cardTexts) texts.push_back(t ? nlohmann::json(*t) : nlohmann::json(nullptr));
    const std::string id = Engine::Io::Ulid::NewUlid().ToString();
    _db.Prepare("INSERT INTO designs (id, user_id, name, category_id, brand_ids, profile, created_at, has_both_sides, "
                "is_portrait, card_texts) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)")
        .Bind(1, id)
        .Bind(2, userId)
        .Bind(3, body.name)
        .Bind(4, static_cast<std::int64_t>(body.categoryId))
        .Bind(5, brands.dump())
        .Bind(6, body.profile ? std::optional<std::string>(body.profile->ToJson()) : std::nullopt)
        .Bind(7, nowMs)
        .Bind(8, body.hasBothSides ? 1 : 0)
        .Bind(9, body.isPortrait ? 1 : 0)
        .Bind(10, texts.dump())
        .Run();
    // Read back through Get so that the answer is built like any other design. This works before
    // the upload because Get does not ask for `uploaded`.
    response->designInfo = Get(userId, id);
    response->canvasUploadUrl = _urls.UploadUrl("designs/" + id + "/canvas");
    response->sideAImageUploadUrl = _urls.UploadUrl("designs/" + id + "/side_a");
    // These keys must match the ones FileUrl builds, or a stored file would not be found again.
    if (body.hasBothSides) response->sideBImageUploadUrl = _urls.UploadUrl("designs/" + id + "/side_b");
    return response;
}

// `next` is simply an offset into the filtered and sorted list, which is built anew for each
// request. A caller has to repeat the same filter and order for the pages to join up.
std::shared_ptr<DesignListData> GalleryStore::List(std::int64_t viewerId, const Filter& filter, std::int64_t nowMs) {
    const std::string order = filter.order.empty() ? "newest" : filter.order;
    if (order != "newest" && order != "oldest" && order != "like30" && order != "like_all")
        Validation::Fail("order must be newest, oldest, like30 or like_all");
    const std::int64_t offset = filter.next.empty() ? 0 : ApiRequest::ParseInt(filter.next, 0, 1'000'000, "next");
    // For like30 the window opens 30 * 86,400,000 = 2,592,000,000 ms before `nowMs`. The other
    // orders start at 0 and so count all likes.
    const std::int64_t likeSince = order == "like30" ? nowMs - 30 * DayMs : 0;

    // Only designs whose canvas arrived can be downloaded, so only they are listed.
    auto designs = filter.userId ? Load(
                                       viewerId, "AND d.uploaded=1 AND d.user_id=?3",
                                       [&](Statement& s) { s.Bind(3, *filter.userId); }, likeSince)
                                 : Load(viewerId, "AND d.uploaded=1", {}, likeSince);
    // The filters add up: a design has to pass each one that is set.
    std::erase_if(designs, [&](const auto& d) {
        if (filter.categoryId && d->categoryId != *filter.categoryId) return true;
        if (filter.brandId &&
            std::find(d->brandIds->begin(), d->brandIds->end(), *filter.brandId) == d->brandIds->end())
            return true;
        if (filter.idolId) {
            // A design with no profile, or a profile with no idol list, cannot match an idol
            // filter and is dropped.
            const auto& ids = d->profile ? d->profile->idolIds : IntList();
            if (!ids || std::find(ids->begin(), ids->end(), *filter.idolId) == ids->end()) return true;
        }
        return false;
    });
    // Load delivers oldest first, so "oldest" needs no step. The stable sort leaves equal counts
    // in that order: 2, 5, 2 becomes 5, 2, 2 with the older of the two first.
    if (order == "newest")
        std::reverse(designs.begin(), designs.end());
    else if (order == "like30" || order == "like_all")
        std::stable_sort(designs.begin(), designs.end(),
                         [](const auto& a, const auto& b) { return a->likeCount > b->likeCount; });
    // Has to come after the sort, since Get counts likes from time 0 and would replace the 30-day
    // figures the ranking needs.
    if (order == "like30") {
        // The count shown is the total, whatever window sorted the list.
        for (auto& d : designs) d = Get(viewerId, *d->id);
    }

    auto page = std::make_shared<DesignListData>();
    page->list = RecordList<DesignInfoData>::Empty();
    // An offset past the end gives an empty page without `next`, not an error.
    for (std::size_t i = static_cast<std::size_t>(offset); i < designs.size() && page->list->size() < PageSize; ++i)
        page->list->push_back(designs[i]);
    // `next` is set only while designs remain: if an offset of 20 returned 10 rows out of 45, it
    // would be "30".
    if (static_cast<std::size_t>(offset) + page->list->size() < designs.size())
        page->next = std::to_string(offset + static_cast<std::int64_t>(page->list->size()));
    page->count = static_cast<std::int32_t>(page->list->size());
    return page;
}

// Finds designs that are still waiting for their canvas; removed and unknown ones both end as not
// found.
std::shared_ptr<DesignInfoData> GalleryStore::Get(std::int64_t viewerId, const std::string& rawId) {
    const std::string id = Validation::Ulid(rawId, "design_id");
    auto designs = Load(
        viewerId, "AND d.id=?3", [&](Statement& s) { s.Bind(3, id); }, 0);
    if (designs.empty()) throw ApiError::NotFound("no such design");
    return designs.front();
}

// The owner also sees designs whose canvas has not arrived. Newest first, all in one page, with no
// `next`.
std::shared_ptr<DesignListData> GalleryStore::MyDesigns(std::int64_t userId) {
    auto designs = Load(
        userId, "AND d.user_id=?3", [&](Statement& s) { s.Bind(3, userId); }, 0);
    std::reverse(designs.begin(), designs.end());
    auto page = std::make_shared<DesignListData>();
    page->list = RecordList<DesignInfoData>(std::move(designs));
    page->count = static_cast<std::int32_t>(page->list->size());
    return page;
}

std::shared_ptr<DesignListData> GalleryStore::TodaysPickup(std::int64_t viewerId, std::int64_t nowMs) {
    auto designs = Load(viewerId, "AND d.uploaded=1", {}, 0);
    // The same choice all day for everyone: order by a hash of the design and the day.
    const std::string day = std::to_string(nowMs / DayMs);
    // Hashing the day together with the id reshuffles the designs daily without storing anything.
    // The viewer affects only the `liked` marks, not the choice, though a newly uploaded design
    // can still enter it during the day.
    std::vector<std::pair<std::string, std::shared_ptr<DesignInfoData>>> keyed;
    for (auto& d : designs) keyed.emplace_back(ServerCrypto::Sha256Hex(day + ":" + *d->id), d);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    auto page = std::make_shared<DesignListData>();
    page->list = RecordList<DesignInfoData>::Empty();
    for (std::size_t i = 0; i < keyed.size() && i < PickupCount; ++i) page->list->push_back(keyed[i].second);
    page->count = static_cast<std::int32_t>(page->list->size());
    return page;
}

// Counts only designs that are neither removed nor waiting for their canvas; Step tells whether
// there is at least one.
bool GalleryStore::UserHasDesigns(std::int64_t userId) {
    auto row = _db.Prepare("SELECT 1 FROM designs WHERE user_id=?1 AND removed=0 AND uploaded=1");
    row.Bind(1, userId);
    return row.Step();
}

// The design is looked up first for both directions, so unliking a removed one is also not found.
// Taking back a like that was never given deletes nothing and still succeeds.
void GalleryStore::Like(std::int64_t userId, const std::string& rawId, bool like, std::int64_t nowMs) {
    const std::string id = Validation::Ulid(rawId, "design_id");
    auto row = _db.Prepare("SELECT 1 FROM designs WHERE id=?1 AND removed=0");
    row.Bind(1, id);
    if (!row.Step()) throw ApiError::NotFound("no such design");
    // OR IGNORE skips a row that would break a uniqueness constraint, and a row skipped that way
    // leaves the earlier liked_at as it was.
    if (like)
        _db.Prepare("INSERT OR IGNORE INTO likes (design_id, user_id, liked_at) VALUES (?1, ?2, ?3)")
            .Bind(1, id)
            .Bind(2, userId)
            .Bind(3, nowMs)
            .Run();
    else
        _db.Prepare("DELETE FROM likes WHERE design_id=?1 AND user_id=?2").Bind(1, id).Bind(2, userId).Run();
}

// Only the canvas makes a design visible; side images change nothing here, whatever order the
// files arrive in. An id that matches no row updates nothing.
void GalleryStore::OnFileStored(const std::string& designId, const std::string& part) {
    if (part == "canvas") _db.Prepare("UPDATE designs SET uploaded=1 WHERE id=?1").Bind(1, designId).Run();
}

// The part becomes the last piece of the storage key, so only the three names used by Publish are
// let through, before the database is asked.
std::string GalleryStore::FileUrl(const std::string& rawId, const std::string& part) {
    const std::string id = Validation::Ulid(rawId, "design_id");
    if (part != "side_a" && part != "side_b" && part != "canvas")
        Validation::Fail("data_type must be side_a, side_b or canvas");
    auto row = _db.Prepare("SELECT 1 FROM designs WHERE id=?1 AND removed=0");
    row.Bind(1, id);
    if (!row.Step()) throw ApiError::NotFound("no such design");
    return _urls.DownloadUrl("designs/" + id + "/" + part);
}

} // namespace Quor::Server
