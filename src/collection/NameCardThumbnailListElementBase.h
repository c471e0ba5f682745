#pragma once
// NameCardThumbnailListElementBase: one element of the short thumbnail lists (canvas slots,
// frameworks, single cards): a card view, the title below it, a select mark and the button that
// covers it. A non-interactable element is always unselected and shows no mark. Elements are
// live objects, rebuilt by every SetUp; an answer that comes after the element went is dropped
// with it.

#include <any>
#include <functional>
#include <optional>
#include <string>

#include "card/canvas/NameCardViewBase.h"
#include "engine/scene/Color.h"
#include "engine/scene/Text.h"
#include "ui/ScrollableListView.h"

class CommonButton;

namespace Quor {

class NameCardSelectMark;

class NameCardThumbnailListElementBase : public ScrollableElementBase {
public:
    using OnElement = std::function<void(NameCardThumbnailListElementBase&)>;
    using OnCheckHasThumb = std::function<void(bool)>;
    using Callback = std::function<void()>;

    // Template settings.
    Engine::Handle<NameCardViewBase> _nameCardView;
    Engine::Handle<Engine::TextLabel> _textBelow;
    Engine::Handle<NameCardSelectMark> _selecting;
    Engine::Handle<CommonButton> _button;

    std::string fileName;
    int buttonIndex = 0;
    OnElement _onImageChange;
    bool _interactable = true;
    bool _hasFileSize = false;
    bool isSelecting = false;
    Engine::Color _defaultTextColor = Engine::Color::white();

    // item: the file name (a std::string), or a kind's own record.
    virtual void SetUp(const std::any& paramData, bool slMode, OnElement onClick);
    virtual void SetUpImage(bool isFront, OnCheckHasThumb onCheckHasThumb);
    virtual void SetUpFullImage(bool isFront, OnCheckHasThumb onCheckHasThumb);
    virtual void OnCompleteLoadImage(bool hasSprite, OnCheckHasThumb onCheckHasThumb);
    virtual void SetUpNameCardTitle() {}
    int elementCountForEachRow() const override { return 5; }
    void Show() override;
    void Hide() override;

    void SetUpPath(const std::string& path) { fileName = path; }
    void SetUpOnClick(OnElement onClick);
    void SetInteractable(bool able, bool forceSet, bool useButton);
    void SelectCard(bool selected, bool force);
    void SetSelectableMode(bool able, bool force);
    void OnImageChange(OnElement onImageChanged) { _onImageChange = std::move(onImageChanged); }
    void SetUpNameCardTitle(const std::string& text);

    void Swap(float delay, std::optional<Engine::Vector3> overrideRotate);
    void Swap(bool isFront, float delay, std::optional<Engine::Vector3> overrideRotate);
    void SlideIn(bool isLeftSlide, Callback onSetupAction);
    void FadeShow(Callback onSetupAction, Callback onComplete, float fadeOutTime, float fadeInTime, float fadeInDelay);
    void ShowEmpty();
    void SetUpViewOnlyMyNameCardWithSlideIn(const std::string& name, bool isFront);

    std::string title() const;
    Engine::Color titleTextColor() const;
    void titleTextColor(Engine::Color color);
    Engine::RectTransform* nameCardRect() const;
    Engine::Image* nameCardImage() const;
    bool hasThumb() const;
    bool isShowingFront() const;
    bool interactable() const { return _interactable; }
    bool markShown() const;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    void OnCreate() override;

    // An element on root of the given size around a card view of cardSize, made by makeView
    // (the kind's view template), with the title, the select mark and the button.
    template <class Element, class View>
    static Element& BuildElement(Engine::Node& root, Engine::Vector2 size, Engine::Vector2 cardSize) {
        Engine::UiBuilder element(root);
        element.Size(size.x, size.y);
        auto& component = element.Add<Element>();
        Engine::Node& viewNode = Engine::Node::Create("NameCardView", &root);
        View& view = View::BuildTemplate(viewNode, cardSize);
        component._nameCardView.Reset(&view);
        BuildParts(element, component, cardSize);
        return component;
    }
    static void BuildParts(const Engine::UiBuilder& element, NameCardThumbnailListElementBase& component,
                           Engine::Vector2 cardSize);
    static std::string ItemText(const std::any& item);
    NameCardCache::RefObject refObject() { return NameCardCache::RefObject(static_cast<Engine::Object*>(this)); }
};

} // namespace Quor
