/*
 * Shows the current exchange card beside the chosen one and, once confirmed, stores the new choice
 * in the user's data. BuildTemplate creates two equal columns, and SetCardDatas fills them from
 * the parameter that InitWithParameter keeps. A detail button opens ExchangeCardDetailPopup on
 * top, and closing that fills the columns again. OnClickChangeButton sends the update; its answer
 * closes the popup and then informs the opener through onChangedCard.
 */
#include "exchange/ExchangeChangePopup.h"

#include "api/records/AccountRecords.h"
#include "collection/NameCardThumbnailListElement.h"
#include "content/UserDataManager.h"
#include "core/StringFormat.h"
#include "core/TextDefines.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "exchange/ExchangeCardDetailPopup.h"
#include "ui/CommonButton.h"
#include "ui/CommonPopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

using Quor::ScreenTemplates;
using Quor::Model::Data::FrontSide;

void ExchangeChangePopup::BuildTemplate(Engine::Node& root) {
    using ST = ScreenTemplates;
    Engine::Node& body = ST::Frame(root, false);
    // Within the frame every popup of the templates keeps to (1100 x 640).
    auto& panel = ST::Panel(body, 1100, 640, true, true);
    auto& popup = root.AddComponent<ExchangeChangePopup>();
    popup._popupPanel.Reset(&panel);
    // The confirmation has no title: no empty band above the two cards.
    if (auto* bar = panel.node().Find("TitleBar")) bar->SetActive(false);
    // Builds one column and points the four handles passed by reference at its parts, so both
    // columns keep the same layout. The columns are 500 wide and placed at -270 and 270, which
    // leaves 40 between them.
    auto side = [&](const char* name, float x, Engine::Handle<Quor::MyNameCardThumbnailListElement>& card,
                    Engine::Handle<Engine::TextLabel>& header, Engine::Handle<Engine::TextLabel>& footer,
                    Engine::Handle<CommonButton>& detail) {
        Engine::UiBuilder column = Engine::UiBuilder(panel.node()).Child(name);
        column.Pos(x, 50).Size(500, 400);
        Engine::UiBuilder top = Engine::UiBuilder(column.node()).Child("Header");
        top.Pos(0, 170).Size(500, 40);
        header.Reset(&ST::Label(top.node(), "Label", "", 26, ST::Ink));
        Engine::UiBuilder thumb = Engine::UiBuilder(column.node()).Child("Card");
        thumb.Pos(0, 40).Size(360, 220);
        card.Reset(&Quor::MyNameCardThumbnailListElement::BuildTemplate(thumb.node(), {360, 220}, {340, 206}));
        Engine::UiBuilder bottom = Engine::UiBuilder(column.node()).Child("Footer");
        bottom.Pos(0, -95).Size(500, 40);
        footer.Reset(&ST::Label(bottom.node(), "Label", "", 26, ST::Ink));
        // The footer shows the card's name, so markup typed into a name appears as plain
        // characters.
        footer->richText(false);
        detail.Reset(&ST::Button(column.node(), "DetailButton", "", ST::Negative, 0, -150, 240, 60));
    };
    side("Before", -270, popup._changedBeforeCard, popup._changedBeforeHeaderText, popup._changedBeforeFooterText,
         popup._changedBeforeCardDetailButton);
    side("After", 270, popup._changeAfterCard, popup._changedAfterHeaderText, popup._changedAfterFooterText,
         popup._changedAfterCardDetailButton);
    // The frame's own buttons: cancel closes, OK changes.
    popup._cancelButton.Reset(panel.cancel());
    popup._changeButton.Reset(panel.ok());
}

// The date pattern from the text table is set into a placeholder: a pattern of yyyy/MM/dd would
// give "{0:yyyy/MM/dd}". The time is converted to local time first, so the day shown can differ
// from the stored one around midnight.
std::string ExchangeChangePopup::CreatedDateText(const Card& card) {
    return Quor::Core::StringFormat::Format("{0:" + TextDefines::Exchange::exchangeSettingDate() + "}",
                                            card.createdAt.ToLocalTime());
}

// Fills in exchangeCardId alone in the update record. onComplete takes no argument: it tells that
// the update has been answered, not how.
void ExchangeChangePopup::ChangeUsageExchange(const std::string& cardId, std::function<void()> onComplete) {
    auto update = std::make_shared<Quor::Model::Data::UserRegisterInfoData>();
    update->exchangeCardId = cardId;
    Quor::Model::Data::UserDataManager::UpdateUserInfo(update, [onComplete = std::move(onComplete)](bool) {
        if (onComplete) onComplete();
    });
}

void ExchangeChangePopup::Init() {
    PopupScene::Init();
    Engine::Handle<ExchangeChangePopup> self(this);
    // Sets text and click action together and passes over a button that is not there. The actions
    // hold a handle to the popup, so a late click on a destroyed popup does nothing.
    auto wire = [&](const Engine::Handle<CommonButton>& button, const std::string& text, std::function<void()> action) {
        if (CommonButton* b = button.get()) b->SetText(text).SetOnClick(std::move(action));
    };
    const std::string& detail = TextDefines::Exchange::exchangeCommonCardDetail();
    wire(_changedBeforeCardDetailButton, detail, [self] {
        if (auto* popup = self.get()) popup->OpenDetail(true);
    });
    wire(_changedAfterCardDetailButton, detail, [self] {
        if (auto* popup = self.get()) popup->OpenDetail(false);
    });
    if (auto* button = _cancelButton.get()) button->SetText(TextDefines::Common::cancel());
    if (auto* button = _changeButton.get()) button->SetText(TextDefines::Common::ok());
}

void ExchangeChangePopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    PopupScene::InitWithParameter(sceneParam);
    _param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    if (_param) SetCardDatas(_param->beforeExchangeCardData, _param->afterExchangeCardData);
}

void ExchangeChangePopup::SetCardDatas(const std::shared_ptr<Card>& before, const std::shared_ptr<Card>& after) {
    // Fills one column. Without a card it returns at once, and the column keeps what it showed
    // before.
    auto fill = [](const std::shared_ptr<Card>& card, const Engine::Handle<Quor::MyNameCardThumbnailListElement>& view,
                   const Engine::Handle<Engine::TextLabel>& header, const Engine::Handle<Engine::TextLabel>& footer) {
        if (!card) return;
        // The flag tells the thumbnail whether side A is the front: a card with front B passes
        // false.
        if (auto* v = view.get()) v->SetupCardData(*card, card->frontSide == FrontSide::A, false, nullptr);
        if (auto* h = header.get()) {
            h->text(CreatedDateText(*card));
            h->node().SetActive(true);
        }
        if (auto* f = footer.get()) {
            f->text(card->name.value_or(""));
            f->node().SetActive(true);
        }
    };
    fill(before, _changedBeforeCard, _changedBeforeHeaderText, _changedBeforeFooterText);
    fill(after, _changeAfterCard, _changedAfterHeaderText, _changedAfterFooterText);
}

void ExchangeChangePopup::OpenDetail(bool before) {
    // The detail page takes its card from the parameter, so without one there is nothing to open.
    if (!_param) return;
    auto detail = std::make_shared<ExchangeCardDetailPopup::SceneParam>();
    detail->myExchangeCardData = before ? _param->beforeExchangeCardData : _param->afterExchangeCardData;
    detail->title = before ? TextDefines::Exchange::exchangeCardDetailBeforeTitle()
                           : TextDefines::Exchange::exchangeCardDetailAfterTitle();
    // Hides the detail page's OK button, which is why no onOkAction is set.
    detail->isOnlineExchange = false;
    Engine::Handle<ExchangeChangePopup> self(this);
    auto param = _param;
    // The lambda shares ownership of the parameter, so both cards outlive the detail page, while
    // the popup is reached through a handle and may be gone by then.
    detail->onCloseAction = [self, param] {
        if (auto* popup = self.get()) popup->SetCardDatas(param->beforeExchangeCardData, param->afterExchangeCardData);
    };
    ExchangeCardDetailPopup::Open(detail);
}

void ExchangeChangePopup::OnClickChangeButton() {
    // _sending is set before the request goes out, so a second press during the wait sends no
    // second update. Without a chosen card there is no id to send.
    if (_sending || !_param || !_param->afterExchangeCardData) return;
    _sending = true;
    auto param = _param;
    Engine::Handle<ExchangeChangePopup> self(this);
    // The popup closes before onChangedCard runs, so the opener can show its next page with this
    // one already told to close. The callback comes from the captured parameter and therefore runs
    // even if the popup was destroyed during the wait.
    ChangeUsageExchange(_param->afterExchangeCardData->id.value_or(""), [self, param] {
        if (auto* popup = self.get()) popup->Close();
        if (param->onChangedCard) param->onChangedCard();
    });
}

// Lists the ten handles that BuildTemplate fills, after those of the base; a handle added there
// needs a line here as well.
void ExchangeChangePopup::VisitReferences(Engine::ReferenceVisitor& v) {
    PopupScene::VisitReferences(v);
    v(_changedBeforeCard);
    v(_changeAfterCard);
    v(_changedBeforeHeaderText);
    v(_changedBeforeFooterText);
    v(_changedAfterHeaderText);
    v(_changedAfterFooterText);
    v(_changedBeforeCardDetailButton);
    v(_changedAfterCardDetailButton);
    v(_cancelButton);
    v(_changeButton);
}
