#pragma once
// ProfileInputScene: the profile input page of the card set-up flow. For now a placeholder that
// shows its name and parameter; the profile page replaces it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "api/records/ProfileRecords.h"
#include "editor/tools/OpenCanvasType.h"
#include "ui/PlaceholderScene.h"

class ProfileInputScene : public PlaceholderPage {
public:
    static constexpr std::string_view ClassName = "ProfileInputScene";
    static void BuildTemplate(Engine::Node& root) { Build<ProfileInputScene>(root); }

    struct SceneParam : BaseSceneParam {
        std::shared_ptr<Quor::Model::Data::ProfileInfoData> profile;
        std::vector<std::shared_ptr<Quor::Model::Data::SnsAccountData>> unselectedOpProfiles;
        OpenCanvasType openCanvasType = OpenCanvasType::None;
    };

    std::string DescribeParameter(const SceneParamPtr& sceneParam) const override {
        auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
        if (!param) return "";
        return "openCanvasType " + std::to_string(static_cast<int>(param->openCanvasType)) + ", producer " +
               (param->profile ? param->profile->producerName.value_or("") : std::string());
    }
};
