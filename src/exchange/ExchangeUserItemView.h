#pragma once
// ExchangeUserItemController and ExchangeUserItemView: one producer of the hub's nearby list:
// the user icon and a button with the producer's name that selects them.

#include "api/records/ExchangeRecords.h"
#include "ui/PoolableScrollList.h"
#include "ui/PoolableScrollListView.h"

#include <functional>
#include <memory>

class CommonButton;
namespace Quor {
class ProducerIcon;
}

class ExchangeUserItemController : public Quor::IPoolableScrollElement {
public:
    std::shared_ptr<Quor::Model::Data::GpsDetailData> data;
    std::function<void()> onClickItem;
};

class ExchangeUserItemView : public Quor::PoolableScrollElementViewBase {
public:
    static constexpr float Width = 1100;
    static constexpr float Height = 130;
    // The row template under parent, inactive.
    static ExchangeUserItemView& BuildTemplate(Engine::Node& parent);

    void SetupController(const std::shared_ptr<Quor::IPoolableScrollElement>& setupCtrl) override;
    void RegisterEvents() override {}
    void UnregisterEvents() override {}
    const std::shared_ptr<ExchangeUserItemController>& controller() const { return _controller; }

    // Template settings.
    Engine::Handle<Quor::ProducerIcon> _charaIcon;
    Engine::Handle<CommonButton> _button;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    std::shared_ptr<ExchangeUserItemController> _controller;
};
