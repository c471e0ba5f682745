#pragma once
// The controllers of the pooled card grid: one plain object per record, holding the record, the
// shown side, the selection and the interactable state, and telling a bound view of every change
// through its events. A view shows whatever its controller holds when it binds, so a thumbnail
// scrolled away and back looks as it was left.

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "api/records/CollectionRecords.h"
#include "api/records/MycardRecords.h"
#include "api/records/OnlineExchangeRecords.h"
#include "card/model/NameCardManager.h"
#include "engine/scene/Color.h"
#include "engine/scene/Event.h"
#include "engine/scene/Math.h"
#include "ui/IDateTimeElement.h"
#include "ui/PoolableScrollList.h"

namespace Quor {

class PoolableNameCardThumbnailElementController : public IPoolableScrollElement {
public:
    using OnClick = std::function<void(PoolableNameCardThumbnailElementController&)>;

    bool isSelecting = false;
    bool isShowingFront = true;
    Engine::Color originTextBelowColor = Engine::Color::white();
    std::int32_t index = 0;
    bool interactable = true;
    // Greyed with colour only: the thumbnail still takes taps (to say why it cannot be chosen).
    bool colorOnly = false;
    bool selectableMode = true;
    std::string id;
    NameCardManager::SavePathType savePathType = NameCardManager::SavePathType::CollectionCard;
    bool hasBothSides = false;
    OnClick _onClickCard;

    Engine::Event<bool> onSelectCard;
    Engine::Event<bool, float, std::optional<Engine::Vector3>> onSwapCard;
    Engine::Event<bool, bool> onInteractableCard;
    Engine::Event<bool> onSetSelectableMode;

    virtual bool isThumbnail() const { return true; }
    // initData: the record, as a std::shared_ptr<const Record> of the controller's own kind.
    virtual void Init(const std::any& initData, int index, bool slMode, OnClick onClickCard);

    void SelectCard(bool select, bool force = false);
    void SetSelectableMode(bool able, bool force = false);
    void SetInteractable(bool able, bool colorOnly = false);
    void Swap(bool isFront, float delay, std::optional<Engine::Vector3> rotation = std::nullopt);
    void Swap(float delay, std::optional<Engine::Vector3> rotation = std::nullopt);
    void OnClickCard();
};

// A controller of one record kind: the record it holds, its fixed storage kind, and the side its
// record names as the front.
template <class Record, NameCardManager::SavePathType Kind>
class PoolableRecordThumbnailElementController : public PoolableNameCardThumbnailElementController {
public:
    using RecordType = Record;

    const Record& data() const { return *_data; }
    const std::shared_ptr<const Record>& record() const { return _data; }

    void Init(const std::any& initData, int i, bool slMode, OnClick onClickCard) override {
        PoolableNameCardThumbnailElementController::Init(initData, i, slMode, std::move(onClickCard));
        _data = std::any_cast<std::shared_ptr<const Record>>(initData);
        id = _data->id.value_or("");
        hasBothSides = _data->hasBothSides;
        savePathType = Kind;
        isShowingFront = _data->frontSide == Model::Data::FrontSide::A;
    }

private:
    std::shared_ptr<const Record> _data;
};

template <class Record, NameCardManager::SavePathType Kind, DateTime Record::*Date>
class PoolableDatedThumbnailElementController : public PoolableRecordThumbnailElementController<Record, Kind>,
                                                public Core::IDateTimeElement {
public:
    DateTime dateTime() const override { return _dateTime; }

    void Init(const std::any& initData, int i, bool slMode,
              PoolableNameCardThumbnailElementController::OnClick onClickCard) override {
        PoolableRecordThumbnailElementController<Record, Kind>::Init(initData, i, slMode, std::move(onClickCard));
        _dateTime = this->data().*Date;
    }

private:
    DateTime _dateTime;
};

// Own cards (the own-card album, the exchange-card choice), dated by creation.
class PoolableMyNameCardThumbnailElementController
    : public PoolableDatedThumbnailElementController<Model::Data::MycardInfoData, NameCardManager::SavePathType::MyCard,
                                                     &Model::Data::MycardInfoData::createdAt> {};

// Received cards (the received-card album, the Twitter-linked cards), dated by the exchange.
class PoolableExchangeNameCardThumbnailElementController
    : public PoolableDatedThumbnailElementController<Model::Data::CollectionInfoData,
                                                     NameCardManager::SavePathType::CollectionCard,
                                                     &Model::Data::CollectionInfoData::exchangeAt> {};

// Online-exchange search results, dated by the request.
class PoolableOnlineExchangeCardThumbnailElementController
    : public PoolableDatedThumbnailElementController<Model::Data::CardInfoData, NameCardManager::SavePathType::TempCard,
                                                     &Model::Data::CardInfoData::requestedAt> {};

// Online-exchange requests, undated.
class PoolableRequestExchangeNameCardThumbnailElementController
    : public PoolableRecordThumbnailElementController<Model::Data::OnlineExchangeCardInfoData,
                                                      NameCardManager::SavePathType::TempCard> {};

// Newly received cards, dated by the exchange.
class PoolableResiveNameCardThumbnailElementController
    : public PoolableDatedThumbnailElementController<Model::Data::CollectionInfoData,
                                                     NameCardManager::SavePathType::TempCard,
                                                     &Model::Data::CollectionInfoData::exchangeAt> {};

} // namespace Quor
