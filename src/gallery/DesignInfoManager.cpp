/*
 * Fetches gallery designs page by page, drops those that must not be listed and keeps the rest in
 * designInfoDatas. NextLoad picks one of two paths: the pick-up replaces the whole list and
 * filters it locally, while the gallery path appends a page and advances a cursor. SetState only
 * affects later requests, so a changed sort or filter needs Clear as well. Full records are
 * requested one by one and cached by id until Clear.
 */
#include "gallery/DesignInfoManager.h"

#include <algorithm>

#include "api/services/DesignGalleryService.h"
#include "api/services/Services.h"
#include "card/model/NameCardManager.h"
#include "core/AsyncOperationHelper.h"
#include "core/Filter.h"
#include "core/QuorPreferencesTable.h"
#include "ui/ShieldManager.h"

namespace Quor {

namespace {

std::shared_ptr<Services::DesignGalleryService> Service() {
    return Services::Services::Get<Services::DesignGalleryService>();
}

// Runs onDone with the finished operation.
template <class Operation, class OnDone>
void WhenDone(std::shared_ptr<Operation> operation, OnDone onDone) {
    // The chained operation ends in success even if the request failed, so onDone has to check
    // success() itself.
    AsyncOperationHelper::Select(std::move(operation), [onDone = std::move(onDone)](const auto& done) {
        onDone(*done);
        return AsyncOperation<>::Success();
    });
}

// An absent entry gives nullopt rather than 0, so the request can tell no filter from a value.
// User ids are 64-bit and must not pass through this narrowing; LoadAll reads them directly.
std::optional<std::int32_t> Int32Entry(const DesignInfoManager::FilterTypes& filter, GalleryFilterToggleType type) {
    auto it = filter.find(static_cast<std::int32_t>(type));
    if (it == filter.end()) return std::nullopt;
    return static_cast<std::int32_t>(it->second);
}

} // namespace

// Only ReleaseDate looks at the direction: descending gives "newest", ascending "oldest". Monthly
// gives "like30" either way.
std::string DesignInfoManager::OrderWord(const SortParam& sort) {
    switch (sort.sortType()) {
    case NameCardSortType::ReleaseDate: return sort.order() == SortOrder::Desc ? "newest" : "oldest";
    case NameCardSortType::Monthly: return "like30";
    case NameCardSortType::FullTime: return "like_all";
    default: return "";
    }
}

std::vector<std::string> DesignInfoManager::DownloadedIds() {
    std::vector<std::string> ids;
    for (const auto& [slot, id] : QuorPreferences::downloadedDesignFileNameAndId().GetValue())
        if (!id.empty()) ids.push_back(id);
    return ids;
}

// Null entries are dropped too, and the order of the page is kept. The downloaded ids are read
// again on each call, so a design saved since the last page is left out of the next one.
DesignInfoManager::Designs DesignInfoManager::Listable(const Designs& page) {
    const auto downloaded = DownloadedIds();
    Designs out;
    for (const auto& design : page) {
        if (!design) continue;
        const std::string id = design->id.value_or("");
        // The id names the design's temp canvas and preview files.
        if (!NameCardManager::IsValidId(id, NameCardManager::SavePathType::TempCanvasPreview)) continue;
        if (std::find(downloaded.begin(), downloaded.end(), id) != downloaded.end()) continue;
        out.push_back(design);
    }
    return out;
}

void DesignInfoManager::SetState(SortParam sort, FilterTypes filter) {
    _sortparam = sort;
    _filterTypes = std::move(filter);
}

void DesignInfoManager::NextLoad(OnLoaded onComplete) {
    if (_pickupMode)
        LoadPick(std::move(onComplete));
    else
        LoadAll(std::move(onComplete));
}

void DesignInfoManager::LoadPick(OnLoaded onComplete) {
    // The request holds only a weak pointer, so it does not keep the manager alive. This requires
    // the manager to be owned by a shared_ptr; otherwise the lock fails and the answer is ignored.
    std::weak_ptr<DesignInfoManager> weak = weak_from_this();
    WhenDone(Service()->GetDesignGalleryTodaysPickup(), [weak, onComplete](const auto& done) {
        auto self = weak.lock();
        if (!self) return;
        const auto& page = done.result();
        if (!done.success() || !page) {
            self->originListCount = 0;
            if (onComplete) onComplete({});
            return;
        }
        // Drops the earlier designs before the new list is stored, so asking twice does not
        // duplicate them. It also empties the cursor, which the copy into _nextDataPage below
        // turns into "no further page".
        self->Clear();
        const Designs returned = page->list ? *page->list : Designs{};
        // Counted before filtering: if 10 designs return and 3 are dropped, this is 10 while
        // designInfoDatas holds 7.
        self->originListCount = static_cast<int>(returned.size());
        self->designInfoDatas = Listable(Core::FilterExtensions::FilterWith(returned, self->_filterTypes));
        self->_nextDataPage = self->_next;
        if (onComplete) onComplete(self->designInfoDatas);
    });
}

// The first call sends an empty cursor. If its page names "abc" as next, the second call sends
// "abc" and appends; once a page comes without a next cursor, further calls answer an empty list
// without a request.
void DesignInfoManager::LoadAll(OnLoaded onComplete) {
    if (!IsFirstLoad() && !HasNextData()) {
        if (onComplete) onComplete({});
        return;
    }
    const bool first = IsFirstLoad();
    if (first) designInfoDatas.clear();
    std::optional<std::int64_t> userId;
    if (auto it = _filterTypes.find(static_cast<std::int32_t>(GalleryFilterToggleType::UserID));
        it != _filterTypes.end())
        userId = it->second;
    auto request = Service()->GetDesignGalleryDesigns(Int32Entry(_filterTypes, GalleryFilterToggleType::Category),
                                                      Int32Entry(_filterTypes, GalleryFilterToggleType::Brand),
                                                      Int32Entry(_filterTypes, GalleryFilterToggleType::Idol), userId,
                                                      _next.value_or(""), OrderWord(_sortparam));
    std::weak_ptr<DesignInfoManager> weak = weak_from_this();
    WhenDone(std::move(request), [weak, onComplete](const auto& done) {
        auto self = weak.lock();
        if (!self) return;
        const auto& page = done.result();
        if (!done.success() || !page) {
            // Only the count is reset. The designs and the cursor stay as they were, so a repeated
            // call asks for the same page.
            self->originListCount = 0;
            if (onComplete) onComplete({});
            return;
        }
        Designs added = Listable(page->list ? *page->list : Designs{});
        // The full list grows here, while the callback receives only this page's designs, moved
        // out after they have been copied.
        self->designInfoDatas.insert(self->designInfoDatas.end(), added.begin(), added.end());
        self->originListCount = static_cast<int>(self->designInfoDatas.size());
        self->_next = page->next;
        self->_nextDataPage = self->_next;
        if (onComplete) onComplete(std::move(added));
    });
}

void DesignInfoManager::RequestDetailData(const std::string& id, bool showShield,
                                          std::function<void(Design)> onComplete) {
    if (auto cached = GetDetailData(id)) {
        if (onComplete) onComplete(cached);
        return;
    }
    if (showShield) ShieldManager::ShowLoading();
    std::weak_ptr<DesignInfoManager> weak = weak_from_this();
    WhenDone(Service()->GetDesignGalleryDesignsDesignId(id), [weak, id, showShield, onComplete](const auto& done) {
        // Lowered before the manager is checked, so the shield goes away even if the manager no
        // longer exists.
        if (showShield) ShieldManager::HideLoading();
        auto self = weak.lock();
        Design record = done.success() ? done.result() : nullptr;
        // Only a successful record is cached, so a failed one is requested again next time. The
        // callback runs in both cases, with null on failure.
        if (self && record) self->_detailDesignInfoDatas[id] = record;
        if (onComplete) onComplete(record);
    });
}

DesignInfoManager::Design DesignInfoManager::GetDetailData(const std::string& id) const {
    auto it = _detailDesignInfoDatas.find(id);
    return it == _detailDesignInfoDatas.end() ? nullptr : it->second;
}

// Matching by id as well as by pointer lets a full record from RequestDetailData, a different
// object from the listed one, remove its list entry. The cached record, originListCount and the
// cursor are left unchanged.
void DesignInfoManager::RemoveDesign(const Design& record) {
    if (!record) return;
    const std::string id = record->id.value_or("");
    std::erase_if(designInfoDatas, [&](const Design& d) { return d == record || (d && d->id.value_or("") == id); });
}

// The cursor becomes an empty string rather than nullopt, because IsFirstLoad takes a missing
// cursor as already loaded. The sort and filter are kept.
void DesignInfoManager::Clear() {
    designInfoDatas.clear();
    _detailDesignInfoDatas.clear();
    originListCount = 0;
    _next = std::string();
}

} // namespace Quor
