#pragma once
// What the pooled thumbnails of the card grid and of the canvas grid share: a card view, the
// caption under it, the select mark and the transparent button over it. Binding shows the
// controller's selection, selectable mode and interactable state (colour-only greying included);
// the view follows the controller's events until it is released, and then puts the caption's
// colour back. Captions are plain text: names and titles of other users are never read as markup.

#include <array>
#include <memory>

#include "card/canvas/NameCardViewBase.h"
#include "collection/NameCardSelectMark.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/GraphicsExtensions.h"
#include "ui/PoolableScrollListView.h"
#include "ui/QuorColor.h"
#include "ui/ScreenTemplates.h"

namespace Quor {

template <class Ctrl>
class PoolableThumbnailElementViewCore : public PoolableScrollElementViewBase {
public:
    using Controller = Ctrl;

    // Template settings.
    Engine::Handle<CommonButton> _myBtn;
    Engine::Handle<Engine::TextLabel> _textBelow;
    Engine::Handle<NameCardSelectMark> _selectMark;

    int elementCountForEachRow() const override { return 5; }

    void RegisterEvents() override {
        Ctrl* ctrl = _controller.get();
        if (!ctrl) return;
        Engine::Handle<PoolableThumbnailElementViewCore> self(this);
        _subscriptions[0] = ctrl->onSelectCard.Subscribe([self](bool selected) {
            auto* view = self.get();
            if (auto* mark = view ? view->_selectMark.get() : nullptr) mark->isOn(selected);
        });
        _subscriptions[1] =
            ctrl->onSwapCard.Subscribe([self](bool isFront, float delay, std::optional<Engine::Vector3> rotation) {
                auto* view = self.get();
                if (auto* card = view ? view->cardView() : nullptr) card->Swap(isFront, delay, rotation);
            });
        _subscriptions[2] = ctrl->onInteractableCard.Subscribe([self](bool able, bool colorOnly) {
            if (auto* view = self.get()) view->SetInteractable(able, false, colorOnly);
        });
        _subscriptions[3] = ctrl->onSetSelectableMode.Subscribe([self](bool able) {
            auto* view = self.get();
            if (auto* mark = view ? view->_selectMark.get() : nullptr) mark->node().SetActive(able);
        });
    }

    void UnregisterEvents() override {
        for (auto& subscription : _subscriptions) subscription = {};
    }

    void Cleanup() override {
        if (Ctrl* ctrl = _controller.get())
            if (Engine::TextLabel* label = _textBelow.get()) label->color(ctrl->originTextBelowColor);
        UnregisterEvents();
        _controller.reset();
    }

    void SetInteractable(bool able, bool forceSet, bool colorOnly) {
        // Colour only: the button keeps taking taps.
        if (CommonButton* button = _myBtn.get())
            button->SetButtonEnable(colorOnly || able, false, std::nullopt, forceSet);
        GraphicsExtensions::SetColorOverlayAllGraphicInChildren(node(), able ? Engine::Color::white()
                                                                             : QuorColor::common().uninteractive);
    }

    const std::shared_ptr<Ctrl>& controller() const { return _controller; }
    std::string caption() const { return _textBelow ? _textBelow->text() : std::string(); }

    void VisitReferences(Engine::ReferenceVisitor& v) override {
        PoolableScrollElementViewBase::VisitReferences(v);
        v(_myBtn);
        v(_textBelow);
        v(_selectMark);
    }

protected:
    virtual NameCardViewBase* cardView() const = 0;

    // Binding: the controller is taken, the caller shows its card, then ShowState the rest.
    Ctrl* Take(const std::shared_ptr<IPoolableScrollElement>& setupCtrl) {
        _controller = std::dynamic_pointer_cast<Ctrl>(setupCtrl);
        return _controller.get();
    }

    void ShowState(Ctrl& ctrl) {
        if (NameCardSelectMark* mark = _selectMark.get()) mark->isOn(ctrl.isSelecting);
        if (Engine::TextLabel* label = _textBelow.get()) ctrl.originTextBelowColor = label->color();
        if (CommonButton* button = _myBtn.get()) {
            std::weak_ptr<Ctrl> weak = _controller;
            button->SetOnClick([weak] {
                if (auto c = weak.lock()) c->OnClickCard();
            });
        }
        // The colour-only flag comes back with the state: a greyed favourite in delete mode keeps
        // taking the tap that explains why it cannot be chosen.
        SetInteractable(ctrl.interactable, false, ctrl.colorOnly);
        if (NameCardSelectMark* mark = _selectMark.get()) mark->node().SetActive(ctrl.selectableMode);
    }

    // A view of size with a card of cardSize (made by CardView's template under a node named
    // cardName, kept in the view's member card), the caption, the mark and the button.
    template <class View, class CardView, class Owner>
    static View& Build(Engine::Node& root, Engine::Vector2 size, Engine::Vector2 cardSize, const char* cardName,
                       Engine::Handle<CardView> Owner::*card) {
        Engine::UiBuilder view(root);
        view.Size(size.x, size.y);
        auto& component = view.template Add<View>();
        const float cardY = (size.y - cardSize.y) / 2 - 6;
        Engine::Node& cardNode = Engine::Node::Create(cardName, &view.node());
        CardView& cardView = CardView::BuildTemplate(cardNode, cardSize);
        cardView.rectTransform().anchoredPosition({0, cardY});
        (component.*card).Reset(&cardView);
        Engine::UiBuilder caption = view.Child("Caption");
        caption.Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size(0, 40);
        auto& label = ScreenTemplates::Label(caption.node(), "Label", "", 26, ScreenTemplates::Ink);
        label.richText(false);
        component._textBelow.Reset(&label);
        Engine::UiBuilder button = view.Child("Button").Stretch();
        ScreenTemplates::Fill(button.node(), {1, 1, 1, 0});
        component._myBtn.Reset(&button.template Add<CommonButton>());
        Engine::Node& markNode = Engine::Node::Create("SelectMark", &view.node());
        auto& mark = NameCardSelectMark::BuildTemplate(markNode, 44);
        mark.rectTransform().anchoredPosition({cardSize.x / 2 - 26, cardY + cardSize.y / 2 - 26});
        markNode.SetActive(false);
        component._selectMark.Reset(&mark);
        return component;
    }

    void OnCreate() override {
        PoolableScrollElementViewBase::OnCreate();
        if (Engine::TextLabel* label = _textBelow.get()) label->text("");
    }

    std::shared_ptr<Ctrl> _controller;

private:
    std::array<Engine::Subscription, 4> _subscriptions;
};

} // namespace Quor
