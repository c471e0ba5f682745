/*
 * Tests the message dialog end to end: openers fill in texts, buttons and flags, the dialog
 * appears over a running scene, and taps, the dimmer or the back key close it or lead on to
 * another page. Tests open a dialog through a static opener or a parameter object, wait in Shown
 * until it takes input, and then read it or act on it. The steps of a test share one scene
 * manager, so a dialog is closed and settled before the next one opens.
 */
#include "UiTestSupport.h"

#include "collection/ExchangeNameCardScene.h"
#include "core/ApplicationConfig.h"
#include "core/TextDefines.h"
#include "exchange/OnlineExchangeRequestListScene.h"

using namespace UiTest;
using ButtonType = MessagePopup::ButtonType;
using Quor::ScreenTemplates;

namespace {

class MessagePopupTest : public UiFixture {
protected:
    // Scene A is entered and its change finished before a test opens a dialog, so that the waits
    // in Shown are for the dialog alone.
    void SetUp() override {
        manager->ChangeScene<A>();
        ASSERT_TRUE(Until([&] { return !manager->isChangingScene(); }));
    }

    // Waits until a dialog exists and input is on, because a tap sent earlier could be lost, and
    // then settles. On timeout it returns null rather than asserting, since a fatal gtest
    // assertion only compiles in a function returning void; the check is left to the caller.
    MessagePopup* Shown() {
        if (!Until([&] { return Dialog() != nullptr && inputOn(); })) return nullptr;
        Settle(20);
        return Dialog();
    }
    // Lists the labels with button1 first and skips a null button, so a one-button dialog gives
    // one entry, whichever of the two it uses.
    static std::vector<std::string> Labels(MessagePopup& d) {
        std::vector<std::string> out;
        for (auto* b : {d.button1(), d.button2()})
            if (b) out.push_back(b->_textTMPro->text());
        return out;
    }
    // Which template a button was made from: the negative one has the grey face.
    static bool NegativeLook(CommonButton* b) { return b && b->imageColor() == ScreenTemplates::Negative; }
};

TEST_F(MessagePopupTest, OpenersShowTheirTextsButtonsAndSettings) {
    struct Case {
        const char* name;
        std::function<void()> open;
        std::string title, message;
        std::vector<std::string> labels;
        bool closeable, important;
    };
    const std::vector<Case> cases = {
        {"Open", [] { MessagePopup::Open("題", "本文"); }, "題", "本文", {"キャンセル", "OK"}, true, false},
        {"OpenOK(message)", [] { MessagePopup::OpenOK("だけ"); }, "", "だけ", {"OK"}, true, false},
        {"OpenCancel", [] { MessagePopup::OpenCancel("t", "m"); }, "t", "m", {"キャンセル"}, false, false},
        {"OpenOKCancel defaults", [] { MessagePopup::OpenOKCancel("m"); }, "", "m", {"キャンセル", "OK"}, true, false},
        {"OpenYesNo",
         [] { MessagePopup::OpenYesNo("t", "m", nullptr, nullptr); },
         "t",
         "m",
         {"いいえ", "はい"},
         true,
         false},
        {"alert with retry",
         [] { MessagePopup::OpenGeneralAlertErrorPopup("t", "m", true, false, nullptr, nullptr); },
         "t",
         "m",
         {"リトライ"},
         false,
         true},
        {"delete confirm",
         [] { MessagePopup::OpenNameCardDeleteConfirm(nullptr); },
         "削除確認",
         "この名刺を削除しますか？\n削除すると元に戻すことはできません。",
         {"キャンセル", "OK"},
         true,
         false},
        {"download confirm",
         [] { MessagePopup::OpenDownloadContentConfirm(12.5, nullptr, nullptr); },
         "不足データのダウンロード",
         "不足データのダウンロードを開始します。\n(約12.5MB)\n※Wi-Fi環境でのダウンロードを推奨します。",
         {"キャンセル", "開始"},
         false,
         false},
        {"quit, not closeable",
         [] { MessagePopup::OpenApplicationQuit(); },
         "アプリ終了",
         "本アプリを終了します。",
         {"OK"},
         false,
         true},
        {"quit, closeable",
         [] { MessagePopup::OpenApplicationQuit(std::nullopt, true); },
         "アプリ終了",
         "本アプリを終了します。",
         {"キャンセル", "OK"},
         true,
         false},
        {"confirm quit",
         [] { MessagePopup::OpenConfirmApplicationQuit(); },
         "確認",
         "別端末で本アプリを起動したため、\n再度アプリを起動するまでは他の画面には遷移できません",
         {"キャンセル", "アプリ終了"},
         true,
         true},
        {"force update",
         [] { MessagePopup::OpenForceUpdate(); },
         "アップデート",
         "新しいアプリのバージョンがリリースされました。\n最新バージョンへのアップデートをお願いいたします。",
         {"ストアへ"},
         false,
         true},
        {"collection limit",
         [] { MessagePopup::OpenCollectionLimitPopup(); },
         "同僚名刺所持上限",
         "同僚名刺が所持上限に達しているため交換できません。\n同僚名刺を整理してください。",
         {"キャンセル", "同僚名刺へ"},
         true,
         false},
        {"online apply limit",
         [] { MessagePopup::OpenOnlineApplyLimitPopup("t", "m"); },
         "t",
         "m",
         {"キャンセル", "申請待ち名刺一覧へ"},
         true,
         true},
        {"my card limit",
         [] { MessagePopup::OpenMyCardLimitPopup(); },
         "MY名刺所持上限",
         "MY名刺の所持上限に達しているため完成品として保存できません。\n一度「キャンバスに保存」を行い、MY名刺を整理してください。",
         {"OK"},
         true,
         false},
    };
    // The cases run one after another in the same scene. The close goes through the manager, which
    // also works for dialogs the user cannot close, and the last assertion stops the test if a
    // dialog would be left over for the next case.
    for (const auto& c : cases) {
        c.open();
        MessagePopup* d = Shown();
        ASSERT_NE(d, nullptr) << c.name;
        EXPECT_EQ(d->titleText(), c.title) << c.name;
        EXPECT_EQ(d->messageText(), c.message) << c.name;
        EXPECT_EQ(Labels(*d), c.labels) << c.name;
        EXPECT_EQ(d->closeable(), c.closeable) << c.name;
        EXPECT_EQ(d->isImportant(), c.important) << c.name;
        // An important dialog sorts 28000 above a normal one, 30010 against 2010, so it covers
        // popups of the normal order.
        EXPECT_EQ(OrderOf(d), c.important ? 30010 : 2010) << c.name;
        manager->ClosePopup<MessagePopup>();
        Settle();
        ASSERT_EQ(manager->currentPopup(), nullptr) << c.name;
    }
}

TEST_F(MessagePopupTest, MyCardLimitMessageIsTheTextTableOne) {
    MessagePopup::OpenMyCardLimitPopup();
    MessagePopup* d = Shown();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->messageText(), TextDefines::ExportNameCard::cardMaxPopupMessage());
    // Position 0 means the text starts with this phrase, which guards against both sides of the
    // comparison above being empty.
    EXPECT_EQ(d->messageText().find("MY名刺の所持上限"), 0u);
}

// An opener may lead on with a button of type No, so the look does not tell which button cancels.
// The plain dialog opened second shows the usual pair, negative and then positive.
TEST_F(MessagePopupTest, LimitDialogsLeadOnWithTheNegativeTemplate) {
    MessagePopup::OpenCardLimitPopup("t", "m", "進む");
    MessagePopup* d = Shown();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(NegativeLook(d->button1()));
    EXPECT_TRUE(NegativeLook(d->button2())) << "type No although it leads on";
    manager->ClosePopup<MessagePopup>();
    Settle();
    MessagePopup::Open("t", "m");
    d = Shown();
    EXPECT_TRUE(NegativeLook(d->button1()));
    EXPECT_FALSE(NegativeLook(d->button2()));
}

TEST_F(MessagePopupTest, ButtonRunsItsActionThenOnCloseAndBackKeyOnlyOnClose) {
    std::vector<std::string> calls;
    // Both callbacks append to one list, so the expected ok, close checks the order and that each
    // ran once, even after the extra calls below.
    auto param = MessagePopup::SetParameter(
        "t", "m", ButtonType::Ok, [&] { calls.push_back("ok"); }, true, "", true, [&] { calls.push_back("close"); });
    MessagePopup::Open(param);
    MessagePopup* d = Shown();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(harness.Tap(d->button1()->node()));
    // A second close while the first animates (back key, another tap) changes nothing.
    d->OnPressAndroidBackKey();
    d->OnClickButton1();
    Settle();
    EXPECT_EQ(calls, (std::vector<std::string>{"ok", "close"}));
    EXPECT_EQ(manager->currentPopup(), nullptr);

    calls.clear();
    MessagePopup::Open(MessagePopup::SetParameter(
        "t", "m", ButtonType::Ok, [&] { calls.push_back("ok"); }, true, "", true, [&] { calls.push_back("close"); }));
    ASSERT_NE(Shown(), nullptr);
    // Two ways of dismissing are used in a row. They give a single close entry and no ok, since no
    // button was pressed.
    TapDimmer();
    harness.Back();
    Settle();
    EXPECT_EQ(calls, (std::vector<std::string>{"close"}));
}

TEST_F(MessagePopupTest, DialogWithoutButtonsClosesOnlyByDimmerWhenCloseable) {
    // A parameter built directly, without an opener's button type, has neither button; by default
    // it can still be closed by the dimmer.
    auto param = std::make_shared<MessagePopup::SceneParam>("t", "m");
    param->Open();
    MessagePopup* d = Shown();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->button1(), nullptr);
    EXPECT_EQ(d->button2(), nullptr);
    TapDimmer();
    Settle();
    EXPECT_EQ(manager->currentPopup(), nullptr);
}

TEST_F(MessagePopupTest, ForceUpdateStaysAndOpensTheStoreEachTime) {
    MessagePopup::OpenForceUpdate();
    MessagePopup* d = Shown();
    ASSERT_NE(d, nullptr);
    // The second tap goes to the same button, so the first must have left the dialog open.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(harness.Tap(d->button1()->node()));
        Settle(40);
    }
    TapDimmer();
    d->OnPressAndroidBackKey();
    Settle();
    EXPECT_EQ(Dialog(), d);
    // Two taps give the store address twice; the dimmer tap and the back key add no entry.
    EXPECT_EQ(openedUrls, (std::vector<std::string>(2, Quor::ApplicationConfig::StoreURL())));
}

TEST_F(MessagePopupTest, FollowUpActionsJumpToTheirPages) {
    struct Case {
        const char* name;
        std::function<void()> open;
        int button;
        std::string page;
        std::size_t historyLength;
    };
    const std::vector<Case> cases = {
        {"card limit cancel", [] { MessagePopup::OpenCardLimitPopup("t", "m", "x"); }, 1, "HomeScene", 1},
        {"collection limit", [] { MessagePopup::OpenCollectionLimitPopup(); }, 2, "ExchangeNameCardScene", 2},
        {"online apply limit", [] { MessagePopup::OpenOnlineApplyLimitPopup("t", "m"); }, 2,
         "OnlineExchangeRequestListScene", 2},
    };
    for (const auto& c : cases) {
        // Each case goes to Home and then to A before its dialog opens, so the page left by the
        // case before does not decide the starting point.
        manager->JumpToScene<Home>();
        ASSERT_TRUE(Until([&] { return !manager->isChangingScene(); }));
        manager->ChangeScene<A>();
        ASSERT_TRUE(Until([&] { return !manager->isChangingScene(); }));
        c.open();
        MessagePopup* d = Shown();
        ASSERT_NE(d, nullptr) << c.name;
        ASSERT_TRUE(harness.Tap((c.button == 1 ? d->button1() : d->button2())->node())) << c.name;
        // Page name and end of the change are awaited together, so the history size is read after
        // the change, not in the middle of it.
        ASSERT_TRUE(Until([&] { return CurrentName() == c.page && !manager->isChangingScene(); })) << c.name;
        Settle();
        EXPECT_EQ(manager->sceneHistory().size(), c.historyLength) << c.name;
        EXPECT_EQ(manager->currentPopup(), nullptr) << c.name;
    }
}

TEST_F(MessagePopupTest, QuitButtonQuitsTheApp) {
    MessagePopup::OpenApplicationQuit();
    MessagePopup* d = Shown();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(harness.Tap(d->button1()->node()));
    EXPECT_TRUE(Quor::ApplicationConfig::quitRequested());
}

TEST_F(MessagePopupTest, OutsideTextIsShownAsPlainText) {
    auto param = MessagePopup::SetParameter("<b>名前</b>", "<color=red>msg</color>", ButtonType::Ok, nullptr);
    // Has to be set before Open, and covers title and message alike. The tags stay in the text as
    // ordinary characters.
    param->plainText = true;
    param->Open();
    MessagePopup* d = Shown();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->_title->richText());
    EXPECT_FALSE(d->_detail->richText());
    EXPECT_EQ(d->messageText(), "<color=red>msg</color>");
    manager->ClosePopup<MessagePopup>();
    Settle();
    MessagePopup::OpenOK("<b>自前</b>", "m");
    d = Shown();
    EXPECT_TRUE(d->_title->richText()) << "the app's own texts keep their tags";
}

TEST_F(MessagePopupTest, ShieldColourComesFromTheParameter) {
    MessagePopup::OpenCancel("t", "m", nullptr, false, false, "", Engine::Color{0.2f, 0.3f, 0.4f, 0.5f});
    ASSERT_NE(Shown(), nullptr);
    ASSERT_NE(Dimmer(), nullptr);
    EXPECT_EQ(Dimmer()->bgColor(), (Engine::Color{0.2f, 0.3f, 0.4f, 0.5f}));
}

} // namespace
