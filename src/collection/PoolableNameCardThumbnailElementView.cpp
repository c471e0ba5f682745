/*
 * Fills a pooled thumbnail from the controller it is bound to, and builds the template nodes of
 * the marks and the status panel. Binding first sets up the card picture and the shared state; the
 * typed views then write the caption and marks from the record. Own and received cards choose
 * their caption by a stored preference, read at that moment.
 */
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
#include "ui/TemplateIcons.h"

namespace Quor {

namespace {

std::string CardDate(const DateTime& date) {
    // Formatted in the offset the record carries.
    return Core::StringFormat::FormatDate(date, TextDefines::Common::nameCardDate());
}

// A missing profile and a profile without a name both give an empty caption.
std::string ProducerName(const Model::Data::Nested<Model::Data::ProfileInfoData>& profile) {
    return profile ? profile->producerName.value_or("") : std::string();
}

} // namespace

// ---- base view

void PoolableNameCardThumbnailElementView::SetupController(const std::shared_ptr<IPoolableScrollElement>& setupCtrl) {
    // Take stores the controller, or null when the element is of another type; the early return
    // then leaves the card and its state untouched.
    Controller* ctrl = Take(setupCtrl);
    if (!ctrl) return;
    if (NameCardView* view = _nameCardView.get())
        view->Setup(ctrl->id, ctrl->savePathType, ctrl->hasBothSides, ctrl->isShowingFront, ctrl->isThumbnail());
    ShowState(*ctrl);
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

// x picks the side: -1 for left, 1 for right. The position comes from the card's rectangle, so the
// card must exist before this runs. For a 200 by 120 card at (0, 10), x = 1 gives (0 + 100 - 24,
// 10 - 60 + 24) = (76, -26): 24 in from the right edge and 24 above the bottom one.
Engine::Node& PoolableNameCardThumbnailElementView::AddMark(PoolableNameCardThumbnailElementView& view,
                                                            const char* name, Engine::Color color, float x) {
    const Engine::Vector2 card = view._nameCardView->rectTransform().sizeDelta();
    const Engine::Vector2 at = view._nameCardView->rectTransform().anchoredPosition();
    Engine::UiBuilder mark = Engine::UiBuilder(view.node()).Child(name);
    mark.Pos(at.x + x * (card.x / 2 - 24), at.y - card.y / 2 + 24).Size(36, 36);
    // The mark is added after the button and lies over it, so as a raycast target it would take
    // taps meant for the button.
    ScreenTemplates::Fill(mark.node(), color).raycastTarget(false);
    mark.Active(false);
    return mark.node();
}

Engine::Node& PoolableNameCardThumbnailElementView::AddFavouriteMark(PoolableNameCardThumbnailElementView& view) {
    // The clear colour hides the mark's own square, so that only the star child is seen.
    Engine::Node& mark = AddMark(view, "FavMark", Engine::Color::clear(), -1);
    // The star of our own pictures, a little larger than the plain marks so that it reads.
    Engine::UiBuilder(mark).Size(44, 44);
    Engine::UiBuilder(TemplateIcons::Icon(mark, "Star", "icon_favourite", 44).node()).Stretch();
    return mark;
}

// Each level reports its base's handles first and then its own, so a handle added to a view needs
// a line in that class's VisitReferences.
void PoolableNameCardThumbnailElementView::VisitReferences(Engine::ReferenceVisitor& v) {
    PoolableThumbnailElementViewCore::VisitReferences(v);
    v(_nameCardView);
}

// ---- own cards

PoolableMyNameCardThumbnailElementView& PoolableMyNameCardThumbnailElementView::BuildTemplate(
    Engine::Node& root, Engine::Vector2 size, Engine::Vector2 cardSize) {
    // Build must come first, as both marks are placed from the card it makes. They sit on opposite
    // corners, so a favourite that is also in exchange can show both.
    auto& view = Build<PoolableMyNameCardThumbnailElementView>(root, size, cardSize);
    view._favMark.Reset(&AddFavouriteMark(view));
    view._exchangingMark.Reset(&AddMark(view, "ExchangingMark", QuorColor::common().pink, 1));
    return view;
}

void PoolableMyNameCardThumbnailElementView::ShowRecord(const Model::Data::MycardInfoData& card) {
    // A value without a case of its own, Title included, shows the card's name.
    switch (ViewExtensions::SafeGetValue(QuorPreferences::myNameCardView(), UsageViewTypes)) {
    case NameCardViewType::ProducerName: SetCardTitle(ProducerName(card.profile)); break;
    case NameCardViewType::CreatedDate: SetCardTitle(CardDate(card.createdAt)); break;
    default: SetCardTitle(card.name.value_or("")); break;
    }
    // Both marks are set on every binding, false included; otherwise a reused view would keep the
    // marks of the card it showed before.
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

// The preference comes from viewTypePrefs, so the Twitter-linked view runs this same code on its
// own setting. The producer name is written first and stays when the value matches no case,
// whereas own cards fall back to the title.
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
    // For a 200 by 120 card at (0, 10) the panel is 120 wide and placed at y = 10 + 60 - 22 = 48,
    // just below the card's top edge at 70.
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
