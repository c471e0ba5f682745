/*
 * Checks which links may leave the app and how they are handed to the desktop. UrlOpener filters
 * each address and then passes it to the installed opener: a recorder in the first test, a process
 * launcher aimed at a small script in the second. The installed opener is global, so each test
 * removes its own at the end.
 */
#include "engine/device/UrlOpener.h"

#include "TempDir.h"
#include "engine/io/Files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

using Engine::Device::RecordingUrlOpener;
using Engine::Device::UrlOpener;

namespace {

TEST(UrlOpenerTest, OnlyHttpAndHttpsLinksLeaveTheApp) {
    auto recorder = std::make_shared<RecordingUrlOpener>();
    UrlOpener::Install(recorder);
    // The scheme is matched without regard to case, and a link also needs two slashes, a host and
    // no spaces or line breaks.
    const struct {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://store.quor.example/apps/quor", true},
        {"HTTP://news.quor.example/webview/news?id=3#top", true},
        {"http://127.0.0.1:8443/webview/help", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"quor://twitter?user=1", false},
        {"mailto:someone@example.com", false},
        {"https:/missing-slash.example", false},
        {"https:///no-host", false},
        {"https://spaced out.example", false},
        {"https://line.example/\nsecond", false},
        {"www.quor.example", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UrlOpener::IsOpenable(c.url), c.opens) << c.url;
        EXPECT_EQ(UrlOpener::Open(c.url), c.opens) << c.url;
    }
    // Three rows of the table open, so a fourth entry would mean a refused link got through.
    ASSERT_EQ(recorder->opened.size(), 3u) << "refused links never reach the platform";
    EXPECT_EQ(recorder->opened[1], "HTTP://news.quor.example/webview/news?id=3#top");
    UrlOpener::Install(nullptr);
}

TEST(UrlOpenerTest, TheDesktopOpenerHandsTheLinkOverAsOneArgumentWithoutAShell) {
    QuorTest::TempDir dir;
    const auto script = dir / "fake-xdg-open";
    const auto seen = dir / "seen";
    // The script writes its argument count and first argument to a temporary file and then renames
    // it, so the polling loop never reads a half-written result.
    ASSERT_TRUE(Engine::Io::AtomicWriteFile(script,
                                            "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" + seen.string() +
                                                ".tmp\" && mv \"" + seen.string() + ".tmp\" \"" + seen.string() +
                                                "\"\n",
                                            {.sync = false}));
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    UrlOpener::Install(std::make_shared<Engine::Device::XdgUrlOpener>(script.string()));
    // Full of characters a shell would act on; they must arrive unchanged.
    const std::string url = "https://help.quor.example/a;b/$(touch%20x)?q='1'&r=`id`";
    ASSERT_TRUE(UrlOpener::Open(url));
    std::optional<std::string> text;
    // The script runs as its own process, so its result is polled for, up to 500 times 10 ms, or
    // about 5 seconds.
    for (int i = 0; i < 500 && !(text = Engine::Io::ReadFileText(seen)); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(text.has_value());
    // The leading 1 is the argument count: the link was not split at the semicolon or the
    // ampersand.
    EXPECT_EQ(*text, "1|" + url);
    EXPECT_FALSE(std::filesystem::exists(dir / "x"));

    UrlOpener::Install(std::make_shared<Engine::Device::XdgUrlOpener>((dir / "missing").string()));
    // The link itself is fine; a program that can't be started makes Open return false.
    EXPECT_FALSE(UrlOpener::Open("https://help.quor.example/"));
    UrlOpener::Install(nullptr);
}

} // namespace
