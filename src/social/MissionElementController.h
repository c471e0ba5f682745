#pragma once
// MissionElementController: one mission of the mission list or the receipt history, as its pooled
// row shows it.

#include "api/records/MissionRecords.h"
#include "core/DateTime.h"
#include "ui/PoolableScrollList.h"

#include <functional>
#include <memory>
#include <optional>

class MissionElementController : public Quor::IPoolableScrollElement {
public:
    using MissionInfoData = Quor::Model::Data::MissionInfoData;
    using OnReceiveAward = std::function<void(const MissionInfoData&)>;

    MissionElementController(std::shared_ptr<const MissionInfoData> mission, bool history, OnReceiveAward onReceive)
        : data(std::move(mission)), isHistory(history), _onReceiveAward(std::move(onReceive)) {}

    std::shared_ptr<const MissionInfoData> data;
    bool isHistory = false;

    void ReceiveAward() const {
        if (_onReceiveAward && data) _onReceiveAward(*data);
    }

    // The end on the Japan clock; none when the mission has no end or its end does not read as a
    // date and time, so that such a mission never expires.
    static std::optional<Quor::DateTime> EndAtInJapan(const MissionInfoData& mission);
    bool IsExpired() const;

private:
    OnReceiveAward _onReceiveAward;
};
