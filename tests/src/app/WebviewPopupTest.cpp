/*
 * Checks when a web popup closes and when the user may close it. A message from the page ends it,
 * with or without a receiver. A popup opened as not closable hides its close control and ignores
 * the back key, but gains both when the page fails to load or stays silent too long, so nobody is
 * stuck on it.
 */
#include "app/WebviewPopup.h"
#include "app/WebView.h"

#include "engine/device/FakeWebView.h"
#include "engine/runtime/MainThreadQueue.h"

#include <gtest/gtest.h>

#include "WebScreensFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Device::FakeWebView;
using Quor::RegisterScreen;

class WebviewPopupTest : public QuorTest::WebScreensFixture {
protected:
    WebviewPopupTest() {
        RegisterScreen<WebviewPopup>();
        runtime.RunFrame();
    }
};

TEST_F(WebviewPopupTest, AMessageFromThePageEndsThePopup) {
    FakeWebView::SetPage("https://acc/login", {.redirectTo = "vessa://cb?code=1"});
    std::vector<std::string> got;
    int closed = 0;
    WebviewPopup::Open(
        "https://acc/login", [&] { ++closed; }, [&](const std::string& m) { got.push_back(m); }, "", false);
    runtime.RunFrames(60);
    EXPECT_EQ(got, std::vector<std::string>{"//cb?code=1"});
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(screens.Popup<WebviewPopup>(), nullptr);
    EXPECT_EQ(FakeWebView::createdCount(), 1);
}

TEST_F(WebviewPopupTest, NotClosableShowsNoCloseControlAndStaysUntilAMessage) {
    WebviewPopup::Open("https://srv/webview/news", nullptr, nullptr, "お知らせ", false);
    runtime.RunFrames(60);
    auto* popup = screens.Popup<WebviewPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->closeable());
    ASSERT_TRUE(popup->popupPanel() && popup->popupPanel()->cancel());
    EXPECT_FALSE(popup->popupPanel()->cancel()->node().activeSelf());
    // The back key must respect the same rule as the hidden control.
    popup->OnPressAndroidBackKey();
    runtime.RunFrames(30);
    EXPECT_EQ(screens.Popup<WebviewPopup>(), popup);

    FakeWebView::Last()->PostMessageFromPage("done"); // no receiver: it still closes
    runtime.RunFrames(60);
    EXPECT_EQ(screens.Popup<WebviewPopup>(), nullptr);
}

TEST_F(WebviewPopupTest, ABrokenOrSilentPageOffersTheCloseControl) {
    FakeWebView::SetPage("https://acc/broken", {.error = "net::ERR_CONNECTION_REFUSED"});
    FakeWebView::SetPage("https://acc/silent", {});
    // The broken page must be closable after 2 s. The silent one loads but sends nothing, so it is
    // still locked then and opens up only after the longer wait.
    for (const char* url : {"https://acc/broken", "https://acc/silent"}) {
        WebviewPopup::Open(url, nullptr, nullptr, "", false);
        runtime.RunFrames(60);
        auto* popup = screens.Popup<WebviewPopup>();
        ASSERT_NE(popup, nullptr) << url;
        auto* close = popup->popupPanel()->cancel();
        if (std::string(url).ends_with("silent")) {
            EXPECT_FALSE(popup->closeable()) << url;
            // 60 + 870 = 930 frames at 1/30 s each.
            runtime.RunFrames(30 * 29); // 31 s in all
            EXPECT_TRUE(close->node().activeSelf()) << url;
        }
        EXPECT_TRUE(popup->closeable()) << url;
        EXPECT_TRUE(close->node().activeSelf()) << url;
        // The control being visible is not enough; the back key must work now as well.
        popup->OnPressAndroidBackKey();
        runtime.RunFrames(60);
        EXPECT_EQ(screens.Popup<WebviewPopup>(), nullptr) << url;
    }
}

} // namespace
