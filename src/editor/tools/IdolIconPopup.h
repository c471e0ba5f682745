#pragma once
// IdolIconPopup: the idol chooser, opened for a purpose (its history type) with a panel title;
// picking an idol hands its id to the caller. For now a placeholder that shows its parameter and
// picks nothing.

#include "ui/PlaceholderScene.h"

#include <functional>
#include <string>
#include <string_view>

class IdolIconPopup : public PlaceholderPopup {
public:
    static constexpr std::string_view ClassName = "IdolIconPopup";
    static void BuildTemplate(Engine::Node& root) { Build<IdolIconPopup>(root); }

    enum class HistoryType { Material = 0, Profile = 1, AutoDesign = 2, Setup = 3, Description = 4 };
    struct SceneParam : BaseSceneParam {
        bool closeable = true;
        bool closeBtnView = true;
        HistoryType historyType = HistoryType::Material;
        std::string panelTitle;
        std::function<void(int idolId)> onSelected;
    };
    static void Open(bool closeable, bool closeBtnView, HistoryType type, std::string panelTitle,
                     std::function<void(int idolId)> onSelected);

    std::string DescribeParameter(const SceneParamPtr& sceneParam) const override;
};
