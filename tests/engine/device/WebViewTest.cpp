/*
 * Checks the web view contract on a scripted fake and on the curl view with a local HTTPS server.
 * A load follows redirects until it ends in a page, an error, or an address in the app's own
 * scheme, whose remainder is reported as a message. Results are queued for the main thread, so a
 * test has to call MainThread::RunPending before it sees them. Fake pages and curl settings are
 * static and are reset after use.
 */
#include "engine/device/CurlWebView.h"
#include "engine/device/FakeWebView.h"
#include "engine/runtime/MainThreadQueue.h"

#include <gtest/gtest.h>

#include "TlsTestServer.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

using Engine::MainThread;
using QuorTest::TlsTestServer;
using namespace Engine::Device;

namespace {

// Collects what a view reports. The lists are declared before the subscriptions, so they exist
// before a handler can run and outlive both. The handlers capture this, so an instance has to stay
// where it was built.
struct Received {
    std::vector<std::string> messages;
    std::vector<std::string> errors;
    Engine::Subscription message, error;
    explicit Received(IPlatformWebView& view)
        : message(view.onMessage.Subscribe([this](std::string m) { messages.push_back(std::move(m)); })),
          error(view.onError.Subscribe([this](std::string e) { errors.push_back(std::move(e)); })) {}
};

class FakeWebViewTest : public ::testing::Test {
protected:
    FakeWebViewTest() { FakeWebView::Install(); }
    ~FakeWebViewTest() override {
        FakeWebView::ResetForTests();
        // Drops callbacks still queued, so they can't run in a later test.
        MainThread::Clear();
    }
};

TEST(WebViewSchemeTest, AppSchemeAndLoadableUrls) {
    // Only the scheme and its colon are cut off, so the slashes stay in the message; the scheme
    // matches in either case.
    EXPECT_EQ(IPlatformWebView::AppSchemeMessage("vessa://callback?code=abc"), "//callback?code=abc");
    EXPECT_EQ(IPlatformWebView::AppSchemeMessage("VESSA:x"), "x");
    EXPECT_FALSE(IPlatformWebView::AppSchemeMessage("https://vessa/"));
    for (const char* url : {"http://a", "https://host/p?q=1"}) EXPECT_TRUE(IPlatformWebView::IsLoadable(url)) << url;
    for (const char* url : {"", "https://", "file:///etc/passwd", "javascript:alert(1)", "vessa://x", "ftp://h"})
        EXPECT_FALSE(IPlatformWebView::IsLoadable(url)) << url;
}

TEST(WebViewPageTextTest, WhatAReaderSeesOfTheHtml) {
    struct Case {
        const char* html;
        const char* text;
    };
    // Runs of white space become one space, br and list items give one line break, paragraphs and
    // headings two. Script, style, title and comments disappear, even when a script is never
    // closed. Both &#x3042; and &#12354; name the same character, since 0x3042 is 12354; an
    // unknown entity or a lone ampersand stays as written.
    const Case cases[] = {
        {"", ""},
        {"plain  text\n  here", "plain text here"},
        {"<html><head><title>T</title><style>p{}</style></head><body><h1>見出し</h1><p>本文</p></body></html>",
         "見出し\n\n本文"},
        {"<p>one<br>two</p><p>three</p>", "one\ntwo\n\nthree"},
        {"<SCRIPT type=x>alert('<p>')</SCRIPT><P>shown</P>", "shown"},
        {"a &amp; b &lt;c&gt; &quot;d&quot; &#39;e&#39; &#x3042;&#12354; &unknown; &",
         "a & b <c> \"d\" 'e' ああ &unknown; &"},
        {"<!-- <p>hidden</p> --><ul><li>first</li><li>second</li></ul>", "first\nsecond"},
        {"<p>cut <b", "cut"},
        {"<p>no end<script>x", "no end"},
    };
    for (const auto& c : cases) EXPECT_EQ(IPlatformWebView::TextOfHtml(c.html), c.text) << c.html;
}

TEST_F(FakeWebViewTest, RedirectsScriptMessagesAndErrors) {
    FakeWebView::SetPage("https://acc/login", {.redirectTo = "https://acc/next"});
    FakeWebView::SetPage("https://acc/next", {.redirectTo = "vessa://cb?code=1"});
    FakeWebView::SetPage("https://srv/page", {.messages = {"hello", "again"}});
    FakeWebView::SetPage("https://srv/broken", {.error = "net::ERR_FAILED"});

    auto view = IPlatformWebView::Create({.transparent = true});
    // Create returns the fake because the fixture installed it.
    ASSERT_EQ(view, FakeWebView::Last());
    Received got(*view);

    view->LoadURL("https://acc/login");
    EXPECT_TRUE(got.messages.empty()); // loads finish on the main thread
    MainThread::RunPending();
    EXPECT_EQ(got.messages, std::vector<std::string>{"//cb?code=1"});

    view->LoadURL("https://srv/page");
    MainThread::RunPending();
    // One message from the redirect and two from this page.
    EXPECT_EQ(got.messages.size(), 3u);
    EXPECT_EQ(view->url(), "https://srv/page");

    // Both loads are requested before the queue runs, so the second overtakes the first and
    // net::ERR_FAILED is never reported.
    view->LoadURL("https://srv/broken");
    view->LoadURL("file:///etc/passwd");
    MainThread::RunPending();
    // The first load was abandoned for the second, which is refused.
    EXPECT_EQ(got.errors, std::vector<std::string>{"unsupported URL scheme"});
    // A refused load leaves the address of the last page in place.
    EXPECT_EQ(view->url(), "https://srv/page");
}

TEST_F(FakeWebViewTest, HistoryAndRedirectLoop) {
    FakeWebView::SetPage("https://a/loop", {.redirectTo = "https://a/loop"});
    // The cast gives access to the fake's own controls, such as NavigateFromPage and requests.
    auto view = std::static_pointer_cast<FakeWebView>(IPlatformWebView::Create({}));
    Received got(*view);
    view->LoadURL("https://a/1");
    MainThread::RunPending();
    EXPECT_FALSE(view->CanGoBack());
    view->NavigateFromPage("https://a/2");
    MainThread::RunPending();
    ASSERT_TRUE(view->CanGoBack());
    EXPECT_FALSE(view->loading());
    view->GoBack();
    // Going back changes the address at once, without running the queue.
    EXPECT_EQ(view->url(), "https://a/1");
    EXPECT_FALSE(view->CanGoBack());

    view->LoadURL("https://a/loop");
    MainThread::RunPending();
    EXPECT_EQ(got.errors, std::vector<std::string>{"too many redirects"});
    // Two loads, one navigation from the page and one step back leave three entries, so the list
    // is not one entry per navigation.
    EXPECT_EQ(view->requests().size(), 3u);
}

// The curl view against a real HTTPS server trusted through the app's CA.
class CurlWebViewTest : public ::testing::Test {
protected:
    CurlWebViewTest() {
        auto& s = server.server();
        s.Get("/start", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/hop"); });
        s.Get("/hop", [](const httplib::Request&, httplib::Response& r) {
            r.status = 302;
            r.set_header("Location", "vessa://callback?code=xyz");
        });
        s.Get("/page", [](const httplib::Request&, httplib::Response& r) { r.set_content("<p>hi</p>", "text/html"); });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& r) { r.status = 404; });
        s.Get("/loop", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/loop"); });
        s.Get("/big", [](const httplib::Request&, httplib::Response& r) {
            // One byte over the limit, the smallest page that must be refused.
            r.set_content(std::string(CurlWebView::MaxPageBytes + 1, 'x'), "text/html");
        });
        s.Get("/elsewhere", [](const httplib::Request&, httplib::Response& r) {
            r.status = 302;
            r.set_header("Location", "file:///etc/passwd");
        });
        server.Start();
        // Filled in after Start, when the server is running and its base address can be used.
        settings = {server.caFile().string(), server.baseUrl()};
    }
    TlsTestServer server;
    CurlWebViewSettings settings;
};

TEST_F(CurlWebViewTest, FollowsRedirectsToTheAppScheme) {
    using Kind = CurlWebView::Outcome::Kind;
    struct Case {
        const char* path;
        Kind kind;
        std::string text;
    } cases[] = {
        {"/start", Kind::Message, "//callback?code=xyz"},
        {"/page", Kind::Page, ""},
        {"/missing", Kind::Page, ""}, // an error page is shown, not reported
        {"/loop", Kind::Error, "too many redirects"},
        {"/big", Kind::Error, "page too large"},
        {"/elsewhere", Kind::Error, "unsupported URL scheme"},
    };
    for (const Case& c : cases) {
        const auto outcome = CurlWebView::Fetch(server.Url(c.path), settings);
        EXPECT_EQ(outcome.kind, c.kind) << c.path << ": " << outcome.text;
        // A page outcome carries the address that was fetched, while the other kinds carry the
        // message or error text.
        const std::string expected = c.kind == Kind::Page ? server.Url(c.path) : c.text;
        EXPECT_EQ(outcome.text, expected) << c.path;
    }
    // Without the app's CA the server is not trusted.
    EXPECT_EQ(CurlWebView::Fetch(server.Url("/page"), {}).kind, Kind::Error);
}

TEST_F(CurlWebViewTest, LoadsOffTheMainThreadAndReportsThere) {
    // The view takes no settings of its own, so the test CA must be configured before it loads
    // anything.
    CurlWebView::Configure(settings);
    CurlWebView view(WebViewOptions{});
    Received got(view);
    view.LoadURL(server.Url("/start"));
    // The fetch runs on another thread and its result waits in the main queue, so the loop has to
    // run that queue as well as sleep. It gives up after about 5 seconds.
    for (int i = 0; i < 500 && got.messages.empty(); ++i) {
        MainThread::RunPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(got.messages, std::vector<std::string>{"//callback?code=xyz"});
    EXPECT_FALSE(view.loading());

    // A page: its text once shown, the load pending until then.
    int shown = 0;
    // The returned subscription is kept in a variable so the handler stays connected while the
    // page loads.
    auto onShown = view.onShown.Subscribe([&] { ++shown; });
    view.LoadURL(server.Url("/page"));
    // Holds even if the fetch is already over, because the load only ends when the main queue
    // runs.
    EXPECT_TRUE(view.loading());
    for (int i = 0; i < 500 && shown == 0; ++i) {
        MainThread::RunPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(view.loading());
    EXPECT_EQ(view.pageText(), "hi");
    // The settings are static, so the test CA is taken out again for later tests.
    CurlWebView::Configure({});
}

} // namespace
