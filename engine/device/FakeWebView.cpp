/*
 * Plays scripted pages as a web view. Start records the address and posts Finish to the main
 * thread, which follows redirects through the page table and ends in a message, a failure or a
 * shown page. The table, the last view and the creation count are shared by all views.
 */
#include "engine/device/FakeWebView.h"

namespace Engine::Device {

namespace {
struct FakeWeb {
    std::map<std::string, FakeWebPage> pages;
    std::weak_ptr<FakeWebView> last;
    int created = 0;
};
FakeWeb& Web() {
    static FakeWeb web;
    return web;
}
} // namespace

void FakeWebView::Start(const std::string& url) {
    _requests.push_back(url);
    const unsigned load = BeginLoad();
    // The token ties the posted call to the view's life, as the lambda holds a bare this. Pages
    // are looked up when it runs, so a SetPage made in between still counts.
    MainThread::Post(_liveness.token(), [this, url, load] { Finish(url, load); });
}

void FakeWebView::Finish(std::string url, unsigned load) {
    if (!IsCurrentLoad(load)) return; // a later load took over
    for (int hop = 0;; ++hop) {
        if (auto message = AppSchemeMessage(url)) {
            RaiseMessage(*message, true);
            return;
        }
        if (!IsLoadable(url)) {
            Failed("unsupported URL scheme");
            return;
        }
        auto page = Web().pages.find(url);
        if (page == Web().pages.end() || page->second.redirectTo.empty()) break;
        // Hops 0 to 9 are followed, which makes ten redirects; an eleventh fails. This also ends
        // pages that redirect in a circle.
        if (hop == MaxRedirects) {
            Failed("too many redirects");
            return;
        }
        url = page->second.redirectTo;
    }
    const auto page = Web().pages.find(url);
    // A copy, because a message handler may call SetPage while the loop below is still reading the
    // messages.
    const FakeWebPage shown = page == Web().pages.end() ? FakeWebPage{} : page->second;
    if (shown.neverLoads) return;
    if (!shown.error.empty()) {
        Failed(shown.error);
        return;
    }
    Shown(url, shown.body);
    const auto alive = _liveness.token();
    for (const std::string& message : shown.messages) {
        RaiseMessage(message, false);
        // A handler may have closed the view or loaded something else.
        if (alive.expired() || !IsCurrentLoad(load)) return;
    }
}

void FakeWebView::PostMessageFromPage(const std::string& message) { RaiseMessage(message, false); }

void FakeWebView::SetPage(const std::string& url, FakeWebPage page) { Web().pages[url] = std::move(page); }

void FakeWebView::Install() {
    InstallFactory([](const WebViewOptions& options) {
        auto view = std::make_shared<FakeWebView>(options);
        // Held weakly, so Last gives null once the view's owners let it go.
        Web().last = view;
        ++Web().created;
        return view;
    });
}

std::shared_ptr<FakeWebView> FakeWebView::Last() { return Web().last.lock(); }

int FakeWebView::createdCount() { return Web().created; }

void FakeWebView::ResetForTests() {
    Web() = FakeWeb{};
    InstallFactory(nullptr);
}

} // namespace Engine::Device
