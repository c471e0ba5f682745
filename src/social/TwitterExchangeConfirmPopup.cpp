/*
 * Confirms an online exchange with the user named by an id, then hands that id to the online
 * search. Open passes the id in, InitWithParameter shows it, and InitAsync asks the server whether
 * that user has open cards before the popup finishes opening. The answer either sets _canExchange
 * and names the producer or switches to the not-found layout. OnClickOk relies on that flag:
 * without it, OK does only what the base popup does. With it, the search opens directly on a
 * current search page, or after a check of the collection limit from elsewhere.
 */
#include "social/TwitterExchangeConfirmPopup.h"

#include "api/services/CardService.h"
#include "api/services/CollectionService.h"
#include "api/services/Services.h"
#include "core/AsyncOperationHelper.h"
#include "core/StringFormat.h"
#include "core/TextDefines.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "exchange/OnlineExchangeFilterSettingsPopup.h"
#include "exchange/OnlineExchangeListScene.h"
#include "ui/CommonButton.h"
#include "ui/CommonPopup.h"
#include "ui/MessagePopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"
#include "ui/ShieldManager.h"

#include <string>

using Quor::ScreenTemplates;
using Quor::Services::CardService;
using Quor::Services::CollectionService;
using Quor::Services::Services;

namespace {
constexpr float ShieldFade = 0.2f;

// The only place that speaks to the online search about the author: a search page already shown
// reopens its filter on {UserId: id} (an open filter popup goes first); otherwise the page opens
// with its filter popup pre-filled with the id.
void OpenOnlineSearch(std::int64_t userId, OnlineExchangeListScene* currentSearch) {
    auto& scenes = SceneBase::sceneManager();
    if (currentSearch) {
        if (scenes.FindWindow<OnlineExchangeFilterSettingsPopup>())
            scenes.ClosePopup<OnlineExchangeFilterSettingsPopup>();
        OnlineExchangeListScene::FilterTypes filter;
        // The filter maps the numeric value of the profile type to text, so user id 42 becomes the
        // entry {UserId: "42"}.
        filter[static_cast<std::int32_t>(Quor::Model::Data::DetailProfileType::UserId)] = std::to_string(userId);
        currentSearch->OpenFilterPopup(filter);
        return;
    }
    auto param = std::make_shared<OnlineExchangeListScene::Param>();
    param->isShowFilterPopup = true;
    param->searchUserId = userId;
    scenes.ChangeScene<OnlineExchangeListScene>(param);
}
} // namespace

void TwitterExchangeConfirmPopup::Open(std::int64_t userId) {
    auto param = std::make_shared<SceneParam>();
    param->userId = userId;
    sceneManager().OpenPopup<TwitterExchangeConfirmPopup>(param);
}

void TwitterExchangeConfirmPopup::Init() {
    PopupScene::Init();
    if (auto* title = _userIdTitle.get()) title->text(TextDefines::Exchange::olExchangeUserId());
}

void TwitterExchangeConfirmPopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    PopupScene::InitWithParameter(sceneParam);
    // A parameter of another type leaves _userId as it was; InitAsync still checks the value
    // before asking the server.
    if (auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam)) _userId = param->userId;
    // Only the id goes on screen as text from the link: a number, never markup.
    if (auto* id = _userIdTxt.get()) id->text(std::to_string(_userId));
    SetTitle(TextDefines::Exchange::olExchangeFromTwitterPopupTitle());
    // Both texts start blank because the answer decides which one is filled.
    if (auto* message = _messageTxt.get()) message->text("");
    if (auto* notFound = _userNotFoundMsg.get()) notFound->text("");
    ShowCancel(true);
}

// Holds back the base InitAsync, and with it onComplete, until the answer has been put on screen,
// so the popup does not finish opening with blank texts. The early path for a non-positive id,
// such as 0 or -5, makes the same base call without a request.
void TwitterExchangeConfirmPopup::InitAsync(std::function<void()> onComplete) {
    // A link without a positive id names nobody: no card can be open for it.
    if (_userId <= 0) {
        ShowNotFound();
        PopupScene::InitAsync(std::move(onComplete));
        return;
    }
    Quor::ShieldManager::ShowLoading({}, ShieldFade);
    // The answer can arrive after the popup has been destroyed, so the callback holds a handle and
    // checks it instead of using this.
    Engine::Handle<TwitterExchangeConfirmPopup> self(this);
    Quor::AsyncOperationHelper::Select(
        Services::Get<CardService>()->GetCardsOnlineExchanges("", std::nullopt, _userId, "", ""),
        [self, onComplete](const auto& answer) {
            // Comes before the check on the popup, so the loading shield is lifted even when the
            // popup is gone.
            Quor::ShieldManager::HideLoading(ShieldFade);
            auto* popup = self.get();
            if (!popup) return Quor::AsyncOperation<>::Success();
            if (!answer->success() || !answer->result()) {
                // On a failed request the opening is completed first and the popup closed after
                // it, so whoever waits for onComplete still gets its call. _canExchange is not set
                // on this path.
                popup->PopupScene::InitAsync(onComplete);
                popup->Close();
                return Quor::AsyncOperation<>::Success();
            }
            const auto& cards = *answer->result();
            // The count alone decides whether an exchange is possible; the list only supplies the
            // name. With a count of 3 and a missing or empty list, OK still works and the message
            // is formatted with an empty name.
            if (cards.count <= 0) {
                popup->ShowNotFound();
            } else {
                std::shared_ptr<Quor::Model::Data::CardInfoData> first;
                if (cards.list && !cards.list->empty()) first = cards.list->front();
                // The only place that sets the flag OnClickOk tests, reached only after a
                // successful answer with a count above zero.
                popup->_canExchange = true;
                if (auto* root = popup->_userIdRoot.get()) root->SetActive(true);
                popup->SetTitle(TextDefines::Exchange::olExchangeFromTwitterPopupTitle());
                const std::string name = first && first->profile ? first->profile->producerName.value_or("") : "";
                if (auto* message = popup->_messageTxt.get())
                    message->text(Quor::Core::StringFormat::Format(
                        TextDefines::Exchange::olExchangeFromTwitterPopupMsgFmt(), name));
                popup->ShowCancel(true);
            }
            popup->PopupScene::InitAsync(onComplete);
            return Quor::AsyncOperation<>::Success();
        });
}

// Shared by the bad-id path and the zero-count answer. It hides the id row and the cancel button,
// which leaves OK as the button to dismiss the message, and it does not touch _canExchange.
void TwitterExchangeConfirmPopup::ShowNotFound() {
    if (auto* root = _userIdRoot.get()) root->SetActive(false);
    SetTitle(TextDefines::Exchange::olCanNotApplyPopupTItle());
    if (auto* notFound = _userNotFoundMsg.get())
        notFound->text(TextDefines::Exchange::olExchangeUnpublicUserPopupMsg());
    ShowCancel(false);
}

void TwitterExchangeConfirmPopup::OnClickOk() {
    PopupScene::OnClickOk();
    if (!_canExchange) return;
    // Copied to a local so that the callback below can capture the number alone and does not
    // depend on this popup still existing when the count arrives.
    const std::int64_t userId = _userId;
    // When the search page is already the current scene, its filter is reopened at once, with no
    // request for the collection count.
    if (auto* search = dynamic_cast<OnlineExchangeListScene*>(sceneManager().currentScene())) {
        OpenOnlineSearch(userId, search);
        return;
    }
    Quor::ShieldManager::ShowLoading({}, ShieldFade);
    // From any other scene the collection count is fetched first: a full collection gets the limit
    // popup in place of the search page. If the request fails, the shield is lifted and the user
    // stays on the current scene.
    Quor::AsyncOperationHelper::Select(Services::Get<CollectionService>()->GetCollectionsCount(),
                                       [userId](const auto& answer) {
                                           Quor::ShieldManager::HideLoading(ShieldFade);
                                           if (!answer->success() || !answer->result())
                                               return Quor::AsyncOperation<>::Success();
                                           if (answer->result()->reachLimit)
                                               MessagePopup::OpenCollectionLimitPopup();
                                           else
                                               OpenOnlineSearch(userId, nullptr);
                                           return Quor::AsyncOperation<>::Success();
                                       });
}

void TwitterExchangeConfirmPopup::SetTitle(const std::string& title) {
    if (auto* panel = _popupPanel.get()) panel->labelText(title);
}

// Hides the whole node of the cancel button, and does nothing when the panel or its button is
// absent.
void TwitterExchangeConfirmPopup::ShowCancel(bool shown) {
    if (auto* panel = _popupPanel.get())
        if (auto* cancel = panel->cancel()) cancel->node().SetActive(shown);
}

// Reports this class's own references after those of the base; a reference field added to the
// class needs its line here as well.
void TwitterExchangeConfirmPopup::VisitReferences(Engine::ReferenceVisitor& v) {
    PopupScene::VisitReferences(v);
    v(_messageTxt);
    v(_userNotFoundMsg);
    v(_userIdTitle);
    v(_userIdTxt);
    v(_userIdRoot);
}

void TwitterExchangeConfirmPopup::BuildTemplate(Engine::Node& root) {
    Engine::Node& body = ScreenTemplates::Frame(root, false);
    auto& panel = ScreenTemplates::Panel(body, 1200, 720, true, true);
    auto& popup = root.AddComponent<TwitterExchangeConfirmPopup>();
    popup._popupPanel.Reset(&panel);
    // Message and NotFound take overlapping areas of the panel. That works because
    // InitWithParameter blanks both and InitAsync then fills at most one of them.
    Engine::UiBuilder message = Engine::UiBuilder(panel.node()).Child("Message");
    message.Stretch(60, 150, 60, 320);
    popup._messageTxt.Reset(&ScreenTemplates::Label(message.node(), "Label", "", 40, ScreenTemplates::Ink));
    // The producer name comes from another player: shown as it is, no tags.
    popup._messageTxt->richText(false);
    Engine::UiBuilder notFound = Engine::UiBuilder(panel.node()).Child("NotFound");
    notFound.Stretch(60, 150, 60, 190);
    popup._userNotFoundMsg.Reset(&ScreenTemplates::Label(notFound.node(), "Label", "", 36, ScreenTemplates::Ink));
    Engine::UiBuilder idLine = Engine::UiBuilder(panel.node()).Child("UserIdRoot");
    idLine.Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Pos(0, 200).Size(-120, 80);
    popup._userIdRoot.Reset(&idLine.node());
    Engine::UiBuilder idTitle = idLine.Child("Title");
    // The row is split at 0.4 of its width: the caption takes the left part and the id the rest,
    // so both anchors must change together. Both sit under UserIdRoot, so ShowNotFound hides them
    // with one call.
    idTitle.Anchors({0, 0}, {0.4f, 1}).Size(0, 0);
    popup._userIdTitle.Reset(&ScreenTemplates::Label(idTitle.node(), "Label", "", 36, ScreenTemplates::Ink));
    Engine::UiBuilder idText = idLine.Child("UserId");
    idText.Anchors({0.4f, 0}, {1, 1}).Size(0, 0);
    popup._userIdTxt.Reset(&ScreenTemplates::Label(idText.node(), "Label", "", 40, ScreenTemplates::Ink));
}
