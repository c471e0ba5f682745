/*
 * Checks the web view component against a fake platform view: where it is placed, which addresses
 * it loads, what it passes on from the page and what text its label shows. Opening creates the
 * platform view once, and closing only hides it for the next use. Messages and load results arrive
 * as frames run, so the tests step the harness before reading them.
 */
#include "app/WebView.h"

#include "engine/device/FakeWebView.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/scene/UiBuilder.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::Device::FakeWebView;
using Engine::Testing::Harness;

class WebViewTest : public ::testing::Test {
protected:
    WebViewTest() {
        FakeWebView::Install();
        Engine::Node& canvas = h.CreateCanvas("Canvas");
        // 1000 x 600 at the centre of the 1920 x 1080 screen.
        Engine::UiBuilder area = Engine::UiBuilder(canvas).Child("Web");
        area.Size(1000, 600);
        view = &area.Add<Quor::WebView>();
        h.RunFrames(1);
    }
    ~WebViewTest() override {
        FakeWebView::ResetForTests();
        Engine::MainThread::Clear();
    }
    Harness h;
    // Borrowed from the node tree, which owns the component.
    Quor::WebView* view = nullptr;
};

TEST_F(WebViewTest, OpensOverItsRectangleAndReusesThePlatformView) {
    std::vector<std::string> received;
    // The page is registered under the escaped address, because the view turns the space into %20
    // before loading.
    FakeWebView::SetPage("https://srv/webview/news%20page", {.messages = {"close?code=secret1&x=1"}});
    view->OpenWithURL("https://srv/webview/news page", [&](const std::string& m) { received.push_back(m); });
    auto fake = FakeWebView::Last();
    ASSERT_TRUE(fake);
    EXPECT_TRUE(fake->visible());
    EXPECT_TRUE(fake->options().transparent);
    // The margins are what remains around the rectangle: (1920 - 1000) / 2 = 460 at the sides,
    // (1080 - 600) / 2 = 240 above and below.
    EXPECT_EQ(fake->margins(), (Engine::Device::WebViewMargins{460, 240, 460, 240}));
    h.RunFrames(1);
    EXPECT_EQ(fake->requests(), std::vector<std::string>{"https://srv/webview/news%20page"});
    // The receiver gets the message whole; the status keeps no code.
    EXPECT_EQ(received, std::vector<std::string>{"close?code=secret1&x=1"});
    EXPECT_EQ(view->status(), "close?code=***&x=1");

    view->Close();
    EXPECT_FALSE(fake->visible());
    view->OpenWithURL("javascript:alert(1)", nullptr);
    view->OpenWithURL("", nullptr);
    h.RunFrames(1);
    EXPECT_EQ(FakeWebView::createdCount(), 1);
    EXPECT_TRUE(fake->visible());
    EXPECT_EQ(fake->requests().size(), 1u); // neither the script URL nor the empty one was loaded
    // One page was loaded, so there is nothing to go back to.
    EXPECT_FALSE(view->Back());
}

TEST_F(WebViewTest, ItsRectangleShowsThePageTextOrSaysWhyNot) {
    using Quor::WebView;
    const std::string page =
        "<html><head><title>x</title></head><body><h1>お知らせ</h1><p>新しい名刺</p></body></html>";
    FakeWebView::SetPage("https://srv/a", {.body = page});
    FakeWebView::SetPage("https://srv/b", {.body = "<p>二枚目 &amp; 続き</p>"});
    FakeWebView::SetPage("https://srv/broken", {.error = "Could not resolve host"});
    FakeWebView::SetPage("https://srv/slow", {.neverLoads = true});
    struct Case {
        const char* url;
        std::string shown;
    };
    const Case cases[] = {
        {"https://srv/slow", WebView::LoadingText},
        {"https://srv/broken", WebView::ErrorText},
        {"ftp://srv/file", WebView::ErrorText},
        {"https://srv/a", "お知らせ\n\n新しい名刺"},
    };
    for (const auto& c : cases) {
        view->OpenWithURL(c.url, nullptr);
        h.RunFrames(2);
        ASSERT_NE(view->pageLabel(), nullptr);
        // The label shows only the body's text, without the head's title, and puts a blank line
        // between blocks. An address with a scheme the view does not load gives the error text.
        EXPECT_EQ(view->pageLabel()->text(), c.shown) << c.url;
        EXPECT_TRUE(view->pageLabel()->node().activeInHierarchy()) << c.url;
    }
    // Back in the history shows the earlier page's text again.
    view->OpenWithURL("https://srv/b", nullptr);
    h.RunFrames(2);
    EXPECT_EQ(view->pageLabel()->text(), "二枚目 & 続き");
    EXPECT_TRUE(view->Back());
    // No frame has run since Back, so the earlier text must return within the call.
    EXPECT_EQ(view->pageLabel()->text(), "お知らせ\n\n新しい名刺");
    view->Close();
    EXPECT_FALSE(view->pageLabel()->node().activeInHierarchy());
}

} // namespace
