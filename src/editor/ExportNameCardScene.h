#pragma once
// ExportNameCardScene: the card finishing page, opened from the edit-end popup with the canvas,
// the profile, both undo histories, whether the design is new and the profile slot in use. For
// now a placeholder that shows its parameter.

#include "editor/CanvasObjectCommands.h"
#include "ui/PlaceholderScene.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Quor::Model::Data {
class NameCardData;
struct ProfileInfoData;
} // namespace Quor::Model::Data

class ExportNameCardScene : public PlaceholderPage {
public:
    static constexpr std::string_view ClassName = "ExportNameCardScene";
    static void BuildTemplate(Engine::Node& root) { Build<ExportNameCardScene>(root); }

    struct SceneParam : BaseSceneParam {
        SceneParam() = default;
        SceneParam(std::shared_ptr<Quor::Model::Data::NameCardData> cardCanvas,
                   std::shared_ptr<Quor::Model::Data::ProfileInfoData> profile,
                   std::vector<std::shared_ptr<Quor::Editor::CanvasHistory>> undoRedoStacks, bool isNewDesign,
                   int useProfileIndex)
            : cardCanvas(std::move(cardCanvas)), profile(std::move(profile)), undoRedoStacks(std::move(undoRedoStacks)),
              isNewDesign(isNewDesign), useProfileIndex(useProfileIndex) {}
        std::shared_ptr<Quor::Model::Data::NameCardData> cardCanvas;
        std::shared_ptr<Quor::Model::Data::ProfileInfoData> profile;
        std::vector<std::shared_ptr<Quor::Editor::CanvasHistory>> undoRedoStacks; // side A, side B
        bool isNewDesign = false;
        int useProfileIndex = 0;
    };

    std::string DescribeParameter(const SceneParamPtr& sceneParam) const override;
};
