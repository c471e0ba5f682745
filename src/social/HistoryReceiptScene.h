/*
 * Specialises the shared mission page for rewards already taken: it picks the history list for the
 * request and builds rows that have nothing left to claim.
 */
#pragma once
// HistoryReceiptScene: the missions whose rewards were received; opened only by the mission
// page's history button.

#include "social/MissionPageBase.h"
#include "ui/CommonButton.h"

#include <memory>
#include <string_view>

class HistoryReceiptScene : public MissionPageBase {
public:
    static constexpr std::string_view ClassName = "HistoryReceiptScene";
    static void BuildTemplate(Engine::Node& root);

    SceneParamPtr GetCommonMenuWindowParam() override;
    void Init() override;
    void OnClickMission();

    // Template settings.
    Engine::Handle<CommonButton> _missionBtn;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    Quor::Services::MissionService::ListType listType() const override {
        return Quor::Services::MissionService::ListType::History;
    }
    std::shared_ptr<MissionElementController> MakeController(
        std::shared_ptr<const MissionElementController::MissionInfoData> mission) override {
        // With the history flag set the row shows its received state and hides its expiry; the
        // null callback makes ReceiveAward do nothing.
        return std::make_shared<MissionElementController>(std::move(mission), true, nullptr);
    }
};
