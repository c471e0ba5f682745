#pragma once
// NameCardCache: the in-memory cache of card images (".card" records) and canvases (".canvas"
// records) that every screen reads stored cards and canvases through, so that lists showing the
// same card many times read its file once.
//
// Entries are keyed by file name, not folder: a card image by its name, or "thumb_" + its name
// when the folder holds "thumb/"; a canvas by its name + ".canvas". Each entry is bound to the
// scene object that shows it; an entry whose object is gone (or never was) is unbound, and only
// unbound entries are dropped when a dictionary grows past its limit or memory is cleaned. Every
// requester of an entry gets the same record object.
//
// Hits answer inside the call. Misses queue a read job; one reader starts at most one read per
// READ_FILE_TIME seconds of game time. Reads run on the thread pool (a card's PNG is decoded
// there too) and may overlap; answers come on the main thread in the order the reads finish.
//
// A scene singleton on a node that survives page changes. Everything runs on the main thread.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/DateTime.h"
#include "core/SceneSingleton.h"
#include "engine/runtime/Scheduler.h"
#include "engine/scene/Object.h"

namespace Quor::Model::Data {
class NameCardBinaryData;
namespace NameCard {
class NameCardSaveData;
}
} // namespace Quor::Model::Data

namespace Quor {

class NameCardCache : public Core::SceneSingleton<NameCardCache> {
public:
    static constexpr std::string_view FullName = "Quor.Cache.NameCardCache";
    static constexpr std::size_t MAX_CARD_CACHE = 100;
    static constexpr std::size_t MAX_CANVAS_CACHE = 100;
    static constexpr double READ_FILE_TIME = 0.02;

    // The scene object an entry is bound to; an empty or dead handle leaves it unbound.
    using RefObject = Engine::Handle<Engine::Object>;
    using CardData = std::shared_ptr<Model::Data::NameCardBinaryData>;
    using CanvasData = std::shared_ptr<Model::Data::NameCard::NameCardSaveData>;
    // Whether the requester still wants fileName.
    using Validate = std::function<bool(const std::string& fileName)>;

    NameCardCache();
    NameCardCache(const NameCardCache&) = delete;
    NameCardCache& operator=(const NameCardCache&) = delete;
    ~NameCardCache() override;

    struct NameCardRef {
        CardData data;
        RefObject referenceObj;
        // Place in the cache's order: entries are only added at the end.
        std::uint64_t order = 0;
    };
    struct CanvasRef {
        CanvasData data;
        RefObject referenceObj;
    };

    static std::string GetNameCardCacheKey(const std::string& fileName, bool isThumb);

    // The card-image record of fileName in folder (cache root when isCachePath), or null for a
    // missing or unreadable file. validate is asked before the read starts and again when it
    // answers; a no gives no answer (a finished read is still cached, unbound).
    static void LoadNameCardAsync(const std::string& fileName, const std::string& folder, RefObject refObj,
                                  std::function<void(CardData)> resp, bool isCachePath = false, Validate validate = {});
    // The cached card-image record of fileName, bound to refObj as a hit of LoadNameCardAsync
    // is; null, with nothing bound or queued, when it is not cached.
    static CardData FindNameCard(const std::string& fileName, const std::string& folder, const RefObject& refObj);
    // The canvas record of fileName (without ".canvas"), its size standardised. No record calls
    // onFailed when given, else resp(null).
    static void LoadCanvasAsync(const std::string& fileName, const std::string& folder, RefObject refObj,
                                std::function<void(CanvasData)> resp, bool isCachePath = false,
                                std::function<void()> onFailed = {});
    // At once from the persistent root, without the entry limit; null when there is no record.
    static CanvasData LoadCanvas(const std::string& fileName, const std::string& folder, RefObject refObj);

    // From the persistent root: the title ("" without record or title), the last update as
    // TextDefines::Common::changeDateFormat ("" without record or for an empty slot's minimum
    // date), the last update itself (the minimum date without record; from the cache root when
    // isCachePath).
    static void RequestCanvasTitleName(const std::string& fileName, const std::string& folder, RefObject refObj,
                                       std::function<void(std::string)> resp);
    static void RequestCanvasUpdatedDateString(const std::string& fileName, const std::string& folder, RefObject refObj,
                                               std::function<void(std::string)> resp);
    static void RequestCanvasUpdatedDate(const std::string& fileName, const std::string& folder, RefObject refObj,
                                         std::function<void(DateTime)> resp, bool isCachePath = false);

    // The canvas is cached (".canvas" appended to a name without extension).
    static bool DidLoadCanvas(const std::string& fileName);
    // Unbinds the first card-image entry, in the cache's order, bound to the live obj.
    static void RemoveNameCardRefObject(const RefObject& obj);
    // Drops a file's entries: a ".card" name under both its keys; in a canvas folder the canvas
    // of the name; any other name as name + ".card".
    static void Remove(const std::string& fileName, const std::string& folder);
    // Drops every unbound entry of both dictionaries.
    static void RemoveUnuseAssets();
    // Stops the storage layer's reads (those already running still answer) and the reader, and
    // drops the queued reads of screens unanswered. Queued reads without a bound object (the
    // stores' own, whose callers wait for the answer) stay queued and are still read.
    static void ForceStopAllLoadingFile();

    // Tests: how many times the stop ran; the keys held, in the cache's order.
    static int stopCount();
    static std::vector<std::string> cardKeys();
    static std::vector<std::string> canvasKeys();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    struct State;
    class BoundCards;
    using ReadJob = std::function<double()>;

    void Enqueue(ReadJob job, bool isViewRead);
    void StartReader();
    static Engine::Routine CoReadFile(std::shared_ptr<State> state, int generation);
    static void OnCardRead(const std::shared_ptr<State>& state, const std::string& key, const std::string& fileName,
                           const RefObject& refObj, const std::function<void(CardData)>& resp, const Validate& validate,
                           CardData record);
    static void OnCanvasRead(const std::shared_ptr<State>& state, const std::string& key, const RefObject& refObj,
                             const std::function<void(CanvasData)>& resp, const std::function<void()>& onFailed,
                             CanvasData record);

    std::shared_ptr<State> _state;
};

} // namespace Quor
