// The Twitter popups in the app as quor starts it (its composition root, its first scene),
// against a freshly started quor-server whose "/twitter/" routes stand in for Twitter, with the
// app's own web view loading the authorisation page. The popups are opened by class name, as
// their callers (the settings page, the own-card detail page) open them.

#include "AppAgainstServerFixture.h"
#include "api/net/ErrorHandler.h"
#include "app/WebviewPopup.h"
#include "core/QuorPreferencesTable.h"
#include "engine/device/CurlWebView.h"
#include "engine/device/IStoreReview.h"
#include "engine/render/PngCodec.h"
#include "social/SettingTwitterPopup.h"
#include "social/TextInputObject_ForTwitter.h"
#include "social/TwitterAuth.h"
#include "social/TwitterLoginPopup.h"
#include "social/TwitterPostPopup.h"
#include "support/ScreenLayout.h"
#include "ui/CommonButtonGroup.h"
#include "ui/TextInputPopup.h"

#include <iterator>

namespace {

using namespace Quor;
using Core::Scene::QuorSceneManager;
using nlohmann::json;
using Quor::ScreenType;
namespace fs = std::filesystem;

// A one-coloured picture is enough, because the tests look at sizes and numbers of uploads and not
// at the content.
std::vector<std::uint8_t> Png(int width, int height) {
    return Engine::Render::PngCodec::Encode(Engine::Render::Image(width, height, {200, 40, 90, 255}));
}

class TwitterAgainstServerTest : public QuorTest::AppAgainstServerTest {
protected:
    void SetUp() override {
        AppAgainstServerTest::SetUp();
        // The popups' callers are pages past the title page, whose error dialogs restart the app.
        scenes().ChangeScene<HomeScene>();
        // Waits for the page and for the end of the transition, since popups are opened through
        // the same scene manager straight after.
        ASSERT_TRUE(Until([&] { return PageShown() == "HomeScene" && !scenes().isChangingScene(); }));
        // The server stands in for Twitter; the app's web view trusts it as the app does.
        const std::string base = server.server().baseUrl();
        // The API and the upload address lead to the same local routes, so both kinds of request
        // appear in one server log.
        Core::Settings::Set("twitter_api_url", base + "/twitter/");
        Core::Settings::Set("twitter_upload_url", base + "/twitter/");
        Engine::Device::CurlWebView::Configure({server.server().certificates().caFile().string(), base});
    }
    void TearDown() override {
        // The web view's configuration is shared by the process. It is emptied before the base
        // fixture takes down the server it points to.
        Engine::Device::CurlWebView::Configure({});
        AppAgainstServerTest::TearDown();
    }

    template <class T>
    T* Shown() {
        // While the scene manager is not available, nothing counts as shown, so the waiting
        // helpers keep polling instead of reading a popup in the middle of a change.
        return QuorSceneManager::Instance().isAvalible() ? AppAgainstServerTest::Shown<T>() : nullptr;
    }
    template <class T>
    T* WaitFor() {
        // If the popup never appears, the failure is recorded under its class name and null is
        // returned, so callers test the pointer before using it.
        T* popup = nullptr;
        EXPECT_TRUE(Until([&] { return (popup = Shown<T>()) != nullptr; })) << T::ClassName;
        return popup;
    }
    // A tap, then the buttons' tap lock.
    bool Tap(Engine::Component* button) {
        const bool tapped = AppAgainstServerTest::Tap(button);
        harness.RunFor(0.3);
        return tapped;
    }
    // Taps OK on the dialog shown now; its title and message.
    std::pair<std::string, std::string> Acknowledge() {
        auto* dialog = WaitFor<MessagePopup>();
        if (!dialog) return {};
        // The texts are copied before the tap, because the dialog may be gone once it has been
        // acknowledged.
        std::pair<std::string, std::string> shown{dialog->titleText(), dialog->messageText()};
        // On a dialog with two buttons the second one is OK; a dialog with a single button has
        // just the first.
        EXPECT_TRUE(Tap(dialog->button2() ? dialog->button2() : dialog->button1()));
        // Waits for this particular dialog to go and not for all dialogs, so a following one can
        // be acknowledged by the next call.
        Until([&] { return Shown<MessagePopup>() != dialog; });
        return shown;
    }

    SettingTwitterPopup* OpenSettings() {
        QuorSceneManager::Instance().OpenPopup(*ScreenType::Find("SettingTwitterPopup"),
                                               std::make_shared<SettingTwitterPopup::SceneParam>());
        return WaitFor<SettingTwitterPopup>();
    }
    // Links through the settings popup and leaves it; the confirmation's screen name.
    std::string Link() {
        // Every early exit of this helper yields an empty name, which fails the callers'
        // comparison with "test_producer".
        auto* settings = OpenSettings();
        if (!settings || !Tap(settings->ninshoButton.get())) return {};
        auto* confirmation = WaitFor<TwitterLoginPopup>();
        if (!confirmation) return {};
        // Read before OK is tapped, since the confirmation closes with that tap.
        const std::string name = confirmation->_textTwitterID->text();
        Tap(confirmation->popupPanel()->ok());
        // Confirming leads back to the settings popup, which has to be closed as well before the
        // helper can wait for an empty popup stack.
        settings = WaitFor<SettingTwitterPopup>();
        if (settings) Tap(settings->popupPanel()->cancel());
        Until([&] { return QuorSceneManager::Instance().currentPopup() == nullptr; });
        return name;
    }
    // An empty back side stands for a one-sided card. The account name comes from the stored
    // account, so Link is needed first when a test checks that name.
    TwitterPostPopup* OpenPost(std::vector<std::uint8_t> front, std::vector<std::uint8_t> back) {
        auto param = std::make_shared<TwitterPostPopup::SceneParam>();
        param->textTwitterID = TwitterAuth::account().twitterID;
        param->frontCard = std::move(front);
        param->backCard = std::move(back);
        param->cardId = "01J0TWITTERCARD00000000000";
        QuorSceneManager::Instance().OpenPopup(*ScreenType::Find("TwitterPostPopup"), param);
        return WaitFor<TwitterPostPopup>();
    }
    void Type(TwitterPostPopup& post, const std::string& text) {
        ASSERT_TRUE(Tap(post._inputBoxPost->_button.get()));
        auto* entry = WaitFor<TextInputPopup>();
        ASSERT_NE(entry, nullptr);
        entry->_input->text(text);
        ASSERT_TRUE(Tap(entry->popupPanel()->ok()));
        // Waits for the same popup to be in front again, not just one of its type, so the caller's
        // reference is still the one on screen.
        ASSERT_TRUE(Until([&] { return Shown<TwitterPostPopup>() == &post; }));
    }
    // Posts and acknowledges the outcome; the outcome's message.
    std::string Post(TwitterPostPopup& post) {
        if (!Tap(post._postButton.get())) return {};
        // A failed request shows the central error dialog before the outcome.
        std::pair<std::string, std::string> shown;
        // Dialogs are acknowledged until one bears the title 投稿完了, with four as the limit. The
        // message of the last one acknowledged is what the caller gets.
        for (int dialogs = 0; dialogs < 4 && shown.first != "投稿完了"; ++dialogs) shown = Acknowledge();
        Until([&] { return QuorSceneManager::Instance().currentPopup() == nullptr; });
        return shown.second;
    }

    QuorTest::Answer AdminGet(const std::string& path) {
        auto client = server.Client();
        return server.Send(*client, "GET", path, "", {{"X-Admin-Token", QuorTest::AdminToken}});
    }
    int Logged(const std::string& start) {
        int count = 0;
        // rfind with position 0 matches at the start of the line alone, and the comparison adds 0
        // or 1. The space ending a prefix such as "POST /api/v1/users/me " keeps longer paths
        // below it from being counted.
        for (const auto& line : server.RequestLog()) count += line.rfind(start, 0) == 0;
        return count;
    }
    // Every file of the app's data folder, as bytes.
    std::string AllDataFiles() {
        std::string all;
        for (const auto& entry : fs::recursive_directory_iterator(data.path()))
            if (entry.is_regular_file()) {
                // Binary mode keeps the bytes as stored, so a search for a token sees what is
                // really on disk.
                std::ifstream in(entry.path(), std::ios::binary);
                all.append(std::istreambuf_iterator<char>(in), {});
            }
        return all;
    }
};

TEST_F(TwitterAgainstServerTest, LinkingStoresTheAccountSealedAndListsItsIdOnce) {
    auto* settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->twitterText->text(), "未認証");
    Tap(settings->popupPanel()->cancel());
    ASSERT_TRUE(Until([&] { return QuorSceneManager::Instance().currentPopup() == nullptr; }));
    EXPECT_EQ(Link(), "test_producer");

    settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->twitterIDText->text(), "test_producer");
    EXPECT_EQ(settings->twitterText->text(), "上記のアカウントで認証中");
    const AuthorInfo account = TwitterAuth::account();
    EXPECT_EQ(account.twitterUserID, "42");
    ASSERT_FALSE(account.accessToken.empty());
    ASSERT_FALSE(account.accessTokenSecret.empty());
    // Written out explicitly, because the search below says something about the stored account
    // only once the preferences have reached the data folder.
    QuorPreferences::twitterAuthorInfo<AuthorInfo>().Save();
    const std::string files = AllDataFiles();
    // Neither the two tokens nor the screen name may be found as plain bytes in the files. The
    // account read above shows that they exist and are not empty.
    for (const std::string& secret : {account.accessToken, account.accessTokenSecret, std::string("test_producer")})
        EXPECT_EQ(files.find(secret), std::string::npos) << "plain in the data folder";
    EXPECT_EQ(Logged("POST /api/v1/users/me "), 1);
    ASSERT_TRUE(Model::Data::UserDataManager::userInfo()->twitterIds);
    // The list on the server's user holds the numeric Twitter id as text, not the screen name
    // shown in the popup.
    EXPECT_EQ(*Model::Data::UserDataManager::userInfo()->twitterIds, (std::vector<Model::Data::Text>{"42"}));

    // Unlinked and linked again: the server lists the id already.
    ASSERT_TRUE(Tap(settings->kaijoButton.get()));
    EXPECT_EQ(Acknowledge(), (std::pair<std::string, std::string>{"認証解除完了", "認証を解除しました。"}));
    EXPECT_EQ(settings->twitterText->text(), "未認証");
    Tap(settings->popupPanel()->cancel());
    ASSERT_TRUE(Until([&] { return QuorSceneManager::Instance().currentPopup() == nullptr; }));
    EXPECT_EQ(Link(), "test_producer");
    // Still 1 after the second link: with "42" already listed, linking sends no further user
    // update.
    EXPECT_EQ(Logged("POST /api/v1/users/me "), 1);
}

// Three ways to fail in turn: refusal on the page, a refused request token, and a page closed by
// the user. The same app goes through all of them, so each must leave a state from which the next
// attempt can start.
TEST_F(TwitterAgainstServerTest, EveryFailedLinkEndsWithoutAnAccountAndLogsNoToken) {
    // Refused on the authorisation page.
    server.Admin("/admin/twitter", {{"deny", true}});
    // Capturing begins before the popup opens, so the whole attempt is covered. GetCapturedStderr
    // has to end it before the next capture can begin.
    testing::internal::CaptureStderr();
    auto* settings = OpenSettings();
    ASSERT_TRUE(Tap(settings->ninshoButton.get()));
    ASSERT_TRUE(Until([&] { return Logged("GET /twitter/oauth/authorize") == 1 && Shown<SettingTwitterPopup>(); }));
    // A confirmation that came late would slip past an immediate check; thirty more frames give it
    // time to appear.
    harness.RunFrames(30);
    EXPECT_EQ(Shown<TwitterLoginPopup>(), nullptr);
    EXPECT_EQ(settings->twitterText->text(), "未認証");
    // The button has to be usable again after a failure, and the second attempt below taps it.
    EXPECT_TRUE(settings->ninshoButton->enabled());
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("oauth_tokenおよびoauth_verifierの取得に失敗しました"), std::string::npos) << log;
    // The log must tell that the tokens could not be obtained without quoting the address
    // parameters that carry one.
    EXPECT_EQ(log.find("oauth_token="), std::string::npos) << log;

    // The request token refused: the central error dialog, then the same unchanged state.
    server.Admin("/admin/twitter", {{"deny", false}, {"fail", {{"request_token", 401}}}});
    testing::internal::CaptureStderr();
    ASSERT_TRUE(Tap(settings->ninshoButton.get()));
    Acknowledge();
    ASSERT_NE(WaitFor<SettingTwitterPopup>(), nullptr);
    log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("request_tokenの取得に失敗しました"), std::string::npos) << log;
    EXPECT_EQ(settings->twitterText->text(), "未認証");

    // The user closes the authorisation page: the link still answers, with nothing.
    server.Admin("/admin/twitter", {{"fail", json::object()}, {"no_answer", "authorize"}});
    // The outer optional tells whether the callback has run, the inner ones what it passed.
    // "Answered with nothing" can thus be told from "not answered yet".
    std::optional<std::pair<std::optional<std::string>, std::optional<std::string>>> answered;
    // The callback writes to a local variable by reference, so the test waits for the answer below
    // before it goes out of scope.
    TwitterAuth::GetTwitterUserId([&](const auto& id, const auto& name) { answered.emplace(id, name); });
    auto* page = WaitFor<WebviewPopup>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Tap(page->popupPanel()->cancel()));
    ASSERT_TRUE(Until([&] { return answered.has_value(); }));
    EXPECT_FALSE(answered->first || answered->second);
    EXPECT_TRUE(TwitterAuth::account().twitterID.empty());
    // None of the three attempts got as far as asking for an access token.
    EXPECT_EQ(Logged("POST /twitter/oauth/access_token"), 0);
}

// As drawn: every text of the settings popup (unlinked and linked) and of the tweet popup (the
// built-in template) fits its place inside the panel and lies under no button; the tweet popup's
// account line and its change button stand inside the panel's band, which so is not left blank.
TEST_F(TwitterAgainstServerTest, ThePopupsTextsFitAndLieUnderNoButton) {
    using QuorTest::Layout::ScreenRectOf;
    Engine::Render::InstallSceneRendering();
    // Checks one popup as laid out on screen: texts against the panel, against their own
    // rectangles and against the buttons, then the buttons against the panel and one another.
    auto check = [&](PopupScene& popup, std::vector<Engine::TextLabel*> texts, std::vector<CommonButton*> buttons) {
        const auto panel = ScreenRectOf(popup.popupPanel()->node());
        // Buttons that are missing or hidden are dropped first, so callers may pass every button
        // the popup can have. A missing text, by contrast, is a failure.
        std::erase_if(buttons, [](CommonButton* b) { return !b || !b->node().activeInHierarchy(); });
        for (auto* text : texts) {
            ASSERT_NE(text, nullptr);
            SCOPED_TRACE(text->text());
            const auto rect = ScreenRectOf(text->node());
            EXPECT_TRUE(rect.Inside(panel)) << rect;
            EXPECT_TRUE(QuorTest::Layout::FitsItsRect(*text)) << text->preferredHeight() << " in " << rect;
            for (auto* button : buttons)
                EXPECT_FALSE(rect.Overlaps(ScreenRectOf(button->node())))
                    << rect << " under " << button->node().name() << ScreenRectOf(button->node());
        }
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_TRUE(ScreenRectOf(buttons[i]->node()).Inside(panel)) << buttons[i]->node().name();
            // Starting at i + 1 compares each pair once and never a button with itself.
            for (std::size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_FALSE(ScreenRectOf(buttons[i]->node()).Overlaps(ScreenRectOf(buttons[j]->node())))
                    << buttons[i]->node().name() << " " << buttons[j]->node().name();
        }
    };
    // The unlinked state comes first, because linking changes the stored account for the rest of
    // the test, including the tweet popup below.
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "linked" : "unlinked");
        if (linked) {
            ASSERT_EQ(Link(), "test_producer");
        }
        auto* settings = OpenSettings();
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->twitterText->text(), linked ? "上記のアカウントで認証中" : "未認証");
        check(*settings, {settings->twitterIDText.get(), settings->twitterText.get()},
              {settings->ninshoButton.get(), settings->kaijoButton.get(), settings->popupPanel()->ok(),
               settings->popupPanel()->cancel()});
        ASSERT_TRUE(Tap(settings->popupPanel()->cancel()));
        ASSERT_TRUE(Until([&] { return QuorSceneManager::Instance().currentPopup() == nullptr; }));
    }

    auto* post = OpenPost(Png(1254, 758), {});
    ASSERT_NE(post, nullptr);
    std::vector<CommonButton*> buttons{post->_postButton.get(), post->_changeButton.get(), post->popupPanel()->cancel(),
                                       post->_inputBoxPost->_button.get()};
    // All tabs are handed over; the check itself sorts out those that are not active.
    for (const auto& tab : post->_tab) buttons.push_back(tab.get());
    check(*post,
          {post->_textTwitterID.get(), post->_textPostPost.get(), post->_textNotice1.get(), post->_textNotice2.get(),
           post->_inputBoxPost->_textLetterNum.get()},
          buttons);
    // The band has no member of its own here; it is reached as the parent node of the panel's
    // label.
    const auto band = ScreenRectOf(*post->popupPanel()->_label->node().parent());
    EXPECT_TRUE(ScreenRectOf(post->_textTwitterID->node()).Inside(band)) << band;
    EXPECT_TRUE(ScreenRectOf(post->_changeButton->node()).Inside(band)) << band;
}

TEST_F(TwitterAgainstServerTest, PostingACardUploadsEachSideAndPostsTextAndTemplate) {
    auto review = std::make_shared<Engine::Device::StoreReviewRecorder>();
    Engine::Device::IStoreReview::Install(review);
    // A local destructor removes the recorder on every way out of the test, including an ASSERT
    // that returns early.
    struct Uninstall {
        ~Uninstall() { Engine::Device::IStoreReview::Install(nullptr); }
    } uninstall;
    ASSERT_EQ(Link(), "test_producer");
    // Loaded before the popup opens, so that its tabs show the two active templates checked below.
    LoadMasterData();

    auto* post = OpenPost(Png(1254, 758), Png(1254, 758));
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->_textTwitterID->text(), "test_producerで認証中");
    // Two active templates on three tabs: the third is hidden, the first in use.
    ASSERT_EQ(post->_tab.size(), 3u);
    EXPECT_EQ(post->_tab[0]->_textTMPro->text(), "通常");
    EXPECT_EQ(post->_tab[1]->_textTMPro->text(), "イベント");
    EXPECT_FALSE(post->_tab[2]->node().activeInHierarchy());
    EXPECT_EQ(post->_textPostPost->text(), "名刺を作りました！ #プロデューサー名刺\n");
    ASSERT_TRUE(Tap(post->_tab[1].get()));
    EXPECT_EQ(post->_textPostPost->text(), "イベント限定の名刺です！ #プロデューサー名刺\n");
    const int templateWeight = post->_inputBoxPost->PostTextLetterByte;
    // The template's weight includes the line break that joins it to the typed text, hence the
    // leading newline in the comparison.
    EXPECT_EQ(templateWeight,
              TextInputObject_ForTwitter::GetLetterNum("\nイベント限定の名刺です！ #プロデューサー名刺\n"));

    Type(*post, "今日の名刺 & more\nよろしく");
    EXPECT_EQ(
        post->_inputBoxPost->_textLetterNum->text(),
        std::to_string((TextInputObject_ForTwitter::GetLetterNum("今日の名刺 & more\nよろしく") + templateWeight) / 2) +
            "/140");
    EXPECT_EQ(Post(*post), "投稿が完了しました。");

    auto tweets = AdminGet("/admin/twitter/tweets").json();
    ASSERT_EQ(tweets["count"], 1);
    // Read from the server's own record, so the checks cover what was received: the ampersand and
    // the line breaks must arrive as typed, with the template after them.
    EXPECT_EQ(tweets["list"][0]["screen_name"], "test_producer");
    EXPECT_EQ(tweets["list"][0]["status"],
              "今日の名刺 & more\nよろしく\nイベント限定の名刺です！ #プロデューサー名刺\n");
    ASSERT_EQ(tweets["list"][0]["media"].size(), 2u);
    EXPECT_EQ(tweets["list"][0]["media"][1]["w"], 1254);
    // The mission is reported when the post starts, before the status update.
    const auto log = server.RequestLog();
    // Gives the position of the first log line with this beginning, or -1 if there is none.
    const auto at = [&](const std::string& start) {
        for (std::size_t i = 0; i < log.size(); ++i)
            if (log[i].rfind(start, 0) == 0) return static_cast<long>(i);
        return -1L;
    };
    // Checked first, since a missing entry yields -1 and would pass the "less than" comparison
    // below.
    ASSERT_GE(at("POST /api/v1/missions/fulfill "), 0);
    EXPECT_LT(at("POST /api/v1/missions/fulfill "), at("POST /twitter/1.1/statuses/update.json "));
    EXPECT_TRUE(QuorPreferences::reviewTimingSendTwitter().GetValue());
    EXPECT_EQ(QuorPreferences::reviewPopupOpenCount().GetValue(), 1);
    // The review flow may start some frames after the post has finished, so the launch is waited
    // for rather than read at once.
    ASSERT_TRUE(Until([&] { return review->launched() == 1; })) << "the store's review flow ran";

    // A one-sided card: one upload. The review was asked for once.
    post = OpenPost(Png(758, 1254), {});
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(Post(*post), "投稿が完了しました。");
    tweets = AdminGet("/admin/twitter/tweets").json();
    ASSERT_EQ(tweets["count"], 2);
    EXPECT_EQ(tweets["list"][1]["media"].size(), 1u);
    // Nothing was typed this time, and the joining line break is still sent. The text is that of
    // the first template again: the choice made in the earlier popup is not carried over.
    EXPECT_EQ(tweets["list"][1]["status"], "\n名刺を作りました！ #プロデューサー名刺\n");
    // A second successful post leaves both counters at 1, so the review is not asked for again.
    EXPECT_EQ(QuorPreferences::reviewPopupOpenCount().GetValue(), 1);
    EXPECT_EQ(review->launched(), 1);
}

TEST_F(TwitterAgainstServerTest, AFailedUploadOnlineForgetsTheTokenAndTheNextPostAuthorisesAgain) {
    ASSERT_EQ(Link(), "test_producer");
    const AuthorInfo linked = TwitterAuth::account();

    // Offline, the account is kept whatever the failure.
    Net::Http::ErrorHandler::hooks().isInternetNotReachable = [] { return true; };
    server.Admin("/admin/twitter", {{"fail", {{"upload", 500}}}});
    auto* post = OpenPost(Png(40, 20), {});
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(Post(*post), "投稿に失敗しました。");
    // Compares the whole account, so tokens, id and name must all have survived the failure.
    EXPECT_EQ(TwitterAuth::account(), linked);
    EXPECT_FALSE(QuorPreferences::reviewTimingSendTwitter().GetValue()) << "a failed post never asks";

    // Online, a refused upload forgets the token; the account stays linked by name.
    Net::Http::ErrorHandler::hooks().isInternetNotReachable = [] { return false; };
    // The status changes together with the network state: this upload is refused with 401 while
    // the app takes itself to be online.
    server.Admin("/admin/twitter", {{"fail", {{"upload", 401}}}});
    post = OpenPost(Png(40, 20), Png(40, 20));
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(Post(*post), "投稿に失敗しました。");
    // Name and id remain while both token fields are emptied, which is why the settings popup
    // below still shows the account as linked.
    AuthorInfo forgotten = TwitterAuth::account();
    EXPECT_EQ(forgotten.twitterID, "test_producer");
    EXPECT_EQ(forgotten.twitterUserID, "42");
    EXPECT_EQ(forgotten.accessToken, "");
    EXPECT_EQ(forgotten.accessTokenSecret, "");
    auto* settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->twitterText->text(), "上記のアカウントで認証中");
    Tap(settings->popupPanel()->cancel());
    ASSERT_TRUE(Until([&] { return QuorSceneManager::Instance().currentPopup() == nullptr; }));

    // The next post authorises in the web view first, and lists no Twitter id with the server.
    server.Admin("/admin/twitter", {{"fail", json::object()}});
    // Remembered before the post, so the later comparison catches any user update caused by
    // authorising again.
    const int listed = Logged("POST /api/v1/users/me ");
    post = OpenPost(Png(40, 20), {});
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(Post(*post), "投稿が完了しました。");
    // One request comes from Link at the start and one from this post; neither failed post opened
    // the authorisation page.
    EXPECT_EQ(Logged("GET /twitter/oauth/authorize"), 2);
    EXPECT_FALSE(TwitterAuth::account().accessToken.empty());
    EXPECT_EQ(Logged("POST /api/v1/users/me "), listed);
    // The two failed posts left no tweet behind, so the one counted is the last.
    EXPECT_EQ(AdminGet("/admin/twitter/tweets").json()["count"], 1);
}

} // namespace
