#pragma once
// DesignGalleryScene: the design gallery, for now a placeholder that shows its name and the user
// id it was opened on.

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/PlaceholderScene.h"

class DesignGalleryScene : public PlaceholderPage {
public:
    static constexpr std::string_view ClassName = "DesignGalleryScene";
    static void BuildTemplate(Engine::Node& root) { Build<DesignGalleryScene>(root); }

    struct SceneParam : BaseSceneParam {
        std::int64_t userId = 0;
    };
    // The gallery on the designs that user published.
    static void OpenWithUserId(std::int64_t userId);

    std::string DescribeParameter(const SceneParamPtr& sceneParam) const override;
};
