/*
 * Builds and drives the detail pager of the user's own cards. Pages come from the album's display
 * list, and SetupShowingItem fills the fields around them from the record GetPageData finds,
 * cached first. Rename, favourite, side swap and delete go through MyNameCardService, and the
 * choice of exchange card through UserDataManager; the page is refreshed or rebuilt when the
 * answer arrives. Posting to Twitter is a longer chain: find an account, download the images, load
 * the front and then the back, and open the post popup through a hook. Print, Twitter and the
 * exchange confirmation are reached through CollectionHooks.
 */
#include "collection/MyNameCardDetailScene.h"

#include "api/services/MyNameCardService.h"
#include "card/canvas/NameCardObject.h"
#include "card/canvas/SpriteTextureExtensions.h"
#include "card/model/NameCardCache.h"
#include "card/model/NameCardManager.h"
#include "card/records/NameCardBinaryData.h"
#include "collection/CardIdViewPopup.h"
#include "collection/CollectionHooks.h"
#include "collection/MyNameCardScene.h"
#include "collection/ProfileDetailPopup.h"
#include "content/UserDataManager.h"
#include "core/TextDefines.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/CommonMenuWindow.h"
#include "ui/MessagePopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"
#include "ui/ShieldManager.h"
#include "ui/TextInputObject.h"

namespace Quor {

using Model::Data::FrontSide;
using Model::Data::UserDataManager;
using Services::MyNameCardService;
using Kind = NameCardManager::SavePathType;

namespace {

// The typeId by which OnClickTwitter picks an entry from the profile's sns list.
constexpr std::int32_t TwitterKind = 1;

// Builds the name field: a filled box, the label with the text, and a transparent button over the
// full 900 by 80, so a press anywhere on the field starts the edit.
TextInputObject& NameField(Engine::Node& parent) {
    using ST = ScreenTemplates;
    Engine::UiBuilder field = Engine::UiBuilder(parent).Child("CardName");
    field.Pos(-150, -355).Size(900, 80);
    ST::Fill(field.node(), {0.95f, 0.95f, 0.97f, 1});
    auto& input = field.Add<TextInputObject>();
    input._text.Reset(&ST::Label(field.node(), "Text", "", 36, ST::Ink, Engine::TextAlignment::Left));
    // The text keeps off the field's edges.
    Engine::UiBuilder(input._text->node()).Stretch(20, 8, 20, 8);
    CommonButton& edit = ST::Button(field.node(), "EditButton", "", {0, 0, 0, 0}, 0, 0, 900, 80);
    input._button.Reset(&edit);
    return input;
}

// Shown when the download fails or the front image cannot be loaded. A back image that fails does
// not come here.
void ShowImageError() {
    MessagePopup::OpenOK(TextDefines::Error::DefaultTitle(), TextDefines::Error::CanNotLoadNameCardFromLocal());
}

} // namespace

void MyNameCardDetailScene::BuildTemplate(Engine::Node& root) {
    using ST = ScreenTemplates;
    auto& page = root.AddComponent<MyNameCardDetailScene>();
    // Must come first: it sets _favBtn, whose parent node is the area that the rest is built in.
    BuildDetailLayout(root, page);
    Engine::Node& area = *page._favBtn->node().parent();
    Engine::UiBuilder info = Engine::UiBuilder(area).Child("Info");
    info.Pos(-150, 400).Size(1500, 60);
    page._createdDate.Reset(&ST::Label(info.node(), "CreatedDate", "", 32, ST::Ink, Engine::TextAlignment::Left));
    Engine::UiBuilder count = Engine::UiBuilder(area).Child("ExchangedCount");
    count.Pos(450, 400).Size(300, 60);
    page._exchangedCount.Reset(&ST::Label(count.node(), "Label", "", 32, ST::Ink, Engine::TextAlignment::Right));
    TextInputObject& name = NameField(area);
    // Two handles to one field: the stored name is written through _cardName, and the typed name
    // is read through _textInput.
    page._cardName.Reset(&name);
    page._textInput.Reset(&name);
    page._usageExchangeBtn.Reset(&ColumnButton(area, "UsageExchangeButton", "交換用にする", 6));
    // In the usage button's place once the card is the exchange card.
    const Engine::Vector2 usageAt = ColumnPosition(6);
    Engine::UiBuilder usage = Engine::UiBuilder(area).Child("UsageExchangeText");
    usage.Pos(usageAt.x, usageAt.y).Size(ColumnButtonSize.x, ColumnButtonSize.y);
    ST::Label(usage.node(), "Label", "交換用名刺", 32, ST::Positive);
    page._usageExchangeTextObj.Reset(&usage.node());
    page._cardIdBtn.Reset(&ColumnButton(area, "CardIdButton", "名刺ID", 7));
    page._printBtn.Reset(&ColumnButton(area, "PrintButton", "印刷", 8));
    page._twitterBtn.Reset(&ColumnButton(area, "TwitterButton", "Twitter", 9));
}

void MyNameCardDetailScene::Init() {
    NameCardDetailSceneBase::Init();
    Engine::Handle<MyNameCardDetailScene> self(this);
    // Ties a button to a member function. A button absent from the template is passed over, and a
    // click after the scene is gone does nothing.
    auto bind = [&](const Engine::Handle<CommonButton>& button, void (MyNameCardDetailScene::*handler)()) {
        if (CommonButton* b = button.get())
            b->SetOnClick([self, handler] {
                if (auto* page = self.get()) (page->*handler)();
            });
    };
    bind(_usageExchangeBtn, &MyNameCardDetailScene::OnClickUsageExchange);
    bind(_cardIdBtn, &MyNameCardDetailScene::OnClickCardId);
    bind(_printBtn, &MyNameCardDetailScene::OnClickPrint);
    bind(_twitterBtn, &MyNameCardDetailScene::OnClickTwitter);
    if (auto* input = _textInput.get()) {
        input->inputLimit = 30;
        input->SetFinishedEditCallback([self] {
            if (auto* page = self.get()) page->OnClickEditName();
        });
    }
}

void MyNameCardDetailScene::InitWithParameter(const SceneParamPtr& sceneParam) {
    NameCardDetailSceneBase::InitWithParameter(sceneParam);
    auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    // Without a parameter of this scene's type the pager opens at the first page.
    ReInitData(param ? param->focusIndex : 0);
}

SceneBase::SceneParamPtr MyNameCardDetailScene::GetCommonMenuWindowParam() {
    return std::make_shared<CommonMenuWindow::SceneParam>(CommonMenuWindow::ShowType::BackAndTitleAndHome,
                                                          TextDefines::Album::myNameCardDetailTitle());
}

// Reads the settings stored for the own-card album, so GetDisplayDataList gives the pages in the
// order the album shows them.
void MyNameCardDetailScene::SetupSortAndFilter() {
    _sortParam = MyNameCardScene::StoredSort();
    _filterType = MyNameCardScene::StoredFilter();
}

MyNameCardDetailScene::Cards MyNameCardDetailScene::GetDisplayDataList() const {
    return MyNameCardScene::DisplayList(_filterType, _sortParam);
}

void MyNameCardDetailScene::ReInitData(int focusIndex) {
    NameCardDetailSceneBase::ReInitData<PoolableMyNameCardDetaillElementController>(GetDisplayDataList(), focusIndex,
                                                                                    true);
    // A rebuild that finds no page leaves nothing to show: back to the album.
    if (pageCount() == 0) SetNoNameCardState();
}

// Gives null for an index outside the pages or a page of another type. Asking the cache first lets
// a callback see a changed record before the pages are rebuilt; the page's own record is the
// fallback for an id the cache no longer has.
std::shared_ptr<MyNameCardDetailScene::Card> MyNameCardDetailScene::GetPageData(int pageIndex) const {
    if (pageIndex < 0 || pageIndex >= _elementList.Count()) return nullptr;
    auto* page = dynamic_cast<PoolableMyNameCardDetaillElementController*>(_elementList[pageIndex].get());
    if (!page) return nullptr;
    auto cached = MyNameCardService::myCardInfoDataDict().Find(page->id);
    return cached ? cached : page->data();
}

void MyNameCardDetailScene::SetNoNameCardState() { sceneManager().JumpToScene<MyNameCardScene>(); }

// Copies one card's state into the fields around the pages. It is also the way to undo a typed
// name, since it writes the stored one back into the field.
void MyNameCardDetailScene::SetupShowingItem(int pageIndex) {
    auto card = GetPageData(pageIndex);
    if (!card) return;
    if (auto* label = _createdDate.get()) label->text(FormatDate(card->createdAt));
    if (auto* label = _exchangedCount.get()) label->text(std::to_string(card->exchangeCount));
    if (auto* name = _cardName.get()) name->text(card->name.value_or(""));
    const bool isExchangeCard = card->usageExchange();
    // The notice and the button share one place in the column, so they are switched as opposites
    // and exactly one of them shows.
    if (auto* notice = _usageExchangeTextObj.get()) notice->SetActive(isExchangeCard);
    if (auto* button = _usageExchangeBtn.get()) button->node().SetActive(!isExchangeCard);
    SetupFavoriteStatus(card->isFavorite);
    SetupHasBothSideItem();
}

void MyNameCardDetailScene::OnChangePage(int pageIndex) { SetupShowingItem(pageIndex); }

void MyNameCardDetailScene::ChangeFavoriteStatus(bool isFav) {
    const auto page = ValidPage();
    if (!page) return;
    auto card = GetPageData(*page);
    // Nothing changes locally before the server has answered; the cache then holds its record.
    Engine::Handle<MyNameCardDetailScene> self(this);
    const int index = *page;
    MyNameCardService::UpdateCardFavorite(card->id.value_or(""), isFav, [self, index] {
        auto* detail = self.get();
        if (!detail) return;
        auto updated = detail->GetPageData(index);
        // The base version is named explicitly, since a plain call would come back to this
        // override and send another request. The value comes from the record as it is now, and
        // false stands in when the page is gone.
        detail->NameCardDetailSceneBase::ChangeFavoriteStatus(updated ? updated->isFavorite : false);
        detail->SetupShowingItem(index);
    });
}

void MyNameCardDetailScene::OnClickSettingSwap() {
    const auto page = ValidPage();
    if (!page) return;
    auto card = GetPageData(*page);
    // A turns to B, and any other value turns to A.
    const FrontSide side = card->frontSide == FrontSide::A ? FrontSide::B : FrontSide::A;
    // Read before the request, so the callback can choose its path without the page.
    const bool isExchangeCard = card->usageExchange();
    Engine::Handle<MyNameCardDetailScene> self(this);
    // The common last step of both paths: straight after the answer for an ordinary card, after
    // the fetch below for the exchange card. Base handling and rebuild wait until then, so a swap
    // that is not answered changes nothing on the page.
    auto finish = [self] {
        auto* detail = self.get();
        if (!detail) return;
        detail->NameCardDetailSceneBase::OnClickSettingSwap();
        detail->ReInitData(detail->currentPageIndex());
    };
    MyNameCardService::UpdateCardReverse(card->id.value_or(""), side, [isExchangeCard, finish] {
        if (!isExchangeCard) {
            finish();
            return;
        }
        // The exchange card's cached copy must show the new side before the page redraws.
        ShieldManager::ShowLoading({}, 0.2f);
        // The result is ignored on purpose of order: the shield comes off and the page is redrawn
        // whatever the flag says, so a failed fetch does not leave the loading shield up.
        UserDataManager::GetExchangeCard([finish](bool) {
            ShieldManager::HideLoading();
            finish();
        });
    });
}

void MyNameCardDetailScene::OnClickDelete() {
    const auto page = ValidPage();
    if (!page) return;
    auto card = GetPageData(*page);
    // A favourite and the exchange card are both refused. For a card that is both, the message
    // names the favourite, because that is tested first.
    if (card->isFavorite || card->usageExchange()) {
        MessagePopup::OpenOK(TextDefines::Album::myNameCardDeleteErrorTitle(),
                             card->isFavorite ? TextDefines::Album::myNameCardDeleteFavMsg()
                                              : TextDefines::Album::myNameCardDeleteUsgMsg(),
                             nullptr, false, true, false);
        return;
    }
    const std::string id = card->id.value_or("");
    const int remembered = *page;
    Engine::Handle<MyNameCardDetailScene> self(this);
    MessagePopup::OpenNameCardDeleteConfirm([self, id, remembered] {
        MyNameCardService::DeleteMyCard(id, [self, id, remembered] {
            // Comes before the scene check, so it runs even when the user has left the pager.
            NameCardObject::DeleteCard(id, Kind::MyCard);
            auto* detail = self.get();
            if (!detail) return;
            const int left = static_cast<int>(MyNameCardService::myCardInfoDataDict().size());
            if (left == 0) {
                detail->SetNoNameCardState();
                return;
            }
            detail->ReInitData(remembered < left ? remembered : left - 1);
            MessagePopup::OpenOK(TextDefines::Album::myNameCardDeleteOkTitle(),
                                 TextDefines::Album::myNameCardDeleteOkMsg());
        });
    });
}

void MyNameCardDetailScene::OnClickProfile() {
    const auto page = ValidPage();
    if (!page) return;
    auto card = GetPageData(*page);
    auto param = std::make_shared<ProfileDetailPopup::SceneParam>();
    param->cardId = card->id.value_or("");
    // The popup gets its own copy of the profile record; a missing profile stays null.
    param->profile = card->profile ? std::make_shared<Model::Data::ProfileInfoData>(*card->profile) : nullptr;
    param->isExchanged = false;
    Engine::Handle<MyNameCardDetailScene> self(this);
    // A changed profile belongs to the card's record, so the pages are rebuilt at the one in view
    // when the popup reports an update.
    param->onUpdateProfile = [self] {
        if (auto* detail = self.get()) detail->ReInitData(detail->currentPageIndex());
    };
    ProfileDetailPopup::Open(param);
}

void MyNameCardDetailScene::OnClickUsageExchange() {
    const auto page = ValidPage();
    if (!page) return;
    auto card = GetPageData(*page);
    if (card->usageExchange()) return;
    std::shared_ptr<Card> current;
    // Searches the whole cache and not the shown pages, because the filter may hide the present
    // exchange card.
    for (const auto& [id, cached] : MyNameCardService::myCardInfoDataDict())
        if (cached && cached->usageExchange()) current = cached;
    Engine::Handle<MyNameCardDetailScene> self(this);
    if (!current) {
        // Nothing to confirm a change from: the new exchange card is stored directly.
        OnExchangeChangedCard(card);
        return;
    }
    // The callback carries the card itself, not its page index, so the choice stays the same
    // whichever page is in view by then.
    CollectionHooks::hooks().openExchangeChangePopup(current, card, [self, card] {
        if (auto* detail = self.get()) detail->OnExchangeChangedCard(card);
    });
}

// Only the exchange card id is filled in on the update; a null card leaves it unset. The rebuild
// runs whatever the flag says, so the page shows the state that is stored, and SetupShowingItem
// can swap the button for the notice.
void MyNameCardDetailScene::OnExchangeChangedCard(std::shared_ptr<Card> afterExchangeCardData) {
    auto update = std::make_shared<Model::Data::UserRegisterInfoData>();
    update->exchangeCardId = afterExchangeCardData ? afterExchangeCardData->id : std::nullopt;
    Engine::Handle<MyNameCardDetailScene> self(this);
    UserDataManager::UpdateUserInfo(update, [self](bool) {
        if (auto* detail = self.get()) detail->ReInitData(detail->currentPageIndex());
    });
}

void MyNameCardDetailScene::OnClickEditName() {
    const auto page = ValidPage();
    if (!page) return;
    auto card = GetPageData(*page);
    const std::string name = _textInput ? _textInput->text() : std::string();
    Engine::Handle<MyNameCardDetailScene> self(this);
    const int index = *page;
    if (name.empty()) {
        // A card keeps its name: an empty one is not sent, the field shows the stored name again.
        SetupShowingItem(index);
        return;
    }
    // On the answer the whole list is rebuilt, at the page then in view, instead of only
    // refreshing the fields.
    MyNameCardService::UpdateCardName(card->id.value_or(""), name, [self] {
        if (auto* detail = self.get()) detail->ReInitData(detail->currentPageIndex());
    });
    // Until the answer, and for good when the rename fails, the field shows the stored name.
    SetupShowingItem(index);
}

void MyNameCardDetailScene::OnClickCardId() {
    const auto page = ValidPage();
    if (!page) return;
    // A card without an id opens the popup with an empty text.
    CardIdViewPopup::Open(std::make_shared<CardIdViewPopup::SceneParam>(GetPageData(*page)->id.value_or("")));
}

void MyNameCardDetailScene::OnClickPrint() {
    const auto page = ValidPage();
    if (!page) return;
    // Hands over the shared record itself, not a copy as for the profile popup.
    CollectionHooks::hooks().openPrintDataOutput(GetPageData(*page));
}

// Looks for an account in two places: the linked screen name first, then the card's own profile.
// With neither it offers to link one and afterwards starts again from the top, on whichever page
// is in view then.
void MyNameCardDetailScene::OnClickTwitter() {
    const auto page = ValidPage();
    if (!page) return;
    auto card = GetPageData(*page);
    const std::string linked = CollectionHooks::hooks().twitterScreenName();
    std::string account = linked;
    // With nothing linked and sns entries of typeId 2 and then 1 with account "abc", the loop
    // passes the first and takes "abc". The first matching entry settles it: if its account is
    // empty, later ones are not tried and the user is asked to link.
    if (account.empty() && card->profile && card->profile->sns)
        for (const auto& entry : *card->profile->sns)
            if (entry && entry->typeId == TwitterKind) {
                account = entry->account.value_or("");
                break;
            }
    Engine::Handle<MyNameCardDetailScene> self(this);
    if (account.empty()) {
        MessagePopup::OpenOKCancel(
            TextDefines::Twitter::confirmPopMessage(),
            [self] {
                // The hook calls back whether or not linking succeeded. After a failure the
                // repeated call finds no account again and shows the question once more, until the
                // user cancels it.
                CollectionHooks::hooks().getTwitterUserId([self] {
                    if (auto* detail = self.get()) detail->OnClickTwitter();
                });
            },
            nullptr, false, true, TextDefines::Twitter::confirmPopTitle());
        return;
    }
    // The account found only decides that posting may go on. The name handed to the post popup is
    // the linked one, which is empty when the account came from the profile.
    PostToTwitter(card, account, linked);
}

// Runs three asynchronous steps, each started from the callback of the one before: download, front
// image, back image. Each callback checks the scene first, so leaving the page ends the chain
// quietly. The card's values are copied out beforehand, so a later page turn does not mix two
// cards.
void MyNameCardDetailScene::PostToTwitter(std::shared_ptr<Card> card, std::string, std::string textTwitterID) {
    const std::string id = card->id.value_or("");
    const bool both = card->hasBothSides;
    // Tells which side's file is the front; anything but B counts as A. For B the front is loaded
    // with GetFileName(id, false) and the back, by the negation further down, with GetFileName(id,
    // true).
    const bool frontIsA = card->frontSide != FrontSide::B;
    Engine::Handle<MyNameCardDetailScene> self(this);
    // Full images of a card made on another device may not be here yet.
    NameCardManager::Instance().DownloadCardData(
        id, both, Kind::MyCard, NameCardManager::RequestType::FULL_SIZE,
        [self, id, both, frontIsA, textTwitterID](const std::string& downloaded) {
            auto* detail = self.get();
            if (!detail) return;
            // An empty result means the download failed. The string serves for nothing else here;
            // the file names are built from the id.
            if (downloaded.empty()) {
                ShowImageError();
                return;
            }
            const std::string folder = NameCardManager::GetFolderPath(Kind::MyCard, false);
            // Made once from this scene and passed on to the second load, so both sides are
            // requested for the same object.
            auto ref = NameCardCache::RefObject(static_cast<Engine::Object*>(detail));
            NameCardCache::LoadNameCardAsync(
                NameCardManager::GetFileName(id, frontIsA), folder, ref,
                [self, id, both, frontIsA, folder, ref, textTwitterID](NameCardCache::CardData front) {
                    auto* page = self.get();
                    if (!page) return;
                    auto frontTexture = front ? front->texture() : nullptr;
                    if (!frontTexture) {
                        ShowImageError();
                        return;
                    }
                    // Converted before the back is requested, so the next callback carries plain
                    // bytes and does not need the front texture any more.
                    auto frontBytes = SpriteTextureExtensions::GetTextureBinFromFullTexture(frontTexture, 0);
                    // A one-sided card is finished here: the empty back tells the post popup that
                    // there is no second image.
                    if (!both) {
                        page->OpenTwitterPostPopup(id, std::move(frontBytes), {}, textTwitterID);
                        return;
                    }
                    NameCardCache::LoadNameCardAsync(
                        NameCardManager::GetFileName(id, !frontIsA), folder, ref,
                        [self, id, frontBytes, textTwitterID](NameCardCache::CardData back) {
                            auto* again = self.get();
                            if (!again) return;
                            auto backTexture = back ? back->texture() : nullptr;
                            // A two-sided card whose back cannot be loaded is still posted. It
                            // goes out with an empty back, in the same form as a one-sided card,
                            // and without an error message.
                            again->OpenTwitterPostPopup(
                                id, frontBytes,
                                backTexture ? SpriteTextureExtensions::GetTextureBinFromFullTexture(backTexture, 0)
                                            : std::vector<std::uint8_t>{},
                                textTwitterID);
                        });
                });
        });
}

void MyNameCardDetailScene::OpenTwitterPostPopup(const std::string& cardId, std::vector<std::uint8_t> frontCard,
                                                 std::vector<std::uint8_t> backCard, const std::string& textTwitterID) {
    // The order changes here: the hook takes the Twitter name second, before the images. The image
    // buffers are this call's own by-value parameters, so they can be moved on without another
    // copy.
    CollectionHooks::hooks().openTwitterPost(cardId, textTwitterID, std::move(frontCard), std::move(backCard));
}

// The base's handles go first, then those of this class. Both handles to the name field are passed
// on, although BuildTemplate points them at the same object.
void MyNameCardDetailScene::VisitReferences(Engine::ReferenceVisitor& v) {
    NameCardDetailSceneBase::VisitReferences(v);
    v(_createdDate);
    v(_exchangedCount);
    v(_cardName);
    v(_usageExchangeBtn);
    v(_usageExchangeTextObj);
    v(_cardIdBtn);
    v(_textInput);
    v(_printBtn);
    v(_twitterBtn);
}

} // namespace Quor
