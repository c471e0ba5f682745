/*
 * Shows a series of titled pictures as the pages of one popup. The Open functions pack their
 * arguments into a SceneParam, and InitWithParameter clones the hidden page template once per
 * picture into _elements. SceneStart then lays the pages out and jumps to the requested one, after
 * which OnPageChanged keeps the title and the close button in step with the pager. The caller's
 * onClosed runs when the popup has closed.
 */
#include "app/TutorialImagePopup.h"

#include "engine/scene/Assets.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/LayoutGroup.h"
#include "engine/scene/ScrollRect.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/CommonPopup.h"
#include "ui/PagerScrollRect.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

using Engine::UiBuilder;
using Quor::ScreenTemplates;

void TutorialImageElement::Setup(const std::string& imageName) {
    if (auto* image = _image.get())
        image->sprite(Engine::Assets::LoadSprite(TutorialImagePopup::ImageFolder + imageName));
}

// Does nothing when the image or its sprite is already gone, so a repeated call is harmless.
void TutorialImageElement::Release() {
    // The asset cache is then the texture's last holder and drops it with the unused assets.
    if (auto* image = _image.get())
        if (image->sprite()) image->sprite(nullptr);
}

void TutorialImageElement::OnDestroyed() {
    // The sprite is released before the base class takes the element down, while the image handle
    // can still resolve.
    Release();
    ScrollablePagerElementBase::OnDestroyed();
}

void TutorialImageElement::VisitReferences(Engine::ReferenceVisitor& v) {
    ScrollablePagerElementBase::VisitReferences(v);
    v(_image);
}

void TutorialImagePopup::Open(std::vector<TitleAndImage> titleAndImageNames, bool closeable,
                              std::function<void()> onClosed) {
    auto param = std::make_shared<SceneParam>();
    param->titleAndImageNames = std::move(titleAndImageNames);
    param->closeable = closeable;
    param->onClosed = std::move(onClosed);
    sceneManager().OpenPopup<TutorialImagePopup>(param, false, true);
}

void TutorialImagePopup::Open(const std::string& title, const std::vector<std::string>& imageNames, bool closeable,
                              std::function<void()> onClosed) {
    std::vector<TitleAndImage> pairs;
    // Each picture gets the same title: "A" with x and y becomes (A, x) and (A, y). An empty list
    // opens a popup without pages.
    for (const auto& image : imageNames) pairs.emplace_back(title, image);
    Open(std::move(pairs), closeable, std::move(onClosed));
}

void TutorialImagePopup::OpenAt(std::vector<TitleAndImage> titleAndImageNames, int startPage,
                                std::function<void()> onClosed) {
    // The closeable flag is not set here, so the popup takes the default of SceneParam.
    auto param = std::make_shared<SceneParam>();
    param->titleAndImageNames = std::move(titleAndImageNames);
    param->startPage = startPage;
    param->onClosed = std::move(onClosed);
    sceneManager().OpenPopup<TutorialImagePopup>(param, false, true);
}

void TutorialImagePopup::Init() {
    PopupScene::Init();
    if (auto* panel = popupPanel())
        if (auto* close = panel->cancel()) close->SetText("閉じる");
    if (auto* next = _nextBtn.get()) next->SetText("次へ");
    if (auto* back = _backBtn.get()) back->SetText("戻る");
    if (auto* view = _pageView.get()) {
        view->Init(_elements);
        Engine::Handle<TutorialImagePopup> self(this);
        view->SetOnChangePageCallback([self](int page) {
            if (auto* popup = self.get()) popup->OnPageChanged(page);
        });
    }
}

void TutorialImagePopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    PopupScene::InitWithParameter(sceneParam);
    _param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    // A missing or foreign parameter is replaced by a default one, so the code below can read
    // _param without checks.
    if (!_param) _param = std::make_shared<SceneParam>();
    auto* panel = popupPanel();
    if (panel) panel->labelText("");
    _closeable = _param->closeable;
    bool titled = false;
    auto* view = _pageView.get();
    auto* pageTemplate = _pageTemplate.get();
    for (const auto& [title, image] : _param->titleAndImageNames) {
        if (!view || !pageTemplate) break;
        TutorialImageElement* page = view->InstantiateAsContentChild(*pageTemplate);
        if (!page) continue;
        // The template is kept inactive and its clone starts out the same way, so each page has to
        // be switched on.
        page->node().SetActive(true);
        page->Setup(image);
        _elements.Add(page);
        // Until the first page change the panel shows the first title that is not empty, whichever
        // page it belongs to.
        if (!titled && !title.empty()) {
            titled = true;
            if (panel) panel->labelText(title);
        }
    }
    // With one page or none, no page turn would ever bring the close button up, so it shows at
    // once. With more, it stays hidden until OnPageChanged reports the last page.
    ShowCloseButton(_elements.Count() <= 1);
}

void TutorialImagePopup::SceneStart() {
    PopupScene::SceneStart();
    if (auto* view = _pageView.get()) {
        // The pages need their positions before the pager can jump to one of them.
        view->ReTileImmediate();
        // Page 0 is where the pager starts anyway. With four pages, 1 to 3 jump, while 0, -1 and 4
        // stay on the first page.
        if (_param && _param->startPage > 0 && _param->startPage < _elements.Count())
            view->GoToPage(_param->startPage, true);
    }
}

void TutorialImagePopup::OnPageChanged(int pageIndex) {
    // With three pages the button shows on index 2 only, and turning back to index 1 hides it
    // again.
    ShowCloseButton(pageIndex == _elements.Count() - 1);
    // The size is cast to int so that the comparison stays signed; an index outside the list
    // leaves the title unchanged.
    if (!_param || pageIndex < 0 || pageIndex >= static_cast<int>(_param->titleAndImageNames.size())) return;
    if (auto* panel = popupPanel()) panel->labelText(_param->titleAndImageNames[pageIndex].first);
}

void TutorialImagePopup::OnDidClose() {
    if (_param && _param->onClosed) {
        // The callback is moved out and the member cleared before the call, so it runs at most
        // once even if it leads back here. The explicit null is needed because a moved-from
        // std::function has an unspecified state.
        auto onClosed = std::move(_param->onClosed);
        _param->onClosed = nullptr;
        onClosed();
    }
    PopupScene::OnDidClose();
}

void TutorialImagePopup::OnPressAndroidBackKey() {
    auto* back = _backBtn.get();
    // While the back button is visible the key turns one page back; otherwise the base class
    // handles the key.
    if (back && back->node().activeInHierarchy()) {
        if (auto* view = _pageView.get()) view->GoToPage(view->pageIndex() - 1);
        return;
    }
    PopupScene::OnPressAndroidBackKey();
}

bool TutorialImagePopup::closeButtonShown() const {
    auto* panel = popupPanel();
    auto* close = panel ? panel->cancel() : nullptr;
    // Reads the button's own flag, the one ShowCloseButton sets, so a hidden parent does not
    // change the answer.
    return close && close->node().activeSelf();
}

void TutorialImagePopup::ShowCloseButton(bool show) {
    if (auto* panel = popupPanel())
        if (auto* close = panel->cancel()) close->node().SetActive(show);
}

// Covers the handles set by the template; the pages cloned at run time are not listed.
void TutorialImagePopup::VisitReferences(Engine::ReferenceVisitor& v) {
    PopupScene::VisitReferences(v);
    v(_pageView);
    v(_pageTemplate);
    v(_nextBtn);
    v(_backBtn);
}

void TutorialImagePopup::BuildTemplate(Engine::Node& root) {
    // The pages keep the pictures' 16:9; the panel leaves the page's copyright line under it clear.
    constexpr float PageWidth = 1040, PageHeight = 585;
    Engine::Node& body = ScreenTemplates::Frame(root, false);
    auto& panel = ScreenTemplates::Panel(body, 1500, 940, false, true);
    auto& popup = root.AddComponent<TutorialImagePopup>();
    popup._popupPanel.Reset(&panel);

    UiBuilder pager = UiBuilder(panel.node()).Child("Pager");
    pager.Pos(0, 40).Size(PageWidth, PageHeight);
    ScreenTemplates::Fill(pager.node(), {0, 0, 0, 0.05f});
    UiBuilder content = pager.Child("Content");
    // Anchored and pivoted at the top left, the content grows to the right as pages are added. Its
    // initial size is a single page.
    content.Anchors({0, 1}, {0, 1}).Pivot({0, 1}).Size(PageWidth, PageHeight);

    UiBuilder dots = UiBuilder(panel.node()).Child("PageDots");
    dots.Anchors({0.5f, 0}, {0.5f, 0}).Pivot({0.5f, 0}).Pos(0, 178).Size(600, 30);
    auto& dotLayout = dots.Add<Engine::HorizontalLayoutGroup>();
    dotLayout.spacing = 20;
    dotLayout.childAlignment = Engine::TextAnchor::MiddleCenter;
    dotLayout.childForceExpandWidth = false;
    UiBuilder dot = UiBuilder(panel.node()).Child("PageDot");
    dot.Size(24, 24);
    dot.Add<Engine::Image>();
    // An inactive model that the pager receives below as its page-index template.
    dot.Active(false);

    // The centre lies at -520 - 110 = -630, so the button spans -720 to -540: 20 clear of the
    // pager and 30 inside the panel's edge at -750. The next button mirrors it.
    popup._backBtn.Reset(&ScreenTemplates::Button(panel.node(), "Back", "戻る", ScreenTemplates::Negative,
                                                  -PageWidth / 2 - 110, 40, 180, 110));
    popup._nextBtn.Reset(&ScreenTemplates::Button(panel.node(), "Next", "次へ", ScreenTemplates::Positive,
                                                  PageWidth / 2 + 110, 40, 180, 110));

    // Added after the buttons and dots, because the pager is handed references to them here.
    auto& scroll = pager.Add<Quor::PagerScrollRect>();
    scroll.content(&content.rect());
    // Horizontal movement only, without gliding on after a drag and without passing the first or
    // last page.
    scroll.vertical(false);
    scroll.inertia(false);
    scroll.movementType(Engine::MovementType::Clamped);
    scroll._itemPerPage = 1;
    scroll._prevButton.Reset(popup._backBtn.get());
    scroll._nextButton.Reset(popup._nextBtn.get());
    scroll._pageIndexRoot.Reset(&dots.node());
    scroll._pageIndexTemplate.Reset(&dot.node());
    scroll._pageIndexOnColor = ScreenTemplates::Positive;
    scroll._pageIndexOffColor = ScreenTemplates::Negative;
    auto& view = pager.Add<Quor::PagerView>();
    view._scrollRect.Reset(&scroll);
    // The listener belongs to the scroll rect, so it holds a handle and not a bare reference to
    // the view.
    Engine::Handle<Quor::PagerView> handle(&view);
    scroll.onValueChanged.AddListener([handle](Engine::Vector2 value) {
        if (auto* v = handle.get()) v->OnScrollRectValueChanged(value);
    });
    popup._pageView.Reset(&view);

    UiBuilder page = UiBuilder(panel.node()).Child("PageTemplate");
    page.Size(PageWidth, PageHeight);
    auto& element = page.Add<TutorialImageElement>();
    UiBuilder image = page.Child("Image");
    image.Stretch();
    element._image.Reset(&image.Add<Engine::Image>());
    // The template sits on the panel, outside the pager's content, and is inactive, so it neither
    // shows nor takes a place among the pages.
    page.Active(false);
    popup._pageTemplate.Reset(&element);
}
