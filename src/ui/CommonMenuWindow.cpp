/*
 * Runs the menu bar with its title, back button and home button. BuildTemplate creates the nodes
 * and stores the handles, Init wires the clicks and hides the three elements, and
 * InitWithParameter shows those that the parameter's type asks for before playing the reveal. The
 * later SetActive calls depend on the parameter kept from that step.
 */
#include "ui/CommonMenuWindow.h"

#include "engine/scene/Graphic.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/FadeAnimationPlayer.h"
#include "ui/HomeButton.h"
#include "ui/ObjectAnimation.h"
#include "ui/PageScene.h"
#include "ui/ScreenTemplates.h"
#include "ui/TemplateIcons.h"
#include "ui/UiHooks.h"

using Engine::UiBuilder;
using Quor::FadeAnimationPlayer;
using Quor::ScreenTemplates;
using Quor::ScreenType;
using Quor::TemplateIcons;

namespace {
// Has to match the node names made in BuildTemplate; if the bar is not found, InitWithParameter
// skips switching its image.
constexpr const char* BarPath = "Content/Body/Bar";
// The buttons' face on the bar.
constexpr Engine::Color OnBarFace{1, 1, 1, 0.18f};
} // namespace

void SceneHeader::Setup(const std::string& txt) {
    if (auto* l = _label.get()) {
        l->text(txt);
        // An empty title hides the whole header node; without a label nothing changes.
        node().SetActive(!txt.empty());
    }
}

void SceneHeader::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_label);
}

void RightButtonText::GroupUpdate() {
    auto* t = _buttonParentTransform.get();
    auto* text = _textObj.get();
    if (!t || !text) return;
    const auto scale = t->localScale();
    // Both axes must be below 1: a scale of 0.9 by 0.9 shows the text, 1 by 1 hides it.
    text->SetActive(scale.x < 1 && scale.y < 1);
}

void RightButtonText::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScriptUpdate::VisitReferences(v);
    v(_textObj);
    v(_buttonParentTransform);
}

bool CommonMenuWindow::SceneParam::IsShowBackButton() const {
    return type == ShowType::BackAndTitle || type == ShowType::OnlyBack || type == ShowType::BackAndTitleAndHome ||
           type == ShowType::BackAndHome;
}

void CommonMenuWindow::Open(std::shared_ptr<SceneParam> param) {
    sceneManager().OpenWindow<CommonMenuWindow>(std::move(param));
}

void CommonMenuWindow::Show(bool useAnimation, std::function<void()> onComplete) {
    // Without a player the callback still runs, at once, so a caller waiting for the end is not
    // left hanging.
    if (auto* p = _player.get())
        p->Play(useAnimation ? "showMenu" : "initMenu", std::move(onComplete));
    else if (onComplete)
        onComplete();
}

void CommonMenuWindow::Hide(std::function<void()> onComplete) {
    if (auto* p = _player.get())
        p->Play("hideMenu", std::move(onComplete));
    else if (onComplete)
        onComplete();
}

void CommonMenuWindow::SetActiveHeader(bool a) {
    // Does nothing before a parameter has arrived, or for a type other than these two.
    if (!_param || !(_param->type == ShowType::BackAndTitle || _param->type == ShowType::OnlyTitle)) return;
    if (auto* h = _header.get()) h->node().SetActive(a);
}

void CommonMenuWindow::SetActiveBackButton(bool a) {
    if (!_param || !(_param->type == ShowType::BackAndTitle || _param->type == ShowType::OnlyBack)) return;
    if (auto* b = _backBtn.get()) b->node().SetActive(a);
}

void CommonMenuWindow::OnClickBackButton() {
    // Back goes to the page through the same method as the device key, but straight away: an open
    // popup or window is not asked first, and the 0.6 s throttle does not apply.
    if (auto* page = sceneManager().currentScene()) page->OnPressAndroidBackKey();
}

void CommonMenuWindow::Init() {
    WindowScene::Init();
    if (auto* b = _backBtn.get()) {
        b->SetOnClick([this] { OnClickBackButton(); });
        b->node().SetActive(false);
    }
    if (auto* h = _header.get()) h->node().SetActive(false);
    if (auto* home = _homeButton.get()) {
        home->node().SetActive(false);
        home->junpToHome = [] {
            // The home scene is asked for at each click, not when the button is wired; when there
            // is none, the click does nothing.
            if (auto type = Quor::UiHooks::hooks().homeScene()) sceneManager().JumpToScene(*type, nullptr, false);
        };
    }
}

void CommonMenuWindow::InitWithParameter(const SceneParamPtr& sceneParam) {
    WindowScene::InitWithParameter(sceneParam);
    _param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    // A null parameter or one of another class falls back to the defaults, so _param is set from
    // here on.
    if (!_param) _param = std::make_shared<SceneParam>();
    // The checks below use the enumerators' numbers, so reordering ShowType changes what appears.
    // Title: 1, 3, 4, 6; back: 1, 2, 4, 5; home: 4, 5, 6. Type 4 thus shows all three, type 2 the
    // back button alone.
    const int t = static_cast<int>(_param->type);
    if (t == 1 || t == 3 || t == 4 || t == 6)
        if (auto* h = _header.get()) {
            h->node().SetActive(true);
            // Follows SetActive because Setup has the last word: with an empty title it hides the
            // header again.
            h->Setup(_param->titleText);
        }
    if (auto* b = _backBtn.get()) b->node().SetActive(t == 1 || t == 2 || t == 4 || t == 5);
    if (t == 4 || t == 5 || t == 6)
        if (auto* home = _homeButton.get()) home->node().SetActive(true);
    const bool titled = t == 1 || t == 3 || t == 4 || t == 6;
    // The bar is drawn only under a title: a back button alone (or no element) leaves no empty
    // band over the page.
    if (auto* bar = node().Find(BarPath))
        if (auto* image = bar->GetComponent<Engine::Image>()) image->enabled(titled);
    // On the bar the buttons are light marks; without it they carry the bar's colour themselves.
    const Engine::Color face = titled ? OnBarFace : ScreenTemplates::HeaderBar;
    if (auto* b = _backBtn.get()) b->imageColor(face);
    if (auto* home = _homeButton.get())
        if (auto* button = home->node().GetComponentInChildren<CommonButton>(true)) button->imageColor(face);
    // Comes last, so visibility and colours are settled before the animation starts.
    Show(_param->useAnimation);
}

void CommonMenuWindow::VisitReferences(Engine::ReferenceVisitor& v) {
    WindowScene::VisitReferences(v);
    v(_header);
    v(_backBtn);
    v(_player);
    v(_homeButton);
}

void CommonMenuWindow::BuildTemplate(Engine::Node& root) {
    Engine::Node& body = ScreenTemplates::Frame(root, false);
    UiBuilder bar = UiBuilder(body).Child("Bar");
    // Anchored to both top corners with a width offset of 0, the bar spans the body's full width
    // and is 140 high.
    bar.Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size(0, 140);
    ScreenTemplates::Fill(bar.node(), ScreenTemplates::HeaderBar);
    auto& window = root.AddComponent<CommonMenuWindow>();
    window._player.Reset(&bar.Add<FadeAnimationPlayer>());

    UiBuilder title = bar.Child("Title");
    // Each side holder takes 30 + 200 = 230, so an inset of 260 keeps the title 30 clear of both
    // buttons.
    title.Stretch(260, 0, 260, 0);
    auto& label = ScreenTemplates::Label(title.node(), "Label", "", 56, Engine::Color::white());
    auto& header = title.Add<SceneHeader>();
    header._label.Reset(&label);
    window._header.Reset(&header);

    UiBuilder backHolder = bar.Child("BackHolder");
    backHolder.Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).Pos(30, 0).Size(200, 100);
    auto& back = ScreenTemplates::Button(backHolder.node(), "Back", "戻る", OnBarFace, 100, 0, 200, 100);
    UiBuilder(TemplateIcons::Icon(back.node(), "Arrow", "icon_back", 60).node())
        .Anchors({0, 0.5f}, {0, 0.5f})
        .Pos(48, 0);
    // The label starts at 78, which is the icon's position of 48 plus half its size of 60, so the
    // text does not run under the arrow.
    if (auto* backLabel = back.node().Find("Label")) UiBuilder(*backLabel).Stretch(78, 0, 12, 0);
    window._backBtn.Reset(&back);

    UiBuilder homeHolder = bar.Child("HomeHolder");
    homeHolder.Anchors({1, 0.5f}, {1, 0.5f}).Pivot({1, 0.5f}).Pos(-30, 0).Size(200, 100);
    auto& home = HomeButton::BuildTemplate(homeHolder.node(), OnBarFace);
    window._homeButton.Reset(&home);
}
