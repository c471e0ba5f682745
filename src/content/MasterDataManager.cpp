/*
 * Updates, loads and serves the master tables. An update asks for download URLs, fetches each zip,
 * then unpacks and saves it on the thread pool, and returns to the main thread to count progress
 * or handle the failure. A load parses the saved files into a fresh MasterData and swaps it in
 * together with a reset of the cached lists, which the lookups rebuild on first use. Generation
 * counters make callbacks of a superseded update or load give way to the newer one, and liveness
 * tokens guard callbacks that may outlast the manager.
 */
#include "content/MasterDataManager.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "api/services/DownloadUrlService.h"
#include "content/DownloadContentPopup.h"
#include "content/DownloadManager.h"
#include "content/MaterialGating.h"
#include "content/QuorIdolMaterial.h"
#include "content/Unzipper.h"
#include "core/AsyncOperationHelper.h"
#include "core/AsyncOperationRunner.h"
#include "core/QuorPreferencesTable.h"
#include "core/TextDefines.h"
#include "engine/runtime/ThreadPool.h"
#include "ui/MessagePopup.h"
#include "ui/ShieldManager.h"

namespace Quor::Model::Data {

using Core::tools::DataHandler;

namespace {

// Turns a record key into a table name: "idol_icon_content" has 17 characters, the postfix 8, so
// the first 9 remain, "idol_icon". A key without the postfix comes back unchanged.
std::string TableNameOf(std::string_view jsonKey) {
    std::string name(jsonKey);
    auto postfix = MasterDataManager::CONTENT_DATA_POSTFIX;
    // The size test comes first so that the subtraction cannot wrap around for a short key. Being
    // strict, it also leaves a key that is nothing but the postfix whole instead of making an
    // empty name.
    if (name.size() > postfix.size() && name.compare(name.size() - postfix.size(), postfix.size(), postfix) == 0)
        name.resize(name.size() - postfix.size());
    return name;
}

// Rethrows the stored exception to learn its type, the one way to inspect an exception_ptr. The
// pointer must not be null. The answer decides in OnZipFailed between another download and giving
// up at once.
bool IsCorruptArchive(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const ZipInvalidDataException&) {
        return true;
    } catch (...) {
        return false;
    }
}

template <class R>
using RowsOf = MasterDataManager::Rows<R>;

// The rows of a loaded table, or an empty list for a table that did not load.
template <class Content>
auto TableRows(const Nested<Content>& table) {
    using Row = typename std::remove_reference_t<decltype(*table->list)>::value_type::element_type;
    // A new vector on each call, so callers may sort it without disturbing the table. The row
    // objects themselves are shared with the table, not copied. Null rows are dropped, which lets
    // the lookups dereference each row unchecked.
    auto rows = std::make_shared<std::vector<std::shared_ptr<Row>>>();
    if (table && table->list)
        for (const auto& row : *table->list)
            if (row) rows->push_back(row);
    return rows;
}

// Fills a cache slot on first use and returns the same list until ResetProperties empties the
// slot. The order function runs once per fill, on the copied vector, before the list is published
// as const.
template <class R, class Content, class Order>
RowsOf<R> Cached(MasterDataManager::Rows<R>& cache, const Nested<Content>& table, Order order) {
    if (!MasterDataManager::data()) return nullptr;
    if (!cache) {
        auto rows = TableRows(table);
        order(*rows);
        cache = std::move(rows);
    }
    return cache;
}

// Leaves the rows in the order of the file. The sorting variants below are stable, so rows with
// equal keys also keep their file order.
auto Stored = [](auto&) {};
auto OrderAscending = [](auto& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->order < b->order; });
};
auto OrderDescending = [](auto& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->order > b->order; });
};
auto TypeAscending = [](auto& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->type < b->type; });
};

// done x 100 / base to one decimal (halves to even), then / 100 in single precision.
float ProgressOf(std::size_t done, std::size_t base) {
    // With 1 of 3 done, 33.33 becomes 33.3 and the result is 0.333; with 1 of 16, 6.25 sits on a
    // half and rounds to 6.2, giving 0.062. The base must not be zero; it counts the zips of the
    // update, of which the one just stored is a member.
    double percent = static_cast<double>(done) * 100.0 / static_cast<double>(base);
    double rounded = std::nearbyint(percent * 10.0) / 10.0;
    return static_cast<float>(rounded) / 100.0f;
}

} // namespace

// State of one update, shared by its callbacks and kept alive by them. The pool work reads nothing
// from it but generation, which is fixed before the first download is queued; the lists and
// counters are changed outside the pool.
struct MasterDataManager::Update {
    std::uint64_t generation = 0;
    std::function<void(bool)> onCompleted;
    bool reported = false;
    // Zips not yet stored. A failed download stays in here, so an update with a failure does not
    // reach the empty list that means success.
    std::vector<std::shared_ptr<ResourceUrlData>> remaining;
    std::size_t baseCount = 0;
    // Keyed by the address of the entry, which stays valid because remaining still owns an entry
    // that has not been stored.
    std::map<const ResourceUrlData*, int> corruptRetries;
};

MasterDataManager::MasterDataManager() = default;

// Builds a fresh list per call and bypasses the sorted idol cache. Null means no tables are
// loaded; an empty list means the idol table itself is absent.
std::shared_ptr<const std::vector<std::shared_ptr<IdolsData>>> MasterDataManager::StoredIdolRows() {
    auto master = MasterDataManager::data();
    return master ? TableRows(master->idolsContent) : nullptr;
}

// The error list keeps file order, so of several rows with one code the earliest in the file wins.
std::shared_ptr<ErrorMessagesData> MasterDataManager::FindErrorMessage(std::int32_t code) {
    if (auto rows = errorMessages())
        for (const auto& row : *rows)
            if (row->code == code) return row;
    return nullptr;
}

// Hands out a shared pointer copied under the lock. A caller that holds it keeps reading the same
// tables even if a load replaces them meanwhile, so take it once per operation rather than calling
// again between related reads.
std::shared_ptr<MasterData> MasterDataManager::data() {
    auto& self = Instance();
    std::lock_guard lock(self._cacheLock);
    return self._masterData;
}

std::vector<std::string> MasterDataManager::TableNames() {
    std::vector<std::string> names;
    // Expands over the field list, so the names come out in the order of MasterData::Fields().
    std::apply([&](const auto&... field) { (names.push_back(TableNameOf(field.key)), ...); }, MasterData::Fields());
    return names;
}

// ---- update

void MasterDataManager::Report(const std::shared_ptr<Update>& update, bool ok) {
    // Several zips can fail in one update, but the caller gets one answer. The flag is set before
    // the callback runs, so a report made from inside the callback is ignored too.
    if (update->reported) return;
    update->reported = true;
    if (update->onCompleted) update->onCompleted(ok);
}

void MasterDataManager::InquireMasterDataToUpdate(std::function<void(bool)> onCompleted) {
    auto update = std::make_shared<Update>();
    // Raising the counter retires any update still running: its callbacks compare their own number
    // with this one and return without reporting.
    update->generation = ++_generation;
    update->onCompleted = std::move(onCompleted);

    std::int32_t stored = QuorPreferences::downloadedMasterDataVersion().GetValue();
    std::shared_ptr<UrlsOperation> request;
    // A throw while creating the request is turned into a faulted operation, so it takes the same
    // route as a failed response and ends in Report(false).
    try {
        request = Services::Services::Get<Services::DownloadUrlService>()->GetDownloadUrlsMasterData(stored);
    } catch (...) {
        request = UrlsOperation::Fault(std::current_exception());
    }
    std::weak_ptr<const void> alive = _liveness.token();
    AsyncOperationHelper::Select(request, [this, update, alive](std::shared_ptr<UrlsOperation> response) {
        if (alive.expired() || update->generation != _generation) return AsyncOperation<>::Success();
        if (!response->success()) {
            Report(update, false);
            return AsyncOperation<>::Success();
        }
        auto urls = response->result();
        // Nothing to fetch counts as success, and the popup has not been opened yet, so there is
        // none to close.
        if (!urls || urls->count <= 0 || !urls->list || urls->list->empty()) {
            Report(update, true);
            return AsyncOperation<>::Success();
        }
        DownloadContentPopup::Open();
        // Resolves the storage path before any work reaches the pool, where the files are saved.
        DataHandler::CacheSecureDataPath();
        {
            // Clearing the versions and taking over the save right happen under one lock. A worker
            // of an older update that already holds it finishes its files first; one that comes
            // later sees the changed generation and writes nothing.
            std::lock_guard lock(_savedLock);
            _savedFileAndVerDict.clear();
            _savingGeneration = update->generation;
        }
        for (const auto& entry : *urls->list)
            if (entry) update->remaining.push_back(entry);
        // Fixed here as the denominator of the progress, while remaining shrinks.
        update->baseCount = update->remaining.size();
        // Loops over a copy, so that a change to remaining during queuing cannot invalidate the
        // iteration.
        for (const auto& entry : std::vector(update->remaining)) StartDownload(update, entry);
        return AsyncOperation<>::Success();
    });
}

// Fetches one zip and passes it through unpacking and saving. OnZipFailed calls it again with the
// same entry to repeat a corrupt download, so it must not count or register the entry itself.
void MasterDataManager::StartDownload(const std::shared_ptr<Update>& update, std::shared_ptr<ResourceUrlData> entry) {
    std::weak_ptr<const void> alive = _liveness.token();
    DownloadManager::EnqueueDownload(
        entry->url.value_or(""), "", "", [this, alive, update, entry](bool ok, const Bytes& bytes) {
            // After a reported failure the other zips of the same update are still stored.
            if (alive.expired() || update->generation != _generation) return;
            // Reports the failure without cancelling the other downloads or retrying this one;
            // retries are reserved for archives that arrive but cannot be unpacked.
            if (!ok) {
                DownloadContentPopup::ClosePopup();
                Report(update, false);
                return;
            }
            // The callback receives the bytes by reference, so they are copied for the pool work
            // that runs after it returns. The shared pointer avoids further copies when the
            // closure is copied.
            auto zip = std::make_shared<Bytes>(bytes);
            std::int32_t version = entry->version;
            Engine::ThreadPool::Shared().Post([this, alive, update, entry, zip, version] {
                std::exception_ptr error;
                try {
                    Unzipper::Options options;
                    // Entries are accepted by bare table name, such as "idols", the same name that
                    // loading later uses to find the file.
                    for (auto& name : TableNames()) options.acceptedKeys.insert(name);
                    auto entries = Unzipper::Unzip(*zip, options);
                    // Taken after unpacking, so zips can be unpacked in parallel, and held through
                    // the loop, so that the version check, the write and the version record form
                    // one step for zips that contain the same table.
                    std::lock_guard lock(_savedLock);
                    if (_savingGeneration != update->generation) return; // a later update owns the files now
                    for (const auto& [key, data] : entries) {
                        auto saved = _savedFileAndVerDict.find(key);
                        // The highest version wins regardless of arrival order: after version 7 of
                        // a table is saved, version 5 is skipped. An equal version is written
                        // again, which lets a repeated download replace what it saved before.
                        if (saved != _savedFileAndVerDict.end() && saved->second > version) continue;
                        DataHandler::SaveSecureBin(data, key + ".data", FOLDER_NAME, false);
                        _savedFileAndVerDict[key] = version;
                    }
                } catch (...) {
                    // Carries the failure to the main thread, where popups, retry counts and the
                    // report are handled, instead of letting it escape from the work item.
                    error = std::current_exception();
                }
                Engine::MainThread::Post(alive, [this, update, entry, error] {
                    if (error)
                        OnZipFailed(update, entry, error);
                    else
                        OnZipStored(update, entry);
                });
            });
        });
}

// Applies the same highest-version rule as the pool work, against the versions recorded so far. A
// version is recorded after its write succeeds, so a throwing save leaves that table's old record
// in place.
void MasterDataManager::SaveExtractedData(std::int32_t version, const std::map<std::string, Bytes>& dataDict) {
    std::lock_guard lock(_savedLock);
    for (const auto& [key, data] : dataDict) {
        auto saved = _savedFileAndVerDict.find(key);
        if (saved != _savedFileAndVerDict.end() && saved->second > version) continue;
        DataHandler::SaveSecureBin(data, key + ".data", FOLDER_NAME, false);
        _savedFileAndVerDict[key] = version;
    }
}

void MasterDataManager::OnZipStored(const std::shared_ptr<Update>& update,
                                    const std::shared_ptr<ResourceUrlData>& entry) {
    // The update may have been superseded between the post from the pool and this call.
    if (update->generation != _generation) return;
    auto& remaining = update->remaining;
    // Compares pointers, not contents, so two entries with equal fields are still counted
    // separately.
    remaining.erase(std::remove(remaining.begin(), remaining.end(), entry), remaining.end());
    std::size_t done = update->baseCount - remaining.size();
    DownloadContentPopup::UpdateProgress(ProgressOf(done, update->baseCount), nullptr);
    // An update that has already reported a failure still stores its zips and moves the progress,
    // but goes no further than this.
    if (!remaining.empty() || update->reported) return;
    // The loading shield goes up before the report, so it is already showing when the callback
    // starts its own work.
    ShieldManager::ShowLoading({}, 0.2f);
    {
        std::lock_guard lock(_savedLock);
        _savedFileAndVerDict.clear();
    }
    Report(update, true);
}

// Sorts failures into two groups: a corrupt archive is worth downloading again, while any other
// exception is treated as a storage error and ends the update without a retry.
void MasterDataManager::OnZipFailed(const std::shared_ptr<Update>& update,
                                    const std::shared_ptr<ResourceUrlData>& entry, std::exception_ptr error) {
    if (update->generation != _generation) return;
    if (IsCorruptArchive(error)) {
        // The count starts at 0 and is raised before the comparison. With a limit of 3, the first
        // three failures each start another download and the fourth gives up, so one entry is
        // fetched at most four times for this reason.
        if (++update->corruptRetries[entry.get()] <= MaxCorruptRetries) {
            StartDownload(update, entry);
            return;
        }
        DownloadContentPopup::ClosePopup();
        Report(update, false);
        return;
    }
    MessagePopup::OpenApplicationQuit(TextDefines::Error::StorageError(), false);
    {
        std::lock_guard lock(_savedLock);
        _savedFileAndVerDict.clear();
    }
    DownloadContentPopup::ClosePopup();
    Report(update, false);
}

// ---- load

namespace {

// Calls load(table) for each of the nineteen tables in declaration order, where table(master)
// reads and parses the file into master's member and says whether it was there and readable.
template <class Load>
void ForEachTable(Load&& load) {
    std::apply(
        [&](const auto&... field) {
            auto one = [&](const auto& info) {
                // Captures the field description by value, because the asynchronous load runs this
                // closure after the tuple from Fields() is gone. The caller of the closure must
                // keep the MasterData alive.
                load([info](MasterData& master) {
                    auto& member = master.*(info.member);
                    using Content = std::remove_reference_t<decltype(*member)>;
                    // The content type comes from the member pointer, so each file is parsed as
                    // the type its member declares.
                    auto table = MasterDataManager::LoadData<Content>(TableNameOf(info.key));
                    // Leaves the member unset. Lookups then see an empty list for this table while
                    // the other tables remain usable.
                    if (!table) return false;
                    member = std::move(table);
                    return true;
                });
            };
            (one(field), ...);
        },
        MasterData::Fields());
}

} // namespace

bool MasterDataManager::InitMasterData() {
    auto master = std::make_shared<MasterData>();
    bool complete = true;
    // The table call stands on the left of && on purpose: with the operands swapped, the first
    // failure would short-circuit and the tables after it would not be loaded.
    ForEachTable([&](auto&& table) { complete = table(*master) && complete; });
    return HandOver(std::move(master), complete);
}

// Splits the load into one work item per table and counts them down. The work items fill a private
// MasterData, so lookups keep using the old one until the hand-over.
std::shared_ptr<AsyncOperation<bool>> MasterDataManager::InitMasterDataAsync() {
    struct Load {
        std::shared_ptr<MasterData> master = std::make_shared<MasterData>();
        std::atomic<int> remaining{0};
        std::atomic<bool> complete{true};
        std::optional<bool> result; // main thread, once handed over
    };
    auto load = std::make_shared<Load>();
    const std::uint64_t generation = ++_loadGeneration;
    DataHandler::CacheSecureDataPath(); // resolved here: work items never resolve it themselves
    std::weak_ptr<const void> alive = _liveness.token();
    int tables = 0;
    // A dry pass that counts the tables without loading them. The counter must hold the full
    // number before the first item is posted; otherwise a fast item could bring it to zero early
    // and hand over a half-filled container.
    ForEachTable([&](auto&&) { ++tables; });
    load->remaining = tables;
    // One work item per table; each fills a member of its own, the last one hands over.
    ForEachTable([&](auto&& table) {
        Engine::ThreadPool::Shared().Post([this, load, alive, generation, table] {
            bool ok = false;
            // A throw counts as an unreadable table. It must not skip the countdown below, or the
            // load would stay unfinished and its operation would wait on.
            try {
                ok = table(*load->master);
            } catch (...) {}
            // Must come before the decrement: the item that brings the counter to zero then leads
            // to a hand-over that sees every failure.
            if (!ok) load->complete = false;
            if (--load->remaining > 0) return;
            Engine::MainThread::Post(alive, [this, load, generation] {
                // A load started since owns the tables now; this one only reports.
                if (generation == _loadGeneration)
                    load->result = HandOver(load->master, load->complete);
                else
                    load->result = load->complete.load();
            });
        });
    });
    // Waits by yielding until the main thread has set the result. The state is passed as a
    // parameter, not captured, because the parameter is kept in the coroutine frame while the
    // temporary lambda is destroyed at the end of this statement.
    return AsyncOperationRunner::Run<bool>([](std::shared_ptr<Load> running) -> Engine::Routine {
        while (!running->result) co_yield nullptr;
        co_yield *running->result;
    }(load));
}

// Installs the container even when it is incomplete, so the tables that could be read are
// available at once; the return value passes the completeness on.
bool MasterDataManager::HandOver(std::shared_ptr<MasterData> master, bool complete) {
    {
        // The swap and the reset share one lock, so no lookup can pair the new tables with a list
        // cached from the old ones.
        std::lock_guard lock(_cacheLock);
        _masterData = std::move(master);
        ResetProperties();
    }
    if (!complete) {
        // A table the next start cannot read must be fetched again, whatever version is stored.
        auto& stored = QuorPreferences::downloadedMasterDataVersion();
        stored.SetValue(0);
        stored.Save();
    }
    return complete;
}

// Drops the manager's references to the cached lists; lists already handed out live on with their
// holders. A newly added cache must be emptied here, or it would keep serving rows of the previous
// tables.
void MasterDataManager::ResetProperties() {
    std::lock_guard lock(_cacheLock);
    _idolIcon = {};
    _userIcon = {};
    _frameworks = {};
    _normalFrameworks = {};
    _idols = {};
    _sozaiBgs = {};
    _sozaiFrames = {};
    _sozaiIcons = {};
    _sozaiIdolBgOffs = {};
    _sozaiIdolBgOns = {};
    _sozaiLogos = {};
    _sozaiShapes = {};
    _sozaiSigns = {};
    _errorMessages = {};
    _categories = {};
    _brands = {};
}

// ---- lookups

#define QUOR_MASTER_LIST(Property, Row, Field, Table, Order)                                                           \
    MasterDataManager::Rows<Row> MasterDataManager::Property() {                                                       \
        auto& self = Instance();                                                                                       \
        std::lock_guard lock(self._cacheLock);                                                                         \
        if (!self._masterData) return nullptr;                                                                         \
        return Cached<Row>(self.Field.rows, self._masterData->Table, Order);                                           \
    }

// The order chosen here is visible to the searches below, which return the first match:
// GetDefaultIdolData depends on ascending idols, and GetSozaiIconId on descending icons.
QUOR_MASTER_LIST(idolIcon, IdolIconData, _idolIcon, idolIconContent, Stored)
QUOR_MASTER_LIST(userIcon, UserIconData, _userIcon, userIconContent, Stored)
QUOR_MASTER_LIST(frameworks, FrameworkData, _frameworks, frameworkContent, TypeAscending)
QUOR_MASTER_LIST(idols, IdolsData, _idols, idolsContent, OrderAscending)
QUOR_MASTER_LIST(sozaiBgs, SozaiBgData, _sozaiBgs, sozaiBgContent, OrderDescending)
QUOR_MASTER_LIST(sozaiFrames, SozaiFrameData, _sozaiFrames, sozaiFrameContent, OrderDescending)
QUOR_MASTER_LIST(sozaiIcons, SozaiIconData, _sozaiIcons, sozaiIconContent, OrderDescending)
QUOR_MASTER_LIST(sozaiIdolBgOffs, SozaiIdolBgOffData, _sozaiIdolBgOffs, sozaiIdolBgOffContent, OrderDescending)
QUOR_MASTER_LIST(sozaiIdolBgOns, SozaiIdolBgOnData, _sozaiIdolBgOns, sozaiIdolBgOnContent, OrderDescending)
QUOR_MASTER_LIST(sozaiLogos, SozaiLogoData, _sozaiLogos, sozaiLogoContent, OrderDescending)
QUOR_MASTER_LIST(sozaiShapes, SozaiShapeData, _sozaiShapes, sozaiShapeContent, OrderDescending)
QUOR_MASTER_LIST(sozaiSigns, SozaiSignData, _sozaiSigns, sozaiSignContent, OrderDescending)
QUOR_MASTER_LIST(errorMessages, ErrorMessagesData, _errorMessages, errorMessagesContent, Stored)
QUOR_MASTER_LIST(categories, CategoryData, _categories, categoryContent, OrderAscending)
QUOR_MASTER_LIST(brands, BrandData, _brands, brandContent, OrderAscending)

#undef QUOR_MASTER_LIST

MasterDataManager::Rows<FrameworkData> MasterDataManager::normalFrameworks() {
    auto& self = Instance();
    std::lock_guard lock(self._cacheLock);
    if (!self._masterData) return nullptr;
    // Derived from two tables, the frameworks and the mission rewards. An empty result is cached
    // as well, since the test is for a null pointer and not for an empty list.
    if (!self._normalFrameworks.rows) {
        auto all = frameworks();
        auto rewards = TableRows(self._masterData->missionRewardContent);
        auto rows = std::make_shared<std::vector<std::shared_ptr<FrameworkData>>>();
        for (const auto& framework : *all) {
            // Leaves out frameworks that are handed out as rewards. With frameworks 1, 2 and 3, a
            // reward of rewardType 1 and itemId 2 leaves 1 and 3; a reward of another type with
            // itemId 3 removes nothing, as its itemId is not compared with framework ids.
            bool reward = std::any_of(rewards->begin(), rewards->end(),
                                      [&](const auto& r) { return r->rewardType == 1 && r->itemId == framework->id; });
            if (!reward) rows->push_back(framework);
        }
        self._normalFrameworks.rows = std::move(rows);
    }
    return self._normalFrameworks.rows;
}

// Not cached, and neither are the two lookups below: each call copies the row list in file order.
// Keep the result in a variable when it is needed more than once.
MasterDataManager::Rows<MissionRewardData> MasterDataManager::missionRewards() {
    auto master = data();
    return master ? TableRows(master->missionRewardContent) : nullptr;
}

MasterDataManager::Rows<TweetData> MasterDataManager::tweets() {
    auto master = data();
    return master ? TableRows(master->tweetContent) : nullptr;
}

MasterDataManager::Rows<GameTitlesData> MasterDataManager::gameTitlesDatas() {
    auto master = data();
    return master ? TableRows(master->gameTitlesContent) : nullptr;
}

namespace {

// Maps rows of different types onto one shape, testing at compile time which members a row type
// has. A row type must at least offer id, fileVersion, fileName and fileSize.
template <class R>
MasterDataManager::GeneralizedMasterData Describe(const std::string& kind, const R& row) {
    MasterDataManager::GeneralizedMasterData d;
    d.kind = kind;
    d.id = row.id;
    d.version = row.fileVersion;
    d.fileName = row.fileName.value_or("");
    d.fileSize = row.fileSize;
    // A row type without a scale gets 1.0, not the struct's default of 0. Without a centre, the
    // coordinates keep their default of 0.
    if constexpr (requires { row.scale; })
        d.scale = static_cast<float>(row.scale);
    else
        d.scale = 1.0f;
    if constexpr (requires { row.centerX; }) {
        d.centerX = static_cast<float>(row.centerX);
        d.centerY = static_cast<float>(row.centerY);
    }
    // Named by type rather than tested with requires, so the type of any other row is not copied
    // and its viewType stays 0.
    if constexpr (std::is_same_v<R, SozaiLogoData> || std::is_same_v<R, SozaiSignData> ||
                  std::is_same_v<R, SozaiIdolBgOffData>)
        d.viewType = row.type;
    return d;
}

// A null list, meaning no tables are loaded, becomes an empty vector.
template <class R>
std::vector<MasterDataManager::GeneralizedMasterData> DescribeAll(const std::string& kind,
                                                                  const MasterDataManager::Rows<R>& rows) {
    std::vector<MasterDataManager::GeneralizedMasterData> out;
    if (rows)
        for (const auto& row : *rows) out.push_back(Describe(kind, *row));
    return out;
}

} // namespace

// Before any load, a known kind therefore yields an empty vector, while an unknown kind throws in
// either state. Rows keep the order of the list they come from.
std::vector<MasterDataManager::GeneralizedMasterData> MasterDataManager::GeneralizedMasterDatasByKind(
    const std::string& kind) {
    if (kind == "sozai_bg") return DescribeAll(kind, sozaiBgs());
    if (kind == "sozai_frame") return DescribeAll(kind, sozaiFrames());
    if (kind == "sozai_icon") return DescribeAll(kind, sozaiIcons());
    if (kind == "sozai_shape") return DescribeAll(kind, sozaiShapes());
    if (kind == "sozai_logo") return DescribeAll(kind, sozaiLogos());
    if (kind == "sozai_sign") return DescribeAll(kind, sozaiSigns());
    if (kind == "sozai_idol_bg_on") return DescribeAll(kind, sozaiIdolBgOns());
    if (kind == "sozai_idol_bg_off") return DescribeAll(kind, sozaiIdolBgOffs());
    if (kind == "idol_icon") return DescribeAll(kind, idolIcon());
    if (kind == "user_icon") return DescribeAll(kind, userIcon());
    throw std::invalid_argument(kind + "は判別不能なkindです");
}

MasterDataManager::GeneralizedMasterData MasterDataManager::GeneralizedMasterDataByKindAndId(const std::string& kind,
                                                                                             std::int32_t id) {
    // Describes the whole kind on each call and then searches it, so prefer one call of the list
    // form when looking up many ids. While no tables are loaded, the list is empty and a valid
    // kind ends in the exception below as well.
    for (auto& d : GeneralizedMasterDatasByKind(kind))
        if (d.id == id) return d;
    throw std::invalid_argument(kind + "にid:" + std::to_string(id) + "のデータは存在しません");
}

std::int32_t MasterDataManager::GetSozaiIconId(DetailProfileType accountType, std::int32_t frameworkType) {
    // Both values must match. The icons are sorted by descending order, so of several matches the
    // one with the highest order is returned; -1 stands for no match.
    auto rows = sozaiIcons();
    if (rows)
        for (const auto& row : *rows)
            if (row->accountType == static_cast<std::int32_t>(accountType) && row->frameworkType == frameworkType)
                return row->id;
    return -1;
}

bool MasterDataManager::TryGetFaceCenterPosition(const std::string& idolMaterialKey, Engine::Vector3& position) {
    // Reset first, so each path that returns false leaves the zero vector and not a stale position
    // from the caller.
    position = {};
    auto material = Quor::QuorIdolMaterial::Instance().GetIdolMaterialByKey(idolMaterialKey);
    if (!material || material->materialType() != QuorIdolMaterialType::IdolBgOff) return false;
    auto rows = sozaiIdolBgOffs();
    if (!rows) return false;
    for (const auto& row : *rows)
        if (row->id == material->materialId()) {
            // The first row with the id decides: if it is of another type, the search ends here
            // without looking at later rows.
            if (row->materialType() != SozaiIdolBgOffData::Type::StandingChara) return false;
            position = {static_cast<float>(row->centerX), static_cast<float>(row->centerY), 0.0f};
            return true;
        }
    return false;
}

// The idol with the lowest order, or on a tie the one that stands first in the file. Null when no
// tables are loaded or the idol list is empty.
std::shared_ptr<IdolsData> MasterDataManager::GetDefaultIdolData() {
    auto rows = idols();
    return rows && !rows->empty() ? rows->front() : nullptr;
}

// Needs an exact match of the full name; rows without a name are passed over. No match gives 0,
// unlike GetSozaiIconId, which gives -1.
std::int32_t MasterDataManager::GetIdolIdByName(const std::string& idolNameFull) {
    auto rows = idols();
    if (rows)
        for (const auto& row : *rows)
            if (row->idolNameFull && *row->idolNameFull == idolNameFull) return row->id;
    return 0;
}

// The empty string covers an unknown id, a row without a name and tables that are not loaded, so
// callers cannot tell these apart.
std::string MasterDataManager::GetIdolNameById(std::int32_t id) {
    auto rows = idols();
    if (rows)
        for (const auto& row : *rows)
            if (row->id == id) return row->idolNameFull.value_or("");
    return "";
}

// ---- material gating

void MasterDataManager::RequestUseableFrameworks(
    std::function<void(std::vector<std::shared_ptr<FrameworkData>>)> resp) {
    // This and the five functions below just forward to MaterialGating, so a change to the rules
    // for usable materials belongs there.
    MaterialGating::RequestUseableFrameworks(std::move(resp));
}
void MasterDataManager::RequestUnusableMaterials(std::function<void()> resp) {
    MaterialGating::RequestUnusableMaterials(std::move(resp));
}
bool MasterDataManager::CanUseCommonMaterial(const QuorCommonMaterialSaveData& material) {
    return MaterialGating::CanUseCommonMaterial(material);
}
bool MasterDataManager::CanUseIdolMaterial(const QuorIdolMaterialSaveData& material) {
    return MaterialGating::CanUseIdolMaterial(material);
}
bool MasterDataManager::WithinCommonMaterial(const QuorCommonMaterialSaveData& material) {
    return MaterialGating::WithinCommonMaterial(material);
}
bool MasterDataManager::WithinIdolMaterial(const QuorIdolMaterialSaveData& material) {
    return MaterialGating::WithinIdolMaterial(material);
}

} // namespace Quor::Model::Data
