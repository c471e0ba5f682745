/*
 * Builds simple page and popup screens that show a name and a text describing their opening
 * parameter. Build() creates the layout and stores the parameter label in a handle on the scene;
 * InitWithParameter() later fills that label through the virtual DescribeParameter(), so Build()
 * has to come first for the text to appear. Both kinds share the label helpers.
 */
#include "ui/PlaceholderScene.h"

#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonMenuWindow.h"
#include "ui/CommonPopup.h"
#include "ui/ScreenTemplates.h"

using Quor::ScreenTemplates;

namespace {

// A missing label reads as an empty string, so callers need no check of their own.
std::string TextOf(const Engine::Handle<Engine::TextLabel>& label) {
    auto* l = label.get();
    return l ? l->text() : std::string();
}

// The label starts out empty and is filled by InitWithParameter(). The caller picks only the
// height, -60 on a page and 20 in a popup.
Engine::TextLabel& ParameterLabel(Engine::Node& parent, float y) {
    Engine::UiBuilder text = Engine::UiBuilder(parent).Child("Parameter");
    text.Pos(0, y).Size(1100, 200);
    return ScreenTemplates::Label(text.node(), "Label", "", 40, ScreenTemplates::Ink);
}

} // namespace

void PlaceholderPage::InitWithParameter(const SceneParamPtr& sceneParam) {
    PageScene::InitWithParameter(sceneParam);
    if (auto* label = _parameterLabel.get()) label->text(DescribeParameter(sceneParam));
}

SceneBase::SceneParamPtr PlaceholderPage::GetCommonMenuWindowParam() {
    // The header title comes from _name, which Build() has to set beforehand.
    return std::make_shared<CommonMenuWindow::SceneParam>(CommonMenuWindow::ShowType::BackAndTitleAndHome, _name);
}

std::string PlaceholderPage::parameterText() const { return TextOf(_parameterLabel); }

void PlaceholderPage::VisitReferences(Engine::ReferenceVisitor& v) {
    PageScene::VisitReferences(v);
    v(_parameterLabel);
}

void PlaceholderPage::Build(Engine::Node& root, PlaceholderPage& page, std::string_view name) {
    Engine::Node& content = ScreenTemplates::PageLayout(root);
    page._name = std::string(name);
    Engine::UiBuilder title = Engine::UiBuilder(content).Child("Name");
    title.Pos(0, 120).Size(1400, 120);
    ScreenTemplates::Label(title.node(), "Label", page._name, 64, ScreenTemplates::Ink);
    page._parameterLabel.Reset(&ParameterLabel(content, -60));
}

void PlaceholderPopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    PopupScene::InitWithParameter(sceneParam);
    if (auto* label = _parameterLabel.get()) label->text(DescribeParameter(sceneParam));
}

std::string PlaceholderPopup::parameterText() const { return TextOf(_parameterLabel); }

void PlaceholderPopup::VisitReferences(Engine::ReferenceVisitor& v) {
    PopupScene::VisitReferences(v);
    v(_parameterLabel);
}

void PlaceholderPopup::Build(Engine::Node& root, PlaceholderPopup& popup, std::string_view name) {
    Engine::Node& body = ScreenTemplates::Frame(root, false);
    auto& panel = ScreenTemplates::Panel(body, 1200, 620, false, true);
    panel.labelText(std::string(name));
    // The panel is handed to the scene's _popupPanel handle, while the parameter label is placed
    // inside the panel's own node.
    popup._popupPanel.Reset(&panel);
    popup._parameterLabel.Reset(&ParameterLabel(panel.node(), 20));
}
