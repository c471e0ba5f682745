/*
 * Common behaviour of a card thumbnail in a list: click, selection mark, caption and forwarding to
 * the card view. Subclasses override the image methods to load and report back through
 * OnCompleteLoadImage. Two states guard the selection: the interactable flag decides whether the
 * mark may be shown or hidden, and the mark's own visibility decides whether the card may be
 * selected, with force passing either guard. The methods skip a missing part, but BuildParts needs
 * the card view to exist already.
 */
#include "collection/NameCardThumbnailListElementBase.h"

#include "collection/NameCardSelectMark.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/GraphicsExtensions.h"
#include "ui/QuorColor.h"
#include "ui/ScreenTemplates.h"

namespace Quor {

void NameCardThumbnailListElementBase::OnCreate() {
    ScrollableElementBase::OnCreate();
    if (Engine::TextLabel* label = _textBelow.get()) {
        label->text("");
        // Kept as the answer of titleTextColor for when there is no label to ask.
        _defaultTextColor = label->color();
    }
}

// A text item may be held as std::string or as const char*, as a string literal is. The pointer
// form of any_cast gives null on another type instead of throwing, so other items, like a null
// char pointer, end up as empty text.
std::string NameCardThumbnailListElementBase::ItemText(const std::any& item) {
    if (const auto* text = std::any_cast<std::string>(&item)) return *text;
    if (const auto* text = std::any_cast<const char*>(&item)) return *text ? *text : "";
    return {};
}

void NameCardThumbnailListElementBase::SetUp(const std::any& paramData, bool slMode, OnElement onClick) {
    // Set before SetUpImage, since a loading subclass reads the name from this field.
    fileName = ItemText(paramData);
    SetUpOnClick(std::move(onClick));
    SetUpImage(true, nullptr);
    SetUpNameCardTitle();
    // Has to precede SetSelectableMode, which refuses unforced changes while the element is not
    // interactable. An element reused after being disabled would otherwise not take slMode.
    SetInteractable(true, false, true);
    SelectCard(false, false);
    SetSelectableMode(slMode, false);
}

// The base has no image source: it loads nothing and never calls the callback. The same goes for
// the full image below.
void NameCardThumbnailListElementBase::SetUpImage(bool, OnCheckHasThumb) {}

void NameCardThumbnailListElementBase::SetUpFullImage(bool, OnCheckHasThumb) {}

// Runs for failed loads too, with hasSprite false. The caller of this one load is told before the
// element's lasting listener.
void NameCardThumbnailListElementBase::OnCompleteLoadImage(bool hasSprite, OnCheckHasThumb onCheckHasThumb) {
    if (onCheckHasThumb) onCheckHasThumb(hasSprite);
    if (_onImageChange) _onImageChange(*this);
}

void NameCardThumbnailListElementBase::Show() {
    if (NameCardViewBase* view = _nameCardView.get()) view->node().SetActive(true);
}

void NameCardThumbnailListElementBase::Hide() {
    if (NameCardViewBase* view = _nameCardView.get()) view->node().SetActive(false);
}

// The handler receives the element clicked, so one function can serve a whole list. An empty
// handler leaves a button that does nothing.
void NameCardThumbnailListElementBase::SetUpOnClick(OnElement onClick) {
    CommonButton* button = _button.get();
    if (!button) return;
    Engine::Handle<NameCardThumbnailListElementBase> self(this);
    button->SetOnClick([self, onClick] {
        if (auto* element = self.get(); element && onClick) onClick(*element);
    });
}

void NameCardThumbnailListElementBase::SetInteractable(bool able, bool forceSet, bool useButton) {
    _interactable = able;
    if (CommonButton* button = _button.get()) button->SetButtonEnable(able && useButton, false, std::nullopt, forceSet);
    // The tint marks a disabled button, so it needs useButton: (able false, useButton true) is
    // tinted, while (able false, useButton false) stays white although its button is disabled as
    // well.
    GraphicsExtensions::SetColorOverlayAllGraphicInChildren(
        node(), !useButton || able ? Engine::Color::white() : QuorColor::common().uninteractive);
    if (!able) {
        // Both calls are forced: the mark may be hidden already, and _interactable is false by
        // now, so unforced ones could be ignored and leave the card selected or its mark visible.
        SelectCard(false, true);
        SetSelectableMode(false, true);
    }
}

void NameCardThumbnailListElementBase::SelectCard(bool selected, bool force) {
    NameCardSelectMark* mark = _selecting.get();
    // While the mark is hidden, an unforced call changes neither the flag nor the mark, so turn
    // selectable mode on before selecting a card.
    if (!mark || (!mark->node().activeSelf() && !force)) return;
    isSelecting = selected;
    mark->isOn(selected);
}

void NameCardThumbnailListElementBase::SetSelectableMode(bool able, bool force) {
    NameCardSelectMark* mark = _selecting.get();
    // Guards both directions: on an element that is not interactable, an unforced call can't hide
    // the mark either.
    if (!mark || (!_interactable && !force)) return;
    mark->node().SetActive(able);
}

// Looks at the mark's own active flag, so it can be true while a parent is inactive.
bool NameCardThumbnailListElementBase::markShown() const {
    const NameCardSelectMark* mark = _selecting.get();
    return mark && mark->node().activeSelf();
}

void NameCardThumbnailListElementBase::SetUpNameCardTitle(const std::string& text) {
    if (Engine::TextLabel* label = _textBelow.get()) label->text(text);
}

void NameCardThumbnailListElementBase::Swap(float delay, std::optional<Engine::Vector3> overrideRotate) {
    if (NameCardViewBase* view = _nameCardView.get()) view->Swap(delay, overrideRotate);
}

void NameCardThumbnailListElementBase::Swap(bool isFront, float delay, std::optional<Engine::Vector3> overrideRotate) {
    if (NameCardViewBase* view = _nameCardView.get()) view->Swap(isFront, delay, overrideRotate);
}

void NameCardThumbnailListElementBase::SlideIn(bool isLeftSlide, Callback onSetupAction) {
    if (NameCardViewBase* view = _nameCardView.get()) view->SlideIn(isLeftSlide, std::move(onSetupAction));
}

void NameCardThumbnailListElementBase::FadeShow(Callback onSetupAction, Callback onComplete, float fadeOutTime,
                                                float fadeInTime, float fadeInDelay) {
    if (NameCardViewBase* view = _nameCardView.get())
        view->FadeShow(std::move(onSetupAction), std::move(onComplete), fadeOutTime, fadeInTime, fadeInDelay);
}

void NameCardThumbnailListElementBase::ShowEmpty() {
    if (NameCardViewBase* view = _nameCardView.get()) view->SetCardImageSprite(nullptr);
}

// Name and image change inside the slide's setup callback, not at once, so until the view runs it
// the old card remains. The element ends up disabled, tinted and with its mark hidden.
void NameCardThumbnailListElementBase::SetUpViewOnlyMyNameCardWithSlideIn(const std::string& name, bool isFront) {
    Engine::Handle<NameCardThumbnailListElementBase> self(this);
    SlideIn(false, [self, name, isFront] {
        auto* element = self.get();
        if (!element) return;
        element->fileName = name;
        element->SetUpImage(isFront, nullptr);
        element->SetInteractable(false, false, true);
    });
}

std::string NameCardThumbnailListElementBase::title() const {
    const Engine::TextLabel* label = _textBelow.get();
    return label ? label->text() : std::string();
}

Engine::Color NameCardThumbnailListElementBase::titleTextColor() const {
    const Engine::TextLabel* label = _textBelow.get();
    return label ? label->color() : _defaultTextColor;
}

void NameCardThumbnailListElementBase::titleTextColor(Engine::Color color) {
    if (Engine::TextLabel* label = _textBelow.get()) label->color(color);
}

Engine::RectTransform* NameCardThumbnailListElementBase::nameCardRect() const {
    const NameCardViewBase* view = _nameCardView.get();
    return view ? view->nameCardRect() : nullptr;
}

Engine::Image* NameCardThumbnailListElementBase::nameCardImage() const {
    const NameCardViewBase* view = _nameCardView.get();
    return view ? view->image() : nullptr;
}

// The file size flag is enough by itself, with no image loaded yet. Otherwise an enabled image
// with a sprite is needed.
bool NameCardThumbnailListElementBase::hasThumb() const {
    if (_hasFileSize) return true;
    const Engine::Image* image = nameCardImage();
    return image && image->enabled() && image->sprite();
}

// Without a view the front counts as showing.
bool NameCardThumbnailListElementBase::isShowingFront() const {
    const NameCardViewBase* view = _nameCardView.get();
    return !view || view->isShowingFront();
}

void NameCardThumbnailListElementBase::BuildParts(const Engine::UiBuilder& element,
                                                  NameCardThumbnailListElementBase& component,
                                                  Engine::Vector2 cardSize) {
    const Engine::Vector2 size = element.rect().sizeDelta();
    Engine::RectTransform& view = component._nameCardView->rectTransform();
    // Puts the card's top 8 below the element's top. For an element 260 high and a card 200 high
    // the centre is at 30 - 8 = 22, so the card's top is at 122 of 130.
    view.anchoredPosition({0, (size.y - cardSize.y) / 2 - 8});
    // The title right under its card where the element has room for it, so that it reads as
    // this card's and not as the next row's; other users' texts among them: no tags.
    constexpr float TitleHeight = 44;
    const float cardBottom = size.y / 2 - 8 - cardSize.y;
    Engine::UiBuilder title = element.Child("Title");
    // Height 260, card 200: the card ends at -78 and the title at -122, above the edge at -130, so
    // it fits. At height 240 it would reach -132, past -120, so it is pinned to the bottom edge
    // and overlaps the card by 12.
    if (cardBottom - TitleHeight >= -size.y / 2)
        title.Anchors({0, 0.5f}, {1, 0.5f}).Pivot({0.5f, 1}).Pos(0, cardBottom).Size(0, TitleHeight);
    else
        title.Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size(0, TitleHeight);
    auto& label = ScreenTemplates::Label(title.node(), "Label", "", 28, ScreenTemplates::Ink);
    label.richText(false);
    component._textBelow.Reset(&label);
    // The button covers the element, under the mark.
    Engine::UiBuilder button = element.Child("Button").Stretch();
    // Alpha 0: unseen, but it gives the button an area to be touched.
    ScreenTemplates::Fill(button.node(), {1, 1, 1, 0});
    component._button.Reset(&button.Add<CommonButton>());
    Engine::Node& markNode = Engine::Node::Create("SelectMark", &element.node());
    auto& mark = NameCardSelectMark::BuildTemplate(markNode, 48);
    // The mark's centre is 30 in from the card's right and top edges, which leaves 6 around its 48
    // size.
    mark.rectTransform().anchoredPosition({cardSize.x / 2 - 30, (size.y - cardSize.y) / 2 - 8 + cardSize.y / 2 - 30});
    // Hidden until SetSelectableMode shows it, so unforced selection is ignored at first.
    markNode.SetActive(false);
    component._selecting.Reset(&mark);
}

void NameCardThumbnailListElementBase::VisitReferences(Engine::ReferenceVisitor& v) {
    ScrollableElementBase::VisitReferences(v);
    v(_nameCardView);
    v(_textBelow);
    v(_selecting);
    v(_button);
}

} // namespace Quor
