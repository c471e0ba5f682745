#include "app/WebviewOpenHelper.h"
#include "app/WebviewPopup.h"

#include "engine/device/FakeWebView.h"
#include "engine/device/UrlOpener.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/scene/Text.h"

#include <gtest/gtest.h>

#include "ScreensTestSupport.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Device::FakeWebView;
using Quor::WebviewOpenHelper;

class WebviewOpenHelperTest : public ::testing::Test {
protected:
    WebviewOpenHelperTest() {
        RegisterScreen<WebviewPopup>();
        FakeWebView::Install();
        Engine::Device::UrlOpener::Install(browser);
        runtime.RunFrame();
    }
    ~WebviewOpenHelperTest() override {
        Engine::Device::UrlOpener::Install(nullptr);
        FakeWebView::ResetForTests();
        Engine::MainThread::Clear();
    }
    std::shared_ptr<Engine::SteppedTimeSource> time = std::make_shared<Engine::SteppedTimeSource>(1.0 / 30.0);
    Engine::Runtime runtime{time};
    struct MadeCurrent {
        explicit MadeCurrent(Engine::Runtime& r) { r.MakeCurrent(); }
    } madeCurrent{runtime};
    QuorTest::Screens screens{runtime};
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
        EXPECT_EQ(FakeWebView::Last()->requests().back(), c.url) << c.name;
        popup->Close();
        runtime.RunFrames(30);
    }

    WebviewOpenHelper::OpenFaqAndContactPageWithOuterBrowser();
    WebviewOpenHelper::OpenContactPageWithOuterBrowser();
    EXPECT_EQ(browser->opened,
              (std::vector<std::string>{"https://faq.vessa.example/title/2034", "https://faq.vessa.example/ne"}));
}

} // namespace
