#pragma once
// The page controllers of the card detail pagers: one plain object per card, holding the shown
// side and the card's front side, and telling a bound page view of flips, side changes and
// preview requests through its events. The album pages' controllers share one records array.

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "api/records/CollectionRecords.h"
#include "api/records/MycardRecords.h"
#include "card/canvas/NameCardView.h"
#include "card/model/NameCardManager.h"
#include "engine/scene/Event.h"
#include "ui/PoolableScrollList.h"

namespace Quor {

class PoolableNameCardDetailElementController : public IPoolableScrollElement {
public:
    using PreviewItem = NameCardView::PreviewItem;
    using OnPreviewChangedIndex = std::function<void(int)>;

    bool isFrontSideA = true;
    // 1 = side A, 2 = side B.
    std::int32_t frontSide = 1;
    std::int32_t index = 0;
    std::string id;
    NameCardManager::SavePathType savePathType = NameCardManager::SavePathType::MyCard;
    bool hasBothSides = false;
    bool isPortrait = false;
    OnPreviewChangedIndex onPreviewChangedIndex;

    Engine::Event<bool> onSwap;
    Engine::Event<> onChangeSide;
    Engine::Event<> onShowFrontPreview;

    virtual std::vector<PreviewItem> previewList();
    // dataArray: the records array of the pager, as the controller's own kind expects it.
    virtual void Init(const std::any& dataArray, int itemIndex, OnPreviewChangedIndex onPreviewChangedIndex);
    virtual std::vector<std::string> GetCardFileNames() const = 0;
    virtual void ChangeSide();
    void ChangeSide(std::int32_t side);
    void Swap();
    void ShowFrontPreview();

private:
    std::vector<PreviewItem> _previewList;
    bool _previewListBuilt = false;
};

// A page of an album: the record of this page and the array all pages share.
template <class Record, NameCardManager::SavePathType Kind>
class PoolableAlbumDetailElementController : public PoolableNameCardDetailElementController {
public:
    using RecordType = Record;
    using DataArray = std::shared_ptr<const std::vector<std::shared_ptr<Record>>>;

    const std::shared_ptr<Record>& data() const { return _data; }
    const DataArray& dataArray() const { return _dataArray; }

    void Init(const std::any& array, int itemIndex, OnPreviewChangedIndex onIndex) override {
        PoolableNameCardDetailElementController::Init(array, itemIndex, std::move(onIndex));
        _dataArray = std::any_cast<DataArray>(array);
        _data = _dataArray->at(static_cast<std::size_t>(itemIndex));
        id = _data->id.value_or("");
        hasBothSides = _data->hasBothSides;
        isPortrait = _data->isPortrait;
        savePathType = Kind;
        isFrontSideA = _data->frontSide == Model::Data::FrontSide::A;
        PoolableNameCardDetailElementController::ChangeSide(static_cast<std::int32_t>(_data->frontSide));
    }
    std::vector<PreviewItem> previewList() override {
        std::vector<PreviewItem> items;
        if (_dataArray)
            for (const auto& record : *_dataArray)
                items.push_back({record->id.value_or(""), Kind, record->hasBothSides,
                                 record->frontSide == Model::Data::FrontSide::A});
        return items;
    }
    std::vector<std::string> GetCardFileNames() const override {
        std::vector<std::string> ids;
        if (_dataArray)
            for (const auto& record : *_dataArray) ids.push_back(record->id.value_or(""));
        return ids;
    }
    void ChangeSide() override {
        isFrontSideA = _data->frontSide == Model::Data::FrontSide::A;
        PoolableNameCardDetailElementController::ChangeSide(static_cast<std::int32_t>(_data->frontSide));
    }

protected:
    std::shared_ptr<Record> _data;
    DataArray _dataArray;
};

class PoolableMyNameCardDetaillElementController
    : public PoolableAlbumDetailElementController<Model::Data::MycardInfoData, NameCardManager::SavePathType::MyCard> {
};

class PoolableExchangeNameCardDetaillElementController
    : public PoolableAlbumDetailElementController<Model::Data::CollectionInfoData,
                                                  NameCardManager::SavePathType::CollectionCard> {
public:
    // The page's record is the pager's copy; the cache's own record follows from the service.
    void UpdateMemo(const std::string& memo) {
        if (_data) _data->memo = memo;
    }
};

} // namespace Quor
