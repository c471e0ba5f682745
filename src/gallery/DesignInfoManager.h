#pragma once
// DesignInfoManager: one paged source of gallery designs, shared (as a shared_ptr) by the gallery
// page, the detail pager and the page-history parameters, with its loaded pages and its cache of
// full design records. Pickup sources ask today's pick-up once and filter it on the device; the
// others page the whole gallery with the sort and filter as server parameters. Designs already
// kept in a download slot, and designs whose id could not name a file, are never listed.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "api/records/DesignRecords.h"
#include "core/OrderedDictionary.h"
#include "core/SortParam.h"

namespace Quor {

class DesignInfoManager : public std::enable_shared_from_this<DesignInfoManager> {
public:
    using Design = std::shared_ptr<Model::Data::DesignInfoData>;
    using Designs = std::vector<Design>;
    using FilterTypes = Core::OrderedDictionary<std::int32_t, std::int64_t>;
    using OnLoaded = std::function<void(Designs)>;

    // The server's "order" word of a sort ("" for a sort the gallery does not offer).
    static std::string OrderWord(const SortParam& sort);
    // The ids of designs in download slots, as the preference holds them now.
    static std::vector<std::string> DownloadedIds();

    explicit DesignInfoManager(bool pickupMode) : _pickupMode(pickupMode) {}

    Designs designInfoDatas;
    int originListCount = 0;

    bool isPickupMode() const { return _pickupMode; }
    // No page asked yet (the cursor is "" rather than missing) and nothing listed.
    bool IsFirstLoad() const { return _next && _next->empty() && designInfoDatas.empty(); }
    bool HasNextData() const { return _nextDataPage && !_nextDataPage->empty(); }
    const std::optional<std::string>& next() const { return _next; }

    void SetState(SortParam sort, FilterTypes filter);
    // The next page: the whole pick-up, or the next page of the gallery (the new designs only).
    // Every call answers once; a failure answers an empty list.
    void NextLoad(OnLoaded onComplete);
    void LoadPick(OnLoaded onComplete);
    void LoadAll(OnLoaded onComplete);
    // The full record of a design: from the cache at once, else asked (under the loading shield
    // when showShield); null when the request failed.
    void RequestDetailData(const std::string& id, bool showShield, std::function<void(Design)> onComplete);
    Design GetDetailData(const std::string& id) const;
    void RemoveDesign(const Design& record);
    void Clear();
    void PageFeed() { _nextDataPage = _next; }

private:
    // The listable designs of a server page: downloaded ones and those with ids that are no
    // file names dropped.
    static Designs Listable(const Designs& page);

    bool _pickupMode;
    SortParam _sortparam{NameCardSortType::ReleaseDate, SortOrder::Desc};
    FilterTypes _filterTypes{{0, 0}};
    std::optional<std::string> _next = std::string();
    std::optional<std::string> _nextDataPage = std::string();
    std::unordered_map<std::string, Design> _detailDesignInfoDatas;
};

} // namespace Quor
