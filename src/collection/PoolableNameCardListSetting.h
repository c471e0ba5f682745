#pragma once
// PoolableNameCardListSetting: the pooled card grid of the albums and card lists. It owns one
// controller per record in an observable list, in record order; the pooled scroll view binds
// only the visible slots (five to a row) to views of the template, rebinding them as they
// scroll. It also carries the grid's selection mode: selectable, single or multiple, delete.

#include <functional>
#include <memory>
#include <vector>

#include "collection/PoolableNameCardThumbnailElementController.h"
#include "collection/PoolableNameCardThumbnailElementView.h"
#include "core/BaseScript.h"
#include "ui/PoolableScrollList.h"
#include "ui/PoolableScrollListView.h"

namespace Quor {

class PoolableNameCardListSetting : public BaseScript {
public:
    using Controller = PoolableNameCardThumbnailElementController;
    using OnClickThumb = std::function<void(Controller&)>;
    using OnRows = std::function<void(PoolableScrollListView&)>;

    static constexpr float WaveStep = 0.05f;
    // The flip delay of the thumbnail at index i.
    static float WaveDelay(int i) { return static_cast<float>((i + 1) / 3 + i % 3) * WaveStep; }

    // Template settings.
    Engine::Handle<PoolableScrollListView> _scrollView;
    Engine::Handle<PoolableNameCardThumbnailElementView> _elementTemplate;
    Engine::Handle<Engine::Node> _noCardAlert;

    PoolableScrollList<Controller> elementList;
    bool isDeleteMode = false;

    // A grid of size on root (its template view made by buildElement, kept inactive) with the
    // no-card notice.
    static PoolableNameCardListSetting& BuildTemplate(
        Engine::Node& root, Engine::Vector2 size,
        const std::function<PoolableNameCardThumbnailElementView&(Engine::Node&)>& buildElement);

    // The records are the producer's; controllers hold them. SetUp leaves the grid selectable
    // with single selection.
    template <class TElement, class TData>
    void SetUp(const std::vector<std::shared_ptr<TData>>& records, OnClickThumb onClickThumb,
               OnRows onUpdateRowsVisibility = nullptr) {
        ShowNoCardAlert(false);
        _onClickThumb = std::move(onClickThumb);
        _onUpdateRowsVisibility = std::move(onUpdateRowsVisibility);
        InitScrollView();
        ReInitData<TElement>(records);
        SetSelectableMode(true, true, false);
    }
    template <class TElement, class TData>
    void ReInitData(const std::vector<std::shared_ptr<TData>>& records) {
        elementList.Reset(GenerateControllers<TElement>(records));
        ShowNoCardAlert(elementList.Count() == 0);
    }
    // Appends; earlier controllers keep their state.
    template <class TElement, class TData>
    void AddRange(const std::vector<std::shared_ptr<TData>>& records) {
        elementList.AddRange(GenerateControllers<TElement>(records));
        ShowNoCardAlert(elementList.Count() == 0);
    }

    void SetSelectableMode(bool selectable, bool singleSelect = true, bool deleteMode = false);
    void ReTileImmediate();
    void SetContinuousLoadItemsEvent(std::function<void(PoolableScrollListView&)> onLoad);
    PoolableNameCardThumbnailElementView* FirstOrDefaultElement() const;
    std::vector<PoolableNameCardThumbnailElementView*> GetAllElementViews() const;
    void SwapSide(bool isFront);
    void UnSelectAll();

    bool isSingleSelect() const { return _isSingleSelect; }
    bool selectableMode() const { return _selectableMode; }
    bool noCardAlertShown() const { return _noCardAlert && _noCardAlert->activeSelf(); }

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    template <class TElement, class TData>
    PoolableScrollList<Controller>::Items GenerateControllers(const std::vector<std::shared_ptr<TData>>& records) {
        PoolableScrollList<Controller>::Items controllers;
        controllers.reserve(records.size());
        const OnClickThumb entry = TapEntry();
        int index = 0;
        for (const auto& record : records) {
            auto controller = std::make_shared<TElement>();
            controller->Init(std::shared_ptr<const typename TElement::RecordType>(record), index++, _selectableMode,
                             entry);
            controllers.push_back(std::move(controller));
        }
        return controllers;
    }
    OnClickThumb TapEntry();
    void OnClickCard(Controller& tapped);
    void InitScrollView();
    void ShowNoCardAlert(bool show);

    OnClickThumb _onClickThumb;
    OnRows _onUpdateRowsVisibility;
    bool _isSingleSelect = true;
    bool _selectableMode = false;
};

} // namespace Quor
