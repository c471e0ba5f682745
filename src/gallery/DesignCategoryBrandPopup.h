#pragma once
// DesignCategoryBrandPopup: the design categories or brands of the master data as toggles, two
// to a row: one choice (categories, one brand) in a toggle group, or one to five brands without
// one. selectedId 0 starts on the first row. A list shorter than the view is centred. onCancel
// runs on every close that follows no accepted OK.
// CategoryBrandElement: one toggle of that list.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/PopupScene.h"
#include "ui/ScrollableList.h"
#include "ui/ScrollableListView.h"

namespace Engine {
class ToggleGroup;
}
namespace Quor {
class ToggleButtonCompo;
}

class CategoryBrandElement : public Quor::ScrollableElementBase {
public:
    // Template setting.
    Engine::Handle<Quor::ToggleButtonCompo> _toggle;

    int elementCountForEachRow() const override { return 2; }
    void Setup(Engine::ToggleGroup* toggleGroup, std::int32_t id, const std::string& title, bool isSelected);
    bool selecting() const;
    std::int32_t id() const { return _id; }
    std::string title() const;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    std::int32_t _id = 0;
};

class DesignCategoryBrandPopup : public PopupScene {
public:
    static constexpr std::string_view ClassName = "DesignCategoryBrandPopup";
    static constexpr int MaxBrandCount = 5;
    static constexpr const char* TooManyBrandsMessage = "選択できるブランドの数は5つまでです。";
    static void BuildTemplate(Engine::Node& root);

    struct SceneParam : BaseSceneParam {
        std::string title;
        std::int32_t selectedId = 0;
        bool isCategoryMode = true;
        std::function<void(std::int32_t)> onSelected;
        std::function<void(std::vector<std::int32_t>)> onMultiSelected;
        std::function<void()> onCancel;
        bool multiSelect = false;
    };

    static void OpenCategory(const std::string& title, std::function<void(std::int32_t)> onSelected,
                             std::int32_t selectedId);
    static void OpenBrand(const std::string& title, std::function<void(std::int32_t)> onSelected,
                          std::int32_t selectedId);
    static void OpenBrand(const std::string& title, std::function<void(std::vector<std::int32_t>)> onMultiSelected,
                          std::function<void()> onCancel);

    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void OnClickOk() override;
    void OnDidClose() override;

    const Quor::ScrollableList<CategoryBrandElement>& elements() const { return _elements; }
    bool multiSelect() const { return _multiSelect; }

    // Template settings.
    Engine::Handle<Quor::ScrollableListView> _listView;
    Engine::Handle<CategoryBrandElement> _elementTemplate;
    Engine::Handle<Engine::ToggleGroup> _toggleGroup;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    void CentreList();

    Quor::ScrollableList<CategoryBrandElement> _elements;
    std::function<void(std::int32_t)> _onSelected;
    std::function<void(std::vector<std::int32_t>)> _onMultiSelected;
    std::function<void()> _onCancel;
    bool _didPressOk = false;
    bool _multiSelect = false;
};
