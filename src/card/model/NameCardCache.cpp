#include "card/model/NameCardCache.h"

#include <deque>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "api/services/MyNameCardService.h"
#include "card/model/CanvasManager.h"
#include "card/records/NameCardBinaryData.h"
#include "card/records/NameCardSaveData.h"
#include "core/DataHandler.h"
#include "core/StringFormat.h"
#include "core/TextDefines.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/ThreadPool.h"
#include "engine/scene/Assets.h"

namespace Quor {

using Core::tools::DataHandler;
using Model::Data::NameCardBinaryData;
using Model::Data::NameCard::NameCardSaveData;

namespace {

int g_stops = 0;

// A record read through DataHandler's own-codec path with its images already decoded by
// Prepare: both the parse and the decode run on the worker, so the main thread only takes the
// answer.
template <class Record, auto Prepare>
struct DecodedRecord {
    static constexpr std::uint64_t maxRecordFileSize = Record::maxRecordFileSize;

    static std::string WriteRecordText(const DecodedRecord& decoded) { return Record::WriteRecordText(decoded.record); }
    static std::optional<DecodedRecord> ReadRecordText(std::span<const std::uint8_t> text) {
        auto record = Record::ReadRecordText(text);
        if (!record) return std::nullopt;
        DecodedRecord decoded{std::move(*record)};
        Prepare(decoded.record);
        return decoded;
    }

    Record record;
};

// A ".card" record: the image the views show.
void DecodeCardImage(NameCardBinaryData& card) { card.Sprite(); }
// A ".canvas" record: its thumbnails. A slot list reads nine at once, and their decodes would
// otherwise land in the frames that answer them.
void DecodeThumbnails(NameCardSaveData& canvas) {
    try {
        canvas.thumbnailSideASprite();
        canvas.thumbnailSideBSprite();
    } catch (const std::exception&) {
        // An unreadable thumbnail is the view's to report when it asks for it.
    }
}

using DecodedNameCard = DecodedRecord<NameCardBinaryData, DecodeCardImage>;
using DecodedCanvas = DecodedRecord<NameCardSaveData, DecodeThumbnails>;

// A record read on the thread pool, answered on the main thread while owner lives.
template <class T>
void ReadAsync(const std::string& fileName, const std::string& folder, bool isCachePath,
               std::function<void(std::optional<T>)> answer, std::weak_ptr<const void> owner) {
    if (isCachePath)
        DataHandler::LoadCacheDataAsync<T>(fileName, folder, "", std::move(answer), std::move(owner));
    else
        DataHandler::LoadDataAsync<T>(fileName, folder, "", std::move(answer), std::move(owner));
}

double GameTime() { return Engine::Runtime::Current().time().time(); }

// A card image's entry is its thumbnail's when read from a thumbnail folder.
bool IsThumbFolder(const std::string& folder) { return folder.find("thumb/") != std::string::npos; }

bool HasExtension(const std::string& name) { return name.find('.') != std::string::npos; }

std::string CanvasKey(const std::string& fileName) { return HasExtension(fileName) ? fileName : fileName + ".canvas"; }

template <class Entry>
void DropUnbound(Services::CardDictionary<Entry>& dictionary) {
    std::vector<std::string> unbound;
    std::vector<decltype(Entry::data)> records;
    for (const auto& [key, entry] : dictionary)
        if (!entry->referenceObj.alive()) {
            unbound.push_back(key);
            records.push_back(std::move(entry->data));
        }
    for (const auto& key : unbound) dictionary.Remove(key);
    // A drop lets go of about a hundred decoded images at once: what no screen holds any more
    // is freed on the thread pool, not in the frame that drops it.
    if (!records.empty())
        Engine::ThreadPool::Shared().Post([records = std::move(records)]() mutable { records.clear(); });
}

} // namespace

// The card-image entries each object was bound to, so that a view's set-up finds its own
// entry without a scan of the whole cache. Only a hint: an entry counts as the object's while it
// is still cached and still bound to it, which the lookup checks.
class NameCardCache::BoundCards {
public:
    void Bind(const std::shared_ptr<NameCardRef>& entry, const RefObject& obj) {
        entry->referenceObj = obj;
        if (!obj.alive()) return;
        Bound& bound = _byObject[obj.target()];
        // Another object that lived at this address left its list behind.
        if (!bound.obj.alive()) bound = {obj, {}};
        for (const auto& known : bound.entries)
            if (known.lock() == entry) return;
        bound.entries.push_back(entry);
    }

    // The live obj's entry first in the cache's order, or null; forgets what no longer holds.
    std::shared_ptr<NameCardRef> FirstOf(const RefObject& obj) {
        auto it = _byObject.find(obj.target());
        if (it == _byObject.end()) return nullptr;
        std::shared_ptr<NameCardRef> first;
        std::erase_if(it->second.entries, [&](const std::weak_ptr<NameCardRef>& known) {
            auto entry = known.lock();
            if (!entry || !(entry->referenceObj == obj) || !entry->referenceObj.alive()) return true;
            if (!first || entry->order < first->order) first = entry;
            return false;
        });
        if (it->second.entries.empty()) _byObject.erase(it);
        return first;
    }

    // Lists of objects that are gone or hold nothing any more.
    void Prune() {
        for (auto it = _byObject.begin(); it != _byObject.end();) {
            Bound& bound = it->second;
            if (bound.obj.alive()) std::erase_if(bound.entries, [](const auto& known) { return known.expired(); });
            it = !bound.obj.alive() || bound.entries.empty() ? _byObject.erase(it) : std::next(it);
        }
    }

private:
    struct Bound {
        RefObject obj;
        std::vector<std::weak_ptr<NameCardRef>> entries;
    };
    std::unordered_map<const Engine::Object*, Bound> _byObject;
};

struct NameCardCache::State {
    struct QueuedJob {
        ReadJob run;
        // Asked for by a screen (with a bound object); dropped by the stop.
        bool isViewRead = false;
    };

    Services::CardDictionary<NameCardRef> nameCardCache;
    BoundCards boundCards;
    std::uint64_t nextCardOrder = 0;
    Services::CardDictionary<CanvasRef> canvasCache;
    std::deque<QueuedJob> readFileQueue;
    bool reading = false;
    // A stop ends the reader of an older generation even in the middle of its step.
    int generation = 0;
    // Game time before which no further read may start.
    double nextReadTime = -1.0;
};

NameCardCache::NameCardCache() : _state(std::make_shared<State>()) {}
NameCardCache::~NameCardCache() = default;

std::string NameCardCache::GetNameCardCacheKey(const std::string& fileName, bool isThumb) {
    return isThumb ? "thumb_" + fileName : fileName;
}

NameCardCache::CardData NameCardCache::FindNameCard(const std::string& fileName, const std::string& folder,
                                                    const RefObject& refObj) {
    State& state = *Instance()._state;
    // Warm entries are the usual answer: their key is looked up from a reused buffer, free again
    // before the caller goes on.
    thread_local std::string lookup;
    lookup.assign(IsThumbFolder(folder) ? "thumb_" : "");
    lookup += fileName;
    auto entry = state.nameCardCache.Find(lookup);
    if (!entry) return nullptr;
    state.boundCards.Bind(entry, refObj);
    return entry->data;
}

void NameCardCache::LoadNameCardAsync(const std::string& fileName, const std::string& folder, RefObject refObj,
                                      std::function<void(CardData)> resp, bool isCachePath, Validate validate) {
    if (auto record = FindNameCard(fileName, folder, refObj)) {
        if (!validate || validate(fileName)) {
            if (resp) resp(std::move(record));
        }
        return;
    }
    NameCardCache& self = Instance();
    const std::string key = GetNameCardCacheKey(fileName, IsThumbFolder(folder));
    std::weak_ptr<State> weak = self._state;
    const bool isViewRead = refObj.target() != nullptr;
    self.Enqueue(
        [weak, key, fileName, folder, refObj, resp = std::move(resp), isCachePath, validate]() -> double {
            if (validate && !validate(fileName)) return 0;
            auto answer = [weak, key, fileName, refObj, resp, validate](std::optional<DecodedNameCard> read) {
                auto state = weak.lock();
                if (!state) return;
                OnCardRead(state, key, fileName, refObj, resp, validate,
                           read ? std::make_shared<NameCardBinaryData>(std::move(read->record)) : nullptr);
            };
            ReadAsync<DecodedNameCard>(fileName, folder, isCachePath, std::move(answer), weak);
            return READ_FILE_TIME;
        },
        isViewRead);
}

void NameCardCache::OnCardRead(const std::shared_ptr<State>& state, const std::string& key, const std::string& fileName,
                               const RefObject& refObj, const std::function<void(CardData)>& resp,
                               const Validate& validate, CardData record) {
    const bool valid = !validate || validate(fileName);
    if (!record) {
        if (valid && resp) resp(nullptr);
        return;
    }
    const RefObject bound = valid ? refObj : RefObject{};
    if (auto entry = state->nameCardCache.Find(key)) {
        // An earlier read of the same file finished first: its record stays the entry's.
        state->boundCards.Bind(entry, bound);
    } else {
        auto added = std::make_shared<NameCardRef>(NameCardRef{record, {}, ++state->nextCardOrder});
        state->nameCardCache.Set(key, added);
        state->boundCards.Bind(added, bound);
        if (state->nameCardCache.size() > MAX_CARD_CACHE) {
            DropUnbound(state->nameCardCache);
            state->boundCards.Prune();
            Engine::Assets::UnloadUnusedAssets();
        }
    }
    if (valid && resp) resp(record);
}

void NameCardCache::LoadCanvasAsync(const std::string& fileName, const std::string& folder, RefObject refObj,
                                    std::function<void(CanvasData)> resp, bool isCachePath,
                                    std::function<void()> onFailed) {
    NameCardCache& self = Instance();
    const std::string key = fileName + ".canvas";
    if (auto entry = self._state->canvasCache.Find(key)) {
        entry->referenceObj = refObj;
        if (resp) resp(entry->data);
        return;
    }
    std::weak_ptr<State> weak = self._state;
    const bool isViewRead = refObj.target() != nullptr;
    self.Enqueue(
        [weak, key, folder, refObj, resp = std::move(resp), isCachePath, onFailed = std::move(onFailed)]() -> double {
            // An earlier read of the same canvas (a slot's image and its title ask apart) may
            // have landed while this one waited: answered from it, not read and decoded again.
            if (auto state = weak.lock())
                if (auto entry = state->canvasCache.Find(key)) {
                    entry->referenceObj = refObj;
                    if (resp) resp(entry->data);
                    return 0;
                }
            auto answer = [weak, key, refObj, resp, onFailed](std::optional<DecodedCanvas> read) {
                auto state = weak.lock();
                if (!state) return;
                OnCanvasRead(state, key, refObj, resp, onFailed,
                             read ? std::make_shared<NameCardSaveData>(std::move(read->record)) : nullptr);
            };
            ReadAsync<DecodedCanvas>(key, folder, isCachePath, std::move(answer), weak);
            return READ_FILE_TIME;
        },
        isViewRead);
}

void NameCardCache::OnCanvasRead(const std::shared_ptr<State>& state, const std::string& key, const RefObject& refObj,
                                 const std::function<void(CanvasData)>& resp, const std::function<void()>& onFailed,
                                 CanvasData record) {
    if (!record) {
        if (onFailed)
            onFailed();
        else if (resp)
            resp(nullptr);
        return;
    }
    record->StandardizedSizeIfNeed();
    if (auto entry = state->canvasCache.Find(key)) {
        entry->referenceObj = refObj;
    } else {
        state->canvasCache.Set(key, std::make_shared<CanvasRef>(CanvasRef{record, refObj}));
        if (state->canvasCache.size() > MAX_CANVAS_CACHE) DropUnbound(state->canvasCache);
    }
    if (resp) resp(record);
}

NameCardCache::CanvasData NameCardCache::LoadCanvas(const std::string& fileName, const std::string& folder,
                                                    RefObject refObj) {
    auto& state = Instance()._state;
    const std::string key = fileName + ".canvas";
    if (auto entry = state->canvasCache.Find(key)) {
        entry->referenceObj = refObj;
        return entry->data;
    }
    auto read = DataHandler::loadData<NameCardSaveData>(key, folder);
    if (!read) return nullptr;
    auto record = std::make_shared<NameCardSaveData>(std::move(*read));
    record->StandardizedSizeIfNeed();
    state->canvasCache.Set(key, std::make_shared<CanvasRef>(CanvasRef{record, refObj}));
    return record;
}

void NameCardCache::RequestCanvasTitleName(const std::string& fileName, const std::string& folder, RefObject refObj,
                                           std::function<void(std::string)> resp) {
    LoadCanvasAsync(fileName, folder, std::move(refObj), [resp = std::move(resp)](CanvasData data) {
        if (resp) resp(data ? data->titleName : std::string());
    });
}

void NameCardCache::RequestCanvasUpdatedDateString(const std::string& fileName, const std::string& folder,
                                                   RefObject refObj, std::function<void(std::string)> resp) {
    LoadCanvasAsync(fileName, folder, std::move(refObj), [resp = std::move(resp)](CanvasData data) {
        if (!resp) return;
        if (!data || data->lastUpdatedDate() == DateTime::MinValue()) return resp(std::string());
        resp(Core::StringFormat::FormatDate(data->lastUpdatedDate(), TextDefines::Common::changeDateFormat()));
    });
}

void NameCardCache::RequestCanvasUpdatedDate(const std::string& fileName, const std::string& folder, RefObject refObj,
                                             std::function<void(DateTime)> resp, bool isCachePath) {
    LoadCanvasAsync(
        fileName, folder, std::move(refObj),
        [resp = std::move(resp)](CanvasData data) {
            if (resp) resp(data ? data->lastUpdatedDate() : DateTime::MinValue());
        },
        isCachePath);
}

bool NameCardCache::DidLoadCanvas(const std::string& fileName) {
    return hasInstance() && Instance()._state->canvasCache.contains(CanvasKey(fileName));
}

void NameCardCache::RemoveNameCardRefObject(const RefObject& obj) {
    if (!hasInstance() || !obj.alive()) return;
    // Every view set-up asks this: its own entries, not the whole cache.
    if (auto entry = Instance()._state->boundCards.FirstOf(obj)) entry->referenceObj = {};
}

void NameCardCache::Remove(const std::string& fileName, const std::string& folder) {
    if (fileName.empty() || !hasInstance()) return;
    auto& state = Instance()._state;
    const auto removeCard = [&](const std::string& name) {
        state->nameCardCache.Remove(GetNameCardCacheKey(name, false));
        state->nameCardCache.Remove(GetNameCardCacheKey(name, true));
    };
    if (fileName.ends_with(".card"))
        removeCard(fileName);
    else if (CanvasManager::IsCanvasPath(folder))
        state->canvasCache.Remove(CanvasKey(fileName));
    else
        removeCard(HasExtension(fileName) ? fileName : fileName + ".card");
}

void NameCardCache::RemoveUnuseAssets() {
    if (!hasInstance()) return;
    auto& state = Instance()._state;
    DropUnbound(state->nameCardCache);
    state->boundCards.Prune();
    DropUnbound(state->canvasCache);
}

void NameCardCache::ForceStopAllLoadingFile() {
    ++g_stops;
    DataHandler::StopAllLoadingDataThreads();
    if (!hasInstance()) return;
    NameCardCache& self = Instance();
    auto& state = *self._state;
    std::erase_if(state.readFileQueue, [](const State::QueuedJob& job) { return job.isViewRead; });
    ++state.generation;
    state.reading = false;
    self.StopAllTasks();
    // The stores' own reads wait for their answers: they go on, keeping the pace.
    if (!state.readFileQueue.empty()) self.StartReader();
}

void NameCardCache::Enqueue(ReadJob job, bool isViewRead) {
    _state->readFileQueue.push_back({std::move(job), isViewRead});
    if (!_state->reading) StartReader();
}

void NameCardCache::StartReader() {
    // Set before the first step, which runs inside StartTask and may queue more reads.
    _state->reading = true;
    StartTask(CoReadFile(_state, _state->generation));
}

Engine::Routine NameCardCache::CoReadFile(std::shared_ptr<State> state, int generation) {
    while (state->generation == generation && !state->readFileQueue.empty()) {
        // The scheduler's waits end within a small epsilon of their deadline.
        const double wait = state->nextReadTime - GameTime();
        if (wait > 1e-6) {
            co_yield Engine::WaitForSeconds{wait};
            continue;
        }
        State::QueuedJob job = std::move(state->readFileQueue.front());
        state->readFileQueue.pop_front();
        const double pause = job.run ? job.run() : 0;
        if (pause > 0) state->nextReadTime = GameTime() + pause;
    }
    if (state->generation == generation) state->reading = false;
}

void NameCardCache::OnEnabled() {
    SceneSingleton::OnEnabled();
    if (!_state->readFileQueue.empty()) StartReader();
}

void NameCardCache::OnDisabled() {
    SceneSingleton::OnDisabled();
    // The component's tasks stop with it; the queue waits for the next enable.
    ++_state->generation;
    _state->reading = false;
}

int NameCardCache::stopCount() { return g_stops; }

std::vector<std::string> NameCardCache::cardKeys() {
    std::vector<std::string> keys;
    if (hasInstance())
        for (const auto& [key, entry] : Instance()._state->nameCardCache) keys.push_back(key);
    return keys;
}

std::vector<std::string> NameCardCache::canvasKeys() {
    std::vector<std::string> keys;
    if (hasInstance())
        for (const auto& [key, entry] : Instance()._state->canvasCache) keys.push_back(key);
    return keys;
}

} // namespace Quor
