// The Twitter popups as their callers open them (through the scene manager, by class name), in a
// headless scene: the tweet text's count and the post button, the template tabs, the account
// change and its cancel paths, and opening another producer's account.

#include <gtest/gtest.h>

#include "TempDir.h"
#include "core/DataHandler.h"
#include "core/ProcessState.h"
#include "core/QuorPreferencesTable.h"
#include "core/Settings.h"
#include "engine/device/InstalledPackages.h"
#include "engine/device/UrlOpener.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/scene/Text.h"
#include "social/SettingTwitterPopup.h"
#include "social/SocialScreens.h"
#include "social/TextInputObject_ForTwitter.h"
#include "social/TwitterAuth.h"
#include "social/TwitterPostPopup.h"
#include "social/TwitterUtility.h"
#include "src/app/WebScreensFixture.h"
#include "ui/CommonButtonGroup.h"
#include "ui/TextInputPopup.h"

namespace {

using Quor::AuthorInfo;
using Quor::QuorPreferences;
using Quor::ScreenType;
using Quor::TwitterAuth;

// Adds the social screens and a data folder to the web screens fixture, with helpers that open a
// popup, type and tap, each followed by enough frames for the screens to settle.
class TwitterScreensTest : public QuorTest::WebScreensFixture {
protected:
    // The screens must be registered before a test opens one, because Open looks the class up by
    // name and dereferences the result.
    TwitterScreensTest() {
        Quor::Core::tools::DataHandler::SetDataDir(data.path());
        Quor::Social::RegisterScreens();
        runtime.RunFrame();
    }
    ~TwitterScreensTest() override {
        Engine::Device::InstalledPackages::Install(nullptr);
        Engine::Device::UrlOpener::Install(nullptr);
        Engine::MainThread::Clear();
        Quor::Core::ProcessState::ResetForTests();
    }

    // Opens the popup by class name as the app's callers do, and lets 30 frames pass for it to
    // appear. The result is null when no popup of type T is found, so callers assert on it before
    // use.
    template <class T>
    T* Open(const std::string& name, std::shared_ptr<SceneBase::BaseSceneParam> param) {
        screens.manager().OpenPopup(*ScreenType::Find(name), std::move(param));
        runtime.RunFrames(30);
        return screens.Popup<T>();
    }
    // The card bytes and id are filler; the tests look at the text and the buttons.
    TwitterPostPopup* OpenPost(const std::string& screenName = "producer_p") {
        auto param = std::make_shared<TwitterPostPopup::SceneParam>();
        param->textTwitterID = screenName;
        param->frontCard = {1, 2, 3};
        param->cardId = "01HZZZZZZZZZZZZZZZZZZZZZZZ";
        return Open<TwitterPostPopup>("TwitterPostPopup", param);
    }
    // The user's text as the text entry popup hands it over.
    void Type(TwitterPostPopup& post, const std::string& text) {
        // Goes the user's way: the edit button opens the text entry popup, the text is set there,
        // and OK hands it back to the tweet popup.
        post._inputBoxPost->OnClickEditButton();
        runtime.RunFrames(30);
        auto* entry = screens.Popup<TextInputPopup>();
        // A failed ASSERT leaves this helper but not the test that called it, which carries on
        // with its next line.
        ASSERT_NE(entry, nullptr);
        entry->_input->text(text);
        entry->OnClickOk();
        runtime.RunFrames(30);
    }
    void Tap(CommonButton* button) {
        ASSERT_NE(button, nullptr);
        // Runs the button directly, without a touch at its screen position.
        button->Invoke();
        runtime.RunFrames(30);
    }
    // Stores a linked account in the preferences, where the popups find it the next time they
    // look.
    void Link() { QuorPreferences::twitterAuthorInfo<AuthorInfo>().SetValue({"42", "producer_p", "t", "s"}).Save(); }

    QuorTest::TempDir data;
};

// ASCII weighs 1 and any other UTF-16 unit in these cases weighs 2. An emoji is a surrogate pair
// and so weighs 4. The last case adds up as 1 for a, 1 for the line break, 2 for あ and 4 for the
// emoji: 8.
TEST_F(TwitterScreensTest, WeightIsCountedPerUtf16UnitOfTheUtf8Width) {
    struct Case {
        std::string text;
        int weight;
    };
    for (const Case& c :
         {Case{"", 0}, Case{"abc", 3}, Case{"あ", 2}, Case{"ｱ", 2}, Case{"é", 2}, Case{"😀", 4}, Case{"a\nあ😀", 8}})
        EXPECT_EQ(TextInputObject_ForTwitter::GetLetterNum(c.text), c.weight) << c.text;
}

TEST_F(TwitterScreensTest, CountShowsHalfTheWeightRedFrom280AndPostingStopsAt282) {
    auto* post = OpenPost();
    ASSERT_NE(post, nullptr);
    auto& field = *post->_inputBoxPost;
    EXPECT_EQ(post->_textTwitterID->text(), "producer_pで認証中");
    // The weight of the fixed part, counted before anything is typed. It includes the line break
    // that will separate the user's text from the template.
    const int templateWeight = field.PostTextLetterByte;
    EXPECT_EQ(templateWeight, TextInputObject_ForTwitter::GetLetterNum("\n" + post->_textPostPost->text()));
    // The display halves the weight with integer division, so an odd weight shows rounded down.
    EXPECT_EQ(field._textLetterNum->text(), std::to_string(templateWeight / 2) + "/140");
    EXPECT_TRUE(post->_postButton->enabled());

    // Half-width katakana weigh 2 but take one Shift_JIS byte, and a character outside the BMP
    // weighs 4: the only ways past the allowance the entry popup leaves.
    const int room = 280 - templateWeight;
    struct Case {
        std::string text;
        std::string count;
        bool enabled;
    };
    // Totals of the four cases: 280 shows 140 in red and may be posted; 279 + 2 = 281 still shows
    // 140 and may be posted; 278 + 4 = 282 shows 141 and blocks the button; 270 shows 135 without
    // colour. The colour thus starts at 280, two steps before posting stops.
    for (const Case& c : {Case{std::string(room, 'a'), "<color=#ff0000>140/140</color>", true},
                          Case{std::string(room - 1, 'a') + "ｱ", "<color=#ff0000>140/140</color>", true},
                          Case{std::string(room - 2, 'a') + "😀", "<color=#ff0000>141/140</color>", false},
                          Case{std::string(room - 10, 'a'), std::to_string((280 - 10) / 2) + "/140", true}}) {
        // All cases use the same popup, each text replacing the one before, so the button must
        // also come back after the blocked case.
        Type(*post, c.text);
        EXPECT_EQ(field._textLetterNum->text(), c.count) << c.text.size();
        EXPECT_EQ(post->_postButton->enabled(), c.enabled) << c.text.size();
        EXPECT_EQ(field.text(), c.text);
    }

    // More than the allowance: the shown text stops once the allowance is reached.
    Type(*post, std::string(room - 1, 'a') + "ｱｱ");
    // The letters leave one place free. The first ｱ takes it and the second is cut off.
    EXPECT_EQ(field.text(), std::string(room - 1, 'a') + "ｱ");
}

TEST_F(TwitterScreensTest, WithoutTweetTemplatesEveryTabIsTheBuiltInOne) {
    auto* post = OpenPost();
    ASSERT_NE(post, nullptr);
    // All three tabs stay visible even when there are no templates to tell them apart.
    ASSERT_EQ(post->_tab.size(), 3u);
    for (auto& tab : post->_tab) {
        EXPECT_EQ(tab->_textTMPro->text(), "通常");
        EXPECT_TRUE(tab->node().activeInHierarchy());
    }
    // The built-in template with the user id (none signed in here), the card id and the link.
    EXPECT_EQ(post->_textPostPost->text(),
              "ユーザーID:0\nアプリ起動URL https://link.quor.example/twitter?trk=t8wq3xz&id=0\n#トヴァ #Corvane "
              "#トヴァ名刺交換希望\n");
    Type(*post, "hello");
    // The posted text is the user's text, a line break and the template, in that order. This is
    // the same line break that the weight above accounts for.
    EXPECT_EQ(post->GeneratePostTextForTwitter(), "hello\n" + post->_textPostPost->text());
}

// Runs the same path once for each way of leaving: link, open the tweet popup, go to the settings
// popup, unlink there, leave. Cancel, the back key and a tap beside the popup must take the tweet
// popup along; OK must keep it.
TEST_F(TwitterScreensTest, LeavingTheSettingsPopupUnlinkedClosesTheTweetPopupUnlessByOk) {
    enum class Leave { Cancel, Back, Dimmer, Ok };
    for (Leave leave : {Leave::Cancel, Leave::Back, Leave::Dimmer, Leave::Ok}) {
        // Needed in every round, since the round before has removed the account.
        Link();
        auto* post = OpenPost();
        ASSERT_NE(post, nullptr);
        Tap(post->_changeButton.get());
        auto* settings = screens.Popup<SettingTwitterPopup>();
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->twitterIDText->text(), "producer_p");
        EXPECT_EQ(settings->twitterText->text(), "上記のアカウントで認証中");
        // While an account is linked, the button that starts the authentication is off.
        EXPECT_FALSE(settings->ninshoButton->enabled());

        Tap(settings->kaijoButton.get());
        auto* dialog = screens.Dialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(QuorTest::Screens::Describe(*dialog).title, "認証解除完了");
        EXPECT_EQ(QuorTest::Screens::Describe(*dialog).message, "認証を解除しました。");
        dialog->OnClickButton1();
        runtime.RunFrames(30);
        // Closing the dialog returns to the very same settings popup, which has updated its texts
        // in place instead of being opened anew.
        ASSERT_EQ(screens.Popup<SettingTwitterPopup>(), settings);
        EXPECT_EQ(settings->twitterText->text(), "未認証");
        EXPECT_EQ(settings->twitterIDText->text(), "");
        // The account itself is gone, not just its display.
        EXPECT_TRUE(TwitterAuth::account().twitterID.empty());

        switch (leave) {
        case Leave::Cancel: Tap(settings->popupPanel()->cancel()); break;
        case Leave::Back: settings->OnPressAndroidBackKey(); break;
        case Leave::Dimmer: settings->OnClickShield(); break;
        case Leave::Ok: Tap(settings->popupPanel()->ok()); break;
        }
        // Twice the usual wait, as two popups may have to close one after the other.
        runtime.RunFrames(60);
        EXPECT_EQ(screens.Popup<SettingTwitterPopup>(), nullptr);
        EXPECT_EQ(screens.Popup<TwitterPostPopup>() != nullptr, leave == Leave::Ok) << static_cast<int>(leave);
        // Closes a tweet popup that is still open, so the round ends without one.
        if (auto* still = screens.Popup<TwitterPostPopup>()) {
            still->Close();
            runtime.RunFrames(30);
        }
    }
}

TEST_F(TwitterScreensTest, OpenTwitterAsksAndOpensTheAppOrItsStorePage) {
    // The fakes record what would be opened, so the test can compare the links without starting an
    // app or a browser.
    auto packages = std::make_shared<Engine::Device::FakeInstalledPackages>();
    auto browser = std::make_shared<Engine::Device::RecordingUrlOpener>();
    Engine::Device::InstalledPackages::Install(packages);
    Engine::Device::UrlOpener::Install(browser);
    // Answers the question if there is one: the second button agrees, the first cancels. It
    // returns false when no dialog appeared, which the rejected names below rely on.
    auto confirm = [&](bool ok) {
        runtime.RunFrames(30);
        auto* dialog = screens.Dialog();
        if (!dialog) return false;
        EXPECT_EQ(QuorTest::Screens::Describe(*dialog).title, "Twitter起動確認");
        EXPECT_EQ(QuorTest::Screens::Describe(*dialog).message,
                  "Twitterアプリを起動して\nこのプロデューサーのツイートを見ますか？");
        ok ? dialog->OnClickButton2() : dialog->OnClickButton1();
        runtime.RunFrames(30);
        return true;
    };

    // One leading @ is accepted. The app is not installed yet, so agreeing leads to its store
    // page.
    Quor::TwitterUtility::OpenTwitter("@producer_p");
    ASSERT_TRUE(confirm(true));
    EXPECT_EQ(browser->opened,
              std::vector<std::string>{"https://store.quor.example/apps/details?id=com.twitter.android"});

    // From here on the app counts as installed and the same call must choose the app's own link.
    packages->installed.insert("com.twitter.android");
    Quor::TwitterUtility::OpenTwitter("producer_p");
    ASSERT_TRUE(confirm(false));
    EXPECT_TRUE(packages->opened.empty()) << "Cancel opens nothing";
    Quor::TwitterUtility::OpenTwitter("producer_p");
    ASSERT_TRUE(confirm(true));
    EXPECT_EQ(packages->opened, std::vector<std::string>{"twitter://user?screen_name=producer_p"});

    // Names from other players that are no screen name open nothing, not even the question.
    for (const char* name : {"", "@", "@@producer", "a b", "x&y=1", "sixteen_letters_", "名前"}) {
        // A screen name has at most 15 letters, digits or underscores, and sixteen_letters_ has
        // 16. Two @ signs, a space, the characters & and =, and Japanese letters are refused as
        // well, so none of them can end up inside the link.
        Quor::TwitterUtility::OpenTwitter(name);
        EXPECT_FALSE(confirm(true)) << name;
    }
    // Both counts still stem from the accepted names above: one link to the app and one to the
    // store.
    EXPECT_EQ(packages->opened.size(), 1u);
    EXPECT_EQ(browser->opened.size(), 1u);
}

} // namespace
