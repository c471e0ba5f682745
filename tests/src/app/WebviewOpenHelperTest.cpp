/*
 * Checks which address and title the helper uses for its web pages, and how it draws an
 * authorization code from a page's answer. Most pages open in a WebviewPopup, while the FAQ and
 * contact pages go to the outer browser, replaced here by a recorder. Account pages add a step:
 * the message is parsed, and only a code that is not empty is passed on.
 */
#include "app/WebviewOpenHelper.h"
#include "app/WebviewPopup.h"

#include "engine/device/FakeWebView.h"
#include "engine/device/UrlOpener.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/scene/Text.h"

#include <gtest/gtest.h>

#include "WebScreensFixture.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Engine::Device::FakeWebView;
using Quor::RegisterScreen;
using Quor::WebviewOpenHelper;

class WebviewOpenHelperTest : public QuorTest::WebScreensFixture {
protected:
    WebviewOpenHelperTest() {
        RegisterScreen<WebviewPopup>();
        // The recorder is a member with an initializer, so it exists before this body runs. The
        // destructor uninstalls it for later tests.
        Engine::Device::UrlOpener::Install(browser);
        runtime.RunFrame();
    }
    ~WebviewOpenHelperTest() override { Engine::Device::UrlOpener::Install(nullptr); }
    std::shared_ptr<Engine::Device::RecordingUrlOpener> browser =
        std::make_shared<Engine::Device::RecordingUrlOpener>();
};

TEST_F(WebviewOpenHelperTest, PopupsAndBrowserPages) {
    struct Case {
        const char* name;
        std::function<void()> open;
        std::string url;
        std::string title;
    };
    const Case popups[] = {
        {"notice", [] { WebviewOpenHelper::OpenNotice(true, nullptr); }, "https://api.quor.example/webview/news", ""},
        {"terms", [] { WebviewOpenHelper::OpenTerms(); }, "https://api.quor.example/webview/terms", "利用規約"},
        {"licence", [] { WebviewOpenHelper::OpenPrivilege(); }, "https://api.quor.example/webview/license",
         "コピーライト"},
        {"privacy", [] { WebviewOpenHelper::OpenPrivacyPolicy(); }, "https://www.vessa.example/privacy/jp",
         "プライバシーポリシー"},
        {"twitter", [] { WebviewOpenHelper::OpenTwitterAuthPage("https://api.twitter.example/oauth?x=1", nullptr); },
         "https://api.twitter.example/oauth?x=1", ""},
    };
    for (const Case& c : popups) {
        c.open();
        runtime.RunFrames(30);
        auto* popup = screens.Popup<WebviewPopup>();
        ASSERT_NE(popup, nullptr) << c.name;
        EXPECT_TRUE(popup->closeable()) << c.name;
        ASSERT_TRUE(popup->_title) << c.name;
        EXPECT_EQ(popup->_title->text(), c.title) << c.name;
        ASSERT_TRUE(FakeWebView::Last()) << c.name;
        // Only the last request counts, as earlier rounds opened pages of their own.
        EXPECT_EQ(FakeWebView::Last()->requests().back(), c.url) << c.name;
        popup->Close();
        // Lets the popup finish closing, or the next round could find this one in place of its
        // own.
        runtime.RunFrames(30);
    }

    WebviewOpenHelper::OpenFaqAndContactPageWithOuterBrowser();
    WebviewOpenHelper::OpenContactPageWithOuterBrowser();
    EXPECT_EQ(browser->opened,
              (std::vector<std::string>{"https://faq.vessa.example/title/2034", "https://faq.vessa.example/ne"}));
}

// Parsing works on the text alone, so this test needs neither fixture nor runtime.
TEST(WebviewOpenHelperParseTest, AuthorizationCodeFromTheRedirect) {
    struct Case {
        std::string message;
        std::optional<std::string> code;
    };
    // An empty code is a valid result and differs from no code at all. The code must follow the
    // accepted address directly, may have up to 512 characters and holds no line break: 512 pass,
    // 513 give nullopt.
    const Case cases[] = {
        {"//quor-vessa/accepted?code=abc123", "abc123"},
        {"//quor-vessa/accepted?code=", ""},
        {"//quor-vessa/accepted?code=a?b=c&d", "a?b=c&d"}, // everything to the end
        {"//quor-vessa/accepted?code=" + std::string(512, 'x'), std::string(512, 'x')},
        {"//quor-vessa/accepted?code=" + std::string(513, 'x'), std::nullopt},
        {"//quor-vessa/accepted?code=ab\ncd", std::nullopt},
        {"//quor-vessa/accepted?state=1&code=abc", std::nullopt},
        {"//other/accepted?code=abc", std::nullopt},
        {"close", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(WebviewOpenHelper::ParseMessageFromJs(c.message), c.code) << c.message;
}

TEST_F(WebviewOpenHelperTest, AccountPagesPassACodeOnlyFromARedirectWithOne) {
    const std::string login = WebviewOpenHelper::AccountPage("login.html");
    EXPECT_EQ(login, "https://api.quor.example/login.html?client_id=quor&redirect_uri=vessa://quor-vessa/accepted");
    struct Case {
        std::string redirect;
        std::vector<std::string> codes;
    };
    // A code is passed as it stands in the address, so "%20" is not decoded and counts as present.
    // The empty code parses but is held back, and the denied address has none.
    for (const Case& c :
         {Case{"vessa://quor-vessa/accepted?code=C0DE", {"C0DE"}}, Case{"vessa://quor-vessa/accepted?code=", {}},
          Case{"vessa://quor-vessa/accepted?code=%20", {"%20"}}, Case{"vessa://quor-vessa/denied", {}}}) {
        FakeWebView::SetPage(login, {.redirectTo = c.redirect});
        std::vector<std::string> codes;
        int closed = 0;
        // Both callbacks refer to locals of this round, so the popup has to be gone before the
        // round ends, as checked below.
        WebviewOpenHelper::OpenRukanLogin([&] { ++closed; }, [&](const std::string& code) { codes.push_back(code); });
        runtime.RunFrames(60);
        EXPECT_EQ(codes, c.codes) << c.redirect;
        EXPECT_EQ(closed, 1) << c.redirect; // any message ends the page
        EXPECT_EQ(screens.Popup<WebviewPopup>(), nullptr) << c.redirect;
    }
}

} // namespace
