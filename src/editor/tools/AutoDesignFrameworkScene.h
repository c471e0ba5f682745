#pragma once
// AutoDesignFrameworkScene: the framework chooser of automatic design: one tab per framework type
// that has a category (types in the order they first come, frameworks in the order received)
// and a grid of that type's usable frameworks. A tap applies the framework to the card being
// prepared and goes back to the set-up page. TemplateCategoryElement: one tab.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "api/records/FrameworkRecords.h"
#include "ui/PageScene.h"
#include "ui/ScrollableList.h"
#include "ui/ScrollableListView.h"

class CommonButton;
class NameCardCanvasListSetting;
namespace Engine {
class TextLabel;
}
namespace Quor {
class NameCardThumbnailListElementBase;
}

class TemplateCategoryElement : public Quor::ScrollableElementBase {
public:
    static TemplateCategoryElement& BuildTemplate(Engine::Node& root);

    void Setup(const std::string& categoryName, int id, std::function<void(TemplateCategoryElement&)> onClickElement);
    void SetSelect(bool selected);
    bool selected() const { return _selected; }
    std::string label() const;

    int categoryId = 0;
    // Template settings.
    Engine::Handle<Engine::TextLabel> _text;
    Engine::Handle<CommonButton> _btn;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    bool _selected = false;
};

class AutoDesignFrameworkScene : public PageScene {
public:
    static constexpr std::string_view ClassName = "AutoDesignFrameworkScene";
    static void BuildTemplate(Engine::Node& root);

    using FrameworkData = Quor::Model::Data::FrameworkData;

    void Init() override;
    SceneParamPtr GetCommonMenuWindowParam() override;
    void InitAsync(std::function<void()> onComplete) override;

    void SetUpFrameworkData(int categoryId);
    void OnClickCategory(TemplateCategoryElement& element);
    void OnClickThumb(Quor::NameCardThumbnailListElementBase* thumb);

    std::vector<TemplateCategoryElement*> tabs() const;
    // The file names of the grid's frameworks.
    std::vector<std::string> gridFileNames() const;

    // Template settings.
    Engine::Handle<Engine::TextLabel> _messageLbl;
    Engine::Handle<NameCardCanvasListSetting> _myNameCardScrollView;
    Engine::Handle<Quor::ScrollableListView> _categoryListView;
    Engine::Handle<TemplateCategoryElement> _categoryElementTemplate;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    void BuildTabs(const std::vector<std::shared_ptr<FrameworkData>>& frameworks);

    Quor::ScrollableList<TemplateCategoryElement> _elementList;
    std::map<int, std::vector<std::shared_ptr<FrameworkData>>> _frameworkTypeDict;
    std::vector<int> _typeOrder;
};
