#pragma once
// MissionListScene: the current missions with their rewards, expiry and receive buttons; opened
// without parameter from the home page or by the receipt history's button. Missions whose end has
// passed leave the list as the user scrolls, checked at most every few seconds.

#include "api/services/EndpointCall.h"
#include "social/MissionPageBase.h"
#include "ui/CommonButton.h"

#include <functional>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class TextLabel;
}

class MissionListScene : public MissionPageBase {
public:
    static constexpr std::string_view ClassName = "MissionListScene";
    static void BuildTemplate(Engine::Node& root);

    // Seconds of real time between two expiry checks.
    static constexpr double ExpiryCheckInterval = 3.0;
    // Up to this many rewards the collective message counts them with "つ".
    static constexpr int CollectMessageThreshold = 9;

    SceneParamPtr GetCommonMenuWindowParam() override;
    void Init() override;

    void UpdateItemCount();
    void OnUpdateRowsVisibility();
    void OnReceiveAward(const Quor::Model::Data::MissionInfoData& mission);
    void OnClickCollectiveReceive();
    void OnClickHistory();
    // The message of the collective receipt of `count` rewards.
    static std::string CollectMessage(int count);

    // Template settings.
    Engine::Handle<CommonButton> _collectiveBtn;
    Engine::Handle<CommonButton> _historyBtn;
    Engine::Handle<Engine::TextLabel> _itemCountTxt;
    Engine::Handle<Engine::TextLabel> _emptyMessageTxt;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    Quor::Services::MissionService::ListType listType() const override {
        return Quor::Services::MissionService::ListType::Missions;
    }
    std::shared_ptr<MissionElementController> MakeController(
        std::shared_ptr<const MissionElementController::MissionInfoData> mission) override;
    void OnListReplaced() override { UpdateItemCount(); }

private:
    // Posts a receipt under the shield; on success its dialog, whose OK fetches the list again.
    void Receive(Quor::Services::RecordOperation<Quor::Model::Data::MissionRewardIdsData> receipt,
                 const std::string& title,
                 std::function<std::string(const Quor::Model::Data::MissionRewardIdsData&)> message);

    std::vector<std::shared_ptr<MissionElementController>> _expiredElements;
    double _lastCheckExpriteTime = 0;
};
