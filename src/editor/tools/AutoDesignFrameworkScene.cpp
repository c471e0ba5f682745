/*
 * Builds a page with a column of type tabs beside a grid of frameworks. InitAsync requests the
 * usable frameworks, and when they arrive BuildTabs groups them by type, makes a tab for each type
 * that has a category and opens the first. Tapping a tab refills the grid from the grouped data
 * and moves the highlight. Tapping a thumbnail loads its canvas, stores it as card data in
 * CreateCardSettingState and leaves the page. Callbacks that come back later hold a handle to the
 * page and do nothing to it once that handle is empty.
 */
#include "editor/tools/AutoDesignFrameworkScene.h"

#include <algorithm>

#include "app/TutorialManager.h"
#include "card/canvas/NameCardObject.h"
#include "collection/CardListTemplates.h"
#include "collection/NameCardCanvasListSetting.h"
#include "collection/NameCardCanvasThumbnailListElement.h"
#include "content/MasterDataManager.h"
#include "content/QuorFrameworkMaterial.h"
#include "core/TextDefines.h"
#include "editor/tools/CreateCardSettingState.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/CommonMenuWindow.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"
#include "ui/ShieldManager.h"

using Quor::Model::Data::MasterDataManager;
using AutoDesign = TextDefines::AutoDesign;
using Quor::ScreenTemplates;

// ---- TemplateCategoryElement

void TemplateCategoryElement::Setup(const std::string& categoryName, int id,
                                    std::function<void(TemplateCategoryElement&)> onClickElement) {
    // BuildTabs passes the framework type as the id, and OnClickCategory later reads it back from
    // categoryId to choose the grid's contents.
    categoryId = id;
    if (auto* label = _text.get()) label->text(categoryName);
    // The click callback is stored in the button, so it captures a handle and a copy of
    // onClickElement and looks the element up again at each tap.
    Engine::Handle<TemplateCategoryElement> self(this);
    if (auto* b = _btn.get())
        b->SetOnClick([self, onClickElement] {
            if (auto* element = self.get(); element && onClickElement) onClickElement(*element);
        });
}

// Locks the button's activated image while the tab is selected and unlocks it otherwise. This
// touches one tab only; OnClickCategory goes through all of them so that a single tab stays
// highlighted.
void TemplateCategoryElement::SetSelect(bool selected) {
    _selected = selected;
    if (auto* b = _btn.get()) {
        if (selected)
            b->LockActivateImage();
        else
            b->UnlockActivateImage();
    }
}

// Reads the text back from the label, or gives an empty string if the template has no label.
std::string TemplateCategoryElement::label() const { return _text ? _text->text() : ""; }

// Passes on the base class's references first, then the two template handles of this class.
void TemplateCategoryElement::VisitReferences(Engine::ReferenceVisitor& v) {
    ScrollableElementBase::VisitReferences(v);
    v(_text);
    v(_btn);
}

TemplateCategoryElement& TemplateCategoryElement::BuildTemplate(Engine::Node& root) {
    Engine::UiBuilder element(root);
    element.Size(300, 110);
    auto& tab = element.Add<TemplateCategoryElement>();
    // The button is made with an empty caption; Setup writes the category name into its label for
    // each copy of the template.
    auto& button = ScreenTemplates::Button(root, "Button", "", ScreenTemplates::HeaderBar, 0, 0, 280, 96);
    tab._btn.Reset(&button);
    // The button finds its own label only once it is created; the template takes it from the tree.
    tab._text.Reset(button.node().GetComponentInChildren<Engine::TextLabel>(true));
    return tab;
}

// ---- AutoDesignFrameworkScene

void AutoDesignFrameworkScene::Init() {
    // The list view is tied to _elementList here, before InitAsync fills that list with tabs.
    PageScene::Init();
    if (auto* view = _categoryListView.get()) view->Init(_elementList, nullptr);
    if (auto* label = _messageLbl.get()) label->text(AutoDesign::autoDesignFrameworkMsg());
}

// Chooses the header: the title alone during the tutorial, otherwise back button, title and home.
SceneBase::SceneParamPtr AutoDesignFrameworkScene::GetCommonMenuWindowParam() {
    // No back button while the first-run tutorial runs.
    const auto layout = Quor::TutorialManager::IsTutorial() ? CommonMenuWindow::ShowType::OnlyTitle
                                                            : CommonMenuWindow::ShowType::BackAndTitleAndHome;
    return std::make_shared<CommonMenuWindow::SceneParam>(layout, AutoDesign::autoDesignFrameworkTitle());
}

void AutoDesignFrameworkScene::InitAsync(std::function<void()> onComplete) {
    // Drops the tabs of an earlier run, since BuildTabs only adds to the list.
    _elementList.Clear();
    Quor::ShieldManager::ShowLoading({}, 0.2f);
    Engine::Handle<AutoDesignFrameworkScene> self(this);
    MasterDataManager::RequestUseableFrameworks(
        [self, onComplete = std::move(onComplete)](std::vector<std::shared_ptr<FrameworkData>> frameworks) mutable {
            // The loading display is taken down before the page is looked up, so it goes away even
            // if the page has gone while the request ran.
            Quor::ShieldManager::HideLoading(0.2f);
            auto* page = self.get();
            if (!page) return;
            page->BuildTabs(frameworks);
            // The base step, and with it onComplete, runs only after the tabs exist. The lambda is
            // mutable so that onComplete can be moved out of it. If the page is gone, onComplete
            // is not called.
            page->PageScene::InitAsync(std::move(onComplete));
        });
}

// Rebuilds the grouping from the received frameworks, then creates the tabs and opens the first
// one. Both containers are emptied first, so a repeated call does not mix old frameworks with new
// ones.
void AutoDesignFrameworkScene::BuildTabs(const std::vector<std::shared_ptr<FrameworkData>>& frameworks) {
    _frameworkTypeDict.clear();
    _typeOrder.clear();
    for (const auto& framework : frameworks) {
        if (!framework) continue;
        auto& list = _frameworkTypeDict[framework->type];
        // An empty list means the type is met for the first time, because a framework is added to
        // it right after. Types 3, 1, 3 give _typeOrder {3, 1}, with two frameworks under 3. The
        // map alone would yield its keys in ascending order, 1 before 3.
        if (list.empty()) _typeOrder.push_back(framework->type);
        list.push_back(framework);
    }
    std::vector<std::shared_ptr<Quor::Model::Data::CategoryData>> categories;
    if (auto rows = MasterDataManager::categories()) categories.assign(rows->begin(), rows->end());
    std::stable_sort(categories.begin(), categories.end(),
                     [](const auto& a, const auto& b) { return a && b && a->order < b->order; });
    auto* view = _categoryListView.get();
    const auto* tmpl = _categoryElementTemplate.get();
    Engine::Handle<AutoDesignFrameworkScene> self(this);
    for (const int type : _typeOrder) {
        // The search takes the first row with this type, so the sort decides only which category
        // names the tab when several share a type. The sequence of the tabs still follows
        // _typeOrder.
        auto category = std::find_if(categories.begin(), categories.end(),
                                     [type](const auto& row) { return row && row->type == type; });
        // A type without a category gets no tab.
        if (category == categories.end() || !view || !tmpl) continue;
        auto* tab = view->InstantiateAsContentChild(*tmpl);
        if (!tab) continue;
        // The template is kept inactive, so each copy has to be switched on.
        tab->node().SetActive(true);
        tab->Setup((*category)->title.value_or(""), type, [self](TemplateCategoryElement& element) {
            if (auto* page = self.get()) page->OnClickCategory(element);
        });
        _elementList.Add(tab);
    }
    // Asks for the tabs actually made and not for the types, because a type may have been skipped
    // above for lack of a category, view, template or copy.
    const auto listed = tabs();
    if (listed.empty()) {
        // Nothing to choose from: an empty grid under the message.
        SetUpFrameworkData(-1);
        return;
    }
    // Opens the first tab the same way a tap does, which fills the grid and sets every tab's
    // highlight.
    OnClickCategory(*listed.front());
}

// Hands the grid copies of the frameworks of one type. An id that is not in the map gives an empty
// list, which clears the choice instead of failing.
void AutoDesignFrameworkScene::SetUpFrameworkData(int categoryId) {
    auto* grid = _myNameCardScrollView.get();
    if (!grid) return;
    std::vector<FrameworkData> items;
    // Uses find and not the index operator, which would add an empty entry for an unknown id. The
    // pointers can be dereferenced because BuildTabs leaves null frameworks out.
    if (auto found = _frameworkTypeDict.find(categoryId); found != _frameworkTypeDict.end())
        for (const auto& framework : found->second) items.push_back(*framework);
    Engine::Handle<AutoDesignFrameworkScene> self(this);
    grid->SetUp(items, [self](Quor::NameCardThumbnailListElementBase& thumb) {
        if (auto* page = self.get()) page->OnClickThumb(&thumb);
    });
}

// Refills the grid and then compares addresses, so exactly the tapped tab is selected and the
// others are released.
void AutoDesignFrameworkScene::OnClickCategory(TemplateCategoryElement& element) {
    SetUpFrameworkData(element.categoryId);
    for (auto* tab : tabs()) tab->SetSelect(tab == &element);
}

void AutoDesignFrameworkScene::OnClickThumb(Quor::NameCardThumbnailListElementBase* thumb) {
    if (!thumb) return;
    // The name is copied because the canvas may arrive after the grid has replaced this thumbnail.
    const std::string fileName = thumb->fileName;
    auto record = Quor::QuorFrameworkMaterial::Instance().GetFrameworkMaterialByFileName(fileName);
    if (!record) return;
    Engine::Handle<AutoDesignFrameworkScene> self(this);
    record->GetcanvasAsync([self, fileName](std::shared_ptr<Quor::Model::Data::NameCard::NameCardSaveData> canvas) {
        // An empty template leaves the chooser open and the state as it was.
        if (!self.get() || !canvas) return;
        auto& state = Quor::CreateCardSettingState::Instance();
        // The framework is stored before going back, so the page returned to can already find it
        // in the shared state.
        state.SetFramework(Quor::NameCardObject::CreateNameCardData(*canvas, fileName, ""));
        if (Quor::TutorialManager::IsTutorial()) ++state.tutorialSelectedIndex;
        sceneManager().Back();
    });
}

// Lists the tabs in the order they were added, leaving out empty entries, so callers can use each
// pointer without a check.
std::vector<TemplateCategoryElement*> AutoDesignFrameworkScene::tabs() const {
    std::vector<TemplateCategoryElement*> listed;
    for (int i = 0; i < _elementList.Count(); ++i)
        if (auto* tab = _elementList[i]) listed.push_back(tab);
    return listed;
}

// Gives the names in the grid's own element order and skips handles that no longer lead to an
// element.
std::vector<std::string> AutoDesignFrameworkScene::gridFileNames() const {
    std::vector<std::string> names;
    if (auto* grid = _myNameCardScrollView.get())
        for (const auto& item : grid->elementList)
            if (auto* element = item.get()) names.push_back(element->fileName);
    return names;
}

// Covers the four template handles. The tabs in _elementList are made at run time and are not
// passed on.
void AutoDesignFrameworkScene::VisitReferences(Engine::ReferenceVisitor& v) {
    PageScene::VisitReferences(v);
    v(_messageLbl);
    v(_myNameCardScrollView);
    v(_categoryListView);
    v(_categoryElementTemplate);
}

void AutoDesignFrameworkScene::BuildTemplate(Engine::Node& root) {
    Engine::Node& content = ScreenTemplates::PageLayout(root);
    auto& page = root.AddComponent<AutoDesignFrameworkScene>();
    // The tabs run down the page's left edge; the message and under it the grid take the rest.
    // The list templates place their area about the parent's centre, so each is anchored after.
    const float tabsWidth = 320, gridLeft = tabsWidth + 40, messageHeight = 70, gridTop = messageHeight + 20;
    // Anchors fix the edges and offsets move them in. With gridLeft = 320 + 40 = 360 and gridTop =
    // 70 + 20 = 90, the message is a strip 70 high starting at x 360, the tabs fill a 320 wide
    // column, and the grid starts 360 from the left and 90 from the top, 20 below the message.
    const auto place = [](const Engine::UiBuilder& b, Engine::Vector2 anchorMin, Engine::Vector2 anchorMax,
                          Engine::Vector2 offsetMin, Engine::Vector2 offsetMax) {
        b.Anchors(anchorMin, anchorMax);
        b.rect().offsetMin(offsetMin);
        b.rect().offsetMax(offsetMax);
    };
    Engine::UiBuilder message = Engine::UiBuilder(content).Child("Message");
    place(message, {0, 1}, {1, 1}, {gridLeft, -messageHeight}, {0, 0});
    page._messageLbl.Reset(&ScreenTemplates::Label(message.node(), "Label", "", 38, ScreenTemplates::Ink));
    Engine::UiBuilder tabs = Engine::UiBuilder(content).Child("Categories");
    auto& view = Quor::CardListTemplates::ScrollArea<Quor::ScrollableListView>(tabs, {tabsWidth, 840});
    place(tabs, {0, 0}, {0, 1}, {0, 0}, {tabsWidth, 0});
    page._categoryListView.Reset(&view);
    Engine::UiBuilder tmpl = Engine::UiBuilder(tabs.node()).Child("CategoryTemplate");
    page._categoryElementTemplate.Reset(&TemplateCategoryElement::BuildTemplate(tmpl.node()));
    // The pattern for the tabs must not show up as a tab itself; BuildTabs activates the copies.
    tmpl.Active(false);
    Engine::UiBuilder grid = Engine::UiBuilder(content).Child("Grid");
    page._myNameCardScrollView.Reset(&NameCardCanvasListSetting::BuildTemplate(
        grid.node(), {1400, 750}, [](Engine::Node& node) -> Quor::NameCardThumbnailListElementBase& {
            return Quor::FrameworkNameCardThumbnailListElement::BuildTemplate(node, {340, 260}, {310, 197});
        }));
    place(grid, {0, 0}, {1, 1}, {gridLeft, 0}, {0, -gridTop});
}
