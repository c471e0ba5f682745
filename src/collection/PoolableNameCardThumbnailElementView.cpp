#include "collection/PoolableNameCardThumbnailElementView.h"

#include "collection/NameCardSelectMark.h"
#include "core/QuorPreferencesTable.h"
#include "core/StringFormat.h"
#include "core/TextDefines.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/GraphicsExtensions.h"
#include "ui/QuorColor.h"
#include "ui/ScreenTemplates.h"

namespace Quor {

namespace {

std::string CardDate(const DateTime& date) {
    // Formatted in the offset the record carries.
    return Core::StringFormat::FormatDate(date, TextDefines::Common::nameCardDate());
}

std::string ProducerName(const Model::Data::Nested<Model::Data::ProfileInfoData>& profile) {
    return profile ? profile->producerName.value_or("") : std::string();
}

} // namespace

// ---- base view

void PoolableNameCardThumbnailElementView::OnCreate() {
    PoolableScrollElementViewBase::OnCreate();
    if (Engine::TextLabel* label = _textBelow.get()) label->text("");
}

void PoolableNameCardThumbnailElementView::SetupController(const std::shared_ptr<IPoolableScrollElement>& setupCtrl) {
    _controller = std::dynamic_pointer_cast<Controller>(setupCtrl);
    Controller* ctrl = _controller.get();
    if (!ctrl) return;
    if (NameCardView* view = _nameCardView.get())
        view->Setup(ctrl->id, ctrl->savePathType, ctrl->hasBothSides, ctrl->isShowingFront, ctrl->isThumbnail());
    if (NameCardSelectMark* mark = _selectMark.get()) mark->isOn(ctrl->isSelecting);
    if (Engine::TextLabel* label = _textBelow.get()) ctrl->originTextBelowColor = label->color();
    if (CommonButton* button = _myBtn.get()) {
        std::weak_ptr<Controller> weak = _controller;
        button->SetOnClick([weak] {
            if (auto c = weak.lock()) c->OnClickCard();
        });
    }
    // The colour-only flag comes back with the state: a greyed favourite in delete mode keeps
    // taking the tap that explains why it cannot be chosen.
    SetInteractable(ctrl->interactable, false, ctrl->colorOnly);
    if (NameCardSelectMark* mark = _selectMark.get()) mark->node().SetActive(ctrl->selectableMode);
}

void PoolableNameCardThumbnailElementView::RegisterEvents() {
    Controller* ctrl = _controller.get();
    if (!ctrl) return;
    Engine::Handle<PoolableNameCardThumbnailElementView> self(this);
    _subscriptions[0] = ctrl->onSelectCard.Subscribe([self](bool selected) {
        auto* view = self.get();
        if (auto* mark = view ? view->_selectMark.get() : nullptr) mark->isOn(selected);
    });
    _subscriptions[1] =
        ctrl->onSwapCard.Subscribe([self](bool isFront, float delay, std::optional<Engine::Vector3> rotation) {
            auto* view = self.get();
            if (auto* card = view ? view->_nameCardView.get() : nullptr) card->Swap(isFront, delay, rotation);
        });
    _subscriptions[2] = ctrl->onInteractableCard.Subscribe([self](bool able, bool colorOnly) {
        if (auto* view = self.get()) view->SetInteractable(able, false, colorOnly);
    });
    _subscriptions[3] = ctrl->onSetSelectableMode.Subscribe([self](bool able) {
        auto* view = self.get();
        if (auto* mark = view ? view->_selectMark.get() : nullptr) mark->node().SetActive(able);
    });
}

void PoolableNameCardThumbnailElementView::UnregisterEvents() {
    if (!_controller) return;
    for (auto& subscription : _subscriptions) subscription = {};
}

void PoolableNameCardThumbnailElementView::Cleanup() {
    if (Controller* ctrl = _controller.get())
        if (Engine::TextLabel* label = _textBelow.get()) label->color(ctrl->originTextBelowColor);
    UnregisterEvents();
    _controller.reset();
}

void PoolableNameCardThumbnailElementView::SetInteractable(bool able, bool forceSet, bool colorOnly) {
    if (CommonButton* button = _myBtn.get()) {
        // Colour only: the button keeps taking taps.
        button->SetButtonEnable(colorOnly || able, false, std::nullopt, forceSet);
    }
    GraphicsExtensions::SetColorOverlayAllGraphicInChildren(node(), able ? Engine::Color::white()
                                                                         : QuorColor::common().uninteractive);
}

void PoolableNameCardThumbnailElementView::SetCardTitle(const std::string& text) {
    if (Engine::TextLabel* label = _textBelow.get()) label->text(text);
}

bool PoolableNameCardThumbnailElementView::markShown() const {
    const NameCardSelectMark* mark = _selectMark.get();
    return mark && mark->node().activeSelf();
}

bool PoolableNameCardThumbnailElementView::markOn() const {
    const NameCardSelectMark* mark = _selectMark.get();
    return mark && mark->isOn();
}

void PoolableNameCardThumbnailElementView::BuildParts(const Engine::UiBuilder& view,
                                                      PoolableNameCardThumbnailElementView& component,
                                                      Engine::Vector2 cardSize) {
    const Engine::Vector2 size = view.rect().sizeDelta();
    const float cardY = (size.y - cardSize.y) / 2 - 6;
    Engine::Node& cardNode = Engine::Node::Create("NameCardView", &view.node());
    NameCardView& card = NameCardView::BuildTemplate(cardNode, cardSize);
    card.rectTransform().anchoredPosition({0, cardY});
    component._nameCardView.Reset(&card);
    Engine::UiBuilder caption = view.Child("Caption");
    caption.Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size(0, 40);
    auto& label = ScreenTemplates::Label(caption.node(), "Label", "", 26, ScreenTemplates::Ink);
    label.richText(false);
    component._textBelow.Reset(&label);
    Engine::UiBuilder button = view.Child("Button").Stretch();
    ScreenTemplates::Fill(button.node(), {1, 1, 1, 0});
    component._myBtn.Reset(&button.Add<CommonButton>());
    Engine::Node& markNode = Engine::Node::Create("SelectMark", &view.node());
    auto& mark = NameCardSelectMark::BuildTemplate(markNode, 44);
    mark.rectTransform().anchoredPosition({cardSize.x / 2 - 26, cardY + cardSize.y / 2 - 26});
    markNode.SetActive(false);
    component._selectMark.Reset(&mark);
}

Engine::Node& PoolableNameCardThumbnailElementView::AddMark(PoolableNameCardThumbnailElementView& view,
                                                            const char* name, Engine::Color color, float x) {
    const Engine::Vector2 card = view._nameCardView->rectTransform().sizeDelta();
    const Engine::Vector2 at = view._nameCardView->rectTransform().anchoredPosition();
    Engine::UiBuilder mark = Engine::UiBuilder(view.node()).Child(name);
    mark.Pos(at.x + x * (card.x / 2 - 24), at.y - card.y / 2 + 24).Size(36, 36);
    ScreenTemplates::Fill(mark.node(), color).raycastTarget(false);
    mark.Active(false);
    return mark.node();
}

void PoolableNameCardThumbnailElementView::VisitReferences(Engine::ReferenceVisitor& v) {
    PoolableScrollElementViewBase::VisitReferences(v);
    v(_myBtn);
    v(_textBelow);
    v(_selectMark);
    v(_nameCardView);
}

// ---- own cards

PoolableMyNameCardThumbnailElementView& PoolableMyNameCardThumbnailElementView::BuildTemplate(
    Engine::Node& root, Engine::Vector2 size, Engine::Vector2 cardSize) {
    auto& view = Build<PoolableMyNameCardThumbnailElementView>(root, size, cardSize);
    view._favMark.Reset(&AddMark(view, "FavMark", {0.98f, 0.75f, 0.18f, 1}, -1));
    view._exchangingMark.Reset(&AddMark(view, "ExchangingMark", QuorColor::common().pink, 1));
    return view;
}

void PoolableMyNameCardThumbnailElementView::ShowRecord(const Model::Data::MycardInfoData& card) {
    switch (ViewExtensions::SafeGetValue(QuorPreferences::myNameCardView(), UsageViewTypes)) {
    case NameCardViewType::ProducerName: SetCardTitle(ProducerName(card.profile)); break;
    case NameCardViewType::CreatedDate: SetCardTitle(CardDate(card.createdAt)); break;
    default: SetCardTitle(card.name.value_or("")); break;
    }
    if (Engine::Node* mark = _exchangingMark.get()) mark->SetActive(card.usageExchange());
    if (Engine::Node* mark = _favMark.get()) mark->SetActive(card.isFavorite);
}

void PoolableMyNameCardThumbnailElementView::VisitReferences(Engine::ReferenceVisitor& v) {
    PoolableDatedThumbnailElementView::VisitReferences(v);
    v(_exchangingMark);
    v(_favMark);
}

// ---- received cards

Core::IPrefs<NameCardViewType>& PoolableExchangeNameCardThumbnailElementView::viewTypePrefs() const {
    return QuorPreferences::exchangeNameCardView();
}

Core::IPrefs<NameCardViewType>& PoolableTwitterNameCardThumbnailElementView::viewTypePrefs() const {
    return QuorPreferences::twitterNameCardView();
}

void PoolableExchangeNameCardThumbnailElementView::ShowRecord(const Model::Data::CollectionInfoData& card) {
    SetCardTitle(ProducerName(card.profile));
    switch (ViewExtensions::SafeGetValue(viewTypePrefs(), UsageViewTypes)) {
    case NameCardViewType::Title: SetCardTitle(card.name.value_or("")); break;
    case NameCardViewType::ProducerName: SetCardTitle(ProducerName(card.profile)); break;
    case NameCardViewType::ExchangedDate: SetCardTitle(CardDate(card.exchangeAt)); break;
    default: break;
    }
    if (Engine::Node* mark = _favMark.get()) mark->SetActive(card.isFavorite);
}

void PoolableExchangeNameCardThumbnailElementView::VisitReferences(Engine::ReferenceVisitor& v) {
    PoolableDatedThumbnailElementView::VisitReferences(v);
    v(_favMark);
}

// ---- online-exchange requests

PoolableRequestExchangeNameCardThumbnailElementView& PoolableRequestExchangeNameCardThumbnailElementView::BuildTemplate(
    Engine::Node& root, Engine::Vector2 size, Engine::Vector2 cardSize) {
    auto& view = Build<PoolableRequestExchangeNameCardThumbnailElementView>(root, size, cardSize);
    Engine::UiBuilder panel = Engine::UiBuilder(view.node()).Child("StatusPanel");
    const Engine::Vector2 at = view._nameCardView->rectTransform().anchoredPosition();
    panel.Pos(at.x, at.y + cardSize.y / 2 - 22).Size(cardSize.x * 0.6f, 40);
    auto& image = ScreenTemplates::Fill(panel.node(), ScreenTemplates::Negative);
    image.raycastTarget(false);
    view._panelImage.Reset(&image);
    view._panelText.Reset(&ScreenTemplates::Label(panel.node(), "Label", "", 24, Engine::Color::white()));
    return view;
}

void PoolableRequestExchangeNameCardThumbnailElementView::ShowRecord(
    const Model::Data::OnlineExchangeCardInfoData& card) {
    SetCardTitle(card.name.value_or(""));
    using Status = Model::Data::OnlineExchangeCardInfoData::ExchangeStatusType;
    const Status status = card.exchangeStatusType();
    if (status != Status::ApprovalPending && status != Status::UnderExchange) return;
    const bool pending = status == Status::ApprovalPending;
    if (Engine::Image* image = _panelImage.get()) image->color(pending ? ApprovalPendingColor : UnderExchangeColor);
    if (Engine::TextLabel* text = _panelText.get())
        text->text(pending ? TextDefines::Exchange::olrExchangeCardPanelRequest()
                           : TextDefines::Exchange::olrExchangeCardPanelExchange());
}

void PoolableRequestExchangeNameCardThumbnailElementView::VisitReferences(Engine::ReferenceVisitor& v) {
    PoolableRecordThumbnailElementView::VisitReferences(v);
    v(_panelImage);
    v(_panelText);
}

} // namespace Quor
