#pragma once
// MissionDetailPopup: a mission's detail: its text when it has one, else its banner image, fetched
// under the loading shield before the popup shows.

#include "ui/PopupScene.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {
class Image;
class TextLabel;
} // namespace Engine

class MissionDetailPopup : public PopupScene {
public:
    static constexpr std::string_view ClassName = "MissionDetailPopup";
    static void BuildTemplate(Engine::Node& root);

    struct SceneParam : BaseSceneParam {
        std::int32_t missionId = 0;
        std::string detailText;
        std::string bannerUrl;
    };

    static void Open(std::int32_t missionId, const std::string& detailText, const std::string& bannerUrl);

    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void InitAsync(std::function<void()> onComplete) override;

    // Template settings.
    Engine::Handle<Engine::Image> _bannerImg;
    Engine::Handle<Engine::TextLabel> _label;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    std::string _bannerUrl;
    std::int32_t _missionId = 0;
};
