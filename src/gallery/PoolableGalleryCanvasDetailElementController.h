/*
 * Turns one index of a shared design array into the state of a detail page. Init must run first:
 * it keeps the array and copies the chosen design's fields into the controller. Before that both
 * list methods return empty lists; afterwards they walk the whole array in order, so itemIndex is
 * also the design's position in their results.
 */
#pragma once
// PoolableGalleryCanvasDetailElementController: one page of the gallery's detail pager: a design
// of the pages' shared array, side A first, its side images kept as temp previews.

#include <memory>
#include <string>
#include <vector>

#include "api/records/DesignRecords.h"
#include "collection/PoolableNameCardDetailElementController.h"

namespace Quor {

class PoolableGalleryCanvasDetailElementController : public PoolableNameCardDetailElementController {
public:
    using DataArray = std::shared_ptr<const std::vector<std::shared_ptr<Model::Data::DesignInfoData>>>;

    std::shared_ptr<Model::Data::DesignInfoData> data;

    // dataArray: a DataArray.
    void Init(const std::any& dataArray, int itemIndex, OnPreviewChangedIndex onPreview) override {
        PoolableNameCardDetailElementController::Init(dataArray, itemIndex, std::move(onPreview));
        // The any must hold exactly a DataArray; another pointer type, even to a non-const vector,
        // throws std::bad_any_cast.
        _dataArray = std::any_cast<DataArray>(dataArray);
        // at() throws for an index out of range, including a negative one, which the cast makes
        // huge. The entry itself must not be null.
        data = _dataArray->at(static_cast<std::size_t>(itemIndex));
        id = data->id.value_or("");
        savePathType = NameCardManager::SavePathType::TempCanvasPreview;
        hasBothSides = data->hasBothSides;
        isPortrait = data->isPortrait;
    }
    std::vector<PreviewItem> previewList() override {
        std::vector<PreviewItem> items;
        if (_dataArray)
            for (const auto& design : *_dataArray)
                items.push_back({design->id.value_or(""), NameCardManager::SavePathType::TempCanvasPreview,
                                 design->hasBothSides, true});
        return items;
    }
    std::vector<std::string> GetCardFileNames() const override {
        std::vector<std::string> ids;
        if (_dataArray)
            for (const auto& design : *_dataArray) ids.push_back(design->id.value_or(""));
        return ids;
    }

private:
    DataArray _dataArray;
};

} // namespace Quor
