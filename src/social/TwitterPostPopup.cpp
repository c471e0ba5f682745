/*
 * Composes a tweet from the user's text and a template, previews the template part and sends the
 * whole with the card's images. SetTabs collects the templates and a tab click puts one into
 * _currentPostText; the preview label and the sent text are both formatted from that field, so
 * they agree. A post runs from OnCllickPost through TwitterAuth::Tweet to OnPosted, whose dialog
 * closes the popup. Callbacks hold a handle and check it before use, because the popup can be gone
 * by the time they run.
 */
#include "social/TwitterPostPopup.h"

#include <algorithm>

#include "api/services/MissionFulfillService.h"
#include "app/ReviewManager.h"
#include "content/MasterDataManager.h"
#include "content/UserDataManager.h"
#include "core/ApplicationConfig.h"
#include "core/QuorDateTime.h"
#include "core/QuorPreferencesTable.h"
#include "core/Settings.h"
#include "core/StringFormat.h"
#include "core/TextDefines.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "social/SettingTwitterPopup.h"
#include "social/TextInputObject_ForTwitter.h"
#include "social/TwitterAuth.h"
#include "ui/CommonButton.h"
#include "ui/CommonButtonGroup.h"
#include "ui/MessagePopup.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"
#include "ui/ShieldManager.h"

using Quor::QuorPreferences;
using Quor::ScreenTemplates;
using Quor::TwitterAuth;
using Quor::Model::Data::TweetData;

namespace {

// Master data writes a line break as the two characters backslash and "n".
std::string WithLineBreaks(std::string text) {
    // The replacement is one character long, so at + 1 is the first character not yet looked at.
    // In a, backslash, n, b the pair is found at 1, shrinks to one line break, and the search goes
    // on at 2, the b.
    for (auto at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) text.replace(at, 2, "\n");
    return text;
}

// Gives 0 while no user info is there, so the template and the link are still built, with id 0.
std::int64_t UserId() {
    auto user = Quor::Model::Data::UserDataManager::userInfo();
    return user ? user->id : 0;
}

} // namespace

void TwitterPostPopup::Open(std::shared_ptr<SceneParam> param) {
    sceneManager().OpenPopup<TwitterPostPopup>(std::move(param));
}

void TwitterPostPopup::Init() {
    PopupScene::Init();
    Engine::Handle<TwitterPostPopup> self(this);
    if (auto* post = _postButton.get())
        post->SetOnClick([self] {
            if (auto* popup = self.get()) popup->OnCllickPost();
        });
    if (auto* change = _changeButton.get())
        change->SetOnClick([self] {
            if (auto* popup = self.get()) popup->OnCllickChange();
        });
}

void TwitterPostPopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    PopupScene::InitWithParameter(sceneParam);
    auto param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    if (!param) return;
    _cardId = param->cardId;
    _frontCard = param->frontCard;
    _backCard = param->backCard;
    // The card id and this fallback template have to be in place before SetTabs at the end, which
    // invokes the first tab and so formats the preview from them. Without a usable tab the
    // built-in template stays in use.
    _currentPostText = TextDefines::Twitter::TwitterPostPostText();
    if (auto* id = _textTwitterID.get()) id->text(param->textTwitterID + "で認証中");
    if (auto* input = _inputBoxPost.get()) {
        input->text("");
        input->OnFinishedEdit();
    }
    if (auto* post = _textPostPost.get()) post->text(GeneratePostTextForUGUI());
    if (auto* notice = _textNotice1.get()) notice->text(TextDefines::Twitter::TwitterNoticeText1());
    if (auto* notice = _textNotice2.get()) notice->text(TextDefines::Twitter::TwitterNoticeText2());
    SetTabs();
}

std::string TwitterPostPopup::GenerateExchangeUrl() {
    return "https://" + Quor::ApplicationConfig::RAW_UNIVERSAL_LINK() + "/twitter?" +
           Quor::Core::Settings::Get("exchange_link_tracker_parameter") + "=" +
           Quor::Core::Settings::Get("exchange_link_tracker_token") + "&id=" + std::to_string(UserId());
}

std::string TwitterPostPopup::GeneratePostTextForUGUI() const {
    try {
        // The argument order is part of the contract with the templates: user id first, card id
        // second, link third. Reordering them would change what existing master rows print.
        return Quor::Core::StringFormat::Format(_currentPostText, UserId(), _cardId, GenerateExchangeUrl()) + "\n";
    } catch (const Quor::Core::FormatError&) {
        // A template with stray braces is shown as it is rather than not at all.
        return _currentPostText + "\n";
    }
}

std::string TwitterPostPopup::GeneratePostTextForTwitter() const {
    auto* input = _inputBoxPost.get();
    // The text comes from the input object's PostText, not from its label. With Hello and a
    // template Card the result is Hello, a break, Card, a break; with an empty input the tweet
    // starts with the break.
    return (input ? input->PostText : std::string()) + "\n" + GeneratePostTextForUGUI();
}

void TwitterPostPopup::SetTabs() {
    _postTextList.clear();
    if (auto rows = Quor::Model::Data::MasterDataManager::tweets()) {
        // Read once, so all rows are judged against the same moment. Both ends of the period
        // count: a row whose endDatetime equals now is still offered. Null rows are dropped here,
        // which lets the sort below dereference its elements.
        const Quor::DateTime now = Quor::QuorDateTime::LocalNow();
        for (const auto& row : *rows)
            if (row && row->startDatetime <= now && now <= row->endDatetime) _postTextList.push_back(row);
        std::stable_sort(_postTextList.begin(), _postTextList.end(),
                         [](const auto& a, const auto& b) { return a->id < b->id; });
    }
    // Tab i takes the row at index i. With two active rows tabs 0 and 1 get them and tab 2 is
    // hidden; with five, the three lowest ids are used and the rest have no tab. With no active
    // row the tabs carry the built-in template.
    for (std::size_t i = 0; i < _tab.size(); ++i) {
        auto* tab = _tab[i].get();
        if (!tab) continue;
        std::string message;
        if (_postTextList.empty()) {
            tab->SetText("通常");
            message = WithLineBreaks(TextDefines::Twitter::TwitterPostPostText());
        } else if (i < _postTextList.size()) {
            tab->SetText(_postTextList[i]->tabTitle.value_or(""));
            message = WithLineBreaks(_postTextList[i]->message.value_or(""));
        } else {
            if (auto* parent = tab->node().parent()) parent->SetActive(false);
            continue;
        }
        Engine::Handle<TwitterPostPopup> self(this);
        const int index = static_cast<int>(i);
        tab->SetOnClick([self, index, message] {
            if (auto* popup = self.get()) popup->OnClickTab(index, message);
        });
    }
    // Invoked like a tap, so the highlight, _currentPostText and the preview start out in step.
    // The first tab is never hidden above: either the list is empty or it has a row 0.
    if (!_tab.empty())
        if (auto* first = _tab.front().get()) first->Invoke();
}

void TwitterPostPopup::OnClickTab(int index, std::string message) {
    _currentPostText = std::move(message);
    for (std::size_t i = 0; i < _tab.size(); ++i)
        if (auto* tab = _tab[i].get()) {
            if (static_cast<int>(i) == index)
                tab->LockActivateImage();
            else
                tab->UnlockActivateImage();
        }
    if (auto* post = _textPostPost.get()) post->text(GeneratePostTextForUGUI());
    // The input object holds the same preview label, so its count is reset after the new template
    // is in the label.
    if (auto* input = _inputBoxPost.get()) input->ResetByteCount();
}

void TwitterPostPopup::OnCllickPost() {
    // Paired with the HideLoading in OnPosted; a new early return between the two would leave the
    // shield up.
    Quor::ShieldManager::ShowLoading({}, 0.2f);
    // Reported when the post starts, not awaited.
    Quor::Services::MissionFulfillService::RequestMissionFulfill_TwitterPost(_cardId);
    Engine::Handle<TwitterPostPopup> self(this);
    TwitterAuth::Tweet(GeneratePostTextForTwitter(), _frontCard, _backCard, [self](bool success) {
        if (auto* popup = self.get()) popup->OnPosted(success);
    });
}

void TwitterPostPopup::OnPosted(bool success) {
    Quor::ShieldManager::HideLoading(0.2f);
    Engine::Handle<TwitterPostPopup> self(this);
    // The review request waits for the dialog's callback, so it comes after the user has seen the
    // outcome. It is static and runs even if the popup has gone meanwhile; Close needs the handle.
    MessagePopup::OpenOK(TextDefines::Twitter::TwitterAfterPostTitle(),
                         success ? TextDefines::Twitter::TwitterAfterPostSucceededText()
                                 : TextDefines::Twitter::TwitterAfterPostFailedText(),
                         nullptr, false, true, true, [self, success] {
                             if (success) RequestStoreReview();
                             if (auto* popup = self.get()) popup->Close();
                         });
}

void TwitterPostPopup::RequestStoreReview() {
    Quor::ReviewManager::RequestReviewOnce(Quor::ReviewManager::Timing::SendTwitter);
}

void TwitterPostPopup::OnCllickChange() {
    auto param = std::make_shared<SettingTwitterPopup::SceneParam>();
    param->isConfirm = false;
    param->closeIfOK = true;
    Engine::Handle<TwitterPostPopup> self(this);
    param->onClickCancelCallBack = [self] {
        if (auto* popup = self.get()) popup->OnClickTwitterCancel();
    };
    SettingTwitterPopup::Open(std::move(param));
}

// Reads the account afresh, since it may have changed while the settings popup was open; with an
// account still linked this popup stays open.
void TwitterPostPopup::OnClickTwitterCancel() {
    // Unlinked there: nothing is left to post with.
    if (TwitterAuth::account().twitterID.empty()) Close();
}

void TwitterPostPopup::OnClickCancel() { Close(); }

void TwitterPostPopup::VisitReferences(Engine::ReferenceVisitor& v) {
    PopupScene::VisitReferences(v);
    v(_textTwitterID);
    v(_textPostPost);
    v(_textNotice1);
    v(_textNotice2);
    v(_inputBoxPost);
    v(_postButton);
    v(_changeButton);
    for (auto& tab : _tab) v(tab);
}

void TwitterPostPopup::BuildTemplate(Engine::Node& root) {
    using Engine::UiBuilder;
    using ST = ScreenTemplates;
    Engine::Node& body = ST::Frame(root, false);
    auto& panel = ST::Panel(body, 1700, 1000, false, true);
    auto& popup = root.AddComponent<TwitterPostPopup>();
    popup._popupPanel.Reset(&panel);
    Engine::Node& face = panel.node();

    // The panel's band holds the linked account and its change button; under it, top to bottom:
    // the user's text, the tabs with the count, the template, the two notices, the buttons.
    UiBuilder id = UiBuilder(face).Child("TwitterID");
    id.Pos(-200, 440).Size(1200, 70);
    popup._textTwitterID.Reset(&ST::Label(id.node(), "Label", "", 36, ST::Ink, Engine::TextAlignment::Left));
    popup._textTwitterID->richText(false);
    popup._changeButton.Reset(&ST::Button(face, "Change", "変更", ST::Negative, 690, 440, 260, 80));

    // The user's text: a tap opens the text entry popup.
    UiBuilder input = UiBuilder(face).Child("InputBoxPost");
    input.Pos(0, 250).Size(1560, 200);
    ST::Fill(input.node(), {0.95f, 0.95f, 0.97f, 1});
    auto& field = input.Add<TextInputObject_ForTwitter>();
    popup._inputBoxPost.Reset(&field);
    field._text.Reset(&ST::Label(input.node(), "Text", "", 34, ST::Ink, Engine::TextAlignment::Left));
    field._placeholderTxt.Reset(&ST::Label(input.node(), "Placeholder", TextDefines::Twitter::TwitterDefaultPostText(),
                                           34, ST::Negative, Engine::TextAlignment::Left));
    // Off the box's edges, as typed text is in any field.
    field._text->margin({24, 16, 24, 16});
    field._placeholderTxt->margin({24, 16, 24, 16});
    // Alpha 0 and the box's own size of 1560 by 200: the whole box takes the tap while its text
    // stays readable.
    field._button.Reset(&ST::Button(input.node(), "EditButton", "", {0, 0, 0, 0}, 0, 0, 1560, 200));
    UiBuilder count = UiBuilder(face).Child("LetterNum");
    count.Pos(680, 95).Size(200, 50);
    field._textLetterNum.Reset(&ST::Label(count.node(), "Label", "", 32, ST::Ink, Engine::TextAlignment::Right));

    // The template, as it will follow the user's text.
    UiBuilder post = UiBuilder(face).Child("PostPost");
    post.Pos(0, -65).Size(1560, 200);
    popup._textPostPost.Reset(&ST::Label(post.node(), "Label", "", 30, ST::Ink, Engine::TextAlignment::Left));
    popup._textPostPost->richText(false);
    field._textPostPost = popup._textPostPost;

    UiBuilder tabs = UiBuilder(face).Child("Tabs");
    tabs.Pos(-300, 95).Size(960, 80);
    for (int i = 0; i < TabCount; ++i) {
        UiBuilder holder = tabs.Child("Tab" + std::to_string(i));
        // Centres at -320, 0 and 320; with a width of 300 the tabs stand 20 apart and span 940 of
        // the 960.
        holder.Pos(-320 + 320.0f * i, 0).Size(300, 80);
        UiBuilder b = holder.Child("TabButton");
        b.Stretch();
        ST::Fill(b.node(), ST::HeaderBar);
        ST::Label(b.node(), "Label", "", 32, Engine::Color::white());
        b.node().AddComponent<Engine::Button>();
        popup._tab.emplace_back(&b.Add<TabButton>());
    }

    UiBuilder notice1 = UiBuilder(face).Child("Notice1");
    notice1.Pos(0, -200).Size(1560, 44);
    popup._textNotice1.Reset(&ST::Label(notice1.node(), "Label", "", 28, ST::Ink, Engine::TextAlignment::Left));
    UiBuilder notice2 = UiBuilder(face).Child("Notice2");
    notice2.Pos(0, -265).Size(1560, 76);
    popup._textNotice2.Reset(&ST::Label(notice2.node(), "Label", "", 24, ST::Ink, Engine::TextAlignment::Left));

    popup._postButton.Reset(&ST::Button(face, "Post", "投稿する", ST::Positive, 220, -400));
    field._postButton = popup._postButton;
    // The panel made its own cancel button; it is moved to mirror the post button, -220 against
    // 220 at the same height.
    if (auto* cancel = panel.cancel()) cancel->node().rectTransform().anchoredPosition({-220, -400});
}
