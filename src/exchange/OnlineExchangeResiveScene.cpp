/*
 * Runs the reveal page from completing an exchange to leaving for the next scene.
 * InitWithParameter has to come first, because InitAsync and OnClickAcceptButton branch on
 * _isCameHome. InitAsync completes the arrivals and calls BuildUI, or completes one exchange and
 * reaches SingleReveal through a coroutine. Both fill slots and count the pending card views in
 * _downloadCount; DownloadedCallback counts them off and starts the first mover. Callbacks
 * installed by SetUpMovers then pass control along to PanelActivate and AllItemActivateComplete,
 * which shows the accept button. Asynchronous callbacks hold an Engine::Handle and look the page
 * up again, since it may be gone by then.
 */
#include "exchange/OnlineExchangeResiveScene.h"

#include "api/services/ExchangeCardService.h"
#include "api/services/OnlineExchangeCardService.h"
#include "app/HomeScene.h"
#include "app/TutorialManager.h"
#include "card/canvas/NameCardView.h"
#include "collection/ProducerIcon.h"
#include "core/AsyncOperationRunner.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "exchange/ExchangeRecheckScene.h"
#include "exchange/OnlineExchangeRequestListScene.h"
#include "exchange/OnlineExchangeResiveItemMove.h"
#include "exchange/OnlineExchangeResiveListScene.h"
#include "ui/CommonButton.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

#include <algorithm>

using Quor::ScreenTemplates;
using Quor::TutorialManager;
using Quor::Model::Data::FrontSide;
using Quor::Services::ExchangeCardService;
using Quor::Services::OnlineExchangeCardService;
using Kind = Quor::NameCardManager::SavePathType;

void OnlineExchangeResiveCardView::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_nameCard);
}

// An unset handle skips its own part; the other parts are still filled.
void OnlineExchangeResivePanelView::Init(std::int32_t iconId, const std::string& name, const std::string& comment) {
    if (auto* icon = _icon.get()) icon->SetUpUserIconByIconId(iconId);
    if (auto* label = _name.get()) label->text(name);
    if (auto* label = _comment.get()) label->text(comment);
}

void OnlineExchangeResivePanelView::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_icon);
    v(_name);
    v(_comment);
}

void OnlineExchangeResiveScene::Init() {
    PageScene::Init();
    Engine::Handle<OnlineExchangeResiveScene> self(this);
    if (auto* button = _acceptButton.get()) {
        button->SetOnClick([self] {
            if (auto* page = self.get()) page->OnClickAcceptButton();
        });
        // Stays hidden until AllItemActivateComplete. The back key calls the same handler and does
        // not depend on the button being shown.
        button->node().SetActive(false);
    }
    // Hides the nodes the movers bring in, cards and panel halves alike, so they do not stand at
    // their template positions before the reveal.
    for (auto* movers : {&_cardItems, &_panelItems})
        for (auto& mover : *movers)
            if (mover && mover->_target) mover->_target->SetActive(false);
}

void OnlineExchangeResiveScene::InitWithParameter(const SceneParamPtr& sceneParam) {
    PageScene::InitWithParameter(sceneParam);
    // The cast gives null for a missing parameter or one of another type. _isCameHome is then
    // false, and InitAsync finishes without a reveal.
    _mySceneParam = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    _isCameHome = _mySceneParam && _mySceneParam->isCameHome;
}

void OnlineExchangeResiveScene::InitAsync(std::function<void()> onComplete) {
    Engine::Handle<OnlineExchangeResiveScene> self(this);
    // The page's paths, failed ones included, end in complete(), which passes onComplete to the
    // base class. Once the page is gone it does nothing and onComplete is not called.
    auto complete = [self, onComplete] {
        if (auto* page = self.get()) page->PageScene::InitAsync(onComplete);
    };
    if (_isCameHome) {
        OnlineExchangeCardService::GetArrivals([self, complete](bool ok) {
            if (!ok || !self.get()) {
                complete();
                return;
            }
            if (OnlineExchangeCardService::arrivalsInfoDataDict().Values().empty()) {
                // Nothing arrived: the received list must not show an earlier completion's cards.
                OnlineExchangeCardService::ClearNewCollectionList();
                if (auto* page = self.get()) page->BuildUI();
                complete();
                return;
            }
            // BuildUI runs before complete(), so the slots and the pending count are set up when
            // the base initialisation goes on. If the completion fails nothing is built, but
            // complete() still runs.
            OnlineExchangeCardService::Complete([self, complete](bool done) {
                if (done) {
                    if (TutorialManager::IsOnlineExchangeTutorial()) TutorialManager::Instance().Save();
                    if (auto* page = self.get()) page->BuildUI();
                }
                complete();
            });
        });
        return;
    }
    if (!_mySceneParam) {
        complete();
        return;
    }
    OnlineExchangeCardService::Complete(
        _mySceneParam->exchangeId, _mySceneParam->sendMessage, [self, complete](bool done) {
            if (done) {
                if (TutorialManager::IsOnlineExchangeTutorial()) TutorialManager::Instance().Save();
                // The card's collection data is requested by a coroutine, and complete() below is
                // not chained to its end. OnClickAcceptButton later looks the card up by this same
                // id.
                if (auto* page = self.get())
                    Quor::AsyncOperationRunner::Run(CoSingleReveal(self, {page->_mySceneParam->cardId}));
            }
            complete();
        });
}

// Prepares the first cards slots and links their movers into a chain. The caller must keep cards
// within the sizes of _cardItems and _panelView, which are indexed unchecked: BuildUI passes a
// count capped by both, SingleReveal passes 1 after testing that they are not empty.
void OnlineExchangeResiveScene::SetUpMovers(int cards) {
    Engine::Handle<OnlineExchangeResiveScene> self(this);
    // Switches all panels off first, so that those without a card stay hidden: with 2 cards,
    // panels 0 and 1 come back on and the rest stay off.
    for (auto& panel : _panelView)
        if (panel) panel->node().SetActive(false);
    for (int i = 0; i < cards; ++i) {
        auto* mover = _cardItems[static_cast<std::size_t>(i)].get();
        if (!mover) continue;
        std::function<void()> next;
        if (i + 1 < cards) {
            Engine::Handle<OnlineExchangeResiveItemMove> following = _cardItems[static_cast<std::size_t>(i + 1)];
            next = [following] {
                if (auto* m = following.get()) m->Activate();
            };
        } else {
            // The last card hands over to the panel movers. For 3 cards the chain is mover 0,
            // mover 1, mover 2, PanelActivate.
            next = [self] {
                if (auto* page = self.get()) page->PanelActivate();
            };
        }
        mover->Setup(mover->_target.get(), true, std::move(next));
        if (auto* panel = _panelView[static_cast<std::size_t>(i)].get()) panel->node().SetActive(true);
    }
    // PanelActivate starts both halves together, so one completion is enough to end the reveal.
    // The second half carries it and the first gets no callback.
    if (_panelItems.size() >= 2) {
        if (auto* first = _panelItems[0].get()) first->Setup(first->_target.get(), true, nullptr);
        if (auto* second = _panelItems[1].get())
            second->Setup(second->_target.get(), true, [self] {
                if (auto* page = self.get()) page->AllItemActivateComplete();
            });
    }
}

void OnlineExchangeResiveScene::BuildUI() {
    // Judged by the received list, not by the arrivals, because OnClickAcceptButton takes the
    // single card from that list. An emptied list gives false and so leads to the list scene.
    _singleMode = OnlineExchangeCardService::newCollectionList().size() == 1;
    _downloadCount = 0;
    const auto arrivals = OnlineExchangeCardService::arrivalsInfoDataDict().Values();
    // Every card was completed and is listed; the reveal shows as many as it has slots for.
    const std::size_t slots = std::min({_cardView.size(), _panelView.size(), _cardItems.size()});
    // With 7 arrivals and 5 slots, shown is 5; with 2 arrivals it is 2. The indexing below
    // therefore stays inside all three slot vectors.
    const int shown = static_cast<int>(std::min(arrivals.size(), slots));
    Engine::Handle<OnlineExchangeResiveScene> self(this);
    // Has to precede the card views' Setup: their last callback activates the first mover, which
    // needs its target and follow-up by then.
    if (shown > 0) SetUpMovers(shown);
    for (int j = 0; j < shown; ++j) {
        const auto& card = arrivals[static_cast<std::size_t>(j)];
        ++_downloadCount;
        if (auto* panel = _panelView[static_cast<std::size_t>(j)].get())
            panel->Init(card->iconId, card->producerName.value_or(""), card->message.value_or(""));
        auto* slot = _cardView[static_cast<std::size_t>(j)].get();
        auto* view = slot ? slot->NameCardView() : nullptr;
        if (!view) {
            DownloadedCallback();
            continue;
        }
        // The callback ignores its flag, so a load that reports false is counted off like any
        // other and does not hold up the reveal.
        view->Setup(card->cardId.value_or(""), Kind::TempCard, false, card->frontSide == FrontSide::A, false,
                    [self](bool) {
                        if (auto* page = self.get()) page->DownloadedCallback();
                    });
    }
    // With no card to show, no view calls back and no mover runs, so the accept button has to be
    // shown from here.
    if (_downloadCount == 0) AllItemActivateComplete();
}

// Static and given a handle, because the page can be destroyed while the routine is suspended;
// self is resolved after the wait. The ids are taken by value so that they live in the coroutine
// itself.
Engine::Routine OnlineExchangeResiveScene::CoSingleReveal(Engine::Handle<OnlineExchangeResiveScene> self,
                                                          std::vector<std::string> cardIds) {
    co_yield ExchangeCardService::GetCollectionCardIdList(std::move(cardIds));
    if (auto* page = self.get()) page->SingleReveal();
}

// Fills slot 0 from the scene parameter instead of from an arrival. The test at the top covers the
// index 0 accesses here and in SetUpMovers(1).
void OnlineExchangeResiveScene::SingleReveal() {
    if (!_mySceneParam || _cardView.empty() || _panelView.empty() || _cardItems.empty()) return;
    const auto& param = *_mySceneParam;
    SetUpMovers(1);
    if (auto* panel = _panelView[0].get()) panel->Init(param.picon, param.name, param.resivedMessage);
    // Counted before Setup, so that the view's callback takes the count from 1 to 0 and starts the
    // reveal.
    ++_downloadCount;
    auto* slot = _cardView[0].get();
    auto* view = slot ? slot->NameCardView() : nullptr;
    if (!view) {
        DownloadedCallback();
        return;
    }
    Engine::Handle<OnlineExchangeResiveScene> self(this);
    view->Setup(param.cardId, Kind::TempCard, false, param.frontSideIsA, false, [self](bool) {
        if (auto* page = self.get()) page->DownloadedCallback();
    });
}

// Counts one card view off. With three pending the count goes 3, 2, 1, 0, and the call that
// reaches 0 activates card mover 0. _start is set on the way and not cleared again, so later calls
// cannot restart the chain.
void OnlineExchangeResiveScene::DownloadedCallback() {
    --_downloadCount;
    if (_downloadCount > 0 || _start) return;
    _start = true;
    if (!_cardItems.empty())
        if (auto* first = _cardItems[0].get()) first->Activate();
}

void OnlineExchangeResiveScene::PanelActivate() {
    for (auto& mover : _panelItems)
        if (mover) mover->Activate();
}

void OnlineExchangeResiveScene::AllItemActivateComplete() {
    if (auto* button = _acceptButton.get()) button->node().SetActive(true);
}

void OnlineExchangeResiveScene::OnPressAndroidBackKey() { OnClickAcceptButton(); }

void OnlineExchangeResiveScene::OnClickAcceptButton() {
    // The back key always leaves, even when the completion or the card load failed: without a
    // card to recheck it goes where the recheck would have led.
    auto recheck = [this](std::shared_ptr<Quor::Model::Data::CollectionInfoData> card, bool fromRequest) {
        // A fresh parameter for the recheck page. The conditional below selects one of two flags
        // as the target of the assignment, so a single origin flag is raised per call.
        auto param = std::make_shared<ExchangeRecheckScene::SceneParam>();
        param->targetCardData = ExchangeCardData(std::move(card));
        (fromRequest ? param->fromOnlineExchangeRequest : param->fromOnlineExchangeResiveSingle) = true;
        sceneManager().JumpToScene<ExchangeRecheckScene>(std::move(param), true);
    };
    // Home arrivals other than a single card go to the list, a single one goes to its recheck, and
    // an accepted request goes to the recheck of that card.
    if (_isCameHome && !_singleMode) {
        sceneManager().JumpToScene<OnlineExchangeResiveListScene>(nullptr, true);
    } else if (_isCameHome) {
        const auto& received = OnlineExchangeCardService::newCollectionList();
        // Size and entry are tested again instead of relying on _singleMode, so front() is not
        // called on an empty list and a null card is not passed on.
        if (received.size() == 1 && received.front())
            recheck(received.front(), false);
        else
            sceneManager().JumpToScene<HomeScene>(nullptr, true);
    } else {
        auto card = _mySceneParam ? ExchangeCardService::collectionInfoDataDict().Find(_mySceneParam->cardId) : nullptr;
        if (card)
            recheck(std::move(card), true);
        else
            sceneManager().JumpToScene<OnlineExchangeRequestListScene>(nullptr, true);
    }
}

// Handles are listed by hand, so a new handle member or slot list needs its own line here to be
// visited.
void OnlineExchangeResiveScene::VisitReferences(Engine::ReferenceVisitor& v) {
    PageScene::VisitReferences(v);
    v(_acceptButton);
    for (auto* list : {&_cardItems, &_panelItems})
        for (auto& h : *list) v(h);
    for (auto& h : _cardView) v(h);
    for (auto& h : _panelView) v(h);
}

void OnlineExchangeResiveScene::BuildTemplate(Engine::Node& root) {
    using ST = ScreenTemplates;
    auto& page = root.AddComponent<OnlineExchangeResiveScene>();
    Engine::Node& area = ST::PageLayout(root);
    // Cards, then the senders' panels under them, then the button, all inside the page.
    constexpr float CardY = 260, PanelY = -130;
    for (int i = 0; i < SlotCount; ++i) {
        // Five columns centred on 0: -720, -360, 0, 360 and 720. The panel loop below uses the
        // same formula, which puts panel i in line with card i.
        const float x = -720.0f + 360.0f * static_cast<float>(i);
        Engine::UiBuilder cardNode = Engine::UiBuilder(area).Child("Card" + std::to_string(i));
        cardNode.Pos(x, CardY).Size(320, 200);
        auto& cardView = cardNode.Add<OnlineExchangeResiveCardView>();
        Engine::UiBuilder viewNode = cardNode.Child("View");
        // Centred: the view sizes itself (a stretched node would grow by that size).
        cardView._nameCard.Reset(&Quor::NameCardView::BuildTemplate(viewNode.node(), {320, 200}));
        page._cardView.emplace_back(&cardView);
        // The mover sits on the page area, not on the card, so hiding the card in Init leaves the
        // mover's own node active.
        auto& mover = area.AddComponent<OnlineExchangeResiveItemMove>();
        // Start and target share x, so the card moves straight down from 900 to 260.
        mover._startPos = {x, 900, 0};
        mover._targetPos = {x, CardY, 0};
        mover._target.Reset(&cardNode.node());
        page._cardItems.emplace_back(&mover);
    }
    Engine::UiBuilder panels = Engine::UiBuilder(area).Child("Panels");
    panels.Pos(0, PanelY).Size(1800, 360);
    for (int i = 0; i < SlotCount; ++i) {
        Engine::UiBuilder panel = panels.Child("Panel" + std::to_string(i));
        panel.Pos(-720.0f + 360.0f * static_cast<float>(i), 0).Size(340, 340);
        ST::Fill(panel.node(), ST::PanelFace);
        auto& view = panel.Add<OnlineExchangeResivePanelView>();
        Engine::UiBuilder icon = panel.Child("Icon");
        icon.Pos(0, 100).Size(120, 120);
        auto& producer = icon.Add<Quor::ProducerIcon>();
        producer._icon.Reset(&icon.Add<Engine::Image>());
        view._icon.Reset(&producer);
        Engine::UiBuilder name = panel.Child("Name");
        name.Pos(0, 0).Size(320, 60);
        auto& nameLabel = ST::Label(name.node(), "Label", "", 30, ST::Ink);
        // The name comes from another user, so markup in it must show as typed. The comment label
        // below is treated the same way.
        nameLabel.richText(false);
        view._name.Reset(&nameLabel);
        Engine::UiBuilder comment = panel.Child("Comment");
        comment.Pos(0, -100).Size(320, 120);
        auto& commentLabel = ST::Label(comment.node(), "Label", "", 26, ST::Ink);
        commentLabel.richText(false);
        view._comment.Reset(&commentLabel);
        page._panelView.emplace_back(&view);
    }
    // The panel area comes in from both sides.
    for (int i = 0; i < 2; ++i) {
        auto& mover = area.AddComponent<OnlineExchangeResiveItemMove>();
        Engine::UiBuilder half = Engine::UiBuilder(area).Child(i == 0 ? "PanelBackLeft" : "PanelBackRight");
        half.Size(40, 360);
        // The halves come from 1200 on either side and stop at 940, just past the half width of
        // 900 of the Panels node.
        mover._startPos = {i == 0 ? -1200.0f : 1200.0f, PanelY, 0};
        mover._targetPos = {i == 0 ? -940.0f : 940.0f, PanelY, 0};
        mover._target.Reset(&half.node());
        // Order matters: index 1, the right half, is the one whose completion shows the accept
        // button in SetUpMovers.
        page._panelItems.emplace_back(&mover);
    }
    page._acceptButton.Reset(&ST::Button(area, "AcceptButton", "受け取る", ST::Positive, 0, -370, 420, 110));
}
