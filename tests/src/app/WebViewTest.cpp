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
    Quor::WebView* view = nullptr;
};

TEST_F(WebViewTest, OpensOverItsRectangleAndReusesThePlatformView) {
    std::vector<std::string> received;
    FakeWebView::SetPage("https://srv/webview/news%20page", {.messages = {"close?code=secret1&x=1"}});
    view->OpenWithURL("https://srv/webview/news page", [&](const std::string& m) { received.push_back(m); });
    auto fake = FakeWebView::Last();
    ASSERT_TRUE(fake);
    EXPECT_TRUE(fake->visible());
    EXPECT_TRUE(fake->options().transparent);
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
    EXPECT_FALSE(view->Back());
}

} // namespace
