#pragma once
// The rows of the own published designs, two to a row: MyUploadDesignElementController holds a
// design; MyUploadDesignElementView shows both sides of its local copy (downloaded when missing),
// a notice for designs without side B, the publication date and the like count.

#include <functional>
#include <memory>

#include "api/records/DesignRecords.h"
#include "card/canvas/NameCardCanvasView.h"
#include "engine/scene/Text.h"
#include "ui/PoolableScrollListView.h"

class CommonButton;

namespace Quor {

class MyUploadDesignElementController : public IPoolableScrollElement {
public:
    explicit MyUploadDesignElementController(std::shared_ptr<Model::Data::DesignInfoData> record)
        : data(std::move(record)) {}
    std::shared_ptr<Model::Data::DesignInfoData> data;
};

class MyUploadDesignElementView : public PoolableScrollElementViewBase {
public:
    using OnClick = std::function<void(const std::shared_ptr<Model::Data::DesignInfoData>&)>;
    static constexpr const char* DateFormat = "yyyy年MM月dd日";

    // Template settings.
    Engine::Handle<NameCardCanvasView> _frontView;
    Engine::Handle<NameCardCanvasView> _backView;
    Engine::Handle<Engine::Node> _backEmpltyLblObj;
    Engine::Handle<Engine::TextLabel> _dateLabel, _dateValue, _likeLabel, _likeValue;
    Engine::Handle<CommonButton> _button;

    static MyUploadDesignElementView& BuildTemplate(Engine::Node& root);

    int elementCountForEachRow() const override { return 2; }
    void SetupController(const std::shared_ptr<IPoolableScrollElement>& setupCtrl) override;
    void RegisterEvents() override {}
    void UnregisterEvents() override {}
    void SetClickAction(OnClick onClick) { _onClick = std::move(onClick); }

    const std::shared_ptr<MyUploadDesignElementController>& controller() const { return _controller; }

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    std::shared_ptr<MyUploadDesignElementController> _controller;
    OnClick _onClick;
};

} // namespace Quor
