/*
 * Builds and drives a pager over received cards. InitWithParameter reduces the opener's list to
 * ids, ReInitData turns the current display list into pages, and SetupShowingItem fills the fields
 * around the pages for one card. Changes go to ExchangeCardService first; the callbacks then read
 * the card again through GetPageData, which prefers the service's cache, and refresh or rebuild.
 * The callbacks hold a Handle to the scene and leave the page alone once the scene is gone.
 */
#include "collection/ExchangeNameCardDetailScene.h"

#include "api/services/ExchangeCardService.h"
#include "card/canvas/NameCardObject.h"
#include "collection/CardIdViewPopup.h"
#include "collection/CollectionHooks.h"
#include "collection/ExchangeNameCardScene.h"
#include "collection/ProfileDetailPopup.h"
#include "core/TextDefines.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/CommonMenuWindow.h"
#include "ui/MessagePopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"
#include "ui/TextInputObject.h"

using Quor::ScreenTemplates;
using Quor::Model::Data::FrontSide;
using Quor::Services::ExchangeCardService;

void ExchangeNameCardDetailScene::BuildTemplate(Engine::Node& root) {
    using ST = ScreenTemplates;
    auto& page = root.AddComponent<ExchangeNameCardDetailScene>();
    // Must come before the rest: it sets _favBtn, whose parent node is the area that everything
    // below is built in.
    BuildDetailLayout(root, page);
    Engine::Node& area = *page._favBtn->node().parent();
    Engine::UiBuilder date = Engine::UiBuilder(area).Child("ExchangedDate");
    date.Pos(-150, 400).Size(1500, 60);
    page._exchangedDate.Reset(&ST::Label(date.node(), "Label", "", 32, ST::Ink, Engine::TextAlignment::Left));
    Engine::UiBuilder memo = Engine::UiBuilder(area).Child("Comment");
    memo.Pos(-150, -355).Size(1100, 110);
    ST::Fill(memo.node(), {0.95f, 0.95f, 0.97f, 1});
    auto& field = memo.Add<Quor::TextInputObject>();
    field._text.Reset(&ST::Label(memo.node(), "Text", "", 32, ST::Ink, Engine::TextAlignment::Left));
    // The text keeps off the field's edges.
    Engine::UiBuilder(field._text->node()).Stretch(20, 8, 20, 8);
    // Transparent and as large as the memo field (1100 by 110), so a press anywhere on the field
    // starts the edit.
    CommonButton& edit = ST::Button(memo.node(), "EditButton", "", {0, 0, 0, 0}, 0, 0, 1100, 110);
    field._button.Reset(&edit);
    page._commentTxt.Reset(&field);
    page._commentEditBtn.Reset(&ST::Button(area, "CommentEditButton", "編集", ST::Negative, 500, -355, 160, 80));
    page._publicTempBtn.Reset(&ColumnButton(area, "PublicTempButton", "公開デザイン", 6));
    page._cardIdBtn.Reset(&ColumnButton(area, "CardIdButton", "名刺ID", 7));
    Engine::UiBuilder system = Engine::UiBuilder(area).Child("SystemUserLabel");
    system.Pos(-700, 330).Size(240, 60);
    ST::Fill(system.node(), ST::HeaderBar);
    ST::Label(system.node(), "Label", "運営", 30, Engine::Color::white());
    page._systemUserLabelRoot.Reset(&system.node());
}

void ExchangeNameCardDetailScene::Init() {
    NameCardDetailSceneBase::Init();
    ExchangeCardService::ResetUseExistsUploadDesignInfo();
    Engine::Handle<ExchangeNameCardDetailScene> self(this);
    if (CommonButton* button = _publicTempBtn.get())
        button->SetOnClick([self] {
            if (auto* page = self.get()) page->OnClickOpenUploadDesign();
        });
    if (CommonButton* button = _cardIdBtn.get())
        button->SetOnClick([self] {
            if (auto* page = self.get()) page->OnClickCardId();
        });
    if (auto* memo = _commentTxt.get()) {
        memo->inputLimit = MemoByteLimit;
        memo->limitLine = MemoLineLimit;
        memo->lineType = Engine::InputField::LineType::MultiLineNewline;
        memo->SetFinishedEditCallback([self] {
            if (auto* page = self.get()) page->OnFinishCommentEdit();
        });
    }
    // The visible edit button is a second way into the same edit: it calls the field's own click
    // handler.
    if (CommonButton* button = _commentEditBtn.get())
        button->SetOnClick([self] {
            auto* page = self.get();
            if (auto* memo = page ? page->_commentTxt.get() : nullptr) memo->OnClickEditButton();
        });
}

void ExchangeNameCardDetailScene::InitWithParameter(const SceneParamPtr& sceneParam) {
    NameCardDetailSceneBase::InitWithParameter(sceneParam);
    auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    // Only the ids are kept, not the records, so a later rebuild shows what the cache holds by
    // then. Null cards and cards with no id are left out. An empty list still sets _subset, which
    // means no pages at all rather than the whole album.
    if (param && param->dataArray) {
        std::vector<std::string> ids;
        for (const auto& card : *param->dataArray)
            if (card && card->id) ids.push_back(*card->id);
        _subset = std::move(ids);
    }
    ReInitData(param ? param->focusIndex : 0);
}

SceneBase::SceneParamPtr ExchangeNameCardDetailScene::GetCommonMenuWindowParam() {
    return std::make_shared<CommonMenuWindow::SceneParam>(CommonMenuWindow::ShowType::BackAndTitleAndHome,
                                                          TextDefines::Album::exchangeNameCardDetailTitle());
}

// Takes over the settings stored for the received-card album, so that without a subset the pages
// come in the album's order.
void ExchangeNameCardDetailScene::SetupSortAndFilter() {
    _sortParam = ExchangeNameCardScene::StoredSort();
    _filterType = ExchangeNameCardScene::StoredFilter();
}

// With a subset neither the filter nor the sort applies. If the opener gave c, a, b and a has
// since been deleted, the result is c, b.
ExchangeNameCardDetailScene::Cards ExchangeNameCardDetailScene::GetDisplayDataList() const {
    if (!_subset) return ExchangeNameCardScene::DisplayList(_filterType, _sortParam);
    // The opener's cards in its order, as the cache now has them; cards gone from it drop out.
    Cards cards;
    const auto& cache = ExchangeCardService::collectionInfoDataDict();
    for (const auto& id : *_subset)
        if (auto card = cache.Find(id)) cards.push_back(card);
    return cards;
}

// Builds the pages afresh from the current list. When none is left it jumps to the album, so a
// caller with more to do afterwards checks pageCount() first, as the delete does before its
// success message.
void ExchangeNameCardDetailScene::ReInitData(int focusIndex) {
    NameCardDetailSceneBase::ReInitData<Quor::PoolableExchangeNameCardDetaillElementController>(GetDisplayDataList(),
                                                                                                focusIndex, true);
    if (pageCount() == 0) SetNoNameCardState();
}

// Gives null for an index outside the pages or a page of another type. The cached record is
// preferred; the one the page was built with serves only when the cache no longer has the id.
std::shared_ptr<ExchangeNameCardDetailScene::Card> ExchangeNameCardDetailScene::GetPageData(int pageIndex) const {
    if (pageIndex < 0 || pageIndex >= _elementList.Count()) return nullptr;
    auto* page = dynamic_cast<Quor::PoolableExchangeNameCardDetaillElementController*>(_elementList[pageIndex].get());
    if (!page) return nullptr;
    auto cached = ExchangeCardService::collectionInfoDataDict().Find(page->id);
    return cached ? cached : page->data();
}

void ExchangeNameCardDetailScene::SetNoNameCardState() { sceneManager().JumpToScene<ExchangeNameCardScene>(); }

// Runs on a page change and again after a favourite or memo answer, so it must be repeatable. It
// fills the fields from the card at once, while the button for published designs waits for the
// service's answer about the sender.
void ExchangeNameCardDetailScene::SetupShowingItem(int pageIndex) {
    auto card = GetPageData(pageIndex);
    if (!card) return;
    if (auto* memo = _commentTxt.get()) memo->text(card->Comment().value_or(""));
    if (auto* label = _exchangedDate.get()) label->text(FormatDate(card->exchangeAt));
    if (auto* label = _systemUserLabelRoot.get()) label->SetActive(card->isSystemUser);
    SetupFavoriteStatus(card->isFavorite);
    SetupHasBothSideItem();
    // Coming back to a card whose delete is still on its way keeps the button off; a card without
    // one gets it on again.
    if (CommonButton* button = _deleteBtn.get()) button->SetButtonEnable(!_deleting.count(card->id.value_or("")));
    const std::int64_t sender = card->exchangeUserId;
    // Say pages 3 and 4 both come from sender 7. Turning to page 4 before the answer asks nothing
    // new, and the answer still sets the button there, because the callback compares senders and
    // not page numbers.
    if (_askingSenders.count(sender)) return;
    _askingSenders.insert(sender);
    Engine::Handle<ExchangeNameCardDetailScene> self(this);
    ExchangeCardService::RequestCheckExistsDesignUpload(sender, [self, sender](bool exists) {
        auto* page = self.get();
        if (!page) return;
        // Done before the checks below, so the sender can be asked about again even when this
        // answer is dropped.
        page->_askingSenders.erase(sender);
        // A late answer for a page left meanwhile is not this page's.
        auto shown = page->GetPageData(page->currentPageIndex());
        if (!shown || shown->exchangeUserId != sender) return;
        if (CommonButton* button = page->_publicTempBtn.get()) button->SetButtonEnable(exists);
    });
}

void ExchangeNameCardDetailScene::OnChangePage(int pageIndex) { SetupShowingItem(pageIndex); }

void ExchangeNameCardDetailScene::ChangeFavoriteStatus(bool isFav) {
    const auto page = ValidPage();
    if (!page) return;
    auto card = GetPageData(*page);
    const int index = *page;
    Engine::Handle<ExchangeNameCardDetailScene> self(this);
    // The callback takes the state from the card as it is then stored, not from isFav. A page that
    // no longer exists counts as not favourite, and the refresh after it does nothing.
    ExchangeCardService::UpdateCardFavorite(card->id.value_or(""), isFav, [self, index] {
        auto* detail = self.get();
        if (!detail) return;
        auto updated = detail->GetPageData(index);
        // The base version is named explicitly: a plain call would land in this override and send
        // another update.
        detail->NameCardDetailSceneBase::ChangeFavoriteStatus(updated ? updated->isFavorite : false);
        detail->SetupShowingItem(index);
    });
}

void ExchangeNameCardDetailScene::OnFinishCommentEdit() {
    const auto page = ValidPage();
    if (!page) return;
    auto card = GetPageData(*page);
    // An emptied field is sent as an empty string, so a memo can be cleared. The own-card pager
    // treats an empty name differently and does not send it.
    const std::string memo = _commentTxt ? _commentTxt->text() : std::string();
    const int index = *page;
    Engine::Handle<ExchangeNameCardDetailScene> self(this);
    ExchangeCardService::UpdateCardMemo(card->id.value_or(""), memo, [self, index, memo] {
        auto* detail = self.get();
        // The index dates from before the request. A rebuild may have left fewer pages since, and
        // _elementList is read directly below without the range check of GetPageData.
        if (!detail || index >= detail->pageCount()) return;
        if (auto* controller = dynamic_cast<Quor::PoolableExchangeNameCardDetaillElementController*>(
                detail->_elementList[index].get()))
            controller->UpdateMemo(memo);
        detail->SetupShowingItem(index);
    });
    // Until the answer, and for good when the memo fails, the field shows the stored memo.
    SetupShowingItem(index);
}

void ExchangeNameCardDetailScene::OnClickSettingSwap() {
    const auto page = ValidPage();
    if (!page) return;
    NameCardDetailSceneBase::OnClickSettingSwap();
    auto card = GetPageData(*page);
    // A turns to B, and any other value turns to A.
    const FrontSide side = card->frontSide == FrontSide::A ? FrontSide::B : FrontSide::A;
    Engine::Handle<ExchangeNameCardDetailScene> self(this);
    // The rebuild focuses on the page in view when the answer comes, which need not be the page
    // that was swapped.
    ExchangeCardService::UpdateCardReverse(card->id.value_or(""), side, [self] {
        if (auto* detail = self.get()) detail->ReInitData(detail->currentPageIndex());
    });
}

// Favourites are refused with a message. For other cards the order is: confirmation, the id marked
// in _deleting, the request, the card's DeleteCard, then the mark removed and the pages rebuilt.
void ExchangeNameCardDetailScene::OnClickDelete() {
    const auto page = ValidPage();
    if (!page) return;
    auto card = GetPageData(*page);
    const std::string id = card->id.value_or("");
    if (_deleting.count(id)) return;
    if (card->isFavorite) {
        MessagePopup::OpenOK(TextDefines::Album::myNameCardDeleteErrorTitle(),
                             TextDefines::Album::myNameCardDeleteFavMsg(), nullptr, false, true, false);
        return;
    }
    const int remembered = *page;
    Engine::Handle<ExchangeNameCardDetailScene> self(this);
    MessagePopup::OpenNameCardDeleteConfirm([self, id, remembered] {
        auto* detail = self.get();
        // Checked again because the id is marked only here, on confirmation, and not at the click
        // that opened the popup.
        if (!detail || detail->_deleting.count(id)) return;
        // The delete goes out without a shield: the button stays off until the server answered.
        detail->_deleting.insert(id);
        if (CommonButton* button = detail->_deleteBtn.get()) button->SetButtonEnable(false);
        ExchangeCardService::DeleteCollection(id, [self, id, remembered] {
            // Comes before the scene check, so it runs even when the user has left the pager.
            Quor::NameCardObject::DeleteCard(id, Quor::NameCardManager::SavePathType::CollectionCard);
            auto* scene = self.get();
            if (!scene) return;
            scene->_deleting.erase(id);
            if (ExchangeCardService::collectionInfoDataDict().empty()) {
                scene->SetNoNameCardState();
                return;
            }
            // The focus stays on the same index, which now holds the next card, or moves to the
            // last one. Of 5 cards, deleting index 2 keeps 2, and deleting index 4 leaves 4 cards
            // and gives 3. The cache can still hold cards while the filter or subset shows none;
            // the page count check then ends without the message.
            const int left = static_cast<int>(scene->GetDisplayDataList().size());
            scene->ReInitData(remembered < left ? remembered : left - 1);
            if (scene->pageCount() == 0) return;
            MessagePopup::OpenOK(TextDefines::Album::myNameCardDeleteOkTitle(),
                                 TextDefines::Album::myNameCardDeleteOkMsg());
        });
    });
}

void ExchangeNameCardDetailScene::OnClickProfile() {
    const auto page = ValidPage();
    if (!page) return;
    auto card = GetPageData(*page);
    auto param = std::make_shared<Quor::ProfileDetailPopup::SceneParam>();
    // The popup gets its own copy of the profile record instead of the cached card's; a missing
    // profile stays null.
    param->profile = card->profile ? std::make_shared<Quor::Model::Data::ProfileInfoData>(*card->profile) : nullptr;
    param->isExchanged = true;
    Quor::ProfileDetailPopup::Open(param);
}

void ExchangeNameCardDetailScene::OnClickOpenUploadDesign() {
    const auto page = ValidPage();
    if (!page) return;
    Quor::CollectionHooks::hooks().openDesignGalleryWithUserId(GetPageData(*page)->exchangeUserId);
}

void ExchangeNameCardDetailScene::OnClickCardId() {
    const auto page = ValidPage();
    if (!page) return;
    CardIdViewPopup::Open(std::make_shared<CardIdViewPopup::SceneParam>(GetPageData(*page)->id.value_or("")));
}

// The base's handles go first, then each Handle field of this class. A new Handle field needs its
// line here too.
void ExchangeNameCardDetailScene::VisitReferences(Engine::ReferenceVisitor& v) {
    NameCardDetailSceneBase::VisitReferences(v);
    v(_exchangedDate);
    v(_commentTxt);
    v(_publicTempBtn);
    v(_commentEditBtn);
    v(_cardIdBtn);
    v(_systemUserLabelRoot);
}
