#pragma once
// MissionElementView: the pooled row of the mission list and the receipt history: the reward
// thumbnail, condition and reward texts, expiry, clear label, detail and receive buttons. Rows are
// reused while scrolling, so a thumbnail that answers late is shown only while its row still shows
// that mission.

#include "social/MissionElementController.h"
#include "ui/CommonButton.h"
#include "ui/PoolableScrollListView.h"

#include <memory>
#include <string>

namespace Engine {
class Image;
class Node;
class TextLabel;
} // namespace Engine

class MissionElementView : public Quor::PoolableScrollElementViewBase {
public:
    static constexpr float Width = 1600;
    static constexpr float Height = 220;
    static constexpr const char* ReceiveText = "受取";
    static constexpr const char* ReceivedText = "受取\n済み";
    static constexpr const char* NoEndText = "無期限";

    void SetupController(const std::shared_ptr<Quor::IPoolableScrollElement>& controller) override;
    void RegisterEvents() override {}
    void UnregisterEvents() override {}

    void OnClickDetail();
    void OnClickReceive();
    void SetReceiveButtonStatus();
    void SetThumbImage(std::int32_t id, const std::string& url);

    const std::shared_ptr<MissionElementController>& controller() const { return _controller; }

    // The list area of a mission page (scroll area, pooled view) under parent, and the row template
    // beside it, inactive.
    struct List {
        Quor::PoolableScrollListView* view = nullptr;
        MissionElementView* elementTemplate = nullptr;
    };
    static List BuildList(Engine::Node& parent, float top);

    // Template settings.
    Engine::Handle<Engine::Image> _rewardImg;
    Engine::Handle<CommonButton> _detailBtn;
    Engine::Handle<CommonButton> _receiveBtn;
    Engine::Handle<Engine::Node> _downloadIconObj;
    Engine::Handle<Engine::TextLabel> _conditionLbl;
    Engine::Handle<Engine::TextLabel> _rewardLbl;
    Engine::Handle<Engine::TextLabel> _expirationDateLbl;
    Engine::Handle<Engine::Node> _expirationDateObj;
    Engine::Handle<Engine::Node> _clearLabelObj;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    std::shared_ptr<MissionElementController> _controller;
};
