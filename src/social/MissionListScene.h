#pragma once
// MissionListScene: the current missions with their rewards, expiry and receive buttons; opened
// without parameter from the home page or by the receipt history's button. Missions whose end has
// passed leave the list as the user scrolls, checked at most every few seconds.

#include "social/MissionElementController.h"
#include "social/MissionElementView.h"
#include "ui/CommonButton.h"
#include "ui/PageScene.h"
#include "ui/PoolableScrollList.h"
#include "ui/PoolableScrollListView.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {
class Node;
class TextLabel;
} // namespace Engine

class MissionListScene : public PageScene {
public:
    static constexpr std::string_view ClassName = "MissionListScene";
    static void BuildTemplate(Engine::Node& root);

    // Seconds of real time between two expiry checks.
    static constexpr double ExpiryCheckInterval = 3.0;
    // Up to this many rewards the collective message counts them with "つ".
    static constexpr int CollectMessageThreshold = 9;

    SceneParamPtr GetCommonMenuWindowParam() override;
    void Init() override;
    void InitAsync(std::function<void()> onComplete) override;
    void SceneStart() override;
    void Format() override;

    void RequestList(std::function<void()> onComplete = nullptr);
    void UpdateItemCount();
    void OnUpdateRowsVisibility();
    void OnReceiveAward(const Quor::Model::Data::MissionInfoData& mission);
    void OnClickCollectiveReceive();
    void OnClickHistory();

    const Quor::PoolableScrollList<MissionElementController>& elements() const { return _elements; }
    // The message of the collective receipt for n rewards.
    static std::string CollectMessage(int count);

    // Template settings.
    Engine::Handle<CommonButton> _collectiveBtn;
    Engine::Handle<CommonButton> _historyBtn;
    Engine::Handle<Engine::TextLabel> _itemCountTxt;
    Engine::Handle<Quor::PoolableScrollListView> _scrollListView;
    Engine::Handle<MissionElementView> _elementTemplate;
    Engine::Handle<Engine::Node> _emptyMessageObj;
    Engine::Handle<Engine::TextLabel> _emptyMessageTxt;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    Quor::PoolableScrollList<MissionElementController> _elements;
    std::vector<std::shared_ptr<MissionElementController>> _expiredElements;
    double _lastCheckExpriteTime = 0;
};
